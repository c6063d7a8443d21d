/*
 * Connects the tool windows with the dialog dispatcher and the game flow. Control hits and posted
 * commands enter through toolsDialogBranch, which passes most of them to handleToolsDialogEvent to
 * be sorted by window. In the other direction, installToolServices puts this group's functions
 * into the flow and dialog hooks, and the flow's functions into the tool hooks, so that either
 * side can call the other without naming it.
 */
#include "tools/ToolsDialogs.h"

#include "platform/gui/Controls.h"
#include "platform/gui/Pause.h"
#include "platform/gui/Printing.h"
#include "platform/gui/Windows.h"
#include "model/Services.h"
#include "tools/EndGameDialog.h"
#include "tools/RolloutProgress.h"
#include "tools/RolloutRecords.h"
#include "tools/RolloutRun.h"
#include "tools/RolloutSetup.h"
#include "tools/StatsWindows.h"
#include "tools/Suggestions.h"
#include "tools/ToolHooks.h"
#include "dialogs/DialogHooks.h"
#include "flow/ButtonCode.h"
#include "flow/ComputerTurn.h"
#include "flow/FlowHooks.h"
#include "flow/FlowRecords.h"
#include "flow/NewGame.h"
#include "flow/TakeBack.h"
#include "flow/TurnMachine.h"
#include "tools/PrintedGameRecord.h"

bool handleToolsDialogEvent(int window, int event, int item)
{
    if (event != 1 && event != 23) return false;
    switch (window) {
    case rollout::_rolloutSetupWindow: return handleRolloutSetupCommand(item);
    case rollout::_rolloutProgressWindow: return handleRolloutProgressCommand(item);
    case suggest::_suggestionsWindow: return handleSuggestionsCommand(item);
    case statswin::_sessionStatsWindow:
    case statswin::_gameStatsWindow:
    case statswin::_totalStatsWindow:
    // The handler's answer is dropped: an item it does not know still counts as taken, because the
    // window is one of these.
    case statswin::_rolloutStatsWindow: handleStatsCommand(window, item); return true;
    case statswin::_diceRollsWindow: return handleDiceRollsCommand(item);
    case statswin::_endGameWindow: handleEndGameCommand(item); return true;
    default: return false;
    }
}

bool toolsDialogBranch(int window, int event, int item)
{
    if (event != 1 && event != 23) return false;
    // These two OK commands are the only ones whose own answer goes back to the dispatcher; every
    // other command ends in false, whether it was handled or not.
    if (window == suggest::_suggestionsWindow && item == 1) return handleSuggestionsCommand(item);
    if (window == rollout::_rolloutSetupWindow && item == rollout::_setupOk) return okRolloutSetup();
    handleToolsDialogEvent(window, event, item);
    return false;
}

namespace {
// Entries already filled (by a test, or by a subsystem's own choice) are left as they are.
template <typename F, typename G>
void fill(std::function<F>& entry, G&& step)
{
    // An empty std::function tests false, so a second installation changes nothing, and a test has
    // to put its own entry in before this runs.
    if (!entry) entry = std::forward<G>(step);
}
} // namespace

void installToolServices()
{
    installRolloutServices();
    flow::Hooks& f = flow::hooks();
    // The text is passed on as a view, so it has to outlive the call.
    fill(f.endGameDialog, [](std::string_view text) { endGameDialog(text); });
    fill(f.showTutorReview, [] { showTutorReview(); });
    fill(f.startRollout, [](std::string_view moveText) { startBestMoveRollout(moveText); });
    fill(f.tallyRolloutGame, [] { tallyRolloutGame(); });
    fill(f.nextRolloutGame, [] { nextRolloutGame(); });
    fill(f.rolloutStopRequested, [] { return isSet(gRollout.stopRequested); });
    fill(f.endRollout, [] { endRollout(); });
    tools::ToolHooks& t = tools::toolHooks();
    fill(t.takeBackOneMove, [] { takeBackOneMove(0, nullptr, false); });
    fill(t.undoRoll, [] { undoRoll(); });
    fill(t.takeBackCube, [] { takeBackCube(); });
    // The hooks carry Flag values where the flow functions take bool, hence isSet here and in
    // startNewGame.
    fill(t.takeBackTurn, [](Flag quiet) { takeBackTurn(isSet(quiet)); });
    fill(t.isButtonShown, [](int id) { return isButtonShown(id); });
    fill(t.playSuggestedMove, [](const BestMoveRec& play) { playSuggestedMove(play); });
    fill(t.undoAllMoves, [] { undoAllMoves(); });
    fill(t.madeGoodMove, [] { madeGoodMove(); });
    fill(t.startNewGame, [](Flag redraw) { startNewGame(isSet(redraw)); });
    fill(t.computerRollsAndMoves, [] { computerRollsAndMoves(); });
    // The flow hook is looked up when the beep is wanted, not now, so one installed or replaced
    // later is still used. The menu and language model entries below work the same way.
    fill(t.beep, [] { flow::call(flow::hooks().beep); });
    fill(t.pause, [](double seconds) { platform::pauseSeconds(seconds); });
    fill(t.enableMenus, [] { flow::call(flow::hooks().enableMenus); });
    fill(t.restorePreviousLanguageModel, [] { flow::call(flow::hooks().restorePreviousLanguageModel); });
    fill(t.markMovePendingConfirmation, [] { gConfirmMovePending = -1; });
    fill(dialogs::hooks().toolsDialogEvent, [](int window, int event, int id) { return toolsDialogBranch(window, event, id); });
}

void resetToolsRecords()
{
    resetRolloutRecords();
    gRolloutBoardImage = {};
    // Emptying the tool hooks is what lets a later installToolServices fill them again, since it
    // passes over entries already set.
    tools::resetToolHooks();
    setRolloutClockForTesting(nullptr);
}
