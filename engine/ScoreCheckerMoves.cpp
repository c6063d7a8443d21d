#include "engine/ScoreCheckerMoves.h"

#include "engine/BoardMasks.h"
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
    // At most four checker moves: joined in locals, stored once.
    const int n = gPlayDiceUsed < 0 ? 0 : (gPlayDiceUsed > 4 ? 4 : gPlayDiceUsed);
    std::int16_t from[4], to[4];
    for (int i = 0; i < n; ++i) {
        const int f = gMoveFrom.data()[i + 1] == engine::_barEntry ? 25 : gMoveFrom.data()[i + 1];
        const int t = f - gMoveDice.data()[i + 1];
        from[i] = static_cast<std::int16_t>(f);
        to[i] = static_cast<std::int16_t>(t < 0 ? 0 : t);
        gStepFrom.data()[i] = static_cast<std::int16_t>(f);
    }
    for (int i = 0; i + 1 < n; ++i) {
        if (from[i] == kJoinedAway) continue;
        for (int j = i + 1; j < n; ++j) {
            if (from[j] == to[i]) {
                to[i] = to[j];
                from[j] = kJoinedAway;
                break;
            }
        }
    }
    for (int i = 0; i < n; ++i) {
        gJoinedFrom.data()[i] = from[i];
        gJoinedTo.data()[i] = to[i];
    }
}

void scoreZoneProgress()
{
    traceScoringTerm("scoreZoneProgress");
    const double zoneFactor = isSet(gBackGameMode) ? dbl(gBackGameOutFactor) : dbl(OutFact3);
    const int n = gPlayDiceUsed < 0 ? 0 : (gPlayDiceUsed > 4 ? 4 : gPlayDiceUsed);
    float misc = miscScore;
    for (int i = 0; i < n; ++i) {
        const int from = gJoinedFrom.data()[i];
        if (from == kJoinedAway) continue;
        add(misc, (gPointZones[from] - gPointZones[gJoinedTo.data()[i]]) * zoneFactor);
    }
    miscScore = misc;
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
    const BoardMasks& m = candidateMasks();
    const int outfieldBlots = countPoints(m.oppBlot & pointSpan(14, 16)) + 2 * countPoints(m.oppBlot & pointSpan(17, 22));
    if (outfieldBlots > 0) {
        const int backPoints = countPoints(m.mover & pointSpan(22, 24));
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
