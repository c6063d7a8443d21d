#include "engine/ScoreBuilders.h"

#include "engine/Evaluate.h"
#include "engine/EvaluationFactors.h"
#include "analysis/Analysis.h"
#include "engine/ScoreDistribution.h"
#include "engine/ScoreMath.h"

using namespace scoring;

std::int16_t gHomeBlotPoint = 0;
Flag gHomeBlotExposed = kFalse;
std::int16_t gEmptyHomePoint = 0;

std::int16_t countCoverRolls(const SignedBoard& board)
{
    const std::int16_t* B = board.data();
    gHomeBlotPoint = 0;
    gHomeBlotExposed = kFalse;
    gEmptyHomePoint = 0;

    int oppBlot = 0;
    for (int p = 6; p >= 1; --p) {
        if (B[p] == 1) oppBlot = p;
        if (B[p] == -1) {
            gHomeBlotPoint = static_cast<std::int16_t>(p);
            break;
        }
    }
    if (gHomeBlotPoint > 0) {
        if (B[25] > 0) {
            gHomeBlotExposed = kTrue;
        } else {
            for (int q = 1; q < gHomeBlotPoint; ++q)
                if (B[q] > 0) gHomeBlotExposed = kTrue;
        }
    } else {
        for (int p = 6; p >= 1; --p) {
            if (B[p] == 0) {
                gEmptyHomePoint = static_cast<std::int16_t>(p);
                break;
            }
        }
    }
    const int t = gHomeBlotPoint > 0 ? gHomeBlotPoint : gEmptyHomePoint > 0 ? gEmptyHomePoint : oppBlot;
    if (t == 0) return 0;
    const bool ownBlot = gHomeBlotPoint > 0;

    // A spare man can leave its point without breaking a home point; an open point has at most one
    // opponent man; a clear point has none. Points beyond 24 have neither.
    bool spare[49] = {};
    bool open[49] = {};
    bool clear[49] = {};
    for (int q = t + 1; q <= 24; ++q) {
        spare[q] = B[q] < 0 && (q >= 7 || B[q] <= -3);
        open[q] = B[q] <= 1;
        clear[q] = B[q] <= 0;
    }

    int count = 0;
    // The condition for j, k is symmetric: each unordered pair counts twice.
    for (int j = 1; j <= 6; ++j) {
        for (int k = j + 1; k <= 6; ++k) {
            if (spare[t + j] || spare[t + k] || (ownBlot && spare[t + j + k] && (open[t + j] || open[t + k])))
                count += 2;
        }
        const int d = j;
        if (spare[t + d] || (open[t + d] && spare[t + 2 * d]) ||
            (open[t + d] && clear[t + 2 * d] && spare[t + 3 * d]) ||
            (ownBlot && open[t + d] && clear[t + 2 * d] && clear[t + 3 * d] && spare[t + 4 * d]))
            ++count;
    }
    if (oppBlot != 0 || (ownBlot && isSet(gHomeBlotExposed)) || (!ownBlot && B[25] > 0))
        for (int q = t; q <= 8; ++q)
            if (B[q] <= -3) ++count;
    return static_cast<std::int16_t>(count);
}

void scoreBuilders()
{
    traceScoringTerm("scoreBuilders");
    const SignedBoard& B = gAnalysisBoard;
    add(miscScore, gBlotHitters * dbl(Hitfact7));
    miscScore = miscScore + gOuterBuilders * BldFact;
    add(miscScore, gHomeSpareCount * dbl(BldFact4));

    gHomeBlotPoint = gEmptyHomePoint = 0;
    gHomeBlotExposed = kFalse;
    const int coverRolls = countCoverRolls(gAnalysisBoard);
    add(miscScore, coverRolls * dbl(BldFact6));

    if (isSet(gHomeBlotExposed)) {
        const int t = gHomeBlotPoint;
        int covering = 0;
        for (int q = t + 1; q <= t + 6; ++q)
            if ((q <= 6 && B[q] <= -3) || (q >= 7 && B[q] <= -2)) ++covering;
        if (covering < 3) sub(miscScore, (3 - covering) * dbl(BldFact5));
    }
}
