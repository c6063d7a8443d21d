/*
 * Scores the points a candidate play makes or gives up, by comparing gAnalysisBoard (after the
 * play) with gBoardBeforePlay; the mover's men are negative counts in both. scoreMenOutOfPlay sets
 * menOutOfPlayScore and stores gMoverBlockLength, which scorePrimes reads, while the other two
 * work on miscScore and pointsScore. scorePoints depends on facts scoreDistribution stores for the
 * same candidate, such as gMoverPointValues and gHighestBlot, and on gAlmostRunning, so it has to
 * run after the functions that set them.
 */
#include "engine/ScorePoints.h"

#include "engine/BoardMasks.h"
#include "engine/EngineRecords.h"
#include "engine/Evaluate.h"
#include "engine/EvaluationFactors.h"
#include "analysis/Analysis.h"
#include "engine/ScoreBlocks.h"
#include "engine/ScoreDistribution.h"
#include "engine/ScoreMath.h"
#include "engine/ScoreRace.h"

using namespace scoring;

void scoreMenOutOfPlay()
{
    traceScoringTerm("scoreMenOutOfPlay");
    const SignedBoard& B = gAnalysisBoard;
    const SignedBoard& A = gBoardBeforePlay;
    // An early return leaves menOutOfPlayScore and gMoverBlockLength with the values they had
    // before the call.
    if (isSet(gPureRace) || gMoverLowPoint >= 4 || isSet(gBearOffPhase) || isSet(gBackGameMode) ||
        gMoverBackPoint <= 7 || gMoverMenNotHome <= 2)
        return;

    const BoardMasks& m = candidateMasks();
    gMoverBlockLength = static_cast<std::int16_t>(countPoints(m.moverMade & pointSpan(4, 9)));

    double sum = 0;
    for (int i = gMoverLowPoint > 1 ? gMoverLowPoint : 1; i <= 3; ++i) {
        // Only a point that gained men in this play counts, and covering a lone man (A[i] of -1)
        // is exempt.
        if (!(B[i] < 0 && B[i] < A[i] && A[i] != -1)) continue;
        // The points above it neither side has made.
        const int open = countPoints(~(m.moverMade | m.oppMade) & pointSpan(i + 1, 6));
        // An opponent's blot there counts as an empty start: from 1 to -1 gives 0 + 1 = 1 man
        // added.
        const int added = (A[i] < 0 ? A[i] : 0) - B[i];
        double e = (i == 1 && A[1] != -1) ? 1.5 : 1;
        if (A[i] == 1) e -= 0.25;
        // One man brought to an empty point 2 with two open points above gives 7 * 2 * 6 * 1 = 84.
        // With no open point above, the product is 0.
        sum += (11 - i * i) * (added + 1) * (open + open * open) * e;
    }
    // The 3 keeps the divisor above zero when no block point is held; a block of 3 turns a sum of
    // 84 into 84 / 6 = 14.
    menOutOfPlayScore = static_cast<float>(-(sum / (gMoverBlockLength + 3)) * dbl(OPFact6));

    int lowMen = 0;
    // The run starts at point 1 and ends at the first point not held, so counts of -3, -2, -1 give
    // 5 men.
    for (int p = 1; p <= 3 && moverHolds(B, p); ++p) lowMen += -B[p];
    sub(menOutOfPlayScore, lowMen * dbl(OPFact5));
}

void scoreAnchors()
{
    traceScoringTerm("scoreAnchors");
    const SignedBoard& B = gAnalysisBoard;
    if ((gRollsAhead < 0 || gMoverPipsAfter > 130) && !isSet(gBackGameMode) && !isSet(gBearOffPhase) &&
        !isSet(gPureRace)) {
        const int q = (oppHolds(B, 4) || oppHolds(B, 5) || oppHolds(B, 6) || oppHolds(B, 7)) ? 1 : 0;
        int f = 0;
        // The first matching anchor decides alone: holding both 20 and 18 with q at 1 gives 7, not
        // a sum of the two.
        if (moverHolds(B, 20))
            f = 5 + 2 * q;
        else if (moverHolds(B, 18) || moverHolds(B, 19))
            f = 3 + 2 * q;
        else if (moverHolds(B, 21))
            f = 3 + q;
        else if (moverHolds(B, 22) || moverHolds(B, 23))
            f = 1;
        else if (moverHolds(B, 24))
            f = gRollsAhead < -3 ? 4 : 1;
        add(miscScore, f * dbl(AnFact1));
    }
    if (gMoverRearPoint > 15 && !moverHolds(B, 13)) sub(miscScore, 1);
}

void scorePoints()
{
    traceScoringTerm("scorePoints");
    const SignedBoard& B = gAnalysisBoard;
    const SignedBoard& A = gBoardBeforePlay;
    if (gCloseBoardWanted != 0) {
        if (B[25] > 0 && !isSet(gHitInHomeBoard) && !isSet(gBearOffPhase)) sub(miscScore, B[25] * dbl(HBGFact3));
        add(miscScore, (gHomePointsAfter - gMoverInnerPoints) * dbl(HBGFact2));
        if (oppHolds(B, 1) && oppHolds(B, 3) && B[5] != -1) {
            // Adding a man makes B[5] smaller, so going from -2 to -3 gives a change of -1 *
            // HBGFact4.
            const float change = static_cast<float>(B[5] - A[5]) * HBGFact4;
            miscScore = miscScore + change;
        }
    }
    if (isSet(gBearOffPhase)) {
        pointsScore = 0;
    } else {
        pointsScore = static_cast<float>(gMoverPointValues * dbl(gPointsFactor));
        if (isSet(gAlmostRunning)) mul(pointsScore, PtFact1);
    }
    if (B[18] < 0 && A[18] == 0 && gOpponentInnerPointsValue < 20 && gOpponentPips > 120 && gMoverPipsAfter > 100)
        add(miscScore, GpFact);
    if (gMoverRearPoint > 20 && B[20] == -1 && A[20] >= 0) add(miscScore, GpFact2);
    // Two dice can only total 11 as a 6 and a 5.
    if (gMoveDice[1] + gMoveDice[2] == 11 && gMoveFrom[1] + gMoveFrom[2] == 42 && CpipAdvantageStart >= -11) {
        const int r = oppHolds(B, 18) ? 1 : 0;
        add(miscScore, (hblock + 2 + gOppOuterStragglers / 3.0 + r) * dbl(GpFact5));
    }
    if (isSet(gContactBreakable)) {
        // gHighestBlot is 0 when the mover has no blot, so that case falls to the milder branch;
        // with gRollsAhead at 2 it costs 5 instead of 21.
        if (gHighestBlot > gOppRearPoint) {
            if (gRollsAhead > -1 && gOpponentInnerPoints > 2) sub(miscScore, 21);
        } else if (!isSet(gPureRace) && gRollsAhead > -1) {
            sub(miscScore, 3 + dbl(gRollsAhead));
        }
    }
}
