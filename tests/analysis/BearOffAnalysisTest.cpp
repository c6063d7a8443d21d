/*
 * Checks the engine's count of the rolls, out of 36, that bear off a whole side at once. The
 * reference is a plain recursive search that tries the plays of a roll man by man; the engine's
 * counter reads its position from globals, which the fixture fills before calling it. Fixed counts
 * and several thousand enumerated boards exercise the counter directly, and the last test reaches
 * it through the analysis of a full position.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "analysis/BearOffAnalysis.h"
#include "analysis/PositionFacts.h"
#include "engine/EngineRecords.h"
#include "engine/RemainingRolls.h"
#include "tests/analysis/AnalysisFixture.h"

using namespace bgtest;

namespace {

// Exact reference: can some way of playing the roll bear off every man of the negative side?
bool bearsOffAll(SignedBoard b, std::vector<int> dice)
{
    auto menLeft = [&] {
        int n = 0;
        for (int p = 0; p <= 24; ++p)
            if (b[p] < 0) n -= b[p];
        return n;
    };
    // Tested before the dice, so a roll succeeds even with dice left over, as when one man on
    // point 1 meets 6-6.
    if (menLeft() == 0) return true;
    if (dice.empty() || b[0] < 0) return false;
    const int die = dice.front();
    const std::vector<int> rest(dice.begin() + 1, dice.end());
    bool allHome = true;
    int highest = 0;
    for (int p = 1; p <= 24; ++p)
        if (b[p] < 0) {
            if (p > 6) allHome = false;
            highest = p;
        }
    // The dice are played strictly in the order given, and a die that no man can play ends the
    // branch. The caller has to try the other order.
    for (int p = 1; p <= 24; ++p) {
        if (b[p] >= 0) continue;
        const int to = p - die;
        SignedBoard next = b;
        if (to >= 1) {
            if (b[to] >= 2) continue;
            next[p] = static_cast<std::int16_t>(next[p] + 1);
            // A lone opposing man is hit: 1 becomes 0, then -1. It is not put on its bar, since
            // only the negative men are counted.
            next[to] = static_cast<std::int16_t>((next[to] == 1 ? 0 : next[to]) - 1);
        } else {
            // An exact die bears off from its own point; a larger one only from the highest. With
            // men on 6 and 3, a 5 cannot take the man off 3.
            if (!allHome || (to < 0 && highest > p)) continue;
            next[p] = static_cast<std::int16_t>(next[p] + 1);
        }
        if (bearsOffAll(next, rest)) return true;
    }
    return false;
}

// Counts ordered rolls, so a non-double that works adds two and a double adds one.
int referenceFinishingRolls(const SignedBoard& b)
{
    int n = 0;
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 6; ++j) {
            const std::vector<int> dice = i == j ? std::vector<int>{i, i, i, i} : std::vector<int>{i, j};
            // Order matters when a landing point is blocked: with two opposing men on 2, a man on
            // 8 can play 6-2 only by moving the 2 first.
            const std::vector<int> swapped = {j, i};
            if (bearsOffAll(b, dice) || (i != j && bearsOffAll(b, swapped))) ++n;
        }
    return n;
}

class BearOffAnalysisTest : public AnalysisTest {
protected:
    int finishing(const SignedBoard& b)
    {
        gAnalysisBoard = b;
        gBoardBeforePlay = b;
        int top = 1;
        int men = 0;
        // Starts at 1, so men on the bar enter neither the highest point nor the count.
        for (int p = 1; p <= 24; ++p)
            if (b[p] < 0) {
                top = p;
                men -= b[p];
            }
        gBearOffMaxPoint = static_cast<std::int16_t>(top);
        gBearOffMenCount = static_cast<std::int16_t>(men);
        gBearOffUseMirror = kFalse;
        return countFinishingRolls();
    }
};

TEST_F(BearOffAnalysisTest, FinishingRollTable)
{
    struct Case {
        SignedBoard board;
        int rolls;
    };
    // For men on 6 and 5 the six rolls are 6-5 both ways and the doubles 3-3 to 6-6.
    const Case cases[] = {
        {boardOf({{1, -1}}), 36},          {boardOf({{6, -1}}), 27},          {boardOf({{8, -1}}), 17},
        {boardOf({{12, -1}}), 4},          {boardOf({{1, -2}}), 36},          {boardOf({{2, -2}}), 26},
        {boardOf({{4, -2}}), 11},          {boardOf({{6, -2}}), 4},           {boardOf({{6, -1}, {5, -1}}), 6},
        {boardOf({{3, -1}, {1, -1}}), 34}, {boardOf({{6, -3}}), 1},           {boardOf({{5, -4}}), 2},
        {boardOf({{1, -4}}), 6},           {boardOf({{2, -4}}), 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rolls);
        EXPECT_EQ(finishing(c.board), c.rolls);
    }
}

TEST_F(BearOffAnalysisTest, CountsEqualAnExactEnumeration)
{
    // Every placement of 1 to 4 men on points 1 to 12, on an empty board and behind opposing points.
    const SignedBoard blockers[] = {boardOf({}), boardOf({{4, 2}, {9, 3}}), boardOf({{2, 2}, {3, 1}, {7, 2}})};
    int checked = 0;
    for (const SignedBoard& base : blockers) {
        // Each man goes no lower than the one before, so no arrangement repeats. A std::function
        // lets the lambda call itself.
        std::function<void(int, int, SignedBoard)> place = [&](int menLeft, int lowest, SignedBoard b) {
            if (menLeft < 4) {
                ASSERT_EQ(finishing(b), referenceFinishingRolls(b)) << "checked " << checked;
                ++checked;
            }
            if (menLeft == 0) return;
            for (int p = lowest; p <= 12; ++p) {
                if (b[p] > 0) continue;
                SignedBoard next = b;
                next[p] = static_cast<std::int16_t>(next[p] - 1);
                place(menLeft - 1, p, next);
            }
        };
        SignedBoard start = base;
        // The first call places at least one man.
        for (int p = 1; p <= 12; ++p) {
            if (start[p] > 0) continue;
            SignedBoard b = start;
            b[p] = -1;
            place(3, p, b);
        }
    }
    // The free points number 12, 10 and 9, giving 1819 + 1000 + 714 = 3533 boards.
    EXPECT_GT(checked, 3000);
}

// Both boards give the same highest point and man count, 1 and 1, so only the man on point 0
// separates 0 from 36.
TEST_F(BearOffAnalysisTest, AManOnTheBarHasNoFinishingRolls)
{
    EXPECT_EQ(finishing(boardOf({{0, -1}, {1, -1}})), 0);
    EXPECT_EQ(finishing(boardOf({{1, -1}})), 36);
}

TEST_F(BearOffAnalysisTest, OddsForBothSidesOfTheAnalysedPosition)
{
    // Ours: one man on 6 (27 rolls); theirs: two men on their 2-point (26), from the mirrored board.
    gEngineBoard = boardOf({{6, -1}, {23, 2}});
    analyzePosition(1, 5);
    calcOdds();
    EXPECT_EQ(gOwnFinishingRolls, 27);
    EXPECT_EQ(gOtherFinishingRolls, 26);
    EXPECT_EQ(gBearOffUseMirror, kFalse);

    // Five men are not counted; a man on the bar has nothing.
    gEngineBoard = boardOf({{6, -1}, {1, -4}, {25, 1}, {23, 2}});
    analyzePosition(1, 5);
    calcOdds();
    EXPECT_EQ(gOwnFinishingRolls, bearoff::_notCounted);
    EXPECT_EQ(gOtherFinishingRolls, 0);

    // Analysed for the other side, the counts trade places.
    gEngineBoard = boardOf({{6, -1}, {23, 2}});
    analyzePosition(0, 5);
    calcOdds();
    EXPECT_EQ(gOwnFinishingRolls, 26);
    EXPECT_EQ(gOtherFinishingRolls, 27);
}

} // namespace
