#include <functional>
#include <string>
#include <vector>

#include "model/MoveLegality.h"
#include "tests/model/MoveLegalityFixture.h"

namespace {

using legaltest::Stack;
struct MoveLegality : legaltest::Board {};

// Each case builds a position and a roll, runs one test and names the result and the message it leaves.
TEST_F(MoveLegality, RuleErrorsOfPickUpsAndDrops)
{
    struct Case {
        const char* name;
        std::vector<Stack> men;
        int die0, die1;
        std::function<bool()> run;
        bool accepted;
        int message;
    };
    const std::vector<Stack> oneOnBar = {{25, 0, 1}, {13, 0, 5}, {12, 1, 2}};
    const std::vector<Stack> twoOnBar = {{25, 0, 2}, {13, 0, 5}};
    const std::vector<Case> cases = {
        {"bar first: another stack", oneOnBar, 6, 3, [] { return checkPickUp(13, 0); }, false, 103},
        {"bar first: an empty place", oneOnBar, 6, 3, [] { return checkPickUp(10, 0); }, false, 0},
        {"bar first: the bar itself", oneOnBar, 6, 3, [] { return checkPickUp(25, 0); }, true, 0},
        {"opponent's men", oneOnBar, 6, 3, [] { return checkPickUp(12, 0); }, false, 103},
        {"opponent's men, nobody on the bar", {{13, 0, 5}, {12, 1, 2}}, 6, 3,
         [] { return checkPickUp(12, 0); }, false, 157},
        {"a tray is never picked from", {{13, 0, 5}, {26, 0, 3}}, 6, 3, [] { return checkPickUp(26, 0); }, false, 0},
        {"6-3 with two men on the bar: 9 pips", twoOnBar, 6, 3,
         [] { return isLegalMove(25, 16, lift(25)); }, false, 78},
        {"6-3 with one man on the bar: both dice", {{25, 0, 1}, {13, 0, 5}}, 6, 3,
         [] { return isLegalMove(25, 16, lift(25)) && gDiceUsedByMove == 2; }, true, 0},
        {"6-3 entering past opposing men on 19 and 22", {{25, 0, 1}, {19, 1, 1}, {22, 1, 2}}, 6, 3,
         [] { return isLegalMove(25, 16, lift(25)); }, false, 0},
        {"6-3 entering on 19, hitting there", {{25, 0, 1}, {19, 1, 1}, {22, 1, 2}}, 6, 3,
         [] { return isLegalMove(25, 19, lift(25)) && gSingleDieUsed == 0; }, true, 0},
        {"a point of two opposing men", {{13, 0, 5}, {7, 1, 2}}, 6, 3,
         [] { return isLegalMove(13, 7, lift(13)); }, false, 78},
        {"a backward drop", {{13, 0, 5}}, 6, 3, [] { return isLegalMove(13, 16, lift(13)); }, false, 220},
        {"a distance no die gives", {{13, 0, 5}}, 6, 3, [] { return isLegalMove(13, 11, lift(13)); }, false, 0},
        {"dropped back on its own place (method 1)", {{13, 0, 5}}, 6, 3,
         [] { return isLegalMove(13, 13, lift(13)); }, true, 0},
        {"dropped back on its own place (method 2)", {{13, 0, 5}}, 6, 3,
         [] { method(2); return isLegalMove(13, 13, lift(13)); }, true, 0},
        {"dropped on place 0: the man goes back", {{13, 0, 5}}, 6, 3,
         [] { return isLegalMove(13, 0, lift(13)); }, true, 0},
        {"click target: the opponent's tray", {{13, 0, 5}}, 6, 3, [] { return checkDrop(27, 0); }, false, 77},
        {"click target: the own bar", {{13, 0, 5}}, 6, 3, [] { return checkDrop(25, 0); }, false, 78},
        {"click target: the other bar", {{13, 0, 5}}, 6, 3, [] { return checkDrop(0, 0); }, false, 78},
        {"click target: a closed point", {{13, 0, 5}, {7, 1, 3}}, 6, 3, [] { return checkDrop(7, 0); }, false, 78},
        {"click target: beyond the larger die with two on the bar", twoOnBar, 6, 3,
         [] { return checkDrop(18, 0); }, false, 78},
        {"click target: within the larger die with two on the bar", twoOnBar, 6, 3,
         [] { return checkDrop(19, 0); }, true, 0},
        {"click target: a set-up bin", {{13, 0, 5}}, 6, 3, [] { return checkDrop(28, 0); }, false, 0},
        {"click target: five men, rule on", {{13, 0, 5}, {8, 0, 5}}, 5, 3,
         [] { gRules.fiveMenPerPoint = kTrue; return checkDrop(8, 0); }, false, 340},
        {"drop on five own men, rule on", {{13, 0, 5}, {8, 0, 5}}, 5, 3,
         [] { gRules.fiveMenPerPoint = kTrue; return isLegalMove(13, 8, lift(13)); }, false, 340},
        {"drop on five own men, rule off", {{13, 0, 5}, {8, 0, 5}}, 5, 3,
         [] { return isLegalMove(13, 8, lift(13)); }, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        position(c.men);
        roll(c.die0, c.die1);
        EXPECT_EQ(c.run(), c.accepted);
        EXPECT_EQ(takeRuleError(), c.message);
    }
}

TEST_F(MoveLegality, NoPickUpOnceTheMenInHandUseEveryDieLeft)
{
    position({{13, 0, 5}, {8, 0, 3}});
    roll(5, 2);
    EXPECT_TRUE(checkPickUp(13, 0));
    lift(13);
    lift(8);
    EXPECT_FALSE(checkPickUp(13, 0));
    EXPECT_EQ(takeRuleError(), 0);

    SetUp();
    position({{13, 0, 5}});
    roll(5, 2);
    useDie(0);
    useDie(1);
    gTurns[gGame.turnIndex].diceMovesUsed = 2;
    EXPECT_FALSE(checkPickUp(13, 0));
}

// A combined move never passes a place holding opposing men; die by die the same man hits.
TEST_F(MoveLegality, CombinedMoveAndTheBlotsOnItsWay)
{
    struct Case {
        const char* name;
        std::vector<Stack> men;
        bool combined;
    };
    const std::vector<Case> cases = {
        {"both ways open", {{13, 0, 2}}, true},
        {"a blot on one way, the other open", {{13, 0, 2}, {7, 1, 1}}, true},
        {"blots on both ways", {{13, 0, 2}, {7, 1, 1}, {10, 1, 1}}, false},
        {"a blot and a closed point", {{13, 0, 2}, {7, 1, 1}, {10, 1, 2}}, false},
        {"one way closed, the other open", {{13, 0, 2}, {10, 1, 3}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        position(c.men);
        roll(6, 3);
        const int piece = lift(13);
        EXPECT_EQ(isLegalMove(13, 4, piece), c.combined);
        EXPECT_EQ(takeRuleError(), 0);
    }

    // Places emptied by hits keep their old owner: nobody stands there, so both ways are open.
    for (bool fiveMen : {false, true}) {
        SetUp();
        gRules.fiveMenPerPoint = toFlag(fiveMen);
        position({{13, 0, 2}});
        gPoints[7].owner = 1;
        gPoints[10].owner = 1;
        roll(6, 3);
        EXPECT_TRUE(isLegalMove(13, 4, lift(13))) << "five men " << fiveMen;
    }

    // Die by die through the blot on 7: the 6 hits, then the 3 goes on.
    position({{13, 0, 2}, {7, 1, 1}, {10, 1, 1}});
    roll(6, 3);
    const int piece = lift(13);
    ASSERT_TRUE(isLegalMove(13, 7, piece));
    EXPECT_EQ(gDiceUsedByMove, 1);
    EXPECT_EQ(gSingleDieUsed, 0);
    putDown(13, 7, piece);
    EXPECT_EQ(gPoints[0].count, 1);
    const int again = lift(7);
    EXPECT_TRUE(isLegalMove(7, 4, again));
    EXPECT_EQ(gSingleDieUsed, 1);
}

TEST_F(MoveLegality, DoublesCombinedThreeAndFourTimes)
{
    position({{20, 0, 2}});
    roll(3, 3);
    int piece = lift(20);
    EXPECT_TRUE(isLegalMove(20, 11, piece));
    EXPECT_EQ(gDiceUsedByMove, 3);
    EXPECT_TRUE(isLegalMove(20, 8, piece));
    EXPECT_EQ(gDiceUsedByMove, 4);
    EXPECT_FALSE(isLegalMove(20, 5, piece));

    // A single opposing man on the way stops the combined move at it.
    SetUp();
    position({{20, 0, 2}, {14, 1, 1}});
    roll(3, 3);
    piece = lift(20);
    EXPECT_TRUE(isLegalMove(20, 17, piece));
    EXPECT_FALSE(isLegalMove(20, 11, piece));
    EXPECT_FALSE(isLegalMove(20, 8, piece));

    // After two of the four dice are played only two remain for one man.
    SetUp();
    position({{20, 0, 2}});
    roll(3, 3);
    useDie(3);
    useDie(2);
    piece = lift(20);
    EXPECT_TRUE(isLegalMove(20, 14, piece));
    EXPECT_FALSE(isLegalMove(20, 11, piece));
}

TEST_F(MoveLegality, BearingOff)
{
    // Men on 2 and 4, 6-1: the man on 4 bears off with the 6; the man on 2 may not while 4 is held.
    position({{2, 0, 2}, {4, 0, 2}, {26, 0, 11}});
    roll(6, 1);
    int piece = lift(4);
    EXPECT_TRUE(isLegalMove(4, 26, piece));
    EXPECT_EQ(gDiceUsedByMove, 1);
    EXPECT_EQ(gSingleDieUsed, 0);
    SetUp();
    position({{2, 0, 2}, {4, 0, 2}, {26, 0, 11}});
    roll(6, 1);
    piece = lift(2);
    EXPECT_FALSE(isLegalMove(2, 26, piece));
    EXPECT_EQ(takeRuleError(), 0);

    // A man outside the home board forbids bearing off, silently.
    SetUp();
    position({{2, 0, 2}, {7, 0, 1}});
    roll(2, 1);
    piece = lift(2);
    EXPECT_FALSE(isLegalMove(2, 26, piece));
    EXPECT_EQ(takeRuleError(), 0);
}

// Bearing off with both dice, for a man lifted (drag) and for a man still standing (click methods).
TEST_F(MoveLegality, BearingOffWithSeveralDiceForEveryMoveMethod)
{
    struct Case {
        const char* name;
        std::vector<Stack> men;
        int die0, die1;
        int from;
        bool accepted;
        int diceUsed;
    };
    const std::vector<Case> cases = {
        {"lone man on 6, another on 2, 4-3", {{6, 0, 1}, {2, 0, 1}}, 4, 3, 6, true, 2},
        {"two men on 6, another on 2, 4-3", {{6, 0, 2}, {2, 0, 1}}, 4, 3, 6, false, 0},
        {"lone man on 6, another on 4, 4-3: either way ends below 4", {{6, 0, 1}, {4, 0, 1}}, 4, 3, 6, false, 0},
        {"lone man on 6, another on 5, 4-3", {{6, 0, 1}, {5, 0, 1}}, 4, 3, 6, false, 0},
        {"5-3 from 6: the blot on 3 must be hit, the way by 1 leaves the man below 2",
         {{6, 0, 1}, {2, 0, 1}, {3, 1, 1}}, 5, 3, 6, false, 0},
        {"5-3 from 6 over an open 3", {{6, 0, 1}, {2, 0, 1}}, 5, 3, 6, true, 2},
        {"the last man outside comes in and off with 6-2", {{8, 0, 1}, {3, 0, 2}}, 6, 2, 8, true, 2},
    };
    for (int m : {1, 4, 5, 6}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", method " + std::to_string(m));
            SetUp();
            position(c.men);
            roll(c.die0, c.die1);
            method(m);
            const int piece = m == 1 ? lift(c.from) : hold(c.from);
            gDiceUsedByMove = 0;
            EXPECT_EQ(isLegalMove(c.from, 26, piece), c.accepted);
            if (c.accepted) {
                EXPECT_EQ(gDiceUsedByMove, c.diceUsed);
            }
            EXPECT_EQ(takeRuleError(), 0);
        }
    }
}

TEST_F(MoveLegality, BearingOffWithThreeOfADouble)
{
    position({{5, 0, 1}, {1, 0, 1}});
    roll(2, 2);
    const int piece = lift(5);
    EXPECT_TRUE(isLegalMove(5, 26, piece));
    EXPECT_EQ(gDiceUsedByMove, 3);

    SetUp();
    position({{5, 0, 1}, {2, 0, 1}});
    roll(2, 2);
    EXPECT_FALSE(isLegalMove(5, 26, lift(5)));
}

// The move index names the open record; the last man moved is the record just below it, and only
// that man of this turn may be dragged back, only to where it came from.
TEST_F(MoveLegality, DraggingTheLastManBackIsATakeBack)
{
    position({{13, 0, 5}, {8, 0, 3}, {24, 0, 2}});
    roll(5, 3);
    int piece = lift(13);
    ASSERT_TRUE(isLegalMove(13, 8, piece));
    putDown(13, 8, piece);
    ASSERT_EQ(gMoves[gGame.moveIndex - 1].piece, piece);

    const int back = lift(8);
    ASSERT_EQ(back, piece);
    EXPECT_TRUE(isLegalMove(8, 13, back));
    EXPECT_FALSE(isLegalMove(8, 11, back));
    EXPECT_EQ(takeRuleError(), 220);

    // Another man of the same point is not the last moved.
    SetUp();
    position({{13, 0, 5}, {8, 0, 3}});
    roll(5, 3);
    piece = lift(8);
    putDown(8, 3, piece);
    const int other = lift(8);
    EXPECT_FALSE(isLegalMove(8, 13, other));
    EXPECT_EQ(takeRuleError(), 220);

    // The first move of the turn is not the last once a second man moved.
    SetUp();
    position({{13, 0, 5}, {24, 0, 2}});
    roll(5, 3);
    const int first = lift(13);
    putDown(13, 8, first);
    const int second = lift(24);
    putDown(24, 21, second);
    EXPECT_FALSE(isLegalMove(8, 13, lift(8)));
    EXPECT_EQ(takeRuleError(), 220);
}

TEST_F(MoveLegality, AMoveOfAnEarlierTurnIsNotTakenBackByDragging)
{
    position({{13, 0, 5}});
    roll(5, 3);
    const int piece = lift(13);
    putDown(13, 8, piece);
    // The opponent could not move; the side plays again in a new turn.
    nextTurnRecord();
    nextTurnRecord();
    roll(4, 2);
    EXPECT_FALSE(isLegalMove(8, 13, lift(8)));
    EXPECT_EQ(takeRuleError(), 220);
}

// Several men in hand (method 3): further pick-ups, the click on an own stack, drops behind the man.
TEST_F(MoveLegality, MethodThreePickUpsAndDrops)
{
    position({{13, 0, 5}, {8, 0, 3}, {6, 0, 5}});
    roll(5, 3);
    method(3);
    gMoving.moveMethod = 3;
    const int piece = lift(13);
    EXPECT_TRUE(canPickUpPiece(8, piece));
    lift(8);
    EXPECT_FALSE(canPickUpPiece(6, piece));

    // A click on the own stack of 8 is a further pick-up, not a drop, while dice are left for it.
    SetUp();
    position({{13, 0, 5}, {8, 0, 3}, {6, 0, 5}});
    roll(5, 3);
    method(3);
    gMoving.moveMethod = 3;
    const int one = lift(13);
    legaltest::mouseOnSlot(8, 2);
    EXPECT_FALSE(isLegalMove(13, 8, one));
    EXPECT_EQ(takeRuleError(), 0);
    legaltest::mouseNowhere();
    EXPECT_TRUE(isLegalMove(13, 8, one));

    // Behind the man: an empty place gives 220, an own stack is refused without a message.
    EXPECT_FALSE(isLegalMove(13, 16, one));
    EXPECT_EQ(takeRuleError(), 220);
    SetUp();
    position({{13, 0, 5}, {16, 0, 2}});
    roll(5, 3);
    method(3);
    EXPECT_FALSE(isLegalMove(13, 16, lift(13)));
    EXPECT_EQ(takeRuleError(), 0);
}

// Three men in hand on a double; the first is put down and frees entry 1. The man from 6, still in
// hand in entry 3, keeps the man from 1 from bearing off with a larger die.
TEST_F(MoveLegality, MenInHandAfterAFreedEntryStillCount)
{
    position({{6, 0, 1}, {4, 0, 1}, {1, 0, 1}, {26, 0, 12}});
    roll(3, 3);
    method(3);
    const int fromFour = lift(4);
    const int fromOne = lift(1);
    lift(6);
    ASSERT_TRUE(isLegalMove(4, 1, fromFour));
    putDown(4, 1, fromFour);
    ASSERT_EQ(gMenInHand, 2);
    EXPECT_FALSE(isLegalMove(1, 26, fromOne));
    EXPECT_EQ(findListedMoveForPoint(26), 3);  // the man from 6 bears off with two 3s
}

TEST_F(MoveLegality, FiveMenRuleAndTheClickOnAFullStackInMethodThree)
{
    position({{13, 0, 5}, {8, 0, 5}});
    roll(5, 2);
    gRules.fiveMenPerPoint = kTrue;
    method(3);
    const int piece = lift(13);
    EXPECT_FALSE(isLegalMove(13, 8, piece));
    EXPECT_EQ(takeRuleError(), 340);

    // With the mouse on the stack and the dice not adding up to it, the click picks up a man there.
    legaltest::mouseOnSlot(8, 3);
    EXPECT_FALSE(isLegalMove(13, 8, piece));
    EXPECT_EQ(takeRuleError(), 0);
    EXPECT_TRUE(canPickUpPiece(8, piece));

    // When the dice add up exactly to the stack the click is a drop on a full point, never a pick-up.
    SetUp();
    position({{15, 0, 5}, {8, 0, 5}});
    roll(5, 2);
    gRules.fiveMenPerPoint = kTrue;
    method(3);
    const int man = lift(15);
    legaltest::mouseOnSlot(8, 3);
    EXPECT_FALSE(canPickUpPiece(8, man));
    EXPECT_FALSE(isLegalMove(15, 8, man));
    EXPECT_EQ(takeRuleError(), 340);
}

TEST_F(MoveLegality, FiveMenRuleClosesFullIntermediatePoints)
{
    gRules.fiveMenPerPoint = kTrue;
    position({{13, 0, 2}, {7, 0, 5}, {10, 0, 5}});
    roll(6, 3);
    EXPECT_FALSE(isLegalMove(13, 4, lift(13)));
    SetUp();
    gRules.fiveMenPerPoint = kTrue;
    position({{13, 0, 2}, {7, 0, 5}});
    roll(6, 3);
    EXPECT_TRUE(isLegalMove(13, 4, lift(13)));

    // A man taken from the bar keeps the others waiting under the rule.
    SetUp();
    gRules.fiveMenPerPoint = kTrue;
    position({{25, 0, 1}, {13, 0, 2}});
    roll(6, 3);
    lift(25);
    EXPECT_FALSE(checkPickUp(13, 0));
    EXPECT_EQ(takeRuleError(), 103);
}

TEST_F(MoveLegality, SetUpModeHasItsOwnRules)
{
    gBoardSetupMode = kTrue;
    position({{13, 0, 5}, {12, 1, 5}});
    method(3);
    struct Case {
        int side;
        int to;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {1, 26, false}, {1, 25, false}, {0, 27, false}, {0, 0, false}, {1, 27, true}, {1, 0, true},
        {0, 26, true},  {0, 25, true},  {0, 3, true},   {1, 3, true},  {0, 12, false}, {1, 13, false},
        {0, 28, false},
    };
    const int sideZeroMan = gPoints[13].slots[5];
    const int sideOneMan = gPoints[12].slots[5];
    for (const Case& c : cases) {
        SCOPED_TRACE("side " + std::to_string(c.side) + " to " + std::to_string(c.to));
        const int piece = c.side == 0 ? sideZeroMan : sideOneMan;
        EXPECT_EQ(isLegalMove(gPieces[piece].place, c.to, piece), c.accepted);
    }
    // A man of its own side's stack: a drop unless the mouse is on the stack, where it is a pick-up.
    EXPECT_TRUE(isLegalMove(12, 13, sideZeroMan));
    legaltest::mouseOnSlot(13, 2);
    EXPECT_FALSE(isLegalMove(12, 13, sideZeroMan));

    // Pick-ups: any place with men when nothing is in hand; with men in hand only the stack under the mouse.
    legaltest::mouseNowhere();
    EXPECT_TRUE(checkPickUp(12, 0));
    EXPECT_FALSE(checkPickUp(5, 0));
    lift(13);
    EXPECT_FALSE(checkPickUp(13, 0));
    legaltest::mouseOnSlot(13, 2);
    EXPECT_TRUE(checkPickUp(13, 0));
    EXPECT_FALSE(checkPickUp(13, 1));
    EXPECT_EQ(takeRuleError(), 0);
}

TEST_F(MoveLegality, MouseOverTheStack)
{
    position({{5, 0, 3}, {20, 0, 2}, {9, 0, 7}});
    struct Case {
        int place;
        int slot;
        bool on;
    };
    const std::vector<Case> cases = {
        {5, 1, true},  {5, 3, true},  {5, 4, false},  // slot 4 is where the next man would stand
        {5, 5, false}, {20, 1, true}, {20, 2, true},  {20, 3, false},
        {9, 5, true},  {6, 1, false},                 // seven men show as five; an empty point
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("place " + std::to_string(c.place) + " slot " + std::to_string(c.slot));
        legaltest::mouseOnSlot(c.place, c.slot);
        EXPECT_EQ(isMouseOnPoint(c.place), c.on);
    }
    legaltest::mouseOnSlot(5, 1);
    EXPECT_FALSE(isMouseOnPoint(6));
    EXPECT_FALSE(isMouseOnPoint(26));
    EXPECT_FALSE(isMouseOnPoint(28));
    EXPECT_FALSE(isMouseOnPoint(99));
}

// Trays: 27 stacks down from its top, 26 up from its bottom; 26 is a stack to click only in set-up mode.
TEST_F(MoveLegality, MouseOverTheTrays)
{
    for (int k = 1; k <= 15; ++k) {
        gTraySlotRects[1][0][k] = BoardRect{static_cast<std::int16_t>((k - 1) * 10), 600,
                                            static_cast<std::int16_t>(k * 10), 620};
        gTraySlotRects[0][0][k] = BoardRect{static_cast<std::int16_t>(200 - k * 10), 640,
                                            static_cast<std::int16_t>(210 - k * 10), 660};
    }
    services::hooks().trayAreaRect = [](int tray, int) {
        return tray == 1 ? BoardRect{0, 600, 200, 620} : BoardRect{0, 640, 200, 660};
    };
    position({{27, 1, 3}, {26, 0, 2}});
    auto at = [](int x, int y) { legaltest::gMouse = {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)}; };
    at(610, 25);
    EXPECT_TRUE(isMouseOnPoint(27));
    at(610, 35);  // the slot of a fourth man
    EXPECT_FALSE(isMouseOnPoint(27));
    at(650, 185);
    EXPECT_FALSE(isMouseOnPoint(26));
    gBoardSetupMode = kTrue;
    EXPECT_TRUE(isMouseOnPoint(26));

    // A one-image board stacks its trays in point slots: in set-up mode the next slot counts as the stack.
    gBoardKind = places::_boardKindOneImage;
    position({{27, 1, 5}});
    at(610, 3);
    EXPECT_TRUE(isMouseOnPoint(27));
    gBoardSetupMode = kFalse;
    EXPECT_FALSE(isMouseOnPoint(27));
}

TEST_F(MoveLegality, PlaceTestsOfTheDisplayAndTheDrop)
{
    position({{3, 1, 1}, {4, 1, 2}, {5, 0, 2}});
    gPoints[6].owner = 1;  // a stale owner on an empty place
    EXPECT_FALSE(hasOpponentPieces(0, 6));
    EXPECT_TRUE(hasOpponentPieces(0, 3));
    EXPECT_FALSE(isPointBlocked(0, 3));
    EXPECT_TRUE(isPointBlocked(0, 4));
    EXPECT_FALSE(isPointBlocked(0, 5));
    EXPECT_TRUE(isPointBlocked(0, 27));
    EXPECT_TRUE(isPointBlocked(1, 26));
    EXPECT_FALSE(isPointBlocked(0, 26));
    for (int place : {0, 27, 28, 29, 99}) EXPECT_TRUE(isNonTargetPoint(place)) << place;
    for (int place : {1, 13, 25, 26}) EXPECT_FALSE(isNonTargetPoint(place)) << place;
}

} // namespace
