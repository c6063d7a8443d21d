#include "engine/ScoreBackGame.h"

#include "engine/EngineRecords.h"
#include "engine/Evaluate.h"
#include "engine/EvaluationFactors.h"
#include "analysis/Analysis.h"
#include "engine/ScoreMath.h"

using namespace scoring;

float gBlockadeSum = 0;

void scoreBackGameWhenActive(std::int16_t skill)
{
    traceScoringTerm("scoreBackGameWhenActive");
    if (isSet(gBackGameMode)) scoreBackGame(skill);
}

void scoreBackGame(std::int16_t skill)
{
    traceScoringTerm("scoreBackGame");
    if (skill <= 3) return;
    const SignedBoard& B = gAnalysisBoard;
    const SignedBoard& A = gBoardBeforePlay;

    for (int i = 1; i <= gPlayDiceUsed; ++i)
        if (gMoveFrom[i] > 20 && gMoveFrom[i] - gMoveDice[i] < 20) sub(miscScore, BkFact4);
    sub(miscScore, A[1] - B[1]);
    const int addedLow = (A[1] - B[1]) + (A[2] - B[2]) + (A[3] - B[3]);
    sub(miscScore, addedLow * dbl(TempFact));
    add(miscScore, gMoverPointCount * dbl(BGFact3));

    const bool pairBefore = (moverHolds(A, 24) && moverHolds(A, 22)) || (moverHolds(A, 23) && moverHolds(A, 22));
    const bool twoAnchors = moverHolds(B, 23) && moverHolds(B, 22);
    const bool anyPair = twoAnchors || (moverHolds(B, 24) && moverHolds(B, 22));
    for (int p : {24, 23}) {
        if (B[p] < -2 || (anyPair && B[p] == -1)) {
            sub(miscScore, BGFact4);
            if (gMoverExposedBlots > 2 && B[p] == -1) sub(miscScore, BGFact4);
        }
    }

    // The blockade grows with the men on both points of each pair.
    if (B[24] < 0 && gOpponentBackPoint < 21) {
        if (B[23] < 0) add(gBlockadeSum, (B[23] + B[24]) * -0.75);
        if (B[22] < 0) add(gBlockadeSum, (B[22] + B[24]) * -1.0);
        if (B[21] < 0) add(gBlockadeSum, (B[21] + B[24]) * -0.25);
    }
    if (B[23] < 0 && gOpponentBackPoint < 20) {
        if (B[22] < 0) add(gBlockadeSum, (B[22] + B[23]) * -1.0);
        if (B[21] < 0) add(gBlockadeSum, (B[21] + B[23]) * -0.5);
    }
    if (B[22] < 0 && gOpponentBackPoint < 19 && hblock > 3 && B[21] < 0)
        add(gBlockadeSum, (B[21] + B[22]) * -0.75);
    if (B[21] < 0 && gOpponentBackPoint < 18 && hblock > 3 && B[20] < 0)
        add(gBlockadeSum, (B[20] + B[21]) * -0.75);
    miscScore = miscScore + gBlockadeSum * BkFact3;

    if (moverHolds(B, 24) && oppHolds(B, 23) && gOpponentBackPoint == 23) sub(miscScore, 3);
    if (!isSet(gGoForHits) && A[25] < B[25]) sub(miscScore, BGFact7);

    int anchorsAhead = 0;
    for (int k = 24; k >= 21; --k)
        if (k > gOpponentBackPoint && moverHolds(B, k)) ++anchorsAhead;
    add(miscScore, (anchorsAhead < 2 ? anchorsAhead : 2) * dbl(BGFact12));
    if (!pairBefore && anyPair) add(miscScore, BGFact14);
    if (twoAnchors) add(miscScore, dbl(BGFact13) * hblock / 6);
}
