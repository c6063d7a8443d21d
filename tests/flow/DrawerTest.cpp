// The score drawer as the game flow keeps it: its controls after a board load or a language change, and
// the last turn it shows after each turn and at the end of the game.
#include "tests/flow/FlowDriver.h"

#include <QSize>

#include "board/BoardImageSet.h"
#include "board/BoardWindow.h"
#include "board/ScoreDrawer.h"
#include "flow/BoardControls.h"
#include "flow/FlowEngine.h"
#include "platform/core/NumberText.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Drawing.h"
#include "platform/gui/Windows.h"

using namespace flowtest;

namespace {

constexpr int _board = platform::windownum::board;
constexpr int _drawer = drawer::_drawerWindow;

QRect qrect(const BoardRect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

class Drawer : public FlowGame {
protected:
    void SetUp() override
    {
        FlowGame::SetUp();
        flow::hooks().updateLastTurn = [](bool refreshOnly) { updateLastTurn(refreshOnly); };
        flow::hooks().clearLastTurn = [] { clearLastTurn(); };
        gPlayers[0].name = "Ann";
    }
    void TearDown() override { platform::closeAllWindows(); }
    std::string line1() const { return gLastTurnLine1.str(); }
    std::string line2() const { return gLastTurnLine2.str(); }
    // The human rolls these dice, makes the engine's best play and presses Done.
    void humanPlays(int die1, int die2)
    {
        presetDice(die1, die2);
        handleRollButton();
        runEvents();
        ASSERT_TRUE(playRankedMove(0));
        platform::privateEvents().clear();
        madeGoodMove();
    }
};

TEST_F(Drawer, RetitlingInAnotherLanguageLaysTheDrawerOutForItsNewTitles)
{
    gBoardImageRect = BoardRect{0, 0, 600, 800};
    gBoardWidth = 800;
    gBoardHeight = 600;
    ASSERT_TRUE(platform::createWindow(_board, platform::WindowClass::document, "board", QSize(800, 639)));
    buildDrawer();
    gDrawerBuilt = kTrue;
    createBoardControls();
    gSessionStats.pointsWon[0] = 3;
    gSessionStats.pointsWon[1] = 12;
    gGame.openingRollPending = kFalse;
    gGame.moveIndex = 5;
    gGame.sideToMove = 0;

    for (int language : {3, 1}) {   // German, then back to English
        SCOPED_TRACE(language);
        gLanguage = static_cast<std::int16_t>(language);
        loadMessagesAndDefaultNames();
        recreateBoardButtons();
        const std::pair<int, int> titles[] = {{17, 147}, {18, 8}, {19, 4}, {20, 172}, {21, 118}, {22, 119}};
        for (auto [id, message] : titles) {
            SCOPED_TRACE(id);
            EXPECT_EQ(platform::getControlTitle(_drawer, id), messageText(message));
            const QRect placed = platform::controlRect(_drawer, id);
            EXPECT_EQ(placed, qrect(gDrawerControlRects[id]));
            // As wide as the new title in the drawer's font, plus the button's margin.
            EXPECT_EQ(placed.width(), platform::textWidth(msg(message), 0, gDrawerFontSize) + 24);
            EXPECT_TRUE(platform::isControlShown(_drawer, id));
        }
        for (int id = drawer::_drawerScoreField0; id <= drawer::_drawerNameField1; ++id) {
            EXPECT_EQ(platform::controlRect(_drawer, id), qrect(gDrawerControlRects[id])) << id;
            EXPECT_GT(platform::controlRect(_drawer, id).width(), 3) << id;
        }
        EXPECT_EQ(platform::getControlText(_drawer, drawer::_drawerNameField0), "*Ann") << "Ann is still to move";
        EXPECT_EQ(platform::getControlText(_drawer, drawer::_drawerNameField1), "  " + gPlayers[1].name.str());
        EXPECT_EQ(platform::getControlText(_drawer, drawer::_drawerScoreField0), " 3");
        EXPECT_EQ(platform::getControlText(_drawer, drawer::_drawerScoreField1), " 12");
    }
}

TEST_F(Drawer, TheLastTurnLinesShowEachTurnAsItEndsAndTheGamesLastTurn)
{
    startNewGame(true);
    EXPECT_TRUE(line1().empty());
    EXPECT_TRUE(line2().empty());
    gGame.openingRollPending = kFalse;
    gTurns[gGame.turnIndex].side = 0;
    // Nothing to show before a turn has ended, even when asked to compose.
    updateLastTurn(false);
    EXPECT_TRUE(line1().empty());
    EXPECT_TRUE(line2().empty());

    // The human's turn: 3-1 played as 8/5 6/5.
    ASSERT_NO_FATAL_FAILURE(humanPlays(3, 1));
    EXPECT_EQ(line1(), std::string(messageText(365)) + "Ann");
    EXPECT_EQ(line2(), " 3-1:  8/5  6/5 ");

    // The computer's reply.
    platform::privateEvents().clear();
    startComputerTurn();
    const int computerTurn = gGame.turnIndex - 1;
    ASSERT_EQ(gTurns[computerTurn].side, 1);
    EXPECT_EQ(line1(), std::string(messageText(365)) + std::string(gPlayers[1].name.view()));
    EXPECT_EQ(line2(), platform::numToString(gTurns[computerTurn].dice[0]) + "-" +
                           std::to_string(gTurns[computerTurn].dice[1]) + ": " + lastMoveNotation());
    EXPECT_GT(lastMoveNotation().size(), 3u);
    // Composed again with the human to move and other dice shown, as a board load does: still the same.
    const std::string computerLine1 = line1();
    const std::string computerLine2 = line2();
    ASSERT_EQ(gGame.sideToMove, 0);
    gDice[0].value = gDice[1].value = 6;
    updateLastTurn(false);
    EXPECT_EQ(line1(), computerLine1);
    EXPECT_EQ(line2(), computerLine2);

    // Resigning before rolling ends the game with the computer's turn still the last one shown.
    concedeToComputer();
    EXPECT_EQ(line2(), computerLine2);
    startNewGame(true);
    gGame.openingRollPending = kFalse;
    gTurns[gGame.turnIndex].side = 0;

    // The human bears off the last man: the game's last turn is the one shown.
    setPosition({{0, 2, 1}, {1, 24, 15}});
    presetDice(2, 1);
    handleRollButton();
    runEvents();
    ASSERT_TRUE(playRankedMove(0));
    checkEndOfMove(false);
    runEvents();
    ASSERT_EQ(gGame.gameOver, kTrue);
    EXPECT_EQ(line1(), std::string(messageText(365)) + "Ann");
    EXPECT_EQ(line2(), " 2-1:  2/off ");

    // A closed-out computer shows the roll its turn recorded, not the human's dice still on the board.
    startMidGame();
    setPosition({{0, 1, 2}, {0, 2, 2}, {0, 3, 2}, {0, 4, 2}, {0, 5, 2}, {0, 6, 2}, {0, 13, 3}, {1, 0, 1},
                 {1, 12, 14}});
    ASSERT_NO_FATAL_FAILURE(humanPlays(6, 6));
    platform::privateEvents().clear();
    startComputerTurn();
    const TurnRec& passed = gTurns[gGame.turnIndex - 1];
    ASSERT_EQ(passed.closedOut, kTrue);
    EXPECT_EQ(line1(), std::string(messageText(365)) + std::string(gPlayers[1].name.view()));
    EXPECT_EQ(line2(), platform::numToString(passed.dice[0]) + "-" + std::to_string(passed.dice[1]) + ": ");
}

} // namespace
