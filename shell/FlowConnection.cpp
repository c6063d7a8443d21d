/*
 * Fills two hook tables with the functions that do the work: the shell's upper hooks and the
 * flow's hooks. An entry gets its lambda only while it is still empty, so a hook set earlier stays
 * in force. Afterwards calls run both ways: shell code reaches turns, buttons and cube steps
 * through the first table, and the flow reaches the end of Auto Play, the menus and the language
 * models through the second.
 */
#include "shell/FlowConnection.h"

#include "flow/BoardControls.h"
#include "flow/ButtonCode.h"
#include "flow/ComputerTurn.h"
#include "flow/CubeCode.h"
#include "flow/EndOfGameFlow.h"
#include "flow/FlowHooks.h"
#include "flow/FlowInstall.h"
#include "flow/FlowRecords.h"
#include "flow/InfoCommands.h"
#include "flow/NewGame.h"
#include "flow/TakeBack.h"
#include "flow/TurnMachine.h"
#include "model/Flags.h"
#include "platform/gui/Controls.h"
#include "shell/BoardWindowEvents.h"
#include "shell/KeyboardShortcuts.h"
#include "shell/ShellHooks.h"
#include "shell/ShellRecords.h"
#include "speech/SpeechCode.h"
#include "speech/SpeechRecognition.h"

#include "flow/BoardSetup.h"

namespace {

template <typename F, typename G>
void fill(std::function<F>& entry, G&& step)
{
    // An entry that already holds a function is left alone, so filling it a second time changes
    // nothing.
    if (!entry) entry = std::forward<G>(step);
}

// The board's buttons answer through the shell's button handler, which knows every id.
void createControlsWithShellHandler()
{
    // The controls come first because the loop passes over any id that has no control yet. Ids 3
    // to 16 get the shell's handler, 15 excepted.
    createBoardControls();
    for (int id = 3; id <= 16; ++id)
        if (id != 15 && platform::controlExists(windows::_boardWindow, id)) installButtonHandler(windows::_boardWindow, id);
}

} // namespace

void connectShellAndFlow()
{
    installFlowServices();
    shell::UpperHooks& up = shell::upper();
    fill(up.startComputerTurn, [] { startComputerTurn(); });
    fill(up.computerRollsAndMoves, [] { computerRollsAndMoves(); });
    fill(up.rollForHuman, [] { rollForHuman(); });
    fill(up.handleEndOfGame, [] { handleEndOfGame(); });
    fill(up.toggleInfoDrawer, [] { toggleInfoDrawer(); });
    fill(up.startNewGame, [](bool redraw) { startNewGame(redraw); });
    fill(up.createBoardControls, [] { createControlsWithShellHandler(); });
    fill(up.handleRollButton, [] { handleRollButton(); });
    fill(up.takeBackMove, [](int man) { takeBackMove(man); });
    fill(up.takeBackCube, [] { takeBackCube(); });
    fill(up.undoRoll, [] { undoRoll(); });
    // The hook carries no arguments, so the three that the flow's function wants are fixed here.
    fill(up.takeBackOneMove, [] { takeBackOneMove(0, nullptr, false); });
    fill(up.showRollsLeft, [] { showRollsLeft(); });
    fill(up.handlePassCubeButton, [] { handlePassCubeButton(); });
    fill(up.showPipCount, [] { showPipCount(); });
    fill(up.handleSetupDoneButton, [] { handleSetupDoneButton(); });
    fill(up.madeGoodMove, [] { madeGoodMove(); });
    fill(up.showCubeAdvice, [](int kind) { showCubeAdvice(kind); });
    fill(up.instantReplay, [] { instantReplay(); });
    fill(up.showStatusReport, [] { showStatusReport(); });
    fill(up.computerTakeDecision, [] { return computerTakeDecision(); });
    fill(up.playRankedMove, [](int rank, bool flag) { return playRankedMove(rank, flag); });
    fill(up.noDieUsed, [] { return noDieUsed(); });
    fill(up.isButtonShown, [](int id) { return isButtonShown(id); });
    // An id outside 0 to 25 is ignored instead of being used as an index.
    fill(up.markButtonShown, [](int id) {
        if (id >= 0 && id <= 25) gButtonShown[id] = 1;
    });
    fill(up.isRace, [] { return isRace(); });

    flow::Hooks& fl = flow::hooks();
    fill(fl.stopAutoPlay, [] { stopAutoPlay(); });
    // The shell's entry is looked up when the flow calls, not now, so one set or replaced after
    // this connection is the one that runs.
    fill(fl.enableMenus, [] { shell::call(shell::upper().enableMenus); });
    fill(fl.waitForSpeech, [] { gWaitForSpeech = kTrue; });
    fill(fl.selectLanguageModel, [](int set) { installLanguageModelSlot(set); });
    fill(fl.restorePreviousLanguageModel, [] { installLanguageModel(gPreviousLanguageModel); });
}
