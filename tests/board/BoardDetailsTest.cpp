#include "tests/board/BoardWindowFixture.h"

#include "board/BoardCoordinates.h"
#include "board/PossibleMovesDrawing.h"
#include "board/ScoreDrawer.h"
#include "model/Stats.h"
#include "platform/gui/ImageCursor.h"
#include "tests/support/TestDirs.h"

#include <QColor>
#include <QImage>

using namespace boardtest;

namespace {

struct Step {
    int from, to;
    bool hit;
};

// The previous turn (index 1) made of these moves; the current turn is 2.
void recordTurn(const std::vector<Step>& steps)
{
    gGame.turnIndex = 2;
    gTurns[1].firstMove = 1;
    gTurns[1].lastMove = static_cast<std::int16_t>(steps.size());
    for (std::size_t k = 0; k < steps.size(); ++k) {
        gMoves[k + 1].from = static_cast<std::int16_t>(steps[k].from);
        gMoves[k + 1].to = static_cast<std::int16_t>(steps[k].to);
        gMoves[k + 1].hit = toFlag(steps[k].hit);
    }
}

TEST_F(BoardWindowTest, MoveNotationJoinsAMansStepsGroupsRepeatsAndNamesBarAndOff)
{
    const std::string bar(messageText(106)), off(messageText(107));
    struct Case {
        std::vector<Step> steps;
        bool twoHumans;
        std::string expected;
    } cases[] = {
        {{{24, 18, false}, {18, 13, false}}, false, " 24/13 "},
        {{{24, 18, true}, {18, 13, false}}, false, " 24/18*  18/13 "},
        {{{24, 18, false}, {24, 18, false}, {13, 7, false}, {13, 7, false}}, false, " 24/18(2)  13/7(2) "},
        {{{24, 18, false}, {13, 7, false}, {24, 18, false}, {13, 7, false}}, false, " 24/18  13/7  24/18  13/7 "},
        {{{25, 20, false}}, false, bar + "/20 "},
        {{{3, 26, false}}, false, " 3/" + off + " "},
        // Two humans: places are mirrored, a tray is still the off word.
        {{{22, 27, false}, {24, 20, false}}, true, " 3/" + off + "  1/5 "},
        {{}, false, ""},
    };
    for (const Case& c : cases) {
        gGame.twoHumans = toFlag(c.twoHumans);
        recordTurn(c.steps);
        EXPECT_EQ(lastMoveNotation(), c.expected);
    }
    gGame.turnIndex = 0;
    EXPECT_EQ(lastMoveNotation(), "No move yet");
}

TEST_F(BoardWindowTest, AnImpossibleTurnRecordIsReportedAndDumped)
{
    gGame.twoHumans = kFalse;
    recordTurn({{1, 2, false}, {1, 2, false}, {1, 2, false}, {1, 2, false}, {1, 2, false}});
    gSupportEmail = "help@example.org";
    EXPECT_EQ(lastMoveNotation(), "moves error 1 - 5");
    ASSERT_EQ(information.size(), 1u);
    EXPECT_EQ(information[0], "Please report a moves error 1 - 5 to help@example.org");
}

TEST_F(BoardWindowTest, LastTurnLinesCarryTheDiceAndFitOneLineOnAWideBoard)
{
    // The turn's own records give the player and the roll, whatever is to move or shown now.
    gGame.sideToMove = 1;
    gDice[0].value = 2;
    gDice[1].value = 2;
    recordTurn({{24, 18, false}, {18, 15, false}});
    gTurns[1].side = 0;
    gTurns[1].dice[0] = 6;
    gTurns[1].dice[1] = 3;
    gBoardWidth = 1000;
    updateLastTurn(false);
    EXPECT_EQ(gLastTurnLine1.view(), std::string(messageText(365)) + "Ada");
    EXPECT_EQ(gLastTurnLine2.view(), " 6-3:  24/15 ");
    gBoardWidth = 1500;
    updateLastTurn(false);
    EXPECT_EQ(gLastTurnLine1.view(), std::string(messageText(365)) + "Ada:  6-3:  24/15 ");
    EXPECT_EQ(gLastTurnLine2.size(), 0u);
    // Before the first turn of a game has ended there is no last turn to show.
    for (int turn : {0, 1}) {
        gGame.turnIndex = static_cast<std::int16_t>(turn);
        gBoardWidth = 1000;
        updateLastTurn(false);
        EXPECT_TRUE(gLastTurnLine1.empty()) << turn;
        EXPECT_TRUE(gLastTurnLine2.empty()) << turn;
    }
}

TEST_F(BoardWindowTest, NameFieldsMarkTheSideToMoveOnceTheGameHasBegun)
{
    gPlayers[0].name = std::string(40, 'a');
    gPlayers[1].name = std::string(40, 'b');
    gGame.sideToMove = 0;
    gGame.moveIndex = 0;
    EXPECT_EQ(drawerNameField(0), "  " + std::string(29, 'a'));
    gGame.moveIndex = 1;
    EXPECT_EQ(drawerNameField(0), "*" + std::string(30, 'a'));
    EXPECT_EQ(drawerNameField(1), "  " + std::string(29, 'b'));
    // Nobody is to move before the opening roll; its winner is marked from the roll on.
    gGame.openingRollPending = kTrue;
    gGame.turnIndex = 1;
    gTurns[1].dice[0] = 0;
    EXPECT_EQ(drawerNameField(0), "  " + std::string(29, 'a'));
    gTurns[1].dice[0] = 5;
    EXPECT_EQ(drawerNameField(0), "*" + std::string(30, 'a'));
}

TEST_F(BoardWindowTest, DrawerButtonsRunRightToLeftAndTakeASecondRowWhenNarrow)
{
    for (int right : {1034, 700}) {
        SCOPED_TRACE(right);
        gBoardImageRect = boardRect(0, 0, right, 600);
        layoutDrawer();
        const int s = right >= 900 ? 8 : 3;
        const auto& r = gDrawerControlRects;
        EXPECT_EQ(r[17].right, right - 22);
        EXPECT_EQ(r[17].top, 10);
        EXPECT_EQ(r[18].right, r[17].left - s);
        EXPECT_EQ(r[19].right, r[18].left - s);
        if (right == 700) {
            // Too narrow for one row: 22, 20 and 21 go to the second row from the right.
            EXPECT_EQ(r[22].top, 35);
            EXPECT_EQ(r[22].right, right - 22);
            EXPECT_EQ(r[20].right, r[22].left - s);
            EXPECT_EQ(r[21].right, r[20].left - s);
        } else {
            EXPECT_EQ(r[22].top, 10);
            EXPECT_EQ(r[22].right, r[21].left - static_cast<int>(1.5 * s));
        }
        // Names and scores from the left, clear of the window's edge, 6 pixels between the sides.
        EXPECT_EQ(r[25].left, 8);
        EXPECT_EQ(r[23].left, r[25].right);
        EXPECT_EQ(r[26].left, r[23].right + 6);
        EXPECT_EQ(r[24].left, r[26].right);
    }
}

TEST(ShadowVariants, FollowThePlaceTheLayerAndTheDirection)
{
    bgtest::resetAllRecords();
    gPieceShadows = 1;
    struct Case {
        int direction, place, n, variant;
    } cases[] = {{0, 13, 1, 3}, {0, 13, 2, 1}, {0, 20, 1, 2}, {0, 5, 1, 0}, {0, 6, 3, 1}, {0, 25, 1, 0},
                 {1, 13, 1, 2}, {1, 18, 1, 3}, {1, 7, 2, 1}, {1, 12, 1, 0}};
    for (const Case& c : cases) {
        gMoving.playDirection = static_cast<std::int16_t>(c.direction);
        EXPECT_EQ(pieceShadowKind(c.place, c.n), c.variant) << c.direction << " " << c.place << " " << c.n;
    }
    gPieceShadows = 0;
    EXPECT_EQ(pieceShadowKind(13, 1), 0);
}

TEST_F(BoardWindowTest, TooManyMenAreReportedOncePerRun)
{
    startWith(2);
    setupStartPosition();
    gPoints[27].count = 16;  // a record gone wrong: 31 men
    redrawBoardEverywhere();
    redrawBoardEverywhere();
    ASSERT_EQ(information.size(), 1u);
    EXPECT_NE(information[0].find("Error 444"), std::string::npos);
}

TEST_F(BoardWindowTest, HoverLightsTheDestinationsAndMovesOnCleanly)
{
    startWith(1);
    rollForHuman(3, 1, 1);
    const BoardRect light5 = gPointHighlights[5].rect;
    const platform::Point16 at = centreOf(light5);
    const std::uint32_t bare = windowPixel(at);
    showPossibleMovesFrom(gBoardWindowPort, 8);
    EXPECT_TRUE(isSet(gPointHighlights[5].shown));
    EXPECT_TRUE(isSet(gPointHighlights[7].shown));
    EXPECT_TRUE(isSet(gPointHighlights[4].shown));
    EXPECT_NE(windowPixel(at), bare);
    saveScreenshot(1, "window-medium-hover.png");
    // A place without destinations erases the lights and draws none.
    showPossibleMovesFrom(gBoardWindowPort, 12);
    EXPECT_FALSE(isSet(gPointHighlights[5].shown));
    EXPECT_EQ(windowPixel(at), bare);
    EXPECT_EQ(gHoverPoint, 12);
}

TEST_F(BoardWindowTest, BeforeTheRollTheCursorShowsTheWayTheMenTravel)
{
    startWith(1);
    rollForHuman(3, 1, 1);
    gGame.diceShowing = kFalse;
    // The move reaches the board window as the window system delivers it, wherever the window stands:
    // a board larger than the screen has parts the system cursor cannot be set to.
    auto cursorAt = [&](const BoardRect& zone) {
        platform::setArrowCursor();
        mouse.moveTo(centreOf(zone));
        return platform::currentCursorName();
    };
    gMoving.playDirection = 0;
    EXPECT_EQ(cursorAt(gPointCursorZones[0]), "DPointCursor");
    EXPECT_EQ(cursorAt(gPointCursorZones[2]), "LPointCursor");
    EXPECT_EQ(cursorAt(gPointCursorZones[3]), "RPointCursor");
    gMoving.playDirection = 1;
    EXPECT_EQ(cursorAt(gPointCursorZones[1]), "DPointCursor");
    EXPECT_EQ(cursorAt(gPointCursorZones[2]), "RPointCursor");
    gGame.diceShowing = kTrue;
    EXPECT_EQ(cursorAt(gPointCursorZones[2]), "openHandCursor");
}

TEST_F(BoardWindowTest, SmartPlacementLandsANearMissOnThePointMeant)
{
    startWith(1);
    rollForHuman(3, 1, 1);
    gMoving.smartPlacement = kTrue;
    BoardRect slot;
    const int man = takeTopPiece(8, slot);
    gMenInHand = 1;
    gPoints[8].menLifted = 1;
    gTurnSteps[1].piece = static_cast<std::int16_t>(man);
    gTurnSteps[1].from = 8;
    // Just beside point 5, over no zone: within a third of the point width.
    const BoardRect r5 = gPointRects[5];
    const platform::Point16 near5{static_cast<std::int16_t>(r5.left + rectWidth(r5) / 2),
                                  static_cast<std::int16_t>(r5.bottom + gPieceHeight / 3 - 1)};
    ASSERT_EQ(hitTestBoard({static_cast<std::int16_t>(near5.x - hit::_gripShift), near5.y}), hit::_hitNothing);
    EXPECT_EQ(refineDropPoint(hit::_hitNothing, near5, man), 5);
    // On the edge of point 6, which the dice cannot reach, next to point 5, which the 3 reaches; the
    // middle of point 6 stays point 6.
    const BoardRect r6 = gPointRects[6];
    const std::int16_t middle = static_cast<std::int16_t>((r6.top + r6.bottom) / 2);
    EXPECT_EQ(refineDropPoint(6, {static_cast<std::int16_t>(r6.left + 1), middle}, man), 5);
    EXPECT_EQ(refineDropPoint(6, {static_cast<std::int16_t>((r6.left + r6.right) / 2), middle}, man), 6);
}

TEST_F(BoardWindowTest, TheWindowOpensWhereItWasOrCentredAndFollowsANewBoard)
{
    gSavedWindowRect = platform::makeRect(50, 100, 0, 0);
    startWith(2);
    EXPECT_EQ(platform::windowContentRect(1).topLeft(), QPoint(50, 100));
    EXPECT_TRUE(platform::windowExists(6));
    const QRect before = platform::windowContentRect(1);
    gPreferredDefaultBoard = 1;
    gBoardKind = 0;
    ASSERT_TRUE(loadBoardGraphics());
    const QRect after = platform::windowContentRect(1);
    EXPECT_EQ(after.size(), QSize(gBoardWidth, gBoardHeight + 39));
    // Taller by more than the band: the bottom edge stays (within the on-screen limits).
    EXPECT_GE(after.left(), 5);
    EXPECT_EQ(gBoardClipRect, boardRect(0, 0, gBoardWidth, gBoardHeight + 39));
    EXPECT_NE(before.size(), after.size());
}

} // namespace

namespace {

TEST(BoardWindowPlace, CentredOnTheDisplayUnlessSavedAndHighOnA1024Display)
{
    struct Case {
        platform::Rect16 screen;
        platform::Point16 saved;
        platform::Point16 expected;
    } cases[] = {
        {platform::makeRect(0, 0, 1440, 900), {0, 0}, {270, 169}},
        {platform::makeRect(0, 0, 1024, 768), {0, 0}, {62, 44}},
        {platform::makeRect(0, 0, 1440, 900), {30, 0}, {30, 0}},   // top 0 alone is a saved place
        {platform::makeRect(0, 0, 1440, 900), {40, 60}, {40, 60}},
    };
    for (const Case& c : cases) EXPECT_EQ(boardWindowPlace(c.screen, 900, 600, c.saved, 22), c.expected);
}

TEST(BoardWindowPlace, ANewBoardKeepsTheCentreOrTheBottomEdgeAndStaysOnTheScreen)
{
    bool grows = true;
    // 900 x 639 content at (100, 100) to a board 700 x 500: same centre, not growing.
    platform::Point16 p = resizedBoardWindowPlace(platform::makeRect(100, 100, 1000, 739), 700, 500, 22, grows);
    EXPECT_FALSE(grows);
    EXPECT_EQ(p.x, 550 - 350);
    EXPECT_EQ(p.y, (73 + 666 / 2) - 250);
    // To a board 1000 x 700 (taller than the old content): the bottom edge stays.
    p = resizedBoardWindowPlace(platform::makeRect(100, 100, 1000, 739), 1000, 700, 22, grows);
    EXPECT_TRUE(grows);
    EXPECT_EQ(p.x, 50);
    EXPECT_EQ(p.y, std::max(73 + 666 - 700 - 39, 22 + 27));
    // Near the top left corner the window stays right of 5 and under the menu bar.
    p = resizedBoardWindowPlace(platform::makeRect(0, 30, 400, 330), 900, 800, 22, grows);
    EXPECT_EQ(p.x, 5);
    EXPECT_EQ(p.y, 49);
}

TEST_F(BoardWindowTest, AfterTheRollHoveringShowsTheMovesOfThePlaceUnderTheMouse)
{
    startWith(1);
    rollForHuman(3, 1, 1);
    platform::setArrowCursor();
    mouse.moveTo(pressPointFor(8));
    EXPECT_EQ(platform::currentCursorName(), "openHandCursor");
    EXPECT_EQ(gHoverPoint, 8);
    EXPECT_TRUE(isSet(gPointHighlights[5].shown));
    // A man in hand freezes the lights.
    gMenInHand = 1;
    mouse.moveTo(pressPointFor(13));
    EXPECT_EQ(gHoverPoint, 8);
}

TEST_F(BoardWindowTest, TheOneImageBoardIsBuiltFromItsImageFiles)
{
    const fs::path folder = bgtest::makeScratchFolder("one-image");
    QImage board(300, 200, QImage::Format_ARGB32);
    board.fill(QColor(0, 128, 0));
    ASSERT_TRUE(board.save(QString::fromStdString((folder / "board.png").string())));
    QImage numbers(100, 20, QImage::Format_ARGB32);
    numbers.fill(QColor(255, 255, 255));
    ASSERT_TRUE(numbers.save(QString::fromStdString((folder / "numbers0.png").string())));
    gBoardKind = boards::_boardKindOneImage;
    gOneImageBoard.folder = folder.string() + "/";
    gOneImageBoard.boardFile = "board.png";
    gOneImageBoard.pointNumberFile0 = "numbers0.png";
    gOneImageBoard.type = "oneImage";
    gOneImageBoard.pointNumberPlace = {10, 150};
    gMoving.playDirection = 0;
    ASSERT_TRUE(buildBoardImage());
    EXPECT_EQ(gBoardWidth, 300);
    EXPECT_EQ(gBoardHeight, 200);
    EXPECT_EQ(gOneImageBoard.pointNumberMiddle, 160);
    EXPECT_EQ(platform::offscreenPixel(gBoardGWorld.get(), 20, 155), 0xFFFFFFFFu);
    EXPECT_EQ(platform::offscreenPixel(gBoardGWorld.get(), 20, 100), 0xFF008000u);
    gTopRowNumbersGiven = kTrue;
    ASSERT_TRUE(buildBoardImage());
    EXPECT_EQ(information.back(), "TopBottomRowNumber not completed");
    EXPECT_EQ(platform::offscreenPixel(gBoardGWorld.get(), 20, 155), 0xFF008000u);
    gOneImageBoard.boardFile = "missing.png";
    EXPECT_FALSE(buildBoardImage());
    EXPECT_EQ(information.back(), "Could not convert image file.");
}

} // namespace
