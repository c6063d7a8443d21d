// The dialogs joined to the shell and the game flow: the shell and the flow open the dialogs and pass
// them their input, and the dialogs' answers run the flow's and the shell's steps.
#include "board/BoardDrawing.h"
#include "dialogs/BestMovesPrint.h"
#include "dialogs/DialogDispatcher.h"
#include "dialogs/DialogFrame.h"
#include "dialogs/DialogHooks.h"
#include "dialogs/GameDialogs.h"
#include "dialogs/InfoDialogs.h"
#include "dialogs/ModalWindows.h"
#include "dialogs/NameDialogs.h"
#include "dialogs/PreferencesDialog.h"
#include "flow/BoardControls.h"
#include "flow/BoardSetup.h"
#include "flow/ButtonCode.h"
#include "flow/ComputerTurn.h"
#include "flow/ConcedeCode.h"
#include "flow/CubeCode.h"
#include "flow/FlowHooks.h"
#include "flow/InfoCommands.h"
#include "flow/NewGame.h"
#include "flow/TakeBack.h"
#include "flow/TurnMachine.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Windows.h"
#include "platform/media/NamedSounds.h"
#include "shell/ShellHooks.h"
#include "shell/Startup.h"
#include "tools/ToolHooks.h"
#include "tools/ToolsDialogs.h"

namespace {

// Stores the step only when the entry is still empty, so a hook set before the connection is made
// stays in force.
template <typename F, typename G>
void fill(std::function<F>& entry, G&& step)
{
    if (!entry) entry = std::forward<G>(step);
}

// Collects the choices from the controls of the board setup window. It has to run while that
// window is open, because a control that is not there yields the fallback beside its id: both dice
// 1, cube level 1, groups 0 and the two switches off.
SetupChoices setupChoicesFromWindow()
{
    constexpr int W = dlg::_boardSetupWindow;
    const auto read = [](int id, int otherwise) {
        return platform::controlExists(W, id) ? platform::getControlValue(W, id) : otherwise;
    };
    SetupChoices choices;
    choices.sideGroup = read(16, 0);
    choices.die1 = read(22, 1);
    choices.die2 = read(23, 1);
    choices.cubeLevel = read(19, 1);
    choices.cubeOwnerGroup = read(13, 0);
    // Only the value 1 counts as switched on; the fallback 0 therefore means off.
    choices.randomDice = read(10, 0) == 1;
    choices.diceRolled = read(11, 0) == 1;
    return choices;
}

} // namespace

// Fills the hook tables of the shell, the flow, the tools and the dialogs, so that each side can
// run the others' steps through stored functions. The shell, flow and tools entries are assigned
// outright and replace what was there, while the dialogs' entries go through fill and give way to
// earlier ones. Dialog entries not named here, such as openWebPage, keep what they held. Nothing
// is opened or run at this point; the bodies execute when an entry is called.
void connectDialogsToShellAndFlow()
{
    shell::UpperHooks& up = shell::upper();
    up.handleCEDialogEvents = [](int event, int id) { handleCEDialogEvents(event, id); };
    up.closeActiveDialog = [] {
        // The front window must be read before the close, since afterwards another window is in
        // front. Only closing the two-humans names window this way also abandons the switch to two
        // humans.
        const bool namesWindow = platform::frontWindow() == dlg::_humanPlayWindow;
        closeActiveDialog();
        if (namesWindow) abandonTwoHumansSwitch();
    };
    up.enterNameDialog = [] { enterNameDialog(); };
    up.newerVersionDialog = [](std::string_view text) { newerVersionDialog(text); };
    up.askSwapDice = [] { askSwapDice(); };
    up.restoreAfterHumanPlay = [] { restoreAfterHumanPlay(); };
    up.preferencesDialog = [] { preferencesDialog(); };
    up.aboutDialog = [] { aboutDialog(); };
    up.flashDialogButton = [](int button) { flashDialogButton(button); };

    flow::Hooks& fl = flow::hooks();
    // The text is passed on as a view, without a copy made here, so the caller's string must last
    // until the call returns.
    fl.cubeDoubleDialog = [](std::string_view text) { cubeDoubleDialog(text); };
    fl.concedeDialog = [] { concedeDialog(); };
    fl.concedeSelectionDialog = [] { concedeSelectionDialog(); };
    fl.displayConcedeDialog = [] { displayConcedeDialog(); };

    tools::ToolHooks& tl = tools::toolHooks();
    tl.printBestMoves = [] { printBestMoves(); };
    tl.newMatchDialog = [] { newMatchDialog(); };

    dialogs::Hooks& h = dialogs::hooks();
    // The tools' windows close and open windows through the frame, so the common tail always fits.
    fill(h.toolsDialogEvent, [](int window, int event, int id) {
        handleToolsDialogEvent(window, event, id);
        return false;
    });
    // The shell's entry is looked up when the step runs, not now, so a shell hook set or replaced
    // after this connection still takes effect. The same holds for the other entries that forward
    // to the shell, and for toggleDirection, which forwards to the flow.
    fill(h.enableMenus, [] { shell::call(shell::upper().enableMenus); });
    fill(h.disableMenus, [] { shell::call(shell::upper().disableMenus); });
    fill(h.updateBoardCursor, [] { shell::call(shell::upper().updateBoardCursor); });
    fill(h.checkLatestVersion, [](int quiet) { shell::call(shell::upper().checkLatestVersion, quiet); });
    fill(h.pingHost, [](std::string_view host, int seconds) {
        return shell::ask(shell::upper().pingHost, false, host, seconds);
    });
    // The day check returns a number; any value but 0 counts as true.
    fill(h.daysPassedSinceLastShown, [](int days) { return daysPassedSinceLastShown(days) != 0; });
    fill(h.startFirstGame, [] { startFirstGame(); });
    fill(h.firstGameStarted, [] { return isSet(gFirstGameStarted); });
    fill(h.setFirstGameStarted, [] { gFirstGameStarted = kTrue; });
    fill(h.finishStartup, [] { finishStartup(); });
    fill(h.systemBeep, [] { platform::playAlertSound(); });
    fill(h.drawCube, [] { drawCube(); });
    fill(h.eraseCube, [] { eraseCube(); });
    fill(h.toggleDirection, [] { flow::call(flow::hooks().toggleDirection); });
    // Any redraw value other than 0 becomes kTrue, including the -1 that the button help window
    // sends.
    fill(h.swapPieceColors, [](int redraw) { swapPieceColors(redraw != 0 ? kTrue : kFalse); });

    fill(h.selectSpeechModelForButtons, [] { selectSpeechModelForButtons(); });
    fill(h.humanTakesDouble, [](int answer) { humanTakesDouble(answer); });
    fill(h.humanDropsDouble, [] { humanDropsDouble(); });
    fill(h.showPipCount, [] { showPipCount(); });
    fill(h.showRollsLeft, [] { showRollsLeft(); });
    fill(h.showCubeAdvice, [](int kind) { showCubeAdvice(kind); });
    fill(h.answerConcession, [](int player) { answerConcession(player); });
    fill(h.concedeToComputer, [] { concedeToComputer(); });
    fill(h.sideToMoveConcedes, [] { sideToMoveConcedes(); });
    fill(h.computerRollsAndMoves, [] { computerRollsAndMoves(); });
    // The integer flag of the hook becomes a bool here: 0 is false and everything else is true.
    fill(h.checkEndOfMove, [](int flag) { checkEndOfMove(flag != 0); });
    fill(h.takeBackOneMove, [] { takeBackOneMove(0, nullptr, false); });
    fill(h.abandonGame, [] { abandonGame(); });
    fill(h.startNewGame, [](bool redraw) { startNewGame(redraw); });
    // The controls are read at the moment of the call, so the dispatcher runs this entry before it
    // closes the setup window and startFromSetup after it.
    fill(h.readSetupControls, [] { readSetupControls(setupChoicesFromWindow()); });
    fill(h.startFromSetup, [] { startFromSetup(); });
}
