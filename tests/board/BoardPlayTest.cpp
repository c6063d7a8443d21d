#include "tests/board/BoardWindowFixture.h"

#include "model/DiceOnBoard.h"

#include "board/PieceAnimation.h"
#include "board/PieceMove.h"
#include "board/ScoreDrawer.h"
#include "model/Stats.h"
#include "platform/core/Clock.h"

using namespace boardtest;

namespace {

int menOn(int place) { return gPoints[place].count; }

TEST_F(BoardWindowTest, PlaysAMoveOnBothBuiltInBoardsThroughTheMouseAndShowsTheDrawer)
{
    startWith(1);
    ASSERT_TRUE(platform::windowExists(1));
    EXPECT_EQ(platform::windowContentRect(1).size(), QSize(gBoardWidth, gBoardHeight + 39));
    EXPECT_EQ(gBoardClipRect, boardRect(0, 0, gBoardWidth, gBoardHeight + 39));
    EXPECT_EQ(gBoardName.view(), "builtInLargeBoard");
    const int mediumWidth = gBoardWidth;

    rollForHuman(3, 1, 1);
    saveScreenshot(1, "window-medium-start.png");
    // A man of side 0 shows on point 13's bottom slot: its pixels are not the bare board's.
    const platform::Point16 on13 = centreOf(pieceSlotRect(13, 1));
    EXPECT_NE(windowPixel(on13), platform::offscreenPixel(gBoardGWorld.get(), on13.x, on13.y));

    // Drag the top man of 8 to 5 (the 3): accepted by the rules, animated into its slot, recorded.
    const platform::Point16 from = pressPointFor(8);
    const platform::Point16 to = dropPointFor(5);
    drag(from, {platform::Point16{static_cast<std::int16_t>((from.x + to.x) / 2), from.y}, to});
    EXPECT_EQ(menOn(8), 2);
    EXPECT_EQ(menOn(5), 1);
    EXPECT_EQ(gPoints[5].owner, 0);
    EXPECT_TRUE(isSet(gDice[0].used));
    EXPECT_EQ(gMoves[gGame.moveIndex - 1].from, 8);
    EXPECT_EQ(gMoves[gGame.moveIndex - 1].to, 5);
    EXPECT_EQ(gMenInHand, 0);
    EXPECT_EQ(endOfMoveChecks, 1);
    const platform::Point16 on5 = centreOf(pieceSlotRect(5, 1));
    EXPECT_NE(windowPixel(on5), platform::offscreenPixel(gBoardGWorld.get(), on5.x, on5.y));
    saveScreenshot(1, "window-medium-after-drag.png");

    // A drop the 1 cannot make (6 to 4) is refused with the rule's message and the man goes home.
    status.clear();
    drag(pressPointFor(6), {dropPointFor(4)});
    EXPECT_EQ(menOn(6), 5);
    EXPECT_EQ(menOn(4), 0);
    EXPECT_FALSE(isSet(gDice[1].used));

    // The drawer opens under the board with the names, the scores and the last turn.
    gSessionStats.pointsWon[0] = 3;
    gDrawerOpen = kTrue;
    gGame.turnIndex = 2;
    gTurns[1].firstMove = 1;
    gTurns[1].lastMove = 1;
    updateLastTurn(false);
    drawer::refreshDrawer();
    EXPECT_TRUE(platform::isWindowVisible(6));
    // It hangs under the band inside the board window; the board's own rectangle (the one the preferences
    // keep) stays the board and the band.
    const QRect boardContent = platform::windowContentRect(1);
    EXPECT_EQ(boardContent.size(), QSize(gBoardWidth, gBoardHeight + 39));
    EXPECT_EQ(platform::windowContentRect(6).topLeft(), boardContent.bottomLeft() + QPoint(0, 1));
    EXPECT_EQ(platform::windowContentRect(6).width(), gBoardWidth);
    EXPECT_EQ(platform::getControlText(6, drawer::_drawerScoreField0), " 3");
    EXPECT_EQ(platform::getControlText(6, drawer::_drawerNameField0), "*Ada");
    EXPECT_EQ(gLastTurnLine2.view(), " 3-1:  8/5 ");
    saveScreenshot(6, "drawer-medium.png");

    // The small board replaces the medium one in the same window.
    gPreferredDefaultBoard = 2;
    gBoardKind = 1;
    ASSERT_TRUE(loadBoardGraphics());
    EXPECT_EQ(gBoardName.view(), "builtInSmallBoard");
    EXPECT_EQ(platform::windowContentRect(1).size(), QSize(gBoardWidth, gBoardHeight + 39));
    rollForHuman(6, 6, 1);
    saveScreenshot(1, "window-small-start.png");
    drag(pressPointFor(24), {dropPointFor(18)});
    EXPECT_EQ(menOn(24), 1);
    EXPECT_EQ(menOn(18), 1);
    saveScreenshot(1, "window-small-after-drag.png");
    // The only message: the notice of a board wider than the display, when the display is narrower.
    const bool narrow = platform::mainScreenRect().width() < mediumWidth;
    ASSERT_EQ(information.size(), narrow ? 1u : 0u);
    if (narrow) {
        EXPECT_TRUE(information[0].starts_with("This board is larger than your display."));
    }
}

TEST_F(BoardWindowTest, AHitSendsTheLoneManToItsBarWithBothLandings)
{
    startWith(1);
    rollForHuman(4, 2, 1);
    // A lone man of side 1 on point 4 (24's man moves to 20 first would be long): put one there.
    BoardRect r;
    const int lone = takeTopPiece(1, r);
    putPieceOnPoint(4, r, lone);
    redrawBoardEverywhere();
    std::vector<int> landings;
    services::hooks().playSoundAfterPrevious = [&](int sound) { landings.push_back(sound); };
    gSoundSpeech.sound = kTrue;
    gSoundSpeech.pieceSound = kTrue;
    drag(pressPointFor(6), {dropPointFor(4)});
    EXPECT_EQ(menOn(4), 1);
    EXPECT_EQ(gPoints[4].owner, 0);
    EXPECT_EQ(menOn(0), 1);
    EXPECT_EQ(gPoints[0].owner, 1);
    EXPECT_TRUE(isSet(gMoves[gGame.moveIndex - 1].hit));
    // The mover lands first, then the hit man on his bar.
    EXPECT_EQ(landings, (std::vector<int>{diceboard::_pieceSound, diceboard::_barPieceSound}));
    saveScreenshot(1, "window-medium-hit.png");
}

// A recorded move played again may end in tray 27, which no made move may: it marks the dice the record
// names and writes no record of its own. The man flies in a third of the height his tray image lacks
// above its slot.
TEST_F(BoardWindowTest, AReplayedMoveMayEndInTheFarTrayWithTheDiceOfItsRecord)
{
    startWith(1);
    rollForHuman(6, 2, 1);
    bool replaying = true;
    boardhooks::hooks().replayingMove = [&] { return replaying; };
    gGame.sideToMove = 1;
    const int moves = gGame.moveIndex;
    gMoves[moves].diceUsed[1] = kTrue;
    BoardRect slot;
    int man = takeTopPiece(19, slot);
    BoardRect traySlot;
    nextPieceSlotRect(27, traySlot);
    completePieceMove(27, 19, slot, man, animation::_speedSetting);
    EXPECT_EQ(lastSlideTarget().y, traySlot.top + (gTrayPieceHeight - gPieceHeight) / 3);
    EXPECT_EQ(lastSlideTarget().x, traySlot.left);
    EXPECT_EQ(gPoints[27].count, 1);
    EXPECT_EQ(gPieces[man].place, 27);
    EXPECT_FALSE(isSet(gDice[0].used));
    EXPECT_TRUE(isSet(gDice[1].used));
    EXPECT_EQ(gGame.moveIndex, moves);
    EXPECT_EQ(gTurns[gGame.turnIndex].movesMade, 0);

    // Outside a replay the same man goes home.
    replaying = false;
    man = takeTopPiece(19, slot);
    gMenInHand = 1;
    completePieceMove(27, 19, slot, man, animation::_speedFixed);
    EXPECT_EQ(gPoints[27].count, 1);
    EXPECT_EQ(gPieces[man].place, 19);
    EXPECT_EQ(gGame.moveIndex, moves);
}

TEST_F(BoardWindowTest, ClickMethodsPickUpFollowAndPutDown)
{
    startWith(2);
    rollForHuman(5, 2, 2);
    // Method 2: click the man, move without the button, click the target.
    const platform::Point16 from = pressPointFor(13);
    const platform::Point16 to = dropPointFor(8);
    mouse.click(from);
    mouse.travel(from, to, 6);
    mouse.click(to);
    EXPECT_EQ(menOn(13), 4);
    EXPECT_EQ(menOn(8), 4);
    EXPECT_TRUE(isSet(gDice[0].used));

    // Method 5: one click moves the man by the larger unused die, here the 2 that is left.
    gPlayers[0].moveMethod = 5;
    mouse.click(pressPointFor(6));
    EXPECT_EQ(menOn(6), 4);
    EXPECT_EQ(menOn(4), 1);
}

TEST_F(BoardWindowTest, BeforeTheRollAPressRollsOrDoublesAndTouchesNoMan)
{
    startWith(1);
    rollForHuman(3, 1, 1);
    gGame.diceShowing = kFalse;
    int rolls = 0, doubles = 0;
    boardhooks::hooks().handleRollButton = [&] { ++rolls; };
    boardhooks::hooks().handlePassCubeButton = [&] { ++doubles; };
    drag(pressPointFor(8), {dropPointFor(5)});
    EXPECT_EQ(rolls, 1);
    EXPECT_EQ(menOn(8), 3);
    const platform::Point16 cube = centreOf(gCubeRects[0][2]);
    drag({static_cast<std::int16_t>(cube.x - hit::_gripShift), cube.y}, {cube});
    EXPECT_EQ(doubles, 1);
}

TEST(SlideTiming, FixedKindsTakeFourHundredMicrosecondsAPixelAndTheSettingRamps)
{
    const SlideTiming fixed = slideTiming(300, 900, 7, 40, animation::_speedFixed);
    EXPECT_EQ(fixed.startDelay, 400);
    EXPECT_EQ(fixed.rampStep, 0);
    // N 300 on a 900-pixel board at speed 7: T = 3 (300 + 450) / 1350 / 7, D = 10^6 T / 300 / 2.
    const SlideTiming ramped = slideTiming(300, 900, 7, 40, animation::_speedSetting);
    EXPECT_EQ(ramped.baseDelay, 396);
    EXPECT_EQ(ramped.startDelay, 5 * 396);
    EXPECT_EQ(ramped.ramp, 75);
    EXPECT_EQ(ramped.rampStep, (5 * 396 - 396) / 75);
    // Speeds 10 and 11 take 0.6 and 0.3 of the formula's delay; a short path halves the ramp step.
    EXPECT_EQ(slideTiming(300, 900, 10, 40, 1).baseDelay, static_cast<int>(static_cast<int>(1000000.0f * (3.0f * 750 / 1350 / 10) / 300 * 0.5) * 0.6));
    EXPECT_EQ(slideTiming(300, 900, 11, 40, 1).baseDelay, static_cast<int>(static_cast<int>(1000000.0f * (3.0f * 750 / 1350 / 11) / 300 * 0.5) * 0.3));
    const SlideTiming shortPath = slideTiming(60, 900, 7, 40, 1);
    EXPECT_EQ(shortPath.rampStep, (5 * shortPath.baseDelay - shortPath.baseDelay) / shortPath.ramp / 2);
}

TEST_F(BoardWindowTest, ASlideTakesItsTimeEndsOnTheTargetAndEqualCornersDrawNothing)
{
    startWith(1);
    rollForHuman(3, 1, 1);
    const BoardRect slot = pieceSlotRect(13, 5);
    const platform::Point16 start{slot.left, slot.top};
    const platform::Point16 target{static_cast<std::int16_t>(slot.left - 300), slot.top};
    BoardRect top;
    const int man = topPieceOfPoint(13, top);
    const std::int64_t began = platform::elapsedMicroseconds();
    animatePiece(start, target, 7, man, animation::_speedFixed);
    EXPECT_GE(platform::elapsedMicroseconds() - began, 300 * 400);
    EXPECT_GE(lastSlideFrames(), 1);
    const platform::Point16 landed = centreOf(rectAt(gPieceRect, target.x, target.y));
    EXPECT_NE(windowPixel(landed), platform::offscreenPixel(gBoardBuffer.get(), landed.x, landed.y));
    animatePiece(target, target, 7, man, animation::_speedFixed);
    EXPECT_EQ(lastSlideFrames(), 0);
    // The cube: equal tops do nothing; otherwise the slide ends with the bar's landing.
    animateCube(gCubeY[2], gCubeY[2]);
    EXPECT_EQ(lastSlideFrames(), 0);
    gCube.owner = 0;
    animateCube(gCubeY[2], gCubeY[0]);
    EXPECT_GE(lastSlideFrames(), 1);
    saveScreenshot(1, "window-medium-slides.png");
}

} // namespace
