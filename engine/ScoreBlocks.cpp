#include "engine/ScoreBlocks.h"

#include "engine/BoardMasks.h"
#include "engine/EngineRecords.h"
#include "engine/Evaluate.h"
#include "engine/EvaluationFactors.h"
#include "analysis/Analysis.h"
#include "engine/ScoreDistribution.h"
#include "engine/ScoreMath.h"
#include "engine/ScoreRace.h"

using namespace scoring;

std::int16_t gMoverBlockLength = 0;
std::int16_t gBlockStart = 0;
std::int16_t gBlockEnd = 0;
std::int16_t gMenHit = 0;

void scoreBlocks()
{
    traceScoringTerm("scoreBlocks");
    const std::int16_t* B = gAnalysisBoard.data();
    const BoardMasks& m = candidateMasks();
    gOpponentBehindBlock = 0;
    gBlockStart = gBlockEnd = gMoverBlockLength = 0;
    const int lastStart = gMoverPips > 155 ? 5 : 4;
    // The opponent's men on the low points, and the mover's points made in front of them.
    const std::uint32_t trapped = m.opp & pointSpan(1, lastStart);
    const int first = trapped != 0 ? lowestPoint(trapped) : 0;
    int trappedWeight = 0;
    if (trapped != 0) gOpponentBehindBlock = -1;
    for (std::uint32_t set = trapped; set != 0; set &= set - 1) {
        const int i = lowestPoint(set);
        if ((m.moverMade >> (i + 6)) & 1u) trappedWeight += 2 * B[i];
        if ((m.moverMade >> (i + 5)) & 1u) trappedWeight += B[i];
    }
    for (int i = 1; i <= lastStart; ++i) {
        const int held = countPoints(m.moverMade & pointSpan(i, i + 5));
        if (held > gMoverBlockLength) {   // the lowest window wins a tie
            gMoverBlockLength = static_cast<std::int16_t>(held);
            gBlockStart = static_cast<std::int16_t>(i);
            gBlockEnd = static_cast<std::int16_t>(i + 6);
        }
    }
    if (B[25] > 0 && gBlockEnd > 5) gOpponentBehindBlock = -1;
    if (gMoverBlockLength < 3) gOpponentBehindBlock = 0;

    blockScore = static_cast<float>(static_cast<double>(gMoverBlockLength) * gMoverBlockLength * dbl(BlFact1));
    if (gOpponentBehindBlock != -1) {
        mul(blockScore, BlFact4);
        if (isSet(gAlmostRunning)) mul(blockScore, blFact7);
    }
    if (first != 0 && first + 6 < gBlockEnd) mul(blockScore, blFact6);
    if (gMoverBackPoint > 9) add(blockScore, trappedWeight * dbl(blFact8));
    add(miscScore, (gHomePointsAfter - gMoverInnerPoints) * dbl(GpFact9));
    if (B[25] > 0) add(miscScore, dbl(IFact6) * gHomePointsAfter);
    if (B[1] > 0 && B[7] <= -2) add(blockScore, blFact9);
}

void scoreBlockade()
{
    traceScoringTerm("scoreBlockade");
    const SignedBoard& B = gAnalysisBoard;
    const SignedBoard& A = gBoardBeforePlay;
    if (B[13] >= -1 && A[13] <= -2) sub(miscScore, dbl(GpFact11) * gMoverPips / 200);

    if (!isSet(gBackGameMode) && gMoverPips > 100) {
        const bool now18 = moverHolds(B, 18), now20 = moverHolds(B, 20), now21 = moverHolds(B, 21);
        if (now20 && !moverHolds(A, 20) && !now21 && !now18)
            add(miscScore, GpFact8);
        else if (now18 && !moverHolds(A, 18) && !now20 && !now21)
            add(miscScore, GpFact13);
        else if (now21 && !moverHolds(A, 21) && !now18 && !now20)
            add(miscScore, GpFact14);
    }
    if (gOpponentShooterCount == 1 && gMenLeftBeforePlay[0] > 1 && moverHolds(B, gMoverRearPoint))
        sub(miscScore, SpFact);

    if (gMoverMenOutside > 0 && !isSet(gBearOffPhase)) {
        for (int p = 6; p >= 1 && moverHolds(B, p); --p) add(blockScore, p * 0.05);
        for (int p = 4; p <= 6; ++p)
            if (moverHolds(A, p) && !moverHolds(B, p)) sub(blockScore, 1);
    }
    if (B[5] < 0) {
        if (moverHolds(B, 5) && !moverHolds(A, 5)) add(miscScore, BlFact5);
        if (B[5] == -1 && A[5] >= 0) add(miscScore, BlFact2);
    }
    if (-CpipAdvantageStart - gDiceTotal < 10 && gMaxGap > 6) sub(miscScore, gMaxGap * dbl(GFact));
    sub(miscScore, gMaxHomeGap * dbl(GFact2));
}

void scoreBar()
{
    traceScoringTerm("scoreBar");
    const SignedBoard& B = gAnalysisBoard;
    const SignedBoard& A = gBoardBeforePlay;
    const int n = B[25];
    if (n == 0) return;
    gMenHit = static_cast<std::int16_t>(n - A[25]);
    add(barScore, (gOppPipsAfter - gOpponentPips) * dbl(HFact3));
    add(barScore, gHomePointsSquared * dbl(HFact) * n);
    add(barScore, static_cast<double>(gMoverBlockLength) * gMoverBlockLength / 35 * dbl(BarFact7) * n);
    if (n > 1 && (gHomeBlotCount == 0 || gMoverBlockLength > 3) && !(gHomeBlotCount > 0 && gOpponentInnerPoints > 3))
        add(barScore, dbl(HBFact) * n);

    // The rear-point distance is at least 1 whenever contact remains; a finished or set-up position
    // without it scores no escape term rather than dividing by zero.
    const int rearDistance = gMoverBackPoint - gOpponentBackPoint;
    if (gOppMenInContact == 1 && gRollsAhead < 1.5 && rearDistance > 0) {
        double m = 1;
        if (cblock > 4 && gOpponentBehindBlock != 0 && gOpponentBackPoint + 6 <= 24 &&
            moverHolds(A, gOpponentBackPoint + 6))
            m = 0.5;
        const float x = static_cast<float>(m * 10 / rearDistance);
        int between = 0;
        for (int p = gOpponentBackPoint + 1; p < gMoverBackPoint && p <= 24; ++p)
            if (A[p] < 0) ++between;
        const float y = static_cast<float>(dbl(x) * 5 / (between + 1));
        add(barScore, n * dbl(y) * dbl(BarFact4));
    }
    if (isSet(gBackGameMode) && gOppMenInContact > 4 && gOpponentBackPoint < 8)
        barScore = static_cast<float>(dbl(barScore) / 4);
    if (gRollsAhead < 1) {
        add(barScore, n * 2.3);
        if (n > 1) add(barScore, Bsfact1);
    }
    if (gTrailingInRace != 0) {
        if (!(isSet(gBackGameMode) && !isSet(gGoForHits))) add(miscScore, n * dbl(BarFact1));
        if (isSet(gNoBackGame)) add(miscScore, n * dbl(BarFact2));
    }
    if (hblock > 5 && isSet(gMoverBehindBlock)) {
        sub(miscScore, gMenHit * dbl(PrmFact5));
        barScore = 0;
    }
    if (B[5] == -1 && A[5] == 1) add(miscScore, Hitfact6);
    for (int p = 19; p <= 24; ++p)
        if (A[p] == 1 && B[p] < 1) add(barScore, BarFact8);
}

void scoreHitBonus()
{
    traceScoringTerm("scoreHitBonus");
    if (isSet(gGoForHits) && !isSet(gBackGameMode) && gBoardBeforePlay[25] < gAnalysisBoard[25])
        add(barScore, Hitfact5);
}
