#include "engine/ScoreBlots.h"

#include <array>

#include "engine/BoardMasks.h"
#include "engine/Evaluate.h"
#include "engine/EvaluationFactors.h"
#include "analysis/Analysis.h"
#include "engine/ScoreBlocks.h"
#include "engine/ScoreDistribution.h"
#include "engine/ScoreMath.h"

using namespace scoring;

namespace {
// n / 36.0 for the small counts of rolls, divided once.
constexpr auto kShareOfRolls = [] {
    std::array<double, 64> table{};
    for (int n = 0; n < 64; ++n) table[static_cast<std::size_t>(n)] = n / 36.0;
    return table;
}();
double shareOfRolls(int n)
{
    return n >= 0 && n < 64 ? kShareOfRolls[static_cast<std::size_t>(n)] : n / 36.0;
}
} // namespace

void sumBlotRisks()
{
    gShotWeightSum = gUncoveredBlotValue = gPointOnValue = gWeightedShots = 0;
    if (isSet(gNoTargets)) return;
    // The sums are kept in locals, each still taken step by step in the same order, and stored once. The
    // uncovered blots add whole numbers far inside single precision: their sum is exact in any form, so
    // it is counted without a branch per blot.
    float weightedShots = 0, shotWeightSum = 0, pointOn = 0;
    int uncoveredSum = 0;
    const std::int16_t* counts = gHitRollCounts.data();    // kind k at k - 1
    const std::int16_t* weights = gHitRollWeights.data();
    for (int k = 1; k <= 3; ++k) {
        add(weightedShots, static_cast<double>(counts[k - 1]) * k * k);
        // A kind without hits adds +0, which leaves the sum (never -0 from a start of 0) as it is.
        if (weights[k - 1] != 0) add(shotWeightSum, weights[k - 1] / 36.0 * k * k);
    }
    const int shooterBack = gShooterBackPoint;
    for (int i = 1; i <= gShotTargetCount; ++i) {
        const int p = gMoverBlotList[i];
        if (!PerTargetCounts::contains(p)) [[unlikely]] {
            // Not a point of the per-blot tables: read through their checks, which raise the alert.
            if (p > shooterBack && gTargetHasShot[p] == 0 && gTargetHasCombination[p] == 0) uncoveredSum += 40 - p;
            add(pointOn, gPointOnRolls[p] / 36.0 * (40 - p));
            if (p < 7) add(pointOn, gPointOnRolls[p] / 36.0 * 20);
            continue;
        }
        const int uncovered = (p > shooterBack ? 1 : 0) & (gTargetHasShot.data()[p - 1] == 0 ? 1 : 0) &
                              (gTargetHasCombination.data()[p - 1] == 0 ? 1 : 0);
        uncoveredSum += uncovered * (40 - p);
        const double rolls = shareOfRolls(gPointOnRolls.data()[p - 1]);
        add(pointOn, rolls * (40 - p));
        if (p < 7) add(pointOn, rolls * 20);
    }
    const float uncovered = static_cast<float>(uncoveredSum);
    gWeightedShots = weightedShots;
    // Divided by the opponent's men on the bar and one: by 1, which leaves the value as it is, without them.
    const int barShare = 1 + gAnalysisBoard[25];
    gUncoveredBlotValue = static_cast<float>((barShare == 1 ? dbl(uncovered) : dbl(uncovered) / barShare) * dbl(Brfact12));
    gShotWeightSum = shotWeightSum;
    mul(gShotWeightSum, Brfact10);
    mul(gSafeBlotValue, Brfact11);
    gPointOnValue = pointOn;
    mul(gPointOnValue, Brfact13);
}

void scoreDuplication()
{
    traceScoringTerm("scoreDuplication");
    int most = 1;
    for (int d = 1; d <= 6; ++d)
        if (gDirectShotsByDie[d] > most) most = gDirectShotsByDie[d];
    if (!isSet(gBackGameMode)) sub(blotScore, dbl(blotScore) * 0.1 * (most - 1) * dbl(BtFact10));
}

void scoreBlots()
{
    traceScoringTerm("scoreBlots");
    const SignedBoard& B = gAnalysisBoard;
    const int n = gMoverBlotCount;
    if (n == 0) return;
    blotScore = static_cast<float>(dbl(gShotWeightSum) + dbl(gUncoveredBlotValue) + dbl(gSafeBlotValue) +
                                   dbl(gPointOnValue));
    if (blotScore == 0) return;

    const bool backGame = isSet(gBackGameMode);
    const int oppBar = B[25];
    mul(blotScore, (gOpponentInnerPointsSqr + 3) * dbl(BtFact1));
    mul(blotScore, 1 + static_cast<double>(hblock) * hblock * dbl(BtFact8));
    if (!backGame) add(blotScore, static_cast<double>(n) * n * (gOpponentInnerPoints + hblock / 2.0 + 5) * dbl(BtFact11));
    if (gRollsAhead > 2) {
        mul(blotScore, 1 + dbl(gRollsAhead) * dbl(Btfact3));
        add(blotScore, dbl(gRollsAhead) - dbl(Btfact6));
    }
    if (const int c = gOppHomeBlotsBefore; c > 0)
        sub(blotScore, dbl(blotScore) * ((5.0 + c * c) / 5) * dbl(BtFact4));
    if (B[7] == -1 && oppBar < 2 && gOppPointsInMoverHome + oppBar > 0 && dbl(GpFact10) > -CpipAdvantageStart)
        add(blotScore, (gOppPointsInMoverHome + oppBar / 3.0 + 3) / 3 * dbl(GpFact7));
    if (oppBar > 0 && gHomeBlotCount == 0 && B[0] == 0 && gOpponentInnerPoints < 5 && hblock < 6)
        sub(blotScore, dbl(blotScore) * (1 - (80.0 - gHomePointsSquared * oppBar) / 80) * dbl(Btfact5));
    if (hblock > 5) mul(blotScore, PrmFact3);
    if (gMoverBlockLength > 5 && gOpponentBehindBlock != 0) blotScore = 0;

    const int homeBlots = countPoints(candidateMasks().moverBlot & pointSpan(gOppRearPoint + 1 > 1 ? gOppRearPoint + 1 : 1, 6));
    add(blotScore, static_cast<double>(homeBlots) * homeBlots * dbl(BtFact12));
    if (blotScore < 0) blotScore = 0;

    scoreDuplication();
    if (backGame) blotScore = static_cast<float>(-(gExposedBlotCount * dbl(BGFact6)));
    if (isSet(gBackGameTendency)) mul(blotScore, BgFact11);
    if (gHomeBlotCount > 1 && !backGame)
        add(blotScore, gOppRearPoint < gMoverLowestBlot ? dbl(Btfact7) : dbl(Btfact7) / 2);
}
