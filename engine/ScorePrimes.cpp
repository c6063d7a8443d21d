/*
 * Scores blocks in both directions: the mover's own, and the opponent's block in front of the
 * mover's back men. scoreTrappedBackMen records the deep back men, and scoreBlockedBackMen tests
 * that record, so it must run second. When hblock is 3 or less both return at once and the record
 * keeps its earlier values. scorePrimes needs the gMoverBlockLength from scoreMenOutOfPlay and can
 * clear gBackGameMode, which changes what terms run after it see.
 */
#include "engine/ScorePrimes.h"

#include "engine/Evaluate.h"
#include "engine/EvaluationFactors.h"
#include "analysis/Analysis.h"
#include "engine/ScoreBlocks.h"
#include "engine/ScoreMath.h"
#include "engine/ScoreRace.h"

using namespace scoring;

void scoreTrappedBackMen()
{
    traceScoringTerm("scoreTrappedBackMen");
    if (hblock <= 3) return;
    const SignedBoard& B = gAnalysisBoard;
    gMoverBehindBlock = kFalse;
    gMoverDeepBackMen = 0;
    for (int n = 24; n >= 20; --n) {
        if (B[n] >= 0) continue;
        if (n > 21) {
            // Subtracting the negative count adds men: -2 on 24 and -1 on 23 give 3.
            gMoverDeepBackMen = static_cast<std::int16_t>(gMoverDeepBackMen - B[n]);
            gMoverBehindBlock = kTrue;
        }
        // The charge is per occupied point, not per man, and grows with depth: hblock 5 gives 25 *
        // 5 on point 24 but 25 * 1 on point 20.
        if ((B[n - 1] < 2 || (n > 22 && B[n - 2] < 2)) && gBackGameMode != kTrue)
            sub(miscScore, dbl(PrmFact4) * hblock * hblock * (n - 19));
    }
}

void scoreBlockedBackMen(std::int16_t /*player*/)
{
    traceScoringTerm("scoreBlockedBackMen");
    if (hblock <= 3) return;
    const SignedBoard& B = gAnalysisBoard;
    float escape = 7;
    if (!isSet(gMoverBehindBlock)) return;
    if (gOpponentInnerPoints < 6 && B[0] == 0) {
        // hblock is at least 4 here, so the division is defined; 20 pips against a block of 5 give
        // 4.
        escape = static_cast<float>(static_cast<double>(gMoverOutfieldPips) / hblock);
        if (escape > 7) escape = 7;
    }
    if (gBackGameMode == kTrue) return;
    const int k = (B[24] < 0 && B[18] < 2) ? 5 : 0;
    // With hblock 5, escape 7, k 5, three outer men and one outer point, the bracket is 25 - 7 - 5
    // + 1 + 1 = 15.
    const float penalty = static_cast<float>(
        dbl(BlkFact2) * (static_cast<double>(hblock) * hblock - escape - k + gOppOuterMen / 3.0 + gOppOuterPoints));
    miscScore = miscScore - penalty;
}

void scorePrimes()
{
    traceScoringTerm("scorePrimes");
    const SignedBoard& B = gAnalysisBoard;
    const SignedBoard& A = gBoardBeforePlay;
    if (gMoverBlockLength > 5) {
        if (gOpponentBehindBlock != 0) {
            add(miscScore, PrmFact1);
            gBackGameMode = kFalse;
        }
        if (B[1] < -1 || B[2] < -1) {
            int run = 0;
            for (int j = 2; j <= 9; ++j) {
                if (A[j] < -1)
                    ++run;
                else if (run < 6)
                    run = 0;
            }
            if (run == 6) sub(miscScore, PrmFact2);
        }
        if (gAlmostRunning != kTrue) add(miscScore, gMaxGap * dbl(GFact));
        if (hblock < 6 && gMoverRearPoint > gMoverBlockHighPoint && B[gMoverRearPoint] < -1) sub(miscScore, PrmFact7);
    }
    if (gMoverInnerPoints == 6 && gHomePointsAfter < 6 && B[25] > 0) sub(miscScore, GpFact12);
}
