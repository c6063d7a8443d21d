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

std::int16_t countCoverRolls(const SignedBoard& board) { return countCoverRolls(board, masksOf(board)); }

namespace {
// The bits 2d, 3d or 4d of a set for d = 1..6, gathered to the bits d - 1.
unsigned everySecond(unsigned set)
{
    unsigned x = (set >> 2) & 0x555u;
    x = (x | (x >> 1)) & 0x333u;
    x = (x | (x >> 2)) & 0xF0Fu;
    return (x | (x >> 4)) & 0x3Fu;
}
unsigned everyThird(unsigned set)
{
    unsigned x = (set >> 3) & 0x9249u;
    x = (x | (x >> 2)) & 0x30C3u;
    x = (x | (x >> 4)) & 0xF00Fu;
    return (x | (x >> 8)) & 0x3Fu;
}
unsigned everyFourth(unsigned set)
{
    unsigned x = (set >> 4) & 0x111111u;
    x = (x | (x >> 3)) & 0x030303u;
    x = (x | (x >> 6)) & 0x0F000Fu;
    return (x | (x >> 12)) & 0x3Fu;
}
} // namespace

std::int16_t countCoverRolls(const SignedBoard& board, const BoardMasks& m)
{
    const std::uint32_t home = pointSpan(1, 6);
    // The highest home blot; above it (or, without one, anywhere in the home board) the lowest opponent
    // blot; without a home blot the highest empty home point.
    const std::uint32_t homeBlots = m.moverBlot & home;
    const int homeBlot = homeBlots != 0 ? highestPoint(homeBlots) : 0;
    const std::uint32_t oppBlots = m.oppBlot & pointSpan(homeBlot + 1, 6);
    const int oppBlot = oppBlots != 0 ? lowestPoint(oppBlots) : 0;
    gHomeBlotPoint = static_cast<std::int16_t>(homeBlot);
    gHomeBlotExposed = homeBlot > 0 && (board[25] > 0 || (m.opp & pointSpan(1, homeBlot - 1)) != 0) ? kTrue : kFalse;
    const std::uint32_t empty = homeBlot > 0 ? 0 : ~(m.mover | m.opp) & home;
    gEmptyHomePoint = static_cast<std::int16_t>(empty != 0 ? highestPoint(empty) : 0);

    const int t = gHomeBlotPoint > 0 ? gHomeBlotPoint : gEmptyHomePoint > 0 ? gEmptyHomePoint : oppBlot;
    if (t == 0) return 0;
    const bool ownBlot = gHomeBlotPoint > 0;
    const std::int16_t* B = board.data();

    // A spare man can leave its point without breaking a home point; an open point has at most one
    // opponent man; a clear point has none. Points beyond 24 have neither. Bit j stands for point t + j.
    const std::uint32_t beyond = pointSpan(t + 1, 24);
    const std::uint32_t heavy = m.moverMade & ~m.moverTwo;
    const unsigned spare = ((m.mover & pointSpan(7, 24)) | (heavy & home)) & beyond;
    const unsigned open = ~m.oppMade & beyond;
    const unsigned clear = ~m.opp & beyond;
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
            // The dice k above j among them (bit k - 1) with a spare man j + k away, through the open
            // point j away or else through the open point k away.
            const unsigned partners = (a & (a - 1)) & (S >> (j + 1)) & (has(O, j) != 0 ? 0x3Fu : O >> 1);
            count += 2u * static_cast<unsigned>(countPoints(partners));
        }
    }
    // Doubles, counted once, without branching on the board: for each die d (bit d - 1) a spare man d
    // away, or an open point d away and a spare man 2d away, or clear points on the way to one 3d or,
    // for an own blot, 4d away.
    const unsigned all = own != 0 ? 0x3Fu : 0u;
    const unsigned doubles =
        ((S >> 1) & 0x3Fu) |
        ((O >> 1) & 0x3Fu & (everySecond(S) | (everySecond(C) & (everyThird(S) | (all & everyThird(C) & everyFourth(S))))));
    count += static_cast<unsigned>(countPoints(doubles));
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
    const int coverRolls = countCoverRolls(gAnalysisBoard, candidateMasks());
    add(miscScore, coverRolls * dbl(BldFact6));

    if (isSet(gHomeBlotExposed)) {
        const int t = gHomeBlotPoint;
        int covering = 0;
        for (int q = t + 1; q <= t + 6; ++q)
            if ((q <= 6 && B[q] <= -3) || (q >= 7 && B[q] <= -2)) ++covering;
        if (covering < 3) sub(miscScore, (3 - covering) * dbl(BldFact5));
    }
}
