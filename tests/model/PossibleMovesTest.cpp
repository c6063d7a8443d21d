/*
 * Checks the lists of places a man could reach with the dice still unused, and the lights that
 * show them. A test lays out men, rolls, calls computePossibleMoves and reads the lists back from
 * gPoints. Marking and clearing work from those stored lists, so the order of calls matters: old
 * lights have to be erased before a list is replaced. Two hooks record the calls that would change
 * the display.
 */
#include <string>
#include <utility>
#include <vector>

#include "model/PossibleMoves.h"
#include "tests/model/MoveLegalityFixture.h"

namespace {

using legaltest::Stack;

struct PossibleMoves : legaltest::Board {
    void SetUp() override
    {
        // The base fixture goes first, and the setting is switched on after it, because without it
        // computePossibleMoves leaves the lists alone.
        Board::SetUp();
        gMoving.showPossibleMoves = kTrue;
        marks.clear();
        flagsCleared.clear();
        services::hooks().setPossibleMoveMark = [this](int place, Flag flag) { marks.emplace_back(place, flag); };
        services::hooks().clearPossibleMoveFlag = [this](int place) { flagsCleared.push_back(place); };
    }
    // The order is kept as stored, since the tests also fix it: first die, second die, then the
    // sum.
    static std::vector<int> destinations(int place)
    {
        std::vector<int> list;
        for (int k = 0; k < gPoints[place].destinationCount; ++k) list.push_back(gPoints[place].destinations[k]);
        return list;
    }
    std::vector<std::pair<int, Flag>> marks;
    std::vector<int> flagsCleared;
};

TEST_F(PossibleMoves, DestinationsOfAPlace)
{
    struct Case {
        const char* name;
        std::vector<Stack> men;
        int die0, die1;
        int usedDice;  // from the last die down
        bool fiveMen;
        int place;
        std::vector<int> expected;
    };
    // All 15 men are home or off and none stands above 3, so a 5 may bear off from 3 while the 2
    // leads to 1.
    const std::vector<Stack> allHomeOn3 = {{3, 0, 2}, {1, 0, 1}, {26, 0, 12}};
    // A stack is place, side and number of men. Side 0 moves down: from 25 with 6-3 it reaches 19,
    // 22 and, with both dice, 16. The sum needs one open landing place on the way, so 6-1 from 13
    // still reaches 6 through 12 when 7 is closed.
    const std::vector<Case> cases = {
        {"the bar with one man: both dice and their sum", {{25, 0, 1}, {13, 0, 5}}, 6, 3, 0, false, 25, {19, 22, 16}},
        {"the bar with two men: no sum", {{25, 0, 2}, {13, 0, 5}}, 6, 3, 0, false, 25, {19, 22}},
        {"any other place while men are on the bar", {{25, 0, 1}, {13, 0, 5}}, 6, 3, 0, false, 13, {}},
        {"6-1: o-6 closed, o-1 open", {{13, 0, 2}, {7, 1, 2}}, 6, 1, 0, false, 13, {12, 6}},
        {"6-1: o-6 and o-7 closed", {{13, 0, 2}, {7, 1, 2}, {6, 1, 2}}, 6, 1, 0, false, 13, {12}},
        {"6-1: a single opposing man on each way", {{13, 0, 2}, {7, 1, 1}, {12, 1, 1}}, 6, 1, 0, false, 13, {7, 12}},
        {"6-1: one die used", {{13, 0, 2}}, 6, 1, 1, false, 13, {7}},
        {"3-3: four dice", {{20, 0, 2}}, 3, 3, 0, false, 20, {17, 14, 11, 8}},
        {"3-3: the chain passes a single opposing man", {{20, 0, 2}, {14, 1, 1}}, 3, 3, 0, false, 20,
         {17, 14, 11, 8}},
        {"3-3: the chain stops before a closed point", {{20, 0, 2}, {11, 1, 2}}, 3, 3, 0, false, 20, {17, 14}},
        {"3-3: two dice left", {{20, 0, 2}}, 3, 3, 2, false, 20, {17, 14}},
        {"3-3: a full point breaks the chain under the five-men rule", {{20, 0, 2}, {14, 0, 5}}, 3, 3, 0, true, 20,
         {17}},
        {"3-3: a full point is passed without the rule", {{20, 0, 2}, {14, 0, 5}}, 3, 3, 0, false, 20,
         {17, 14, 11, 8}},
        {"five men: never a destination", {{13, 0, 2}, {7, 0, 5}}, 6, 1, 0, true, 13, {12, 6}},
        {"five men: a full way stops the sum", {{13, 0, 2}, {7, 0, 5}, {12, 0, 5}}, 6, 1, 0, true, 13, {}},
        {"bearing off from 3 with 5-2", allHomeOn3, 5, 2, 0, false, 3, {26, 1}},
        {"5-2 from 3 with a man on 5", {{3, 0, 2}, {5, 0, 1}}, 5, 2, 0, false, 3, {1}},
        {"bearing off exactly", {{2, 0, 2}, {6, 0, 1}}, 2, 1, 0, false, 2, {26, 1}},
        {"no bearing off with a man outside", {{3, 0, 2}, {9, 0, 1}}, 5, 2, 0, false, 3, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        gRules.fiveMenPerPoint = toFlag(c.fiveMen);
        position(c.men);
        roll(c.die0, c.die1);
        // A value in die 2 means a double with four dice, so dice are used from 3 down; otherwise
        // from 1 down.
        for (int k = 0; k < c.usedDice; ++k) useDie(gDice[2].value != 0 ? 3 - k : 1 - k);
        computePossibleMoves();
        EXPECT_EQ(destinations(c.place), c.expected);
    }
}

TEST_F(PossibleMoves, AManHeldByTheMouseStillCountsForItsPlace)
{
    position({{13, 0, 1}, {2, 0, 1}});
    roll(6, 1);
    lift(13);
    // The lifted man has left the stack, so this count is what keeps place 13 occupied for the
    // computation.
    gPoints[13].menLifted = 1;
    computePossibleMoves();
    EXPECT_EQ(destinations(13), (std::vector<int>{7, 12, 6}));
    // A man outside the home board, even in hand, forbids the tray.
    EXPECT_EQ(destinations(2), (std::vector<int>{1}));
}

// Nobody sees the lists with the setting off, nor in a rollout whose games are not shown.
TEST_F(PossibleMoves, ListsAreLeftAloneWhenNobodySeesThem)
{
    struct Case {
        const char* name;
        bool setting, rollout, shown, computed;
    };
    for (const Case& c : {Case{"setting off", false, false, false, false},
                          Case{"games not shown", true, true, false, false},
                          Case{"games shown", true, true, true, true}}) {
        position({{13, 0, 2}});
        roll(6, 1);
        // No move of 6-1 from 13 leads to 4, so finding 4 afterwards proves that the list was not
        // touched.
        addPointDestination(13, 4);
        marks.clear();
        gMoving.showPossibleMoves = toFlag(c.setting);
        gRolloutRunning = toFlag(c.rollout);
        services::hooks().rolloutShowsGames = [&c] { return c.shown; };
        computePossibleMoves();
        EXPECT_EQ(destinations(13), c.computed ? (std::vector<int>{7, 12, 6}) : (std::vector<int>{4})) << c.name;
        if (!c.computed) {
            EXPECT_TRUE(marks.empty()) << c.name;
        }
    }
}

TEST_F(PossibleMoves, ListsAreForTheSideToMoveOnlyWhenTwoHumansPlay)
{
    position({{13, 1, 2}, {10, 0, 2}});
    roll(6, 1);
    gGame.sideToMove = 1;
    computePossibleMoves();
    // Without two humans the lists belong to side 0, even while side 1 is to move.
    EXPECT_TRUE(destinations(13).empty());
    EXPECT_EQ(destinations(10), (std::vector<int>{4, 9, 3}));

    gGame.twoHumans = kTrue;
    // The directions are swapped along with the setting, so side 1 now moves down and reaches 7,
    // 12 and 6 from 13.
    gPlayers[1].direction = 0;
    gPlayers[0].direction = 1;
    computePossibleMoves();
    EXPECT_EQ(destinations(13), (std::vector<int>{7, 12, 6}));
    EXPECT_TRUE(destinations(10).empty());
}

TEST_F(PossibleMoves, RecomputingErasesTheOldLightsAndClearsTheFlags)
{
    position({{13, 0, 2}});
    roll(6, 1);
    computePossibleMoves();
    ASSERT_EQ(destinations(13), (std::vector<int>{7, 12, 6}));
    marks.clear();
    flagsCleared.clear();

    markPossibleMoves(13);
    EXPECT_EQ(marks, (std::vector<std::pair<int, Flag>>{{7, kTrue}, {12, kTrue}, {6, kTrue}}));
    marks.clear();
    unmarkPossibleMoves(13);
    EXPECT_EQ(marks, (std::vector<std::pair<int, Flag>>{{7, kFalse}, {12, kFalse}, {6, kFalse}}));
    marks.clear();

    // This uses up the 6, which leaves just the 1 and therefore 12 as the destination.
    useDie(0);
    computePossibleMoves();
    // The erased lights are those of the old list, all three of them, although the new list holds
    // only 12.
    EXPECT_EQ(marks, (std::vector<std::pair<int, Flag>>{{7, kFalse}, {12, kFalse}, {6, kFalse}}));
    EXPECT_EQ(destinations(13), (std::vector<int>{12}));
    // The flags are cleared for tray 26 first and then for places 1 to 25, and the comparison
    // fixes that order.
    std::vector<int> expectedFlags = {26};
    for (int place = 1; place <= 25; ++place) expectedFlags.push_back(place);
    EXPECT_EQ(flagsCleared, expectedFlags);

    marks.clear();
    // Clearing turns off the light of the current list before emptying it, so 12 is reported once.
    clearPossibleMoves();
    EXPECT_EQ(marks, (std::vector<std::pair<int, Flag>>{{12, kFalse}}));
    EXPECT_TRUE(destinations(13).empty());
}

} // namespace
