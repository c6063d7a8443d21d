#include "engine/ScoreDistribution.h"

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

void scoreDistribution()
{
    traceScoringTerm("scoreDistribution");
    const std::int16_t* B = gAnalysisBoard.data();
    const bool pureRace = isSet(gPureRace);
    const bool backGame = isSet(gBackGameMode);
    const bool bearOff = isSet(gBearOffPhase);
    const std::int16_t* pointValues = (backGame ? gBackGamePointValues : gPointValues).data() - 1;   // by point
    const bool trailingFar = isSet(gNoBackGame) && -gPipLeadAfter > gBackMenTrailLimit;
    const int moverRear = gMoverRearPoint;
    const int oppRear = gOppRearPoint;

    // The sums are kept in locals and stored once; each step still rounds to single precision.
    int homeRunLow = gHomeRunLowPoint;
    if (!pureRace) {
        homeRunLow = 7;
        for (int p = 6; p >= 1 && B[p] <= -2; --p) homeRunLow = p;
    }
    float outerBuilders = gOuterBuilders, distr = 0, misc = miscScore;
    int homeSpares = gHomeSpareCount, stragglers = gOppOuterStragglers, oppInContact = gOppMenInContact;
    int advanced = 0, pointValueSum = gMoverPointValues, lowestBlot = 0, highestBlot = gHighestBlot;
    int exposedBlots = gExposedBlotCount, homeBlots = gHomeBlotCount;

    for (int i = 1; i <= 24; ++i) {
        const int n = B[i];
        if (!pureRace) {
            if (n < 0 && i < 13) {
                if (i > 6 && (n == -1 || n == -3)) add(outerBuilders, i < homeRunLow + 6 ? 1.0 : 0.5);
                if (i > 3 && i <= 6 && n == -3) ++homeSpares;
            }
            if (n > 0) {
                if (i > 12 && i < 19 && (n == 1 || n == 3)) ++stragglers;
                if (i < moverRear) oppInContact += n;
                if (i > 14) {
                    ++advanced;
                    if (n > 1) ++advanced;
                }
            }
        }
        if (n <= -2) {
            if (!backGame && !pureRace && !bearOff && i > 2) {
                add(distr, 1);
                if (i < 14 && n == -3) add(distr, 0.5);
                if (n < -3) sub(distr, 0.25 * (-n - 3));
            }
            if (pureRace) continue;
            if (trailingFar && i > 9) sub(misc, BkFact1);
            pointValueSum += pointValues[i];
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
        }
        if (n == -1) {
            if (lowestBlot == 0) lowestBlot = i;
            highestBlot = i;
            if (i > 1 && i <= 6)
                for (int j = 7; j <= i + 6; ++j)
                    if (B[j] == -3 || B[j] == -1) add(misc, TXFact1);
            if (i > 2 && i < 13 && oppRear < i) ++exposedBlots;
            if (i <= 6) {
                ++homeBlots;
                if (B[i + 1] <= -2) add(misc, oppRear < i ? dbl(IFact1) : dbl(IFact2));
            }
        }
    }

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
    computeHitProbabilities(gAnalysisBoard, gOppRearPoint, gMoverBlotCount, gMoverBlotList, gOpponentShooterCount,
                            gOpponentShooters, gOpponentInnerPoints);
    sumBlotRisks();
}
