#include "engine/ScoreBuilders.h"

#include "engine/BoardMasks.h"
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
    // opponent man; a clear point has none. Points beyond 24 have neither. Bit j stands for point t + j.
    const BoardLanes lanes(board);
    const std::uint32_t beyond = pointSpan(t + 1, 24);
    const std::uint32_t heavy = lanes.below(-2);
    const unsigned spare = ((lanes.below(0) & pointSpan(7, 24)) | (heavy & pointSpan(1, 6))) & beyond;
    const unsigned open = ~lanes.above(1) & beyond;
    const unsigned clear = ~lanes.above(0) & beyond;
    const unsigned S = spare >> t, O = open >> t, C = clear >> t;
    auto has = [](unsigned set, int j) { return (set >> j) & 1u; };
    const unsigned own = ownBlot ? 1u : 0u;

    // The rolls j-k (j < k) count twice, once in each order: every pair with a spare man j or k away,
    // which is all 15 but those among the z dice with none, and, for an own blot, a pair of those whose
    // sum brings a spare man through an open point.
    const unsigned spareDice = (S >> 1) & 0x3Fu;   // bit d - 1 for the die d
    const int z = 6 - countPoints(spareDice);
    unsigned count = 2u * static_cast<unsigned>(15 - z * (z - 1) / 2);
    if (ownBlot) {
        const unsigned none = ~spareDice & 0x3Fu;
        for (unsigned a = none; a != 0; a &= a - 1) {
            const int j = lowestPoint(a) + 1;
            for (unsigned b = a & (a - 1); b != 0; b &= b - 1) {
                const int k = lowestPoint(b) + 1;
                count += 2 * (has(S, j + k) & (has(O, j) | has(O, k)));
            }
        }
    }
    // Doubles, counted once, without branching on the board.
    for (int d = 1; d <= 6; ++d)
        count += has(S, d) | (has(O, d) & has(S, 2 * d)) | (has(O, d) & has(C, 2 * d) & has(S, 3 * d)) |
                 (own & has(O, d) & has(C, 2 * d) & has(C, 3 * d) & has(S, 4 * d));
    if (oppBlot != 0 || (ownBlot && isSet(gHomeBlotExposed)) || (!ownBlot && B[25] > 0))
        count += static_cast<unsigned>(countPoints(heavy & pointSpan(t, 8)));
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
