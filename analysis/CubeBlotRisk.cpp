#include "analysis/CubeBlotRisk.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <iterator>

#include "analysis/PositionFacts.h"
#include "engine/BoardMasks.h"
#include "model/Services.h"
#include "platform/core/NumberText.h"

namespace {

struct IndirectPattern {
    int distance;
    int barLimit;
    bool all;          // every listed point must be open, else at least one
    int offsets[3];
    int offsetCount;
    int adds;
};

// Shots from 7 to 24 pips away that need an open landing point on the way.
constexpr IndirectPattern kPatterns[] = {
    {7, 1, false, {1, 6}, 2, 2},     {7, 1, false, {2, 5}, 2, 2},     {7, 1, false, {3, 4}, 2, 2},
    {8, 3, true, {4}, 1, 1},         {8, 1, true, {2, 4, 6}, 3, 1},   {8, 1, false, {2, 6}, 2, 2},
    {8, 1, false, {3, 5}, 2, 2},     {9, 2, true, {3, 6}, 2, 1},      {9, 1, false, {3, 6}, 2, 2},
    {9, 1, false, {4, 5}, 2, 2},     {10, 3, true, {5}, 1, 1},        {10, 1, false, {4, 6}, 2, 2},
    {11, 1, false, {5, 6}, 2, 2},    {12, 1, true, {3, 6}, 2, 2},     {12, 2, true, {4, 8}, 2, 1},
    {12, 3, true, {6}, 1, 1},        {15, 2, true, {5, 10}, 2, 1},    {16, 1, true, {4, 8, 12}, 3, 1},
    {18, 2, true, {6, 12}, 2, 1},    {20, 1, true, {5, 10, 15}, 3, 1}, {24, 1, true, {6, 12, 18}, 3, 1},
};

// The patterns of each distance, which stand together in the table.
struct PatternRows {
    int first = 0;
    int count = 0;
};
constexpr auto kRowsOfDistance = [] {
    std::array<PatternRows, 25> rows{};
    for (int r = static_cast<int>(std::size(kPatterns)) - 1; r >= 0; --r) {
        PatternRows& entry = rows[static_cast<std::size_t>(kPatterns[r].distance)];
        entry.first = r;
        ++entry.count;
    }
    return rows;
}();
static_assert([] {
    for (std::size_t r = 1; r < std::size(kPatterns); ++r)
        if (kPatterns[r].distance < kPatterns[r - 1].distance) return false;
    return true;
}(), "the patterns stand in the order of their distances");

constexpr int kNoShooter = 99;

std::string floatText(float value)
{
    // The float's own shortest decimal form, so that 3.2f reads " 3.2" and not its binary expansion.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    const double shortest = std::strtod(std::string(buffer, result.ptr).c_str(), nullptr);
    return platform::realToString(shortest);
}

} // namespace

namespace {

using scoring::countPoints;
using scoring::lowestPoint;
using scoring::pointSpan;

// The points of a set as the other side numbers them: bit i to bit 25 - i.
std::uint32_t mirrored(std::uint32_t set)
{
    set = ((set >> 1) & 0x55555555u) | ((set & 0x55555555u) << 1);
    set = ((set >> 2) & 0x33333333u) | ((set & 0x33333333u) << 2);
    set = ((set >> 4) & 0x0F0F0F0Fu) | ((set & 0x0F0F0F0Fu) << 4);
    return __builtin_bswap32(set) >> 6;
}

// Weights per entry for the pip sums of the board's two sides: its negative men count p pips on the
// point p and 25 on the bar at 0, its positive men 25 - p and 25 on the bar at 25.
constexpr std::array<std::int16_t, 32> pipWeights(bool negativeSide)
{
    std::array<std::int16_t, 32> weights{};
    for (int p = 1; p <= 24; ++p)
        weights[static_cast<std::size_t>(p)] = static_cast<std::int16_t>(negativeSide ? p : 25 - p);
    weights[negativeSide ? 0 : 25] = 25;
    return weights;
}
alignas(16) constexpr auto kNegativePips = pipWeights(true);
alignas(16) constexpr auto kPositivePips = pipWeights(false);

} // namespace

double determineCubeBlotRisk(const SignedBoard& board, int side)
{
    // Side 1 reads the board as it stands, side 0 mirrored with the signs turned; either way the blots
    // counted are of the negative side of that view, the shooters of its positive side. The points are
    // taken as sets of the board itself, so that each step visits only the points it counts.
    const scoring::BoardMasks m = scoring::masksOf(board);
    const std::uint32_t points = pointSpan(1, 24);
    const bool asItStands = side == 1;
    const std::uint32_t blots = (asItStands ? m.moverBlot : mirrored(m.oppBlot)) & points;
    const std::uint32_t blotSideMade = (asItStands ? m.moverMade : mirrored(m.oppMade)) & points;
    const std::uint32_t shooterPoints = (asItStands ? m.opp : mirrored(m.mover)) & points;
    const std::uint32_t shooterMade = (asItStands ? m.oppMade : mirrored(m.moverMade)) & points;
    // The shooter's men on its bar.
    const int shooterBarCount = asItStands ? board[25] : -board[0];

    const int negativePips = scoring::SideMen(board, scoring::SideMen::Side::mover).weighted(kNegativePips.data());
    const int positivePips = scoring::SideMen(board, scoring::SideMen::Side::opponent).weighted(kPositivePips.data());
    const int blotPips = asItStands ? negativePips : positivePips;
    const int shooterPips = asItStands ? positivePips : negativePips;
    const int pipDifference = shooterPips - blotPips;

    const std::uint32_t shooters = shooterPoints | (shooterBarCount > 0 ? 1u : 0u);
    const int rear = shooterBarCount > 0 ? 0 : (shooterPoints != 0 ? lowestPoint(shooterPoints) : kNoShooter);
    int block = 0;
    for (int top = 21; top <= 24; ++top) block = std::max(block, countPoints(shooterMade & pointSpan(top - 5, top)));
    const int homePoints = countPoints(shooterMade & pointSpan(19, 24));
    const int shooterBar = shooterBarCount > 0 ? shooterBarCount : 0;
    const auto open = [&](int p) { return (blotSideMade & (1u << p)) == 0; };

    double risk = 0.0;
    double exposure = 0.0;
    for (std::uint32_t set = blots; set != 0; set &= set - 1) {
        const int p = lowestPoint(set);
        if (p >= 23 && block < 5) continue;

        if (rear != kNoShooter && rear < p && p <= 22) exposure += (25 - p) * 0.1;

        // The direct shots from the rearmost shooter forward; each point the blot side holds between
        // that shooter and the blot takes one away.
        double shots = 0.0;
        int count = 0;
        int blocked = 0;
        const std::uint32_t direct = shooters & pointSpan(p - 6, p - 1);
        for (std::uint32_t from = direct; from != 0; from &= from - 1) {
            ++count;
            shots += static_cast<double>(p - lowestPoint(from) + 10) / count;
        }
        if (direct != 0) blocked = countPoints(blotSideMade & pointSpan(lowestPoint(direct) + 1, p - 1));
        shots -= blocked;
        if (p >= 22) shots /= 3.0;
        risk -= 0.2 * shots;

        if (count == 0) {
            // Whole numbers of shots, which add up exactly in any order: shooter by shooter, each with
            // the patterns of its distance.
            double indirect = 0.0;
            for (std::uint32_t from = shooters & pointSpan(p - 24, p - 7); from != 0; from &= from - 1) {
                const int q = lowestPoint(from);
                const PatternRows rows = kRowsOfDistance[static_cast<std::size_t>(p - q)];
                for (int r = rows.first; r < rows.first + rows.count; ++r) {
                    const IndirectPattern& row = kPatterns[r];
                    if (!(shooterBar < row.barLimit || q == 0)) continue;
                    bool applies = row.all;
                    for (int k = 0; k < row.offsetCount; ++k) {
                        const bool isOpen = open(q + row.offsets[k]);
                        applies = row.all ? (applies && isOpen) : (applies || isOpen);
                    }
                    if (applies) indirect += row.adds;
                }
            }
            if (p >= 22) indirect /= 2.0;
            risk -= 0.2 * indirect;
        }
    }

    risk *= (homePoints * homePoints + 4) * 0.15;
    if (pipDifference > 10) risk = risk * pipDifference / (14 - block);
    return risk - 0.8 * exposure;
}

std::string blotRiskReport()
{
    return "H blot risk:" + floatText(gMoverBlotRisk) + "\r" + "C blot risk:" + floatText(gOpponentBlotRisk);
}

void showBlotRiskReport() { showInformationMessage(blotRiskReport()); }
