#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <utility>

#include "engine/BestMoves.h"
#include "engine/EngineRecords.h"
#include "tests/support/Reset.h"

namespace {

using Steps = std::initializer_list<std::pair<int, int>>;  // (from, die); from 26 is the bar

// Offers a play of the given checker moves with the given score to a table.
void offer(BestMoveTable& table, float score, Steps steps, int firstDie, int secondDie,
           std::initializer_list<int> hitSteps = {})
{
    platform::BoundedArray<std::int16_t, 0, 4> from, dice;
    platform::BoundedArray<std::uint8_t, 0, 4> hits;
    int i = 0, pips = 0;
    for (auto [f, d] : steps) {
        ++i;
        from[i] = static_cast<std::int16_t>(f);
        dice[i] = static_cast<std::int16_t>(d);
        pips += d;
    }
    for (int h : hitSteps) hits[h] = 255;
    BestMoveRec candidate;
    candidate.diceUsed = static_cast<std::int16_t>(i);
    candidate.totalScore = score;
    candidate.pipsPlayed = static_cast<std::int16_t>(pips);
    insertBestMove(table, candidate, from, dice, hits, static_cast<std::int16_t>(firstDie),
                   static_cast<std::int16_t>(secondDie));
}

class BestMovesTest : public ::testing::Test {
protected:
    void SetUp() override { bgtest::resetAllRecords(); }
    BestMoveTable& t = bestMovesDisplay;
};

} // namespace

TEST_F(BestMovesTest, RanksByScoreAndKeepsOfferOrderOnTies)
{
    offer(t, 1.0f, {{13, 2}, {6, 1}}, 2, 1);
    offer(t, 3.0f, {{24, 2}, {13, 1}}, 2, 1);
    offer(t, 1.0f, {{8, 2}, {6, 1}}, 2, 1);  // ties with the first: placed after it
    offer(t, 2.0f, {{24, 2}, {24, 1}}, 2, 1);
    EXPECT_EQ(t[0].totalScore, 3.0f);
    EXPECT_EQ(t[1].totalScore, 2.0f);
    EXPECT_EQ(t[2].steps[1].fromPoint, 13);
    EXPECT_EQ(t[3].steps[1].fromPoint, 8);
    EXPECT_FALSE(holdsPlay(t[4]));
    EXPECT_EQ(t[4].totalScore, -999.0f);
    // The offer slot holds the last play offered.
    EXPECT_EQ(t[6].steps[1].fromPoint, 24);
    EXPECT_EQ(t[6].steps[2].fromPoint, 24);
}

TEST_F(BestMovesTest, SixRankedPlaysAndTheLowestIsNotRanked)
{
    for (int k = 0; k < 6; ++k) offer(t, 10.0f - k, {{24 - k, 3}}, 3, 5);
    offer(t, 4.0f, {{6, 3}}, 3, 5);  // not above entry 5's 5.0
    EXPECT_EQ(t[5].totalScore, 5.0f);
    EXPECT_EQ(t[6].steps[1].fromPoint, 6);
    offer(t, 9.5f, {{7, 3}}, 3, 5);  // pushes the old entry 5 out
    EXPECT_EQ(t[1].steps[1].fromPoint, 7);
    EXPECT_EQ(t[5].totalScore, 6.0f);
    // A full table: an offer equal to its last entry stays out, one the least step better takes its place.
    offer(t, 6.0f, {{5, 3}}, 3, 5);
    EXPECT_EQ(t[5].steps[1].fromPoint, 20);
    offer(t, std::nextafter(6.0f, 7.0f), {{4, 3}}, 3, 5);
    EXPECT_EQ(t[5].steps[1].fromPoint, 4);
    EXPECT_EQ(t[4].totalScore, 7.0f);
}

// A play scored -999 or lower is still a legal play: it must be ranked in an empty table.
TEST_F(BestMovesTest, APlayScoredAtOrBelowTheEmptyMarkIsKept)
{
    offer(t, -999.0f, {{13, 4}, {13, 2}}, 4, 2);
    ASSERT_TRUE(holdsPlay(t[0]));
    EXPECT_EQ(t[0].totalScore, -999.0f);
    offer(t, -1500.0f, {{8, 4}, {6, 2}}, 4, 2);
    ASSERT_TRUE(holdsPlay(t[1]));
    EXPECT_EQ(t[1].steps[1].fromPoint, 8);
    EXPECT_FALSE(holdsPlay(t[2]));
}

TEST_F(BestMovesTest, StepsRecordBarBearOffHitsAndDieIndex)
{
    offer(t, 1.0f, {{26, 3}, {26, 5}}, 3, 5, {2});
    // Entering men are listed with the lower landing point (the larger die) first.
    EXPECT_EQ(t[0].steps[1].fromPoint, 25);
    EXPECT_EQ(t[0].steps[1].toPoint, 20);
    EXPECT_EQ(t[0].steps[1].dieIndex, 1);
    EXPECT_EQ(t[0].steps[1].hit, 255);
    EXPECT_EQ(t[0].steps[2].toPoint, 22);
    EXPECT_EQ(t[0].steps[2].dieIndex, 0);
    EXPECT_EQ(t[0].steps[2].hit, 0);

    offer(t, 2.0f, {{4, 4}, {3, 6}}, 6, 4);  // 4/off exactly, 3/off with a larger die
    EXPECT_EQ(t[0].steps[1].toPoint, 27);
    EXPECT_EQ(t[0].steps[2].toPoint, 27);
    EXPECT_EQ(t[0].steps[1].dieIndex, 1);
    EXPECT_EQ(t[0].steps[0].fromPoint, 0);
    EXPECT_EQ(t[0].steps[3].fromPoint, 0);

    offer(t, 3.0f, {{13, 2}, {13, 2}, {6, 2}, {6, 2}}, 2, 2);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(t[0].steps[i].dieIndex, i - 1);
}

TEST_F(BestMovesTest, EqualPlayDirectlyAboveIsDroppedButNotTwoAbove)
{
    // One man 24/18/13 and 24/19/13: the same play.
    offer(t, 5.0f, {{24, 6}, {18, 5}}, 6, 5);
    offer(t, 5.0f, {{24, 5}, {19, 6}}, 6, 5);
    EXPECT_FALSE(holdsPlay(t[1]));
    // With a hit on the way they are compared step by step and differ.
    offer(t, 4.0f, {{24, 6}, {18, 5}}, 6, 5);
    offer(t, 4.0f, {{24, 5}, {19, 6}}, 6, 5, {1});
    EXPECT_TRUE(holdsPlay(t[2]));
    // The other order of two different men is a different play.
    offer(t, 3.0f, {{13, 2}, {6, 1}}, 2, 1);
    offer(t, 3.0f, {{6, 1}, {13, 2}}, 1, 2);
    EXPECT_EQ(t[3].steps[1].fromPoint, 13);
    EXPECT_EQ(t[4].steps[1].fromPoint, 6);
    // An equal play two places above does not stop the placing.
    offer(t, 3.0f, {{13, 2}, {6, 1}}, 2, 1);
    EXPECT_EQ(t[5].steps[1].fromPoint, 13);
}

TEST_F(BestMovesTest, IsSameMoveNeedsEqualScoreAndDice)
{
    offer(t, 5.0f, {{13, 2}, {6, 1}}, 2, 1);
    t[6] = t[0];
    EXPECT_EQ(isSameMove(t, 0), -1);
    t[6].totalScore = 5.5f;
    EXPECT_EQ(isSameMove(t, 0), 0);
    t[6] = t[0];
    t[6].diceUsed = 1;
    EXPECT_EQ(isSameMove(t, 0), 0);
}

TEST_F(BestMovesTest, RemoveDuplicatesShiftsUpAndMarksTheTail)
{
    auto fill = [&](std::initializer_list<int> firstFroms) {
        int k = 0;
        for (int f : firstFroms) {
            t[k] = {};
            t[k].diceUsed = 2;
            t[k].totalScore = 50.0f - k;
            t[k].steps[1] = {static_cast<std::int16_t>(f), static_cast<std::int16_t>(f - 4), 0, 0};
            t[k].steps[2] = {6, 4, 0, 1};
            ++k;
        }
        t[6].totalScore = 1234.0f;
    };
    fill({13, 24, 8, 13, 20, 21});
    removeDuplicateMoves(t, 6);
    EXPECT_EQ(t[3].steps[1].fromPoint, 20);
    EXPECT_EQ(t[4].steps[1].fromPoint, 21);
    EXPECT_EQ(t[5].totalScore, -999.0f);
    EXPECT_FALSE(holdsPlay(t[5]));
    EXPECT_EQ(t[6].totalScore, 1234.0f);

    fill({13, 13, 13, 24, 20, 21});
    removeDuplicateMoves(t, 6);
    EXPECT_EQ(t[1].steps[1].fromPoint, 24);
    EXPECT_EQ(t[3].steps[1].fromPoint, 21);
    EXPECT_EQ(t[4].totalScore, -999.0f);
    EXPECT_EQ(t[5].totalScore, -999.0f);
    EXPECT_TRUE(holdsPlay(t[3]));

    fill({13, 24, 8, 20, 21, 22});
    BestMoveTable before = t;
    removeDuplicateMoves(t, 6);
    for (int k = 0; k <= 6; ++k) EXPECT_EQ(t[k].totalScore, before[k].totalScore);
}
