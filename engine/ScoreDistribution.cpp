#include "engine/ScoreDistribution.h"

#include <array>

#include "engine/BoardMasks.h"
#include "engine/EngineTables.h"
#include "engine/Evaluate.h"
#include "engine/EvaluationFactors.h"
#include "analysis/Analysis.h"
#include "engine/ScoreBlots.h"
#include "engine/ScoreMath.h"

using namespace scoring;

std::int16_t gHomeRunLowPoint = 0;
float gOuterBuilders = 0;
std::int16_t gHomeSpareCount = 0;
std::int16_t gOppOuterStragglers = 0;
std::int16_t gOppMenInContact = 0;
std::int16_t gOppAdvancedCount = 0;
std::int16_t gHighestBlot = 0;
std::int16_t gExposedBlotCount = 0;
std::int16_t gHomeBlotCount = 0;

namespace {
// Weight 1 on the points 3..24, where the distribution counts the men beyond three.
alignas(16) constexpr auto kPointsFromThree = [] {
    std::array<std::int16_t, 32> weights{};
    for (int p = 3; p <= 24; ++p) weights[static_cast<std::size_t>(p)] = 1;
    return weights;
}();
} // namespace

// Per-candidate code: placed together in the hot text section, so the whole path stays in the instruction cache.
[[gnu::hot]]
void scoreDistribution()
{
    traceScoringTerm("scoreDistribution");
    const std::int16_t* B = gAnalysisBoard.data();
    const BoardMasks& m = candidateMasks();
    const bool pureRace = isSet(gPureRace);
    const bool backGame = isSet(gBackGameMode);
    const bool bearOff = isSet(gBearOffPhase);
    const std::int16_t* pointValues = (backGame ? gBackGamePointValues : gPointValues).data();   // point p at p - 1
    const bool trailingFar = isSet(gNoBackGame) && -gPipLeadAfter > gBackMenTrailLimit;
    const int moverRear = gMoverRearPoint;
    const int oppRear = gOppRearPoint;
    const std::uint32_t points = pointSpan(1, 24);
    const std::uint32_t blots = m.moverBlot & points;
    const std::uint32_t made = m.moverMade & points;

    // The sums are kept in locals and stored once; every float sum still takes its steps one by one, in
    // the order of the points, each rounded to single precision.
    int homeRunLow = gHomeRunLowPoint;
    if (!pureRace) {
        homeRunLow = 7;
        for (int p = 6; p >= 1 && B[p] <= -2; --p) homeRunLow = p;
    }
    float outerBuilders = gOuterBuilders, distr = 0, misc = miscScore;
    int homeSpares = gHomeSpareCount, stragglers = gOppOuterStragglers, oppInContact = gOppMenInContact;
    int advanced = 0, pointValueSum = gMoverPointValues, lowestBlot = 0, highestBlot = gHighestBlot;
    int exposedBlots = gExposedBlotCount, homeBlots = gHomeBlotCount;

    if (!pureRace) {
        // The builder weights are halves: from a sum of 0, as every candidate starts, they add up exactly
        // in any order, so the two kinds are counted at once.
        const std::uint32_t builders = (m.moverBlot | m.moverThree) & pointSpan(7, 12);
        if (outerBuilders == 0) {
            const int near = countPoints(builders & pointSpan(7, homeRunLow + 5));
            add(outerBuilders, near + 0.5 * (countPoints(builders) - near));
        } else {
            for (std::uint32_t set = builders; set != 0; set &= set - 1)
                add(outerBuilders, lowestPoint(set) < homeRunLow + 6 ? 1.0 : 0.5);
        }
        homeSpares += countPoints(m.moverThree & pointSpan(4, 6));
        stragglers += countPoints((m.oppBlot | m.oppThree) & pointSpan(13, 18));
        oppInContact += SideMen(gAnalysisBoard, SideMen::Side::opponent)
                            .weighted(kPointsBelow[static_cast<std::size_t>(moverRear < 1 ? 1 : moverRear > 25 ? 25 : moverRear)].data());
        advanced = countPoints(m.opp & pointSpan(15, 24)) + countPoints(m.oppMade & pointSpan(15, 24));
        if (!backGame && !bearOff) {
            // Per made point of 3..24: 1, a half more for three men below 14, a quarter less for each man
            // beyond three. Every step is a quarter multiple far inside single precision, so the sum is
            // exact and taken at once.
            const int points = countPoints(made & pointSpan(3, 24));
            const int threes = countPoints(m.moverThree & pointSpan(3, 13));
            const int beyondThree = SideMen(gAnalysisBoard, SideMen::Side::mover).weightedAbove(3, kPointsFromThree.data());
            add(distr, points + 0.5 * threes - 0.25 * beyondThree);
        }
        pointValueSum += sumOverMoverPoints(gAnalysisBoard, pointValues);
    }

    // The terms of miscScore, point by point: made home points (and far back, made points above 9) and
    // home blots.
    std::uint32_t miscPoints = blots & pointSpan(1, 6);
    if (!pureRace) miscPoints |= made & (pointSpan(1, 6) | (trailingFar ? pointSpan(10, 24) : 0));
    for (std::uint32_t set = miscPoints; set != 0; set &= set - 1) {
        const int i = lowestPoint(set);
        if (B[i] <= -2) {
            if (trailingFar && i > 9) sub(misc, BkFact1);
            if (i <= 6) {
                if (B[i + 1] <= -2) add(misc, IFact5);
                if (!bearOff && i < 6 && B[i + 1] == 0) {
                    sub(misc, GapFact1);
                    if (i < 5 && B[i + 2] == 0) {
                        sub(misc, dbl(GapFact2) * 1.5);
                        if (i <= 3 && B[i + 3] == 0) sub(misc, dbl(GapFact3) * 2);
                    }
                }
            }
            continue;
        }
        if (i > 1)
            for (int k = countPoints((m.moverBlot | m.moverThree) & pointSpan(7, i + 6)); k > 0; --k)
                add(misc, TXFact1);
        if (B[i + 1] <= -2) add(misc, oppRear < i ? dbl(IFact1) : dbl(IFact2));
    }
    if (blots != 0) {
        lowestBlot = lowestPoint(blots);
        highestBlot = highestPoint(blots);
    }
    exposedBlots += countPoints(blots & pointSpan(oppRear + 1 > 3 ? oppRear + 1 : 3, 12));
    homeBlots += countPoints(blots & pointSpan(1, 6));

    auto s16 = [](int v) { return static_cast<std::int16_t>(v); };
    gHomeRunLowPoint = s16(homeRunLow);
    gOuterBuilders = outerBuilders;
    distrScore = distr;
    miscScore = misc;
    gHomeSpareCount = s16(homeSpares);
    gOppOuterStragglers = s16(stragglers);
    gOppMenInContact = s16(oppInContact);
    gOppAdvancedCount = s16(advanced);
    gMoverPointValues = s16(pointValueSum);
    gMoverLowestBlot = s16(lowestBlot);
    gHighestBlot = s16(highestBlot);
    gExposedBlotCount = s16(exposedBlots);
    gHomeBlotCount = s16(homeBlots);

    if (pureRace) return;
    // The lists gatherPositionFacts kept: the mover's blots, and the opponent's points after its bar.
    computeHitProbabilitiesOfSets(gAnalysisBoard, m, gOppRearPoint, blots, (m.opp & points) | (B[25] > 0 ? 1u : 0u),
                                  gOpponentInnerPoints);
    sumBlotRisks();
}
