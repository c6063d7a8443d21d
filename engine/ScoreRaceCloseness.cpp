/*
 * Applies the closing adjustments to a candidate: the scale of distrScore and the terms for men
 * still back in a close race. scoreRaceCloseness calls scoreHoldBackMen partway through and then
 * uses the gRunningAhead it has just set. It reads the opponent's gRemainingRolls early and
 * replaces both entries near its end, so the order of these steps matters. Its early returns leave
 * gRemainingRolls untouched.
 */
#include "engine/ScoreRaceCloseness.h"

#include "engine/EngineRecords.h"
#include "engine/MoveSearch.h"
#include "engine/EngineTables.h"
#include "engine/Evaluate.h"
#include "engine/EvaluationFactors.h"
#include "analysis/Analysis.h"
#include "engine/RemainingRolls.h"
#include "engine/ScoreDistribution.h"
#include "engine/ScoreMath.h"
#include "model/MatchState.h"
#include "model/Settings.h"
#include "model/Stats.h"

using namespace scoring;

Flag gRunningAhead = kFalse;
std::int16_t gEngineMoverSide = 1;

void scaleDistrScore()
{
    traceScoringTerm("scaleDistrScore");
    // The score is scaled in place, so a second call for the same candidate would scale it twice.
    distrScore = distrScore * (isSet(gBearOffPhase) ? DistribFactor3 : DistribFactor);
}

void scoreHoldBackMen()
{
    traceScoringTerm("scoreHoldBackMen");
    const SignedBoard& B = gAnalysisBoard;
    const SignedBoard& A = gBoardBeforePlay;
    // Set before the returns below, so the flag is fresh for each call even when no retreat is
    // scored.
    gRunningAhead = (gRollsAhead > 1.8 && gOppRearPoint > 6 && gOpponentMenNotHome > 3 && PipDeltaAdj > 0)
                        ? kTrue : kFalse;
    if (gRacePhase == kTrue) return;
    if (findBackMen() == 0) return;
    if (!isSet(gRules.noBackgammons)) return;
    int after = 0, before = 0;
    // Counts the mover's men on 19..24 that are still beyond the opponent's rear man. Two men on
    // 24 before the play and one after give 1 < 2, and the flat 50 is deducted.
    for (int i = 24; i > 18 && i > gOppRearPoint; --i) {
        if (B[i] < 0) after -= B[i];
        if (A[i] < 0) before -= A[i];
    }
    if (after < before) sub(miscScore, 50);
}

void scoreRaceCloseness(std::int16_t cubeValue, std::int16_t personality)
{
    traceScoringTerm("scoreRaceCloseness");
    const SignedBoard& B = gAnalysisBoard;
    const SignedBoard& A = gBoardBeforePlay;
    const int oppMenLeft = gMenLeftBeforePlay[0];

    if (gPureRace != kTrue && gTrailingInRace != 0 &&
        (oppMenLeft > 2 || (oppMenLeft == 2 && gOppRearPoint < 19)) &&
        (gMoverMenNotHome > 1 || (gMoverMenNotHome == 1 && gMoverRearPoint - gOppRearPoint > 12)))
        add(miscScore, gMoverRearPoint * dbl(LFact));
    // Placed before the return for back games and bear-offs, so it applies there too; five men on
    // 24 count as 3.
    if (B[24] < -2) sub(miscScore, (-B[24] - 2) * dbl(GoFact1));
    if (isSet(gBackGameMode) || isSet(gBearOffPhase)) return;

    const int menBack = gMoverMenInOppHome;
    if (menBack > 0 && gMenLeftBeforePlay[1] == 15) {
        if (gOppPipsAfter < 30) {
            const float byMen = static_cast<float>(menBack / 2.0);
            const float byPips = static_cast<float>((gMoverOppHomeDepth + menBack) / 8.17);
            // The larger of two estimates is used. For 2 men back and a depth of 10, byMen is 1
            // and byPips is 12 / 8.17 = 1.47, so x is 1.47; 8.17 is close to the average
            // backgammon roll in pips.
            const float x = byMen > byPips ? byMen : byPips;
            // With x at 1.47 and 2 rolls left for the opponent, g is 0.77 and h is 3.77 * LFact2.
            // If the opponent needs enough rolls to make g zero or less, h is 0.
            const float g = static_cast<float>(dbl(x) + 1.3 - dbl(gRemainingRolls[0]));
            const float h = g > 0 ? static_cast<float>(dbl(LFact2) * (dbl(g) + 1 + menBack)) : 0.0f;
            sub(miscScore, h);
            if (gOppPipsAfter < 6 && oppMenLeft < 3 && gMoverBackPoint - gDiceTotal < 19)
                sub(miscScore, 30 * (1 + dbl(x)));
            // Gives back exactly the h deducted above when a single man is back and the dice total
            // would not bring it to 18 or lower.
            if (gRacePhase != kTrue && menBack == 1 && gMoverBackPoint - gDiceTotal > 18) add(miscScore, h);
        }
        if (isSet(gRacePhase) && oppMenLeft < 5) sub(miscScore, 5 * menBack);
        // Three men back against four opponent men left give 3 + 3 - 4 = 2 times GpFact6.
        if (oppMenLeft < menBack + 3 && menBack > 1) sub(miscScore, (menBack + 3 - oppMenLeft) * dbl(GpFact6));
    }

    if (gOppPipsAfter - gMoverPipsAfter > 8.16667 && gMoverBackMen > 0) {
        const std::int16_t s = static_cast<std::int16_t>(gOppAdvancedCount * gOppAdvancedCount);
        // This reduces to s / gGapSquareBase: 0 when the opponent has no advanced points and 1
        // when s equals the base. Since s is a square, twice the count weighs four times as much.
        const double w = (s + dbl(gGapSquareBase)) / dbl(gGapSquareBase) - 1;
        add(miscScore, w * dbl(BFact5) * (gMoverBackMen - menBack));
        if (gMoverBackBlots > gMoverBlotsInOppHome)
            add(miscScore, w * dbl(BFact6) * (gMoverBackBlots - gMoverBlotsInOppHome));
    }
    if (B[18] > 1 || B[20] > 1) sub(miscScore, menBack * dbl(GpFact4));
    if (B[24] == -2 && gPipLeadAfter < 0) add(miscScore, StFact2);

    scoreHoldBackMen();
    // The mover's own bar men stand at index 0; index 25 is the opponent's bar.
    const int rear = gMoverBackPoint == 25 ? 0 : gMoverBackPoint;
    // The mover's counts are negative, so a larger value means that men left the rear point.
    if (isSet(gRunningAhead) && B[rear] > A[rear]) add(miscScore, MBfact1);

    // Only when gMoverBackPoint lies beyond gMoverRearPoint does the close race get weighed below.
    if (gMoverBackPoint <= gMoverRearPoint) return;
    if (gOppPipsAfter < 6 && oppMenLeft < 3) return;
    // The side is range-checked before it indexes pointsWon. With 5 points won, a cube of 2 and a
    // match to 7, winning this game takes the match, so the penalty is skipped.
    if (gPlayType == play::_matchPlay && gEngineMoverSide >= 0 && gEngineMoverSide <= 1 &&
        gSessionStats.pointsWon[gEngineMoverSide] + cubeValue >= gMatchLength)
        return;

    gRemainingRolls[1] = estimateRemainingRolls(gMoverMenHome, gMoverPipsNotHome, gMoverGapsUnderMen,
                                                gMoverMenAboveGap, gMoverMenNotHome, gMoverPips, gAnalysisBoard, 1);
    gRemainingRolls[0] = estimateRemainingRolls(gOpponentMenHome, gOpponentPipsNotHome, gOpponentGapsUnderMen,
                                                gOpponentMenAboveGap, gOpponentMenNotHome, gOpponentPips,
                                                gAnalysisBoard, 0);
    if (dbl(gRemainingRolls[0]) - dbl(gRemainingRolls[1]) < 1 || PipDeltaAdj < 0) {
        // The factor falls as the lead grows: 3 at 14 pips behind, 2 when level, 1 at 14 ahead and
        // 0 at 28 ahead.
        const float penalty = static_cast<float>(dbl(StFact1) * (1 + (14.0 - gPipLeadAfter) / 14));
        miscScore = miscScore - penalty * gPersonalityFactors[personality][2];
    }
}
