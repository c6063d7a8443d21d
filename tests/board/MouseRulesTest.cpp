// The rules of the mouse on the board as a user meets them: real presses, moves and releases on the
// board window choose the die, refine a near miss, find the man for a target and explain the done zone.
#include "tests/board/BoardWindowFixture.h"

#include <optional>

#include "board/PieceAnimation.h"
#include "engine/EngineRecords.h"
#include "model/DiceOnBoard.h"
#include "platform/gui/Keys.h"

using namespace boardtest;

namespace {

using Point = platform::Point16;

int menOn(int place) { return gPoints[place].count; }

Point at(int x, int y) { return {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)}; }

// Where the hit test (12 pixels right of the mouse) lands on `place` and the mouse itself lies in `near`.
std::optional<Point> mouseOnPlaceWithin(int place, const BoardRect& near)
{
    for (int y = near.top; y < near.bottom; ++y)
        for (int x = near.left; x < near.right; ++x)
            if (hitTestBoard(at(x, y)) == place) return at(x, y);
    return std::nullopt;
}

BoardRect grownBy(const BoardRect& r, int dh, int dv)
{
    return boardRect(r.left - dh, r.top - dv, r.right + dh, r.bottom + dv);
}

void expectNothingInHand()
{
    EXPECT_EQ(gMenInHand, 0);
    EXPECT_FALSE(isPieceActionRunning());
    EXPECT_FALSE(isSet(gBoardBusy));
    for (int p = 0; p <= 27; ++p) EXPECT_EQ(gPoints[p].menLifted, 0) << "place " << p;
}

// Methods 5 and 6 take the die their order names, the other when it is blocked; Command takes the sum
// and the context click the second die only. From the start position the human's points are 24, 13, 8
// and 6, the computer's 1, 12, 17 and 19.
TEST_F(BoardWindowTest, ClickToMoveTakesTheDieItsMethodOrders)
{
    enum How { plain, command, context };
    struct Case {
        const char* name;
        int method, first, second;
        bool opening;
        How how;
        int source, target;   // target 0: no man moves
    };
    const Case cases[] = {
        {"method 5 takes the larger die", 5, 2, 6, false, plain, 13, 7},
        {"method 5 falls back to the smaller", 5, 5, 2, false, plain, 24, 22},
        {"Command takes the sum", 5, 6, 2, false, command, 13, 5},
        {"the context click takes the second die", 5, 6, 2, false, context, 13, 11},
        {"the context click has no fallback", 5, 6, 5, false, context, 24, 0},
        {"method 6 takes die 0 first", 6, 2, 6, false, plain, 13, 11},
        {"method 6 takes die 1 first in the opening", 6, 2, 6, true, plain, 13, 7},
    };
    startWith(1);
    // Command is read from the keyboard state the event brings, as the program reads it.
    services::hooks().isModifierKeyDown = [](services::Modifier key) {
        return key == services::Modifier::command && platform::isModifierKeyDown(8) != 0;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rollForHuman(c.first, c.second, c.method);
        gGame.openingRollPending = toFlag(c.opening);
        const int sourceMen = menOn(c.source);
        const int targetMen = c.target ? menOn(c.target) : 0;
        const Point press = pressPointFor(c.source);
        if (c.how == command) mouse.click(press, Qt::ControlModifier);
        else if (c.how == context) mouse.click(press, Qt::NoModifier, Qt::RightButton);
        else mouse.click(press);
        expectNothingInHand();
        if (c.target == 0) {
            EXPECT_EQ(menOn(c.source), sourceMen);
            EXPECT_FALSE(isSet(gDice[0].used) || isSet(gDice[1].used));
            continue;
        }
        EXPECT_EQ(menOn(c.source), sourceMen - 1);
        EXPECT_EQ(menOn(c.target), targetMen + 1);
        EXPECT_EQ(gPoints[c.target].owner, 0);
        if (c.how == command) EXPECT_TRUE(isSet(gDice[0].used) && isSet(gDice[1].used));
        else EXPECT_NE(isSet(gDice[0].used), isSet(gDice[1].used));
    }
}

// With smart placement a release that misses lands on the point meant: over a bar on the point beside
// it, over the frame beside a point, on an illegal point near the middle on the point across; without
// it the man goes home and the rule is told.
TEST_F(BoardWindowTest, SmartPlacementLandsAReleaseThatMissesOnThePointMeant)
{
    startWith(1);
    rollForHuman(6, 2, 1);
    const int tol = gPointWidth / 3;
    const BoardRect r11 = gPointRects[11];
    // Below the middle of 11, out of reach of its neighbours' tolerance.
    const BoardRect besideEleven =
        boardRect(r11.left + tol, r11.bottom, r11.right - tol, r11.bottom + gPieceHeight / 3);
    BoardRect acrossFromSeven = gPointRects[18];
    acrossFromSeven.top = static_cast<std::int16_t>(std::max<int>(acrossFromSeven.top, gPointRects[7].top - 20));
    struct Case {
        const char* name;
        int from, to;
        int under;              // what the hit test finds under the release
        BoardRect mouseWithin;  // where the mouse itself is
    };
    const Case cases[] = {
        {"over the top bar beside 18", 24, 18, 0, grownBy(gPointRects[18], tol - 1, 0)},
        {"over the bottom bar beside 7", 13, 7, 25, grownBy(gPointRects[7], tol - 1, 0)},
        {"below 11 over the frame", 13, 11, hit::_hitNothing, besideEleven},
        {"on illegal 18 near the middle", 13, 7, 18, acrossFromSeven},
        {"on the edge of illegal 5 beside 6", 8, 6, 5, grownBy(gPointRects[6], tol - 1, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rollForHuman(6, 2, 1);
        gMoving.smartPlacement = kTrue;
        const std::optional<Point> release = mouseOnPlaceWithin(c.under, c.mouseWithin);
        ASSERT_TRUE(release) << "no place of the board fits the case";
        const int fromMen = menOn(c.from), toMen = menOn(c.to);
        drag(pressPointFor(c.from), {*release});
        expectNothingInHand();
        EXPECT_EQ(menOn(c.from), fromMen - 1);
        EXPECT_EQ(menOn(c.to), toMen + 1);
        EXPECT_EQ(gPoints[c.to].owner, 0);
    }

    // Without it a release on a blocked point sends the man home and names the rule.
    rollForHuman(6, 2, 1);
    gMoving.smartPlacement = kFalse;
    status.clear();
    drag(pressPointFor(13), {dropPointFor(7), pressPointFor(12)});
    expectNothingInHand();
    EXPECT_EQ(menOn(13), 5);
    EXPECT_EQ(menOn(7), 0);
    EXPECT_FALSE(isSet(gDice[0].used) || isSet(gDice[1].used));
    ASSERT_FALSE(status.empty());
    EXPECT_EQ(status.back(), messageText(78));
}

// The hit test looks 12 pixels right of the mouse: a press 11 pixels left of a point takes its man, a
// press in the rightmost 12 pixels of a point is on its neighbour.
TEST_F(BoardWindowTest, APressIsTakenTwelvePixelsRightOfTheMouse)
{
    startWith(1);
    rollForHuman(3, 1, 2);
    const BoardRect r13 = gPointRects[13];
    const int y13 = centreOf(pieceSlotRect(13, 5)).y;
    mouse.click(at(r13.left - 11, y13));
    EXPECT_EQ(gPoints[13].menLifted, 1);
    mouse.click(at(r13.left - 11, y13));   // on his own place he goes back
    expectNothingInHand();
    EXPECT_EQ(menOn(13), 5);
    mouse.click(at(r13.left - 13, y13));
    EXPECT_EQ(gPoints[13].menLifted, 0);

    const BoardRect r8 = gPointRects[8];
    mouse.click(at(r8.right - 12, centreOf(pieceSlotRect(8, 3)).y));
    expectNothingInHand();
    EXPECT_EQ(menOn(8), 3);
    mouse.click(at(r8.right - 13, centreOf(pieceSlotRect(8, 3)).y));
    EXPECT_EQ(gPoints[8].menLifted, 1);
}

// A click on tray 26 bears off the man the rules name, with method 4 as with any other method. The man
// flies in whole, three quarters of the height his flat tray image lacks above that image's slot.
TEST_F(BoardWindowTest, AClickOnTheTrayBearsOffTheManTheRulesName)
{
    startWith(1);
    ASSERT_NE(gTrayPieceHeight, gPieceHeight);
    for (int method : {4, 2}) {
        SCOPED_TRACE(method);
        rollForHuman(6, 5, method);
        placeOnly({{0, 4, 2}, {0, 2, 1}, {1, 20, 2}});
        const int off = menOn(26);
        BoardRect slot;
        nextPieceSlotRect(26, slot);
        mouse.click(dropPointFor(26));
        EXPECT_EQ(lastSlideTarget(), at(slot.left, slot.top + static_cast<int>((gTrayPieceHeight - gPieceHeight) * 0.75)));
        expectNothingInHand();
        EXPECT_EQ(menOn(26), off + 1);
        EXPECT_EQ(menOn(4), 1);
        EXPECT_EQ(menOn(2), 1);
    }
}

// After one die of two is played the done zone says what is missing: a die the best play still uses
// (271), the larger die the roll had to be played with (272), or only that the move is not complete.
TEST_F(BoardWindowTest, TheDoneZoneSaysWhatTheMoveLacks)
{
    struct Case {
        const char* name;
        int bestPlayDice;   // dice the engine's best play for the roll uses
        int mustUsePips;
        int message;
    };
    const Case cases[] = {
        {"a die is left", 2, 4, 271},
        {"the larger die was due", 1, 4, 272},
        {"only not complete", 1, 3, 158},
    };
    startWith(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rollForHuman(3, 1, 2);
        bestMovesDisplay[0].diceUsed = static_cast<std::int16_t>(c.bestPlayDice);
        gMustUsePips = static_cast<std::int16_t>(c.mustUsePips);
        mouse.click(pressPointFor(8));
        mouse.click(dropPointFor(5));
        ASSERT_EQ(menOn(5), 1);
        status.clear();
        mouse.click(boardinput::pressPointOf(gDoneZoneRect));
        ASSERT_FALSE(status.empty());
        EXPECT_EQ(status.back(), messageText(c.message));
        EXPECT_EQ(menOn(5), 1);
    }
}

} // namespace
