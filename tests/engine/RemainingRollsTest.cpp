/*
 * Checks the estimate of rolls left to bear off at two levels. The per-side estimator is fed
 * counts by hand, so that subtracting two results isolates a single term. The board-level function
 * is then expected to derive those same counts from a position and fill both results, index 0 for
 * the negative men and 1 for the positive. Each test builds its own boards and needs no fixture.
 */
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "engine/RemainingRolls.h"
#include "tests/support/Reset.h"

namespace {

SignedBoard boardWith(std::initializer_list<std::pair<int, int>> counts)
{
    SignedBoard b;
    // A repeated index overwrites the earlier count instead of adding to it.
    for (auto [p, n] : counts) b[p] = static_cast<std::int16_t>(n);
    return b;
}

// The same position seen from the other side: point p becomes 25 - p, signs swapped.
SignedBoard mirrored(const SignedBoard& b)
{
    SignedBoard m;
    // Indexes 0 and 25 trade places too: -2 on 4 becomes +2 on 21, and mirroring twice restores
    // the board.
    for (int p = 0; p <= 25; ++p) m[25 - p] = static_cast<std::int16_t>(-b[p]);
    return m;
}

} // namespace

TEST(RemainingRolls, WorkedExamples)
{
    std::array<float, 2> out{};
    computeRemainingRolls(boardWith({{1, -1}}), out);
    EXPECT_EQ(out[0], static_cast<float>(1 / 8.17));

    computeRemainingRolls(boardWith({{1, -15}}), out);
    EXPECT_EQ(out[0], static_cast<float>(15.9 / 2.2222));
    EXPECT_NEAR(out[0], 7.155, 0.001);

    SignedBoard empty;
    EXPECT_NEAR(estimateRemainingRolls(9, 0, 0, 0, 0, 9, empty, 1), 4.455, 0.001);
    EXPECT_NEAR(estimateRemainingRolls(10, 0, 0, 0, 0, 10, empty, 1), 4.500, 0.001);
}

TEST(RemainingRolls, GapTermHalvesAndStaysBelowItsLimit)
{
    SignedBoard b = boardWith({{1, -2}});
    float none = estimateRemainingRolls(2, 0, 0, 0, 0, 2, b, 1);
    float two = estimateRemainingRolls(2, 0, 2, 0, 0, 2, b, 1);
    // Two gaps cost 0.37 + 0.185 = 0.555, a halving series whose sum approaches 0.74.
    EXPECT_NEAR(two - none, 0.555, 1e-5);
    float twoWithOutside = estimateRemainingRolls(2, 0, 2, 0, 1, 2, b, 1);
    EXPECT_NEAR(twoWithOutside - none, 0.555 / 2, 1e-5);
    float many = estimateRemainingRolls(2, 0, 40, 0, 0, 2, b, 1);
    EXPECT_LT(many - none, 0.74f);
}

TEST(RemainingRolls, LongRaceWithMenOutsideIsAveraged)
{
    SignedBoard b = boardWith({{20, -4}, {6, -3}});
    // Without gaps the count of men outside matters only to the averaging rule.
    float threeOutside = estimateRemainingRolls(3, 80, 0, 0, 3, 98, b, 1);
    float fourOutside = estimateRemainingRolls(3, 80, 0, 0, 4, 98, b, 1);
    // 80 pips outside plus 18 at home make 98, and 98 / 8.167 is about 12 rolls. The averaging
    // needs a fourth man outside as well as the long race: at 90 pips the fourth man changes
    // nothing.
    EXPECT_EQ(fourOutside, static_cast<float>((threeOutside + 98 / 8.167) / 2));
    EXPECT_EQ(estimateRemainingRolls(3, 80, 0, 0, 4, 90, b, 1), estimateRemainingRolls(3, 80, 0, 0, 3, 90, b, 1));
}

TEST(RemainingRolls, CountsGapsAndStacksOfTheBoard)
{
    std::array<float, 2> withGaps{}, solid{};
    // Men on 1 and 4: points 2 and 3 are gaps.
    computeRemainingRolls(boardWith({{1, -2}, {4, -2}}), withGaps);
    float expected = estimateRemainingRolls(4, 0, 2, 2, 0, 10, boardWith({{1, -2}, {4, -2}}), 1);
    EXPECT_EQ(withGaps[0], expected);
    computeRemainingRolls(boardWith({{1, -2}, {2, -2}}), solid);
    EXPECT_EQ(solid[0], estimateRemainingRolls(4, 0, 0, 0, 0, 6, boardWith({{1, -2}, {2, -2}}), 1));
    // A lone man on 1 under a stack of five adds the stack term.
    SignedBoard stack = boardWith({{1, -1}, {2, -5}});
    float withStack = estimateRemainingRolls(6, 0, 0, 0, 0, 11, stack, 1);
    // This board really has 10 pips, but 11 is passed to both calls so that only the stack term,
    // about 0.297, separates them.
    float plain = estimateRemainingRolls(6, 0, 0, 0, 0, 11, boardWith({{1, -2}, {2, -4}}), 1);
    EXPECT_NEAR(withStack - plain, 0.13 + 5 / 30.0, 1e-5);
}

// Both sides are estimated by the same rules: a mirrored board swaps the two results exactly.
TEST(RemainingRolls, MirroredBoardSwapsTheSidesAndRepeatsExactly)
{
    std::mt19937 rng(7);
    for (int n = 0; n < 500; ++n) {
        SignedBoard b;
        int neg = 15, pos = 15;
        while (neg > 0) {
            int p = std::uniform_int_distribution<int>(1, 25)(rng);
            if (b[p] > 0) continue;
            b[p] = static_cast<std::int16_t>(b[p] - 1);
            --neg;
        }
        while (pos > 0) {
            int p = std::uniform_int_distribution<int>(0, 24)(rng);
            // A draw on a negative point is repeated without using up a man. Index 0 never holds
            // negative men, so the loop can always finish.
            if (b[p] < 0) continue;
            b[p] = static_cast<std::int16_t>(b[p] + 1);
            --pos;
        }
        std::array<float, 2> a{}, m{}, again{};
        computeRemainingRolls(b, a);
        computeRemainingRolls(mirrored(b), m);
        // Repeating the call after the mirrored board shows that nothing carries over between
        // calls.
        computeRemainingRolls(b, again);
        ASSERT_EQ(a[0], m[1]) << n;
        ASSERT_EQ(a[1], m[0]) << n;
        ASSERT_EQ(a, again);
    }
}
