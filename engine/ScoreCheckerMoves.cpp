#include "engine/ScoreCheckerMoves.h"

#include "engine/EngineRecords.h"
#include "engine/EngineTables.h"
#include "engine/Evaluate.h"
#include "engine/EvaluationFactors.h"
#include "analysis/Analysis.h"
#include "engine/ScoreBlocks.h"
#include "engine/ScoreDistribution.h"
#include "engine/ScoreMath.h"

using namespace scoring;

platform::BoundedArray<std::int16_t, 1, 4> gJoinedFrom;
platform::BoundedArray<std::int16_t, 1, 4> gJoinedTo;
platform::BoundedArray<std::int16_t, 1, 4> gStepFrom;
float gBackGameOutFactor = 0;

namespace {

// 0 for points 19..24, 1 for 13..18, 2 for 7..12, 3 for 1..6.
int quadrant(int p) { return (24 - p) / 6; }

} // namespace

void joinCheckerMoves()
{
    traceScoringTerm("joinCheckerMoves");
    const int n = gPlayDiceUsed;
    for (int i = 1; i <= n; ++i) {
        const int from = gMoveFrom[i] == engine::_barEntry ? 25 : gMoveFrom[i];
        const int to = from - gMoveDice[i];
        gJoinedFrom[i] = static_cast<std::int16_t>(from);
        gJoinedTo[i] = static_cast<std::int16_t>(to < 0 ? 0 : to);
        gStepFrom[i] = static_cast<std::int16_t>(from);
    }
    for (int i = 1; i < n; ++i) {
        if (gJoinedFrom[i] == kJoinedAway) continue;
        for (int j = i + 1; j <= n; ++j) {
            if (gJoinedFrom[j] == gJoinedTo[i]) {
                gJoinedTo[i] = gJoinedTo[j];
                gJoinedFrom[j] = kJoinedAway;
                break;
            }
        }
    }
}

void scoreZoneProgress()
{
    traceScoringTerm("scoreZoneProgress");
    const double zoneFactor = isSet(gBackGameMode) ? dbl(gBackGameOutFactor) : dbl(OutFact3);
    for (int i = 1; i <= gPlayDiceUsed; ++i) {
        if (gJoinedFrom[i] == kJoinedAway) continue;
        add(miscScore, (gPointZones[gJoinedFrom[i]] - gPointZones[gJoinedTo[i]]) * zoneFactor);
    }
}

void scoreCheckerMoves()
{
    traceScoringTerm("scoreCheckerMoves");
    const SignedBoard& B = gAnalysisBoard;
    const SignedBoard& A = gBoardBeforePlay;
    if (gFirstHitPoint < 13) scoreBackSplits();
    for (int i = 1; i <= gPlayDiceUsed; ++i) {
        const int f = gJoinedFrom[i];
        if (f == kJoinedAway) continue;
        const int t = gJoinedTo[i];
        if (gMoverBlockLength > 5) {
            if (gOpponentBehindBlock != 0 && gOpponentContactMen > gOpponentBackMen && t < 3 && A[t] == 1)
                sub(miscScore, PrmFact6);
            if (f > gMoverBlockHighPoint) add(miscScore, (25 - f) * dbl(PrmFact8));
        }
        if (isSet(gBearOffPhase)) continue;
        // A man entering from the bar leaves the mover's bar, index 0, not the opponent's.
        const int T = gOpponentHighestBlot;
        const int fromIndex = f == 25 ? 0 : f;
        if (f > T && t < T && B[T] == 1 && B[fromIndex] == 0) sub(miscScore, MvFact13);
        if (t == gHomeRunLowPoint - 1 && !(f < 7 && A[f] == -2) && B[t] == -1) add(miscScore, PtFact2);
    }
}

void scoreBackSplits()
{
    traceScoringTerm("scoreBackSplits");
    if (gBackGameMode != 0) return;
    const SignedBoard& B = gAnalysisBoard;
    const SignedBoard& A = gBoardBeforePlay;
    int outfieldBlots = 0;
    for (int p = 14; p <= 16; ++p)
        if (B[p] == 1) ++outfieldBlots;
    for (int p = 17; p <= 22; ++p)
        if (B[p] == 1) outfieldBlots += 2;
    if (outfieldBlots > 0) {
        int backPoints = 0;
        for (int p = 22; p <= 24; ++p)
            if (B[p] < 0) ++backPoints;
        add(miscScore, static_cast<double>(backPoints) * outfieldBlots * dbl(SpFact4));
    }
    bool escapeBonusLeft = true;
    for (int i = 1; i <= gPlayDiceUsed; ++i) {
        const int f = gJoinedFrom[i];
        if (f == kJoinedAway) continue;
        const int t = gJoinedTo[i];
        if (f == 24 && B[24] < 0) {
            if (t == 23) add(miscScore, SpFact2);
            if (t == 22) add(miscScore, SpFact3);
        }
        if (hblock > 2 && gRollsAhead > 0 && f > 21 && A[f - 6] > 1 && A[f - 5] > 1 && t > 18) {
            if ((B[t - 6] < 2 || B[t - 5] < 2) && escapeBonusLeft) {
                add(miscScore, hblock * dbl(BlkFact3));
                escapeBonusLeft = false;
            }
        }
    }
}

void scoreMovement()
{
    traceScoringTerm("scoreMovement");
    const SignedBoard& B = gAnalysisBoard;
    const SignedBoard& A = gBoardBeforePlay;
    const bool bearOff = isSet(gBearOffPhase);
    for (int i = 1; i <= gPlayDiceUsed; ++i) {
        if (!bearOff && gStepFrom[i] > 6 && gPipLeadAfter < 11) add(miscScore, MvFact5);
        const int f = gJoinedFrom[i];
        if (f == kJoinedAway) continue;
        const int t = gJoinedTo[i];
        if (isSet(gRacePhase)) {
            if (gMoverRearPoint > 18 && f < 19) sub(miscScore, 5);
            if (t < 1 && gMenLeft[1] == 14 && gOppPipsAfter < 12) add(miscScore, BoFact17);
            if (t > 6 && t != 12 && t != 18 && B[t] < -1) sub(miscScore, MvFact12);
        }
        if (t > 0 && f < 25) {
            add(miscScore, quadrant(t) * dbl(MvFact4));
            sub(miscScore, quadrant(f) * dbl(MvFact4));
        }
        if (bearOff) continue;
        if (t > 4 && f > 6) {
            const int r = (24 - t) % 6 + 1;
            if (quadrant(f) < quadrant(t) && r < 3) add(miscScore, dbl(MvFact2) / (2.0 * r));
        }
        if (t >= 7) continue;
        if (t < 5 && gMoverRearPoint > 10) sub(miscScore, MvFact11);
        if (f > 6) {
            if (!(gRollsAhead < -1.8 && t < 5)) {
                add(miscScore, MvFact3);
                if (-CpipAdvantageStart - gDiceTotal > 15) add(miscScore, t / dbl(MvFact10));
            }
        } else if (gMoverMenOutside > 0 && gPipLeadAfter < 25) {
            sub(miscScore, dbl(MvFact7) * (25 - gPipLeadAfter) / 10);
        }
        if ((gRollsAhead > -1 || t > 4) && gMenLeft[1] > 12) {
            const int c = A[t] + 2;
            if (c > 0) {
                if (f > 6)
                    add(miscScore, dbl(DFact1) * c);
                else if (f - t < 3)
                    add(miscScore, dbl(DFact2) * c);
            }
        }
    }
}
