// A language change in the middle of play, on the program as start-up leaves it: the real board window,
// its buttons, the game flow and the menus.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTest>

#include <map>

#include "dialogs/DialogHooks.h"
#include "files/Preferences.h"
#include "flow/ButtonCode.h"
#include "flow/FlowRecords.h"
#include "flow/NewGame.h"
#include "flow/TurnMachine.h"
#include "model/Dice.h"
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/MessageTable.h"
#include "model/Players.h"
#include "model/ProgramConstants.h"
#include "model/Settings.h"
#include "platform/core/Random.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Menus.h"
#include "platform/gui/Windows.h"
#include "shell/ApplicationEvents.h"
#include "shell/BoardWindowEvents.h"
#include "shell/MenuBar.h"
#include "shell/ServiceWiring.h"
#include "shell/ShellHooks.h"
#include "shell/Startup.h"
#include "tests/support/Reset.h"
#include "tests/support/TestDirs.h"

namespace {

constexpr int _board = platform::windownum::board;

class LanguageChangeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bgtest::resetAllRecords();
        bgtest::useScratchHome("LanguageChangeTest");
        // A returning player: no names dialog, and no speech to offer switching off.
        initConstantTables();
        setProgramConstants();
        setDefaultOptions();
        gPlayers[0].name = "Ann";
        gBoardName = gMediumBoardName.view();
        gSoundSpeech.speech = kFalse;
        gMoving.moveDelay = 0;
        // Done waits after the last die, as the user asked for.
        gMoving.clickAfterYourMove = kTrue;
        writePreferences();
        bgtest::resetAllRecords();
        shell::upper().pingHost = [](std::string_view, int) { return false; };
        installShellServices();
        installDialogServices();
        connectAllServices();
        runStartup();
        installApplicationEventHandlers();
        installBoardWindowHandlers();
        QTest::qWait(50);
    }
    void TearDown() override
    {
        platform::closeAllWindows();
        bgtest::resetAllRecords();
    }

    static std::map<int, bool> shownButtons()
    {
        std::map<int, bool> shown;
        for (int id = flow::_rollButton; id <= flow::_cubeAdviceButton; ++id)
            if (platform::controlExists(_board, id)) shown[id] = platform::isControlShown(_board, id);
        return shown;
    }

    // The Language menu's item, as the user chooses it.
    static void chooseLanguage(int item)
    {
        platform::menuWidget(gLanguageMenu)->actions().at(item - 1)->trigger();
        QTest::qWait(20);
    }

    // The human's turn: rolled with the Roll button, every die played, Done waiting.
    static void playAllDice()
    {
        gGame.openingRollPending = kFalse;
        gGame.sideToMove = 0;
        gTurns[gGame.turnIndex].side = 0;
        setButtonsForTurn();
        TurnRec& turn = gTurns[gGame.turnIndex];
        turn.dice[0] = 3;
        turn.dice[1] = 1;
        QTest::mouseClick(platform::controlWidget(_board, flow::_rollButton), Qt::LeftButton);
        for (int k = 0; k < 100 && gGame.diceShowing != kTrue; ++k) QTest::qWait(10);
        ASSERT_EQ(gGame.diceShowing, kTrue);
        // The best suggestion played, as its button in the suggestions window plays it.
        playSuggestedMove(bestMovesDisplay[0]);
        ASSERT_TRUE(isButtonShown(flow::_doneButton));
    }
};

TEST_F(LanguageChangeTest, TheBoardButtonsStayAsTheyWereInEveryStateOfTheTurn)
{
    struct State {
        const char* what;
        std::function<void()> reach;
        int language;
    };
    const std::vector<State> states = {
        {"before the first roll", [] {}, 2},
        {"a move waiting for Done", [] { playAllDice(); }, 3},
        {"the computer to move",
         [] {
             startNewGame(true);
             gGame.openingRollPending = kFalse;
             gGame.sideToMove = 1;
             setButtonsForTurn();
         },
         4},
    };
    for (const State& state : states) {
        SCOPED_TRACE(state.what);
        state.reach();
        if (::testing::Test::HasFatalFailure()) return;
        const std::map<int, bool> before = shownButtons();
        chooseLanguage(state.language);
        ASSERT_EQ(gLanguage, state.language);
        EXPECT_EQ(shownButtons(), before);
    }
}

TEST_F(LanguageChangeTest, SpaceStillFinishesAMoveAfterTheChange)
{
    playAllDice();
    if (HasFatalFailure()) return;
    chooseLanguage(3);
    const int turn = gGame.turnIndex;
    QTest::keyClick(platform::windowContent(_board), Qt::Key_Space);
    QTest::qWait(20);
    EXPECT_FALSE(isButtonShown(flow::_doneButton));
    EXPECT_NE(gGame.turnIndex, turn);
}

} // namespace
