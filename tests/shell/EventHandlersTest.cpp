#include "board/BoardImageSet.h"
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/Players.h"
#include "model/RunFlags.h"
#include "model/Services.h"
#include "model/Settings.h"
#include <QApplication>
#include <QKeyEvent>

#include "platform/gui/EventPump.h"
#include "platform/gui/Keys.h"
#include "platform/gui/Windows.h"
#include "shell/ApplicationEvents.h"
#include "shell/BoardWindowEvents.h"
#include "shell/PrivateCommands.h"
#include "shell/ShellRecords.h"
#include "shell/Startup.h"
#include "speech/SpeechRecognition.h"
#include "tests/shell/ShellFixture.h"

namespace {

class EventHandlersTest : public shelltest::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        platform::createWindow(1, platform::WindowClass::document, "Board", QSize(800, 600));
        platform::selectWindow(1);
        // Active is -1 and inactive 0. Clicks on the board are turned away while the program is
        // inactive, so the tests start active.
        gAppActive = -1;
    }
    // Puts a dialog in front in both places that record it, the window order and gActiveDialog.
    void openDialog(int number)
    {
        platform::createWindow(number, platform::WindowClass::movableModal, "Dialog", QSize(200, 100));
        platform::selectWindow(number);
        gActiveDialog = static_cast<std::int16_t>(number);
    }
    // The character is a code, so Return is 13 and Escape 27; letters keep their case.
    static ShellEvent key(int character, std::uint32_t modifiers = 0)
    {
        ShellEvent event;
        event.eventClass = evclass::_keyboard;
        event.kind = evkind::_rawKeyDown;
        event.character = character;
        event.modifiers = modifiers;
        return event;
    }
    // Button 1 is the ordinary one and 2 the one for context clicks.
    static ShellEvent mouseDown(int x, int y, int button = 1, std::uint32_t modifiers = 0)
    {
        ShellEvent event;
        event.eventClass = evclass::_mouse;
        event.kind = evkind::_mouseDown;
        event.x = x;
        event.y = y;
        event.button = button;
        event.modifiers = modifiers;
        return event;
    }
    // With no command given, the menu and item numbers alone say what was chosen.
    static ShellEvent menu(int menuId, int item, std::uint32_t command = 0)
    {
        ShellEvent event;
        event.eventClass = evclass::_command;
        event.kind = evkind::_commandProcess;
        event.menu = menuId;
        event.item = item;
        event.command = command;
        return event;
    }
};

TEST_F(EventHandlersTest, EachPrivateKindRunsItsStep)
{
    struct Case {
        int kind;
        const char* step;
    };
    // The first six kinds run a step of their own. The rest are passed to the dialogs, which see
    // the kind as their second number.
    for (Case c : {Case{100, "startComputerTurn"}, Case{101, "computerRollsAndMoves"}, Case{102, "rollForHuman"},
                   Case{107, "handleEndOfGame"}, Case{108, "askSwapDice"}, Case{112, "toggleInfoDrawer"},
                   Case{1, "dialog 23 1"}, Case{2, "dialog 23 2"}, Case{113, "dialog 23 113"},
                   Case{128, "dialog 23 128"}, Case{129, "dialog 23 129"}}) {
        calls.clear();
        ShellEvent event;
        event.eventClass = evclass::_private;
        event.kind = c.kind;
        // The step has run, yet the event is reported as not handled.
        EXPECT_EQ(handleApplicationEvent(event), status::_eventNotHandledErr);
        EXPECT_EQ(calls, std::vector<std::string>{c.step}) << c.kind;
    }
    // Kinds the handler is not installed for reach nobody, not even the dialogs.
    for (int kind : {0, 3, 99, 104, 111, 130}) {
        calls.clear();
        // Called directly, as these kinds would not arrive as events. 0, 3 and 130 lie right
        // beside kinds that do work.
        handlePrivateCommand(kind);
        EXPECT_TRUE(calls.empty()) << kind;
    }
}

TEST_F(EventHandlersTest, PostingRunsNothingUntilTheLoopDelivers)
{
    postPrivateEvent(prvt::_startComputerTurn);
    postPrivateEvent(prvt::_quitProgram);
    EXPECT_TRUE(calls.empty());
    // Both wait in the order they were posted, and nothing has run yet.
    EXPECT_EQ(pendingKinds(), (std::vector<int>{100, 103}));

    // A new game drops the old game's steps; quitting holds for any game.
    postPrivateEvent(prvt::_startComputerTurn);
    postPrivateEvent(prvt::_quitProgram);
    // A new generation is what a new game starts. The computer's turn, kind 100, belongs to the
    // old game and is dropped; the quit, kind 103, is kept.
    platform::privateEvents().beginNewGeneration();
    EXPECT_EQ(pendingKinds(), std::vector<int>{103});
}

TEST_F(EventHandlersTest, KeyTypedBeforeTheStepIsDeliveredComesFirst)
{
    installApplicationEventHandlers();
    // The step is posted before the key, so only its lower priority can make it come second.
    postPrivateEvent(prvt::_startComputerTurn);
    // Both wait in the queue: the key, at normal priority, is handled before the step.
    QApplication::postEvent(platform::windowContent(1), new QKeyEvent(QEvent::KeyPress, Qt::Key_P, Qt::NoModifier, "p"));
    EXPECT_TRUE(calls.empty());
    // Several passes, so that the step still gets its turn after the key has been dealt with.
    for (int k = 0; k < 5; ++k) QCoreApplication::processEvents();
    // Other calls may be noted along the way; only the order of these two matters.
    std::vector<std::string> steps;
    for (const std::string& c : calls)
        if (c == "showPipCount" || c == "startComputerTurn") steps.push_back(c);
    EXPECT_EQ(steps, (std::vector<std::string>{"showPipCount", "startComputerTurn"}));
    // Taken out again, so that the pump is not left running for the tests that follow.
    platform::removePrivateEventPump();
}

TEST_F(EventHandlersTest, RestartListeningOnlyWithADialogInFront)
{
    // Only the board is open at this point, so the command must do nothing.
    handlePrivateCommand(prvt::_restartListening);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(gStatusText.empty());

    // The status line says the program listens only when it does.
    struct Case {
        bool spokenCommands;
        bool recognizerListens;
        bool saysListening;
    };
    openDialog(227);
    // The middle case is the telling one: spoken commands are on, but the recognizer fails to
    // start. gListening stays false, and the status line has to stay empty.
    for (Case c : {Case{false, false, false}, Case{true, false, false}, Case{true, true, true}}) {
        SCOPED_TRACE(std::to_string(c.spokenCommands) + " " + std::to_string(c.recognizerListens));
        gStatusText.clear();
        calls.clear();
        gListening = kFalse;
        // The hook outlives this turn of the loop, so the case is captured by value.
        shell::upper().speechRecognitionActive = [c] { return c.spokenCommands; };
        shell::upper().startListening = [this, c] {
            calls.push_back("startListening");
            if (c.recognizerListens) gListening = kTrue;
        };
        handlePrivateCommand(prvt::_restartListening);
        EXPECT_TRUE(called("startListening"));
        EXPECT_EQ(gStatusText.view(), c.saysListening ? messageText(116) : "");
        // Whether or not listening began, output has to be back on the dialog.
        EXPECT_EQ(platform::currentOutputWindow(), 227);
    }
}

TEST_F(EventHandlersTest, DialogKeysFlashThenPostTheirCommand)
{
    openDialog(230);
    EXPECT_EQ(handleApplicationEvent(key(13)), status::_eventNotHandledErr);
    EXPECT_EQ(handleApplicationEvent(key(3)), status::_eventNotHandledErr);
    EXPECT_EQ(handleApplicationEvent(key(27)), status::_eventNotHandledErr);
    // A letter means nothing to this dialog: it neither flashes a button nor posts a command. The
    // suggestions window in the next test does answer to it.
    handleApplicationEvent(key('s'));
    EXPECT_EQ(calls, (std::vector<std::string>{"flash 1", "flash 1", "flash 2"}));
    // The flash happens at once, but the command waits in the queue: Return and Enter press button
    // 1, Escape button 2.
    EXPECT_EQ(pendingKinds(), (std::vector<int>{1, 1, 2}));
}

TEST_F(EventHandlersTest, SuggestionsWindowKeys)
{
    openDialog(233);
    handleApplicationEvent(key('S'));
    handleApplicationEvent(key('s'));
    handleApplicationEvent(key('2'));
    handleApplicationEvent(key('4'));
    // The S key presses button 1 in either case, through the queue. Of the two digits just one has
    // an effect, and it goes to the dialog directly, as item 114.
    EXPECT_EQ(calls, (std::vector<std::string>{"flash 1", "flash 1", "dialog 23 114"}));
    EXPECT_EQ(pendingKinds(), (std::vector<int>{1, 1}));
}

TEST_F(EventHandlersTest, BoardKeysGoToTheShortcutsAndAutoFinishSwallowsThem)
{
    EXPECT_EQ(handleApplicationEvent(key('p')), status::_handled);
    EXPECT_TRUE(called("showPipCount"));
    // Command keys are left to the menus.
    EXPECT_EQ(handleApplicationEvent(key('n', platform::modkey::command)), status::_eventNotHandledErr);

    calls.clear();
    gAutoFinish = kTrue;
    // Handled although nothing ran: the key must not go on to anyone else while the game finishes
    // itself.
    EXPECT_EQ(handleApplicationEvent(key('p')), status::_handled);
    EXPECT_TRUE(calls.empty());
    // A dialog in front still has its keys.
    openDialog(230);
    // The dialog is looked at before the auto-finish flag, or it could not be closed from the
    // keyboard.
    handleApplicationEvent(key(13));
    EXPECT_EQ(pendingKinds(), std::vector<int>{1});
}

TEST_F(EventHandlersTest, ControlHitsByFrontWindow)
{
    ShellEvent hit;
    hit.eventClass = evclass::_control;
    hit.kind = evkind::_controlHit;
    hit.controlId = 7;

    openDialog(259);
    EXPECT_EQ(handleApplicationEvent(hit), status::_eventNotHandledErr);
    openDialog(240);
    EXPECT_EQ(handleApplicationEvent(hit), status::_handled);
    // With window 259 in front any hit counts as kind 1, and the control's number 7 is not passed
    // on; with window 240 in front the dialog gets the number.
    EXPECT_EQ(calls, (std::vector<std::string>{"dialog 23 1", "dialog 1 7"}));
}

TEST_F(EventHandlersTest, ActivationSetsTheFlagAndTheCursor)
{
    ShellEvent event;
    event.eventClass = evclass::_application;
    event.kind = evkind::_appDeactivated;
    handleApplicationEvent(event);
    EXPECT_EQ(gAppActive, 0);
    // Going inactive leaves the cursor alone; only coming back sets it again.
    EXPECT_FALSE(called("updateBoardCursor"));
    event.kind = evkind::_appActivated;
    handleApplicationEvent(event);
    EXPECT_EQ(gAppActive, -1);
    EXPECT_TRUE(called("updateBoardCursor"));
}

TEST_F(EventHandlersTest, MenuCommandsWhileTheBoardIsBusy)
{
    gBoardBusy = kTrue;
    // While the board is busy, ordinary menu choices are dropped without a trace. Preferences and
    // About still open, as the next checks show.
    handleBoardWindowEvent(menu(3, 1));
    handleBoardWindowEvent(menu(1, 11));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(handleBoardWindowEvent(menu(2, 3, menucmd::_preferences)), status::_eventNotHandledErr);
    EXPECT_EQ(handleBoardWindowEvent(menu(254, 1, menucmd::_about)), status::_handled);
    EXPECT_EQ(calls, (std::vector<std::string>{"preferencesDialog", "aboutDialog"}));

    calls.clear();
    gBoardBusy = kFalse;
    EXPECT_EQ(handleBoardWindowEvent(menu(1, 11)), status::_handled);
    // Both choices run now, but only the one from menu 1 is reported as handled.
    EXPECT_EQ(handleBoardWindowEvent(menu(3, 1)), status::_eventNotHandledErr);
    EXPECT_EQ(calls, (std::vector<std::string>{"menu 1 11", "menu 3 1"}));
}

TEST_F(EventHandlersTest, MouseDownReachesTheBoardOnlyWhenActiveAndInside)
{
    // Narrower than the window, which is 800 wide, so that x = 750 is inside the window but off
    // the board.
    gBoardImageRect = BoardRect{0, 0, 700, 500};
    EXPECT_EQ(handleBoardWindowEvent(mouseDown(100, 100)), status::_handled);
    // The busy flag must be free again after the click, or later menu choices would be dropped.
    EXPECT_EQ(gBoardBusy, kFalse);
    EXPECT_EQ(handleBoardWindowEvent(mouseDown(750, 100)), status::_eventNotHandledErr);
    gAppActive = 0;
    EXPECT_EQ(handleBoardWindowEvent(mouseDown(100, 100)), status::_eventNotHandledErr);
    // Just one of the three clicks reaches the board, but the cursor is updated after each of
    // them, refused or not.
    EXPECT_EQ(calls, (std::vector<std::string>{"mouseDown 1", "updateBoardCursor", "updateBoardCursor",
                                               "updateBoardCursor"}));

    calls.clear();
    gAppActive = -1;
    gAutoFinish = kTrue;
    // Auto-finish takes the click and reports it as handled, without even updating the cursor.
    EXPECT_EQ(handleBoardWindowEvent(mouseDown(100, 100)), status::_handled);
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventHandlersTest, ContextClickClicksTakesBackOrPassesOn)
{
    gPlayers[0].kind = players::_human;
    gPlayers[1].kind = players::_computer;
    // Side 0 is the human player set above.
    gGame.sideToMove = 0;

    // Before the roll: passed on.
    gGame.diceShowing = kFalse;
    EXPECT_EQ(handleContextClick(), status::_eventNotHandledErr);
    gGame.diceShowing = kTrue;
    // With the dice rolled and no move made yet, a context click counts as a click on the board.
    // It arrives as "mouseDown 0", where an ordinary click arrives as "mouseDown 1".
    gTurns[gGame.turnIndex].movesMade = 0;
    EXPECT_EQ(handleBoardWindowEvent(mouseDown(10, 10, 2)), status::_handled);
    // Once a move has been made, the same click takes it back.
    gTurns[gGame.turnIndex].movesMade = 1;
    // Button 1 with the control modifier means the same as button 2 at this level.
    EXPECT_EQ(handleBoardWindowEvent(mouseDown(10, 10, 1, platform::modkey::control)), status::_handled);
    EXPECT_EQ(calls, (std::vector<std::string>{"mouseDown 0", "updateBoardCursor", "takeBackMove",
                                               "updateBoardCursor"}));
    // The computer's turn: passed on.
    gGame.sideToMove = 1;
    EXPECT_EQ(handleContextClick(), status::_eventNotHandledErr);
}

// The clicks a person makes on a PC: Ctrl carries Command (menu keys and the Command-click), so the
// context click is a right-click or Meta+click, and Ctrl+click is an ordinary board click.
TEST_F(EventHandlersTest, RightClickAndMetaClickAreContextClicksAndCtrlClickIsNot)
{
    installBoardWindowHandlers();
    gBoardImageRect = BoardRect{0, 0, 700, 500};
    gPlayers[0].kind = players::_human;
    gPlayers[1].kind = players::_computer;
    gGame.sideToMove = 0;
    gGame.diceShowing = kTrue;
    gTurns[gGame.turnIndex].movesMade = 0;
    struct Case {
        const char* what;
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        const char* reaches;
    };
    for (const Case& c : {Case{"right-click", Qt::RightButton, Qt::NoModifier, "mouseDown 0"},
                          Case{"Meta+click", Qt::LeftButton, Qt::MetaModifier, "mouseDown 0"},
                          Case{"Ctrl+click", Qt::LeftButton, Qt::ControlModifier, "mouseDown 1"},
                          Case{"click", Qt::LeftButton, Qt::NoModifier, "mouseDown 1"}}) {
        calls.clear();
        // Goes in through the window's own widget, so the translation from Qt's buttons and
        // modifiers is tested along with the handler. The point lies inside the board's rectangle.
        QTest::mouseClick(platform::windowContent(1), c.button, c.modifiers, QPoint(100, 100));
        std::vector<std::string> boardCalls;
        // Cursor updates are noted as well; only what the board received is compared.
        for (const std::string& call : calls)
            if (call.rfind("mouseDown", 0) == 0) boardCalls.push_back(call);
        EXPECT_EQ(boardCalls, std::vector<std::string>{c.reaches}) << c.what;
    }
}

TEST_F(EventHandlersTest, ButtonTable)
{
    struct Case {
        int id;
        const char* command;
    };
    // Several buttons share a command: 11 and 18, 7 and 19, 16 and 21, 13 and 22. The last two
    // cases have no command of their own and go to the dialogs.
    for (Case c : {Case{3, "handleRollButton"}, Case{4, "takeBackMove"}, Case{5, "takeBackCube"}, Case{6, "undoRoll"},
                   Case{7, "showRollsLeft"}, Case{8, "handlePassCubeButton"}, Case{9, "displayButtonHelp"},
                   Case{10, "displaySuggestionsDialog"}, Case{11, "showPipCount"}, Case{12, "handleSetupDoneButton"},
                   Case{13, "toggleInfoDrawer"}, Case{14, "madeGoodMove"}, Case{16, "showCubeAdvice"},
                   Case{17, "instantReplay"}, Case{18, "showPipCount"}, Case{19, "showRollsLeft"},
                   Case{20, "showStatusReport"}, Case{21, "showCubeAdvice"}, Case{22, "toggleInfoDrawer"},
                   Case{1, "dialog 1 1"}, Case{115, "dialog 23 115"}}) {
        calls.clear();
        EXPECT_EQ(handleButtonHit(c.id), status::_handled) << c.id;
        EXPECT_EQ(calls, std::vector<std::string>{c.command}) << c.id;
    }
    // 15 is a gap in the table, and the hit is passed on.
    EXPECT_EQ(handleButtonHit(15), status::_eventNotHandledErr);
    calls.clear();
    gAutoFinish = kTrue;
    // The roll button is taken and ignored while the game finishes itself.
    EXPECT_EQ(handleButtonHit(3), status::_handled);
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventHandlersTest, ActivatingTheBoardKeepsTheDialogInFront)
{
    openDialog(230);
    ShellEvent event;
    event.eventClass = evclass::_window;
    event.kind = evkind::_windowActivated;
    // The event says that the board's window was activated, as if it had been brought up over the
    // dialog.
    event.window = 1;
    handleBoardWindowEvent(event);
    // The dialog has to end up in front again, not the board.
    EXPECT_EQ(platform::frontWindow(), 230);
}

} // namespace
