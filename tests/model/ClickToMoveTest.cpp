/*
 * Sets up small positions and rolls, then checks which source a click on a target finds, which man
 * a click on the tray bears off and which man in hand a drop belongs to. The fixture answers the
 * modifier key service from its own `keys`, so a test holds a key down by assigning that field.
 * Table tests place the men and roll again for each case. The last two tests go through
 * clickTarget, which also makes the move, and read the men, dice and pips it leaves.
 */
#include <string>
#include <vector>

#include "model/ClickToMove.h"
#include "tests/model/MoveLegalityFixture.h"

namespace {

using legaltest::Stack;

struct ClickToMove : legaltest::Board {
    void SetUp() override
    {
        Board::SetUp();
        keys = {};
        // The hook reads `keys` at each call, so a test may change the keys after SetUp and the
        // next search sees them.
        services::hooks().isModifierKeyDown = [this](services::Modifier key) {
            switch (key) {
            case services::Modifier::shift: return keys.shift;
            case services::Modifier::control: return keys.control;
            case services::Modifier::command: return keys.command;
            default: return false;
            }
        };
    }
    struct Keys {
        bool shift = false, control = false, command = false;
    } keys;
};

// Roll 5-3 (die 0 the 5), men on 13 and 11, a click on 8: which die is tried first.
TEST_F(ClickToMove, DieOrderByOpeningFlagAndModifiers)
{
    struct Case {
        bool opening, shift, control;
        int source;
    };
    // 13 - 5 and 11 - 3 both give 8, so the source found tells which die came first. With none or
    // two of the three flags set it is the 5, from 13; with one or three it is the 3, from 11.
    const std::vector<Case> cases = {
        {false, false, false, 13}, {false, true, false, 11}, {false, false, true, 11}, {false, true, true, 13},
        {true, false, false, 11},  {true, true, false, 13},  {true, false, true, 13},  {true, true, true, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("opening " + std::to_string(c.opening) + " shift " + std::to_string(c.shift) + " control " +
                     std::to_string(c.control));
        position({{13, 0, 2}, {11, 0, 2}});
        roll(5, 3);
        gGame.openingRollPending = toFlag(c.opening);
        keys = {c.shift, c.control, false};
        EXPECT_EQ(findSourceForTarget(8, 0), c.source);
    }
}

TEST_F(ClickToMove, SourcesFoundByTheDice)
{
    struct Case {
        const char* name;
        std::vector<Stack> men;
        int die0, die1;
        bool command;
        int target;
        int source;
    };
    // The sums behind the sources: 13 - 8 = 5 for both dice, 20 - 6 = 14 and 20 - 8 = 12 for three
    // and four 2s. In the bar case 20 - 3 and 22 - 5 also reach 17 with one die, but the man on 25
    // has to come first.
    const std::vector<Case> cases = {
        {"Command: only the sum", {{13, 0, 2}}, 5, 3, true, 5, 13},
        {"Command: no single die", {{13, 0, 2}, {11, 0, 2}}, 5, 3, true, 8, kNone},
        {"the sum without Command", {{13, 0, 2}}, 5, 3, false, 5, 13},
        {"a man on the bar: only the bar is a source", {{25, 0, 1}, {20, 0, 2}, {22, 0, 2}}, 3, 5, false, 17, 25},
        {"another side's men are no source", {{13, 1, 2}}, 5, 3, false, 8, kNone},
        {"the opponent's tray", {{13, 0, 2}}, 5, 3, false, 27, kNone},
        {"beyond the board", {{13, 0, 2}}, 5, 3, false, 99, kNone},
        {"three of a double", {{20, 0, 2}}, 2, 2, false, 14, 20},
        {"four of a double", {{20, 0, 2}}, 2, 2, false, 12, 20},
        {"bearing off exactly", {{4, 0, 2}, {2, 0, 1}}, 4, 1, false, 26, 4},
        {"bearing off with a larger die", {{2, 0, 1}, {5, 0, 1}}, 6, 4, false, 26, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        position(c.men);
        roll(c.die0, c.die1);
        keys = {false, false, c.command};
        EXPECT_EQ(findSourceForTarget(c.target, 0), c.source);
    }
}

TEST_F(ClickToMove, BearOffSourceForLargerDiceOrSeveralDice)
{
    struct Case {
        const char* name;
        std::vector<Stack> men;
        int die0, die1;
        int usedDice;  // dice used from the last one down
        int source;
    };
    // An exact bear-off is not this search's business, hence kNone where three 2s add up to 6 or
    // four 1s to 4. A larger die counts only when no man stands higher at that moment: 5 - 2 - 2
    // leaves the man on 1, which may go off over another on 1 but not over one on 2.
    const std::vector<Case> cases = {
        {"6-4, men on 2 and 5", {{2, 0, 1}, {5, 0, 1}}, 6, 4, 0, 5},
        {"4-3, every man on 5", {{5, 0, 4}}, 4, 3, 0, kNone},
        {"4-3, 6 over 2: the 4 keeps the man highest", {{6, 0, 1}, {2, 0, 1}}, 4, 3, 0, 6},
        {"4-3, 6 over 4: both dice leave it below 4", {{6, 0, 1}, {4, 0, 1}}, 4, 3, 0, kNone},
        {"a man outside the home board", {{6, 0, 1}, {7, 0, 1}}, 6, 5, 0, kNone},
        {"a man on the bar", {{6, 0, 1}, {25, 0, 1}}, 6, 5, 0, kNone},
        {"2-2 three times from 5 over 1", {{5, 0, 1}, {1, 0, 1}}, 2, 2, 0, 5},
        {"2-2 three times from 5 over 2", {{5, 0, 1}, {2, 0, 1}}, 2, 2, 0, kNone},
        {"2-2 from 6 over 1: three dice take it off exactly", {{6, 0, 1}, {1, 0, 1}}, 2, 2, 0, kNone},
        {"1-1 from 4 over 1: four dice take it off exactly", {{4, 0, 1}, {1, 0, 1}}, 1, 1, 0, kNone},
        {"3-3 with one die left, man on 2", {{2, 0, 1}}, 3, 3, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        position(c.men);
        roll(c.die0, c.die1);
        // Marks dice 3, 2 and 1 for a count of three, which leaves die 0 to play.
        for (int k = 0; k < c.usedDice; ++k) useDie(3 - k);
        EXPECT_EQ(findBearOffSource(), c.source);
    }
}

TEST_F(ClickToMove, DropSearchPutsAManBackOnItsOwnPlace)
{
    // With 5-3 a man from 13 reaches 8 by the 5, while 9 is four pips away and fits no die or sum.
    position({{13, 0, 4}, {8, 0, 2}});
    roll(5, 3);
    lift(13);
    EXPECT_EQ(findListedMoveForPoint(13), 1);
    // Over the stack itself the legality test decides; method 1 accepts the man's own place.
    legaltest::mouseOnSlot(13, 2);
    EXPECT_EQ(findListedMoveForPoint(13), 1);
    legaltest::mouseNowhere();
    EXPECT_EQ(findListedMoveForPoint(8), 1);
    EXPECT_EQ(findListedMoveForPoint(9), 0);

    // Method 3 with the mouse over the own stack: a further pick-up there, not a drop.
    SetUp();
    position({{13, 0, 4}, {8, 0, 2}});
    roll(5, 3);
    method(3);
    lift(13);
    legaltest::mouseOnSlot(13, 2);
    EXPECT_EQ(findListedMoveForPoint(13), 0);
    legaltest::mouseNowhere();
    EXPECT_EQ(findListedMoveForPoint(13), 1);
}

// The second man in hand is asked when the first may not go there.
TEST_F(ClickToMove, DropSearchTakesTheFirstManInHandThatMayGo)
{
    position({{13, 0, 4}, {11, 0, 2}});
    roll(5, 3);
    method(3);
    lift(13);
    lift(11);
    // The result is the place in the hand, counted from 1, and 0 for nobody. Both men reach 8 (13
    // - 5 and 11 - 3) and the first wins; 6 is seven pips from 13 but five from 11, so the second
    // man goes; 7 is six and four pips away.
    EXPECT_EQ(findListedMoveForPoint(8), 1);
    EXPECT_EQ(findListedMoveForPoint(6), 2);
    EXPECT_EQ(findListedMoveForPoint(7), 0);
}

TEST_F(ClickToMove, ClickOnTheTrayBearsOffWithBothDice)
{
    // The 4 takes the man from 6 to 2, and the 3 then bears him off as a larger die. The pips
    // counted are those of the dice, 4 + 3 = 7, although the man needed only 6.
    position({{6, 0, 1}, {2, 0, 1}, {26, 0, 13}});
    roll(4, 3);
    EXPECT_EQ(clickTarget(26), 6);
    EXPECT_EQ(gPoints[26].count, 14);
    EXPECT_TRUE(isSet(gDice[0].used));
    EXPECT_TRUE(isSet(gDice[1].used));
    EXPECT_EQ(gPipsMovedThisTurn, 7);
}

TEST_F(ClickToMove, ClickWithAManOnTheBarEntersIt)
{
    position({{25, 0, 1}, {20, 0, 2}, {22, 0, 2}});
    roll(3, 5);
    // 25 - 3 - 5 = 17, so entering and moving on use both dice in one click.
    EXPECT_EQ(clickTarget(17), 25);
    EXPECT_EQ(gPoints[17].count, 1);
    EXPECT_EQ(gPoints[25].count, 0);

    // Entering over two closed points is proposed by the search and refused by the test, silently.
    SetUp();
    position({{25, 0, 1}, {22, 1, 2}, {20, 1, 2}});
    roll(3, 5);
    EXPECT_EQ(clickTarget(17), kNone);
    EXPECT_EQ(gPoints[25].count, 1);
    EXPECT_EQ(takeRuleError(), 0);
}

} // namespace
