#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <vector>

#include "engine/BoardMasks.h"

namespace {

using scoring::BoardLanes;
using scoring::PlainBoardLanes;
using scoring::PlainSideMen;
using scoring::SideMen;

// Boards whose every entry, the bars and the lane edges included, is tried: random counts of both
// signs, and counts too large for a byte next to small ones on the entries where the vector lanes meet.
std::vector<SignedBoard> testBoards()
{
    std::vector<SignedBoard> boards;
    std::mt19937 rng(23);
    std::uniform_int_distribution<int> count(-16, 16);
    for (int n = 0; n < 300; ++n) {
        SignedBoard b;
        for (int p = 0; p <= 25; ++p) b[p] = static_cast<std::int16_t>(count(rng));
        boards.push_back(b);
    }
    const std::int16_t large[] = {127, 128, 200, 32767, -127, -128, -129, -200, -32767};
    for (int edge : {0, 7, 8, 15, 16, 23, 24, 25})
        for (std::int16_t v : large) {
            SignedBoard b;
            for (int p = 0; p <= 25; ++p) b[p] = static_cast<std::int16_t>(p % 5 - 2);
            b[edge] = v;
            boards.push_back(b);
        }
    return boards;
}

std::uint32_t entriesWhere(const SignedBoard& b, auto test)
{
    std::uint32_t set = 0;
    for (int p = 0; p <= 25; ++p)
        if (test(b[p])) set |= std::uint32_t{1} << p;
    return set;
}

// The vector form of the board's lanes and men sums gives what the entry-by-entry form gives, which is
// what processors without SSE2 run and no build here would otherwise ever run.
TEST(BoardMasks, VectorLanesAndMenSumsAgreeWithTheEntryByEntryForm)
{
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> weight(-30, 30);
    for (const SignedBoard& b : testBoards()) {
        const BoardLanes lanes(b);
        const PlainBoardLanes plain(b);
        for (int k = -4; k <= 4; ++k) {
            EXPECT_EQ(plain.below(k), entriesWhere(b, [k](int n) { return n < k; })) << k;
            EXPECT_EQ(plain.above(k), entriesWhere(b, [k](int n) { return n > k; })) << k;
            EXPECT_EQ(plain.equal(k), entriesWhere(b, [k](int n) { return n == k; })) << k;
            EXPECT_EQ(lanes.below(k), plain.below(k)) << k;
            EXPECT_EQ(lanes.above(k), plain.above(k)) << k;
            EXPECT_EQ(lanes.equal(k), plain.equal(k)) << k;
        }
        std::int16_t weights[32] = {};
        for (int p = 0; p <= 25; ++p) weights[p] = static_cast<std::int16_t>(weight(rng));
        for (auto side : {PlainSideMen::Side::mover, PlainSideMen::Side::opponent}) {
            int expected = 0;
            for (int p = 0; p <= 25; ++p) {
                const int men = side == PlainSideMen::Side::mover ? -b[p] : b[p];
                expected += (men > 0 ? men : 0) * weights[p];
            }
            EXPECT_EQ(PlainSideMen(b, side).weighted(weights), expected);
            EXPECT_EQ(SideMen(b, side).weighted(weights), expected);
            // Only the men beyond a floor count.
            for (int floor : {1, 3, 200}) {
                int beyond = 0;
                for (int p = 0; p <= 25; ++p) {
                    const int men = side == PlainSideMen::Side::mover ? -b[p] : b[p];
                    beyond += (men > floor ? men - floor : 0) * weights[p];
                }
                EXPECT_EQ(PlainSideMen(b, side).weightedAbove(floor, weights), beyond) << floor;
                EXPECT_EQ(SideMen(b, side).weightedAbove(floor, weights), beyond) << floor;
            }
        }
        // The values of the points 1..24 the mover holds, the bars never among them.
        int held = 0;
        for (int p = 1; p <= 24; ++p)
            if (b[p] <= -2) held += weights[p - 1];
        EXPECT_EQ(scoring::sumOverMoverPointsPlain(b, weights), held);
        EXPECT_EQ(scoring::sumOverMoverPoints(b, weights), held);
    }
}

// The count for processors without the one-instruction count, which no machine here runs: single bits,
// full words and random words of both widths.
TEST(BoardMasks, PlainBitCountsAgreeWithTheLibrary)
{
    std::mt19937_64 rng(11);
    std::vector<std::uint64_t> words = {0, ~std::uint64_t{0}, 0x8000000000000000ull, 0xFFFFFFFFull, 0x3FFFFFFull};
    for (int bit = 0; bit < 64; ++bit) words.push_back(std::uint64_t{1} << bit);
    for (int n = 0; n < 200; ++n) words.push_back(rng());
    for (std::uint64_t w : words) {
        EXPECT_EQ(scoring::countBitsPlain(w), std::popcount(w)) << std::hex << w;
        const auto low = static_cast<std::uint32_t>(w), high = static_cast<std::uint32_t>(w >> 32);
        EXPECT_EQ(scoring::countBitsPlain(low), std::popcount(low)) << std::hex << low;
        EXPECT_EQ(scoring::countBitsPlain(high), std::popcount(high)) << std::hex << high;
        EXPECT_EQ(scoring::countBits(w), std::popcount(w)) << std::hex << w;
        EXPECT_EQ(scoring::countPoints(low), std::popcount(low)) << std::hex << low;
    }
}

} // namespace
