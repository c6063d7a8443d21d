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
    const SignedBoard& B = gAnalysisBoard;
    const bool pureRace = isSet(gPureRace);
    const bool backGame = isSet(gBackGameMode);
    const bool bearOff = isSet(gBearOffPhase);
    const auto& pointValues = backGame ? gBackGamePointValues : gPointValues;

    if (!pureRace) {
        gHomeRunLowPoint = 7;
        for (int p = 6; p >= 1 && moverHolds(B, p); --p) gHomeRunLowPoint = static_cast<std::int16_t>(p);
    }
    gOppAdvancedCount = 0;
    distrScore = 0;
    gMoverLowestBlot = 0;

    for (int i = 1; i <= 24; ++i) {
        const int n = B[i];
        if (!pureRace) {
            if (n < 0 && i < 13) {
                if (i > 6 && (n == -1 || n == -3)) add(gOuterBuilders, i < gHomeRunLowPoint + 6 ? 1.0 : 0.5);
                if (i > 3 && i <= 6 && n == -3) ++gHomeSpareCount;
            }
            if (n > 0) {
                if (i > 12 && i < 19 && (n == 1 || n == 3)) ++gOppOuterStragglers;
                if (i < gMoverRearPoint) gOppMenInContact = static_cast<std::int16_t>(gOppMenInContact + n);
                if (i > 14) {
                    ++gOppAdvancedCount;
                    if (n > 1) ++gOppAdvancedCount;
                }
            }
        }
        if (n <= -2) {
            if (!backGame && !pureRace && !bearOff && i > 2) {
                add(distrScore, 1);
                if (i < 14 && n == -3) add(distrScore, 0.5);
                if (n < -3) sub(distrScore, 0.25 * (-n - 3));
            }
            if (pureRace) continue;
            if (isSet(gNoBackGame) && -gPipLeadAfter > gBackMenTrailLimit && i > 9) sub(miscScore, BkFact1);
            gMoverPointValues = static_cast<std::int16_t>(gMoverPointValues + pointValues[i]);
            if (i <= 6) {
                if (moverHolds(B, i + 1)) add(miscScore, IFact5);
                if (!bearOff && i < 6 && B[i + 1] == 0) {
                    sub(miscScore, GapFact1);
                    if (i < 5 && B[i + 2] == 0) {
                        sub(miscScore, dbl(GapFact2) * 1.5);
                        if (i <= 3 && B[i + 3] == 0) sub(miscScore, dbl(GapFact3) * 2);
                    }
                }
            }
        }
        if (n == -1) {
            if (gMoverLowestBlot == 0) gMoverLowestBlot = static_cast<std::int16_t>(i);
            gHighestBlot = static_cast<std::int16_t>(i);
            if (i > 1 && i <= 6)
                for (int j = 7; j <= i + 6; ++j)
                    if (B[j] == -3 || B[j] == -1) add(miscScore, TXFact1);
            if (i > 2 && i < 13 && gOppRearPoint < i) ++gExposedBlotCount;
            if (i <= 6) {
                ++gHomeBlotCount;
                if (moverHolds(B, i + 1)) add(miscScore, gOppRearPoint < i ? dbl(IFact1) : dbl(IFact2));
            }
        }
    }
    if (pureRace) return;
    computeHitProbabilities(gAnalysisBoard, gOppRearPoint, gMoverBlotCount, gMoverBlotList, gOpponentShooterCount,
                            gOpponentShooters, gOpponentInnerPoints);
    sumBlotRisks();
}
