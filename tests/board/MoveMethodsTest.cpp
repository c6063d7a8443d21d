#include "tests/board/BoardWindowFixture.h"

#include "board/PieceAnimation.h"
#include "board/PieceMove.h"
#include "board/PipCountDrawing.h"
#include "board/PossibleMovesDrawing.h"
#include "model/EndOfGame.h"
#include "analysis/PipCount.h"
#include "shell/PrivateCommands.h"
#include "shell/ShellHooks.h"

#include <QTest>

using namespace boardtest;

namespace {

int menOn(int place) { return gPoints[place].count; }

platform::Point16 pressPoint(const BoardRect& zone)
{
    platform::Point16 c = centreOf(zone);
    c.x = static_cast<std::int16_t>(c.x - hit::_gripShift);
    return c;
}

TEST_F(BoardWindowTest, AManPutBackOnItsOwnPlaceOrOnABarOrTheFarTrayIsNoMove)
{
    startWith(2);
    rollForHuman(3, 1, 1);
    drag(pressPointFor(8), {pressPointFor(8)});
    EXPECT_EQ(menOn(8), 3);
    EXPECT_FALSE(isSet(gDice[0].used) || isSet(gDice[1].used));
    EXPECT_FALSE(isSet(gPieceMoved));
    EXPECT_EQ(endOfMoveChecks, 0);
    EXPECT_EQ(gGame.moveIndex, 1);
    for (int target : {0, 25, 27}) {
        SCOPED_TRACE(target);
        BoardRect slot;
        const int man = takeTopPiece(8, slot);
        gMenInHand = 1;
        completePieceMove(target, 8, slot, man, 3);
        EXPECT_EQ(menOn(8), 3);
        EXPECT_EQ(gGame.moveIndex, 1);
        EXPECT_EQ(gTurns[gGame.turnIndex].movesMade, 0);
    }
}

TEST_F(BoardWindowTest, BearingOffLandsTheManInTheTrayAndRecordsIt)
{
    startWith(1);
    rollForHuman(5, 2, 1);
    placeOnly({{0, 3, 2}, {1, 20, 2}});
    const int before = menOn(26);
    BoardRect slot;
    const int man = takeTopPiece(3, slot);
    gMenInHand = 1;
    redrawBoard(gBoardBuffer.get());
    completePieceMove(26, 3, slot, man, 3);
    // The window shows one man left on 3: the slot it left shows the bare board again.
    const platform::Point16 left = centreOf(slot);
    EXPECT_EQ(windowPixel(left), platform::offscreenPixel(gBoardGWorld.get(), left.x, left.y));
    EXPECT_EQ(menOn(26), before + 1);
    EXPECT_EQ(gPieces[man].place, 26);
    EXPECT_EQ(gMoves[gGame.moveIndex - 1].to, 26);
    saveScreenshot(1, "window-medium-bear-off.png");
}

TEST_F(BoardWindowTest, MethodThreeHoldsSeveralMenAndPutsThemDownOneByOne)
{
    startWith(2);
    rollForHuman(3, 1, 3);
    const platform::Point16 at8 = pressPointFor(8), at6 = pressPointFor(6), at5 = dropPointFor(5);
    // A click on 6 (no man in hand can go there) takes a second man; two clicks on 5 put down the man
    // from 8 (the 3) and then the man from 6 (the 1).
    mouse.click(at8);
    mouse.moveTo(at6);
    mouse.click(at6);
    EXPECT_EQ(gMenInHand, 2);
    EXPECT_TRUE(isSet(gBoardBusy));
    mouse.moveTo(at5);
    mouse.click(at5);
    EXPECT_EQ(gMenInHand, 1);
    mouse.click(at5);
    EXPECT_FALSE(isSet(gBoardBusy));
    EXPECT_EQ(menOn(8), 2);
    EXPECT_EQ(menOn(6), 4);
    EXPECT_EQ(menOn(5), 2);
    EXPECT_EQ(gMenInHand, 0);
    EXPECT_EQ(gPoints[6].menLifted, 0);
    EXPECT_TRUE(isSet(gDice[0].used) && isSet(gDice[1].used));
}

TEST_F(BoardWindowTest, ClickOnTheTargetFindsTheManAndMenOnTheBarMustEnterFirst)
{
    startWith(2);
    rollForHuman(3, 1, 4);
    mouse.click(pressPointFor(5));
    EXPECT_EQ(menOn(5), 1);
    EXPECT_EQ(menOn(8), 2);

    rollForHuman(3, 1, 4);
    BoardRect r;
    const int man = takeTopPiece(8, r);
    putPieceOnPoint(25, r, man);
    status.clear();
    mouse.click(pressPointFor(4));
    EXPECT_EQ(menOn(4), 0);
    ASSERT_FALSE(status.empty());
    EXPECT_EQ(status.back(), messageText(79));
}

TEST_F(BoardWindowTest, TheDoneZoneExplainsAnUnfinishedMoveOrSwapsTheDice)
{
    startWith(1);
    rollForHuman(3, 1, 1);
    status.clear();
    mouse.click(pressPoint(gDoneZoneRect));
    ASSERT_FALSE(status.empty());
    EXPECT_EQ(status.back(), messageText(158));
    // Method 6 before any move: the two dice change places on the board (a 2 has no middle pip, a 1 has).
    rollForHuman(2, 1, 6);
    const BoardRect first = gDice[0].rect, second = gDice[1].rect;
    const platform::Point16 at0 = centreOf(first), at1 = centreOf(second);
    const std::uint32_t two = windowPixel(at0), one = windowPixel(at1);
    ASSERT_NE(two, one);
    saveScreenshot(1, "window-method-6-before-swap.png");
    mouse.click(pressPoint(gDoneZoneRect));
    EXPECT_EQ(gDice[0].value, 1);
    EXPECT_EQ(gDice[1].value, 2);
    EXPECT_EQ(gDice[0].rect, first);
    EXPECT_EQ(gDice[1].rect, second);
    EXPECT_EQ(windowPixel(at0), one);
    EXPECT_EQ(windowPixel(at1), two);
    saveScreenshot(1, "window-method-6-after-swap.png");
    // The next click on a man moves him by the die now first: 8 to 7.
    mouse.click(pressPointFor(8));
    EXPECT_EQ(menOn(7), 1);
    EXPECT_TRUE(isSet(gDice[0].used));
    // With a double half played the double's message.
    rollForHuman(2, 2, 1);
    drag(pressPointFor(6), {dropPointFor(4)});
    ASSERT_EQ(menOn(4), 1);
    status.clear();
    mouse.click(pressPoint(gDoneZoneRect));
    ASSERT_FALSE(status.empty());
    EXPECT_EQ(status.back(), messageText(273));
}

TEST_F(BoardWindowTest, ExchangingTheColoursTwiceRestoresImagesAndSetting)
{
    startWith(2);
    rollForHuman(3, 1, 1);
    const platform::Offscreen* light = gPieceImages[0][0].get();
    const platform::Offscreen* lightDie = gDiceImages[0][3].get();
    gOptions.pieceColour = 0;
    swapPieceColors(kTrue);
    EXPECT_EQ(gPieceImages[1][0].get(), light);
    EXPECT_EQ(gDiceImages[1][3].get(), lightDie);
    EXPECT_EQ(gOptions.pieceColour, 1);
    swapPieceColors(kTrue);
    EXPECT_EQ(gPieceImages[0][0].get(), light);
    EXPECT_EQ(gOptions.pieceColour, 0);
    swapPieceColors(kFalse);
    EXPECT_EQ(gPieceImages[1][0].get(), light);
    EXPECT_EQ(gOptions.pieceColour, 0);

    // A board loaded with the setting 1 has the dark pictures at index 0 from the start.
    gOptions.pieceColour = 1;
    ASSERT_TRUE(loadBoardGraphics());
    const platform::Point16 c = centreOf(gPieceRect);
    EXPECT_LT(platform::offscreenPixel(gPieceImages[0][0].get(), c.x, c.y) & 0xFF, 0x80);
    EXPECT_GT(platform::offscreenPixel(gPieceImages[1][0].get(), c.x, c.y) & 0xFF, 0x80);
}

TEST_F(BoardWindowTest, AnOpenDrawerIsClosedForTheLoadAndOpenedAgain)
{
    startWith(2);
    std::vector<bool> toggles;
    boardhooks::hooks().toggleInfoDrawer = [&] {
        gDrawerOpen = toFlag(!isSet(gDrawerOpen));
        toggles.push_back(isSet(gDrawerOpen));
    };
    gDrawerOpen = kTrue;
    ASSERT_TRUE(loadBoardGraphics());
    EXPECT_EQ(toggles, (std::vector<bool>{false, true}));
    toggles.clear();
    gDrawerOpen = kFalse;
    // The built-in board in use is the one whose menu item is disabled.
    std::vector<std::pair<char, bool>> items;
    boardhooks::hooks().enableMediumBoardItem = [&](bool on) { items.emplace_back('M', on); };
    boardhooks::hooks().enableSmallBoardItem = [&](bool on) { items.emplace_back('S', on); };
    gPreferredDefaultBoard = 1;
    ASSERT_TRUE(loadBoardGraphics());
    EXPECT_TRUE(toggles.empty());
    EXPECT_EQ(items, (std::vector<std::pair<char, bool>>{{'M', false}, {'S', true}}));
}

} // namespace

namespace {

TEST_F(BoardWindowTest, AHiddenRolloutDrawsNothingAtAll)
{
    startWith(2);
    rollForHuman(3, 1, 1);
    gRolloutRunning = kTrue;
    services::hooks().rolloutShowsGames = [] { return false; };
    const platform::Point16 on13 = centreOf(pieceSlotRect(13, 1));
    platform::fillOffscreenRect(gBoardBuffer.get(), toRect16(gBoardImageRect), 0xFF123456);
    redrawBoard(gBoardBuffer.get());
    EXPECT_EQ(platform::offscreenPixel(gBoardBuffer.get(), on13.x, on13.y), 0xFF123456u);
    const std::uint32_t shown = windowPixel(on13);
    animatePiece(on13, {static_cast<std::int16_t>(on13.x - 200), on13.y}, 7, 1, 3);
    EXPECT_EQ(lastSlideFrames(), 0);
    EXPECT_EQ(windowPixel(on13), shown);
}

} // namespace

namespace {

TEST_F(BoardWindowTest, DraggingTheLastManBackHandsItToTheTakeBack)
{
    startWith(2);
    rollForHuman(3, 1, 1);
    drag(pressPointFor(8), {dropPointFor(5)});
    ASSERT_EQ(menOn(5), 1);
    int takenBack = 0, heldMan = 0;
    boardhooks::hooks().takeBackMove = [&](int man, const BoardRect&) {
        ++takenBack;
        heldMan = man;
    };
    BoardRect top;
    const int man = topPieceOfPoint(5, top);
    drag(pressPointFor(5), {dropPointFor(8)});
    EXPECT_EQ(takenBack, 1);
    EXPECT_EQ(heldMan, man);
    EXPECT_TRUE(isSet(gPieces[man].inHand));
}

TEST_F(BoardWindowTest, AManPutDownWhereAMoveWasTakenBackCanBeDraggedBackAgain)
{
    startWith(2);
    rollForHuman(3, 1, 1);
    // The open entry as a take-back leaves it: blank, free and marked taken back.
    gMoves[gGame.moveIndex] = MoveRec{};
    gMoves[gGame.moveIndex].takenBack = kTrue;
    gMoves[gGame.moveIndex].side = kNone;
    drag(pressPointFor(8), {dropPointFor(5)});
    ASSERT_EQ(menOn(5), 1);
    EXPECT_FALSE(isSet(gMoves[gGame.moveIndex - 1].takenBack));
    int takenBack = 0;
    boardhooks::hooks().takeBackMove = [&](int, const BoardRect&) { ++takenBack; };
    drag(pressPointFor(5), {dropPointFor(8)});
    EXPECT_EQ(takenBack, 1);
}

TEST_F(BoardWindowTest, APressConfirmsAWaitingMoveAndIsDroppedWhileTheBoardIsBusy)
{
    startWith(2);
    rollForHuman(3, 1, 1);
    bool pending = true;
    int checks0 = 0, takeBacks = 0, undoAll = 0;
    boardhooks::hooks().confirmMovePending = [&] { return pending; };
    boardhooks::hooks().checkEndOfMove = [&](int flag) {
        if (flag == 0) ++checks0;
        return 0;
    };
    boardhooks::hooks().takeBackMove = [&](int, const BoardRect&) { ++takeBacks; };
    boardhooks::hooks().undoAllMoves = [&] { ++undoAll; };
    mouse.click(pressPointFor(13));
    EXPECT_EQ(checks0, 1);
    EXPECT_EQ(menOn(13), 5);
    // The undo zone takes back the last move, or every move while the tutor shows the bad grade.
    gTurns[gGame.turnIndex].movesMade = 1;
    mouse.click(pressPoint(gUndoZoneRect));
    EXPECT_EQ(takeBacks, 1);
    boardhooks::hooks().tutorBadGradeShown = [] { return true; };
    mouse.click(pressPoint(gUndoZoneRect));
    EXPECT_EQ(undoAll, 1);
    // Busy: nothing happens at all.
    pending = false;
    gBoardBusy = kTrue;
    EXPECT_EQ(handleBoardMouseDown(1), 0);
    EXPECT_EQ(checks0, 1);
    gBoardBusy = kFalse;
}

} // namespace

namespace {

TEST_F(BoardWindowTest, AMoveCompletedWithAManStillInHandSendsItBack)
{
    startWith(2);
    rollForHuman(3, 1, 3);
    gMustUsePips = 3;  // the best play for the roll moves three pips
    double paused = 0;
    services::hooks().pauseSeconds = [&](double s) { paused += s; };
    const platform::Point16 at8 = pressPointFor(8), at6 = pressPointFor(6), at5 = dropPointFor(5);
    status.clear();
    mouse.click(at8);
    mouse.moveTo(at6);
    mouse.click(at6);
    mouse.moveTo(at5);
    mouse.click(at5);
    EXPECT_EQ(menOn(5), 1);
    EXPECT_EQ(menOn(6), 5);
    EXPECT_EQ(menOn(8), 2);
    EXPECT_EQ(gMenInHand, 0);
    ASSERT_FALSE(status.empty());
    EXPECT_EQ(status.back(), messageText(97));
    EXPECT_EQ(paused, 1.0);
}

} // namespace

namespace {

// While a man follows the mouse the board stays busy: keys, menu commands, buttons and the game's steps
// wait or are refused, and each move of the mouse draws him at the new place over the board.
TEST_F(BoardWindowTest, AManInHandHoldsTheBoardBusyAndOnlyTheMouseMovesHim)
{
    startWith(2);
    rollForHuman(3, 1, 2);
    installApplicationEventHandlers();
    std::vector<std::string> calls;
    shell::UpperHooks& up = shell::upper();
    up.rollForHuman = [&] { calls.push_back("roll"); };
    up.preferencesDialog = [&] { calls.push_back("preferences"); };
    up.madeGoodMove = [&] { calls.push_back("done"); };
    up.showPipCount = [&] { calls.push_back("pips"); };
    const platform::Point16 at8 = pressPointFor(8);
    mouse.clickTogether(at8);
    ASSERT_TRUE(isPieceActionRunning());
    EXPECT_TRUE(isSet(gBoardBusy));

    postPrivateEventKind(prvt::_rollForHuman);
    QCoreApplication::processEvents();
    ShellEvent command;
    command.eventClass = evclass::_command;
    command.kind = evkind::_commandProcess;
    command.command = menucmd::_preferences;
    handleBoardWindowEvent(command);
    handleButtonHit(14);
    QTest::keyClick(platform::windowContent(1), 'p');
    EXPECT_TRUE(calls.empty()) << calls.front();
    EXPECT_EQ(gMenInHand, 1);

    // The man is drawn where the mouse is and the place he left shows the board again.
    const platform::Point16 over = {static_cast<std::int16_t>(at8.x - 3 * gPieceWidth), at8.y};
    mouse.moveTo(over);
    const BoardRect drawn = rectAt(gPieceRect, over.x - gPieceGripOffset.x, over.y - gPieceGripOffset.y);
    const platform::Point16 middle = centreOf(drawn);
    EXPECT_NE(windowPixel(middle), platform::offscreenPixel(gBoardBuffer.get(), middle.x, middle.y));
    const platform::Point16 left = centreOf(pieceSlotRect(8, 3));
    EXPECT_EQ(windowPixel(left), platform::offscreenPixel(gBoardBuffer.get(), left.x, left.y));

    // Put down: the step that waited runs, and the board is free again.
    mouse.click(dropPointFor(5));
    EXPECT_FALSE(isPieceActionRunning());
    EXPECT_FALSE(isSet(gBoardBusy));
    EXPECT_EQ(menOn(5), 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, (std::vector<std::string>{"roll"}));
}

} // namespace

namespace {

// Board set-up takes men of either side with click, click, whatever the mover's method.
TEST_F(BoardWindowTest, InSetUpAClickTakesAManOfEitherSideAndTheNextPutsHimDown)
{
    startWith(2);
    rollForHuman(3, 1, 1);
    gBoardSetupMode = kTrue;
    const int moves = gGame.moveIndex;
    mouse.click(pressPointFor(1));
    ASSERT_TRUE(isPieceActionRunning());
    mouse.travel(pressPointFor(1), dropPointFor(2), 4);
    mouse.click(dropPointFor(2));
    EXPECT_FALSE(isPieceActionRunning());
    EXPECT_FALSE(isSet(gBoardBusy));
    EXPECT_EQ(menOn(1), 1);
    EXPECT_EQ(menOn(2), 1);
    EXPECT_EQ(gPoints[2].owner, 1);
    EXPECT_EQ(gGame.moveIndex, moves);
}

} // namespace

namespace {

// The pip counts are part of the composed board: a man carried over them and on leaves them standing.
TEST_F(BoardWindowTest, ThePipCountsSurviveAManCarriedOverThem)
{
    startWith(2);
    rollForHuman(3, 1, 2);
    gOptions.showPipCount = kTrue;
    doPipCount();
    redrawBoardEverywhere();
    // Where the counts are: what drawing them changes on the plain board.
    const OffscreenPtr counts = platform::newOffscreen(toRect16(gBoardImageRect));
    platform::copyOffscreen(gBoardGWorld.get(), counts.get(), toRect16(gBoardImageRect), toRect16(gBoardImageRect));
    drawPipCountsInto(counts.get());
    std::vector<platform::Point16> ink;
    for (int y = 0; y < gBoardHeight; ++y)
        for (int x = 0; x < gBoardWidth; ++x)
            if (platform::offscreenPixel(counts.get(), x, y) != platform::offscreenPixel(gBoardGWorld.get(), x, y))
                ink.push_back({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)});
    ASSERT_FALSE(ink.empty());
    auto inked = [&] {
        int shown = 0;
        for (const platform::Point16& p : ink)
            if (windowPixel(p) == platform::offscreenPixel(counts.get(), p.x, p.y)) ++shown;
        return shown;
    };
    ASSERT_EQ(inked(), static_cast<int>(ink.size()));
    // Carry the man from 8 across the first count and the second, then home again.
    const platform::Point16 from = pressPointFor(8);
    mouse.click(from);
    for (const platform::Point16 over : {ink.front(), ink.back()}) {
        const platform::Point16 grip = {static_cast<std::int16_t>(over.x + gPieceGripOffset.x - gPieceWidth / 2),
                                        static_cast<std::int16_t>(over.y + gPieceGripOffset.y - gPieceHeight / 2)};
        mouse.travel(from, grip, 6);
        mouse.travel(grip, from, 6);
    }
    mouse.click(from);
    EXPECT_FALSE(isPieceActionRunning());
    EXPECT_EQ(inked(), static_cast<int>(ink.size()));
}

} // namespace

namespace {

// The possible-move lights belong to the man in hand or the place just left: those of a place hovered
// before a pick-up go once the man is down, from the window and from the buffer it is redrawn from.
TEST_F(BoardWindowTest, TheLightsOfAMoveGoWhenItIsMade)
{
    startWith(1);
    rollForHuman(3, 1, 2);
    const platform::Point16 at8 = pressPointFor(8);
    mouse.moveTo(at8);
    ASSERT_TRUE(isSet(gPointHighlights[5].shown));
    ASSERT_TRUE(isSet(gPointHighlights[7].shown));
    mouse.click(at8);
    mouse.travel(at8, dropPointFor(5), 5);
    mouse.click(dropPointFor(5));
    ASSERT_EQ(menOn(5), 1);
    EXPECT_EQ(boardinput::pixelsUnlikeTheRecords(), 0);
    // The move made: no light is left on the board, nor does hovering bring one.
    mouse.click(pressPointFor(6));
    mouse.click(dropPointFor(5));
    ASSERT_EQ(menOn(5), 2);
    mouse.moveTo(pressPointFor(13));
    for (int place = 0; place <= 27; ++place) EXPECT_FALSE(isSet(gPointHighlights[place].shown)) << place;
    EXPECT_EQ(boardinput::pixelsUnlikeTheRecords(), 0);
}

// A man clicked down on a point no die reaches lands where one does, and the lights then lit, one of
// them lit before, are drawn once over the board: their soft edges as the board composed afresh has them.
TEST_F(BoardWindowTest, TheLightsAfterAManPutDownShortOfAPointAreDrawnOnce)
{
    startWith(1);
    gMoving.smartPlacement = kTrue;
    rollForHuman(3, 1, 2);
    // The man is clicked up, and the click on 6 reaches the window with its press and release together.
    boardinput::Player ann;
    ann.makeStep(2, 0, {{8, 6}});
    ASSERT_EQ(menOn(5), 1) << "smart placement takes the man from 8 to 5 with the 3";
    ASSERT_TRUE(isSet(gPointHighlights[4].shown));
    EXPECT_EQ(boardinput::pixelsUnlikeTheRecords(), 0);
}

} // namespace

namespace {

// Lights left flagged when a play was made past the mouse (the best-move key, a suggestion) are not
// drawn again once the move is made, nor during the computer's turn, and hovering lights nothing new.
TEST_F(BoardWindowTest, NoLightOutlivesTheHumansMove)
{
    startWith(1);
    rollForHuman(3, 1, 2);
    gPlayers[1].kind = players::_computer;
    mouse.moveTo(pressPointFor(8));
    ASSERT_TRUE(isSet(gPointHighlights[5].shown));
    const platform::Point16 light = centreOf(gPointHighlights[5].rect);
    const std::uint32_t bare = platform::offscreenPixel(gBoardGWorld.get(), light.x, light.y);
    ASSERT_NE(windowPixel(light), bare);
    struct Case {
        const char* when;
        int side;
        bool moveMade;
    };
    for (const Case& c : {Case{"the move made", 0, true}, Case{"the computer's turn", 1, false}}) {
        SCOPED_TRACE(c.when);
        gGame.sideToMove = static_cast<std::int16_t>(c.side);
        gPipsMovedThisTurn = c.moveMade ? gMustUsePips : 0;
        gPointHighlights[5].shown = kTrue;
        redrawBoardEverywhere();
        EXPECT_EQ(windowPixel(light), bare);
        EXPECT_EQ(platform::offscreenPixel(gBoardBuffer.get(), light.x, light.y), bare);
        gPointHighlights[5].shown = kFalse;
        showPossibleMovesFrom(gBoardWindowPort, 8);
        EXPECT_FALSE(isSet(gPointHighlights[5].shown));
    }
}

} // namespace

namespace {

// With two men in hand, the one borne off lands in the tray and the other stays in hand, shown where the
// mouse holds him over the tray, and follows the mouse on.
TEST_F(BoardWindowTest, AManBorneOffWithAnotherInHandLeavesThatOneShown)
{
    startWith(1);
    rollForHuman(3, 2, 3);
    placeOnly({{0, 3, 1}, {0, 2, 1}, {1, 20, 2}});
    mouse.click(pressPointFor(3));
    mouse.click(pressPointFor(2));
    ASSERT_EQ(gMenInHand, 2);
    // Held right over the tray's next place, so that the landing redraws where the held men are shown.
    BoardRect next;
    nextPieceSlotRect(26, next);
    const platform::Point16 tray{static_cast<std::int16_t>(next.left + gPieceGripOffset.x),
                                 static_cast<std::int16_t>(next.top + gPieceGripOffset.y)};
    ASSERT_EQ(hitTestBoard(tray), 26);
    mouse.travel(pressPointFor(2), tray, 6);
    const int borne = menOn(26);
    mouse.click(tray);
    ASSERT_EQ(menOn(26), borne + 1);
    ASSERT_EQ(gMenInHand, 1);
    // The man still in hand shows at the mouse: his middle is not the board under him.
    const platform::Point16 held =
        centreOf(rectAt(gPieceRect, tray.x - gPieceGripOffset.x, tray.y - gPieceGripOffset.y));
    EXPECT_NE(windowPixel(held), platform::offscreenPixel(gBoardBuffer.get(), held.x, held.y));
    mouse.moveTo(pressPointFor(6));
    EXPECT_EQ(windowPixel(held), platform::offscreenPixel(gBoardBuffer.get(), held.x, held.y));
    saveScreenshot(1, "window-medium-bear-off-with-a-man-in-hand.png");
    mouse.click(tray);
    EXPECT_EQ(menOn(26), borne + 2);
    EXPECT_FALSE(isPieceActionRunning());
}

} // namespace

namespace {

// Men that land on a stack tall enough to overlap leave the window and the buffer as the board composed
// afresh shows it, pixel for pixel, landing after landing: dropped back on the stack, moved onto it, and
// hitting, on both built-in boards.
TEST_F(BoardWindowTest, LandingsOnATallStackLeaveTheBoardAsComposedAfresh)
{
    for (const int board : {1, 2}) {
        SCOPED_TRACE(board == 1 ? "medium board" : "small board");
        startWith(board);
        rollForHuman(2, 1, 1);
        placeOnly({{0, 6, 7}, {0, 8, 7}, {0, 13, 1}, {1, 5, 1}, {1, 19, 5}});
        for (int k = 0; k < 6; ++k) {
            drag(pressPointFor(k % 2 == 0 ? 6 : 8), {dropPointFor(k % 2 == 0 ? 6 : 8)});
            ASSERT_EQ(boardinput::pixelsUnlikeTheRecords(), 0) << "after landing " << k + 1 << " back on its stack";
        }
        drag(pressPointFor(8), {dropPointFor(6)});
        ASSERT_EQ(menOn(6), 8);
        EXPECT_EQ(boardinput::pixelsUnlikeTheRecords(), 0) << "after 8/6";
        drag(pressPointFor(6), {dropPointFor(5)});
        ASSERT_EQ(menOn(barPointOf(1)), 1);
        EXPECT_EQ(boardinput::pixelsUnlikeTheRecords(), 0) << "after the hit 6/5";
    }
}

} // namespace
