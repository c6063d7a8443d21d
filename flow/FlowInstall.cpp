/*
 * Connects the game flow to the layers that cannot call it directly, by filling entries in the
 * hook tables of the model services and of speech. Both tables are changed in place through
 * references, so installing again simply replaces the same entries. The lambdas also adapt
 * argument types between the tables and the flow's functions.
 */
#include "flow/FlowInstall.h"

#include "flow/BoardControls.h"
#include "flow/ButtonCode.h"
#include "flow/ConcedeCode.h"
#include "flow/FlowHooks.h"
#include "flow/FlowRecords.h"
#include "flow/InfoCommands.h"
#include "flow/NewGame.h"
#include "flow/SwitchSides.h"
#include "flow/TakeBack.h"
#include "flow/TurnMachine.h"
#include "flow/TutorGrade.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "speech/SpeechHooks.h"

void installFlowServices()
{
    services::Hooks& s = services::hooks();
    s.setButton = [](int id, bool on) { setButton(id, on); };
    s.setButtonsForTurn = [] { setButtonsForTurn(); };
    s.hideRollButtons = [] { hideRollButtons(); };
    s.hideMoveButtons = [] { hideMoveButtons(); };
    s.turnBoardForSideToMove = [] { turnBoardForSideToMove(); };
    // The drawer button takes a number, so enabled becomes 1 and disabled 0.
    s.setDrawerButton = [](int id, bool enabled) { setDrawerButton(id, enabled ? 1 : 0); };
    s.startNewSession = [] { startNewSession(); };
    s.gradeHumanMove = [] {
        // Grading is the left operand, so it runs for every call; the beep follows only for a good
        // grade with moveCompletion on.
        if (gradeHumanMove() == tutor::_gradeGood && gTutor.moveCompletion == kTrue) flow::call(flow::hooks().beep);
    };

    speech::Hooks& h = speech::hooks();
    h.isButtonShown = [](int id) { return isButtonShown(id); };
    h.selectSpeechModelForButtons = [] { selectSpeechModelForButtons(); };
    h.handleRollButton = [] { handleRollButton(); };
    h.madeGoodMove = [] { madeGoodMove(); };
    // The argument is ignored: each call is a plain takeBackMove.
    h.takeBackMove = [](int) { takeBackMove(); };
    h.undoRoll = [] { undoRoll(); };
    h.handlePassCubeButton = [] { handlePassCubeButton(); };
    h.takeBackCube = [] { takeBackCube(); };
    h.concedeGame = [] { concedeGame(); };
    h.showPipCount = [] { showPipCount(); };
    h.showRollsLeft = [] { showRollsLeft(); };
    h.showStatusReport = [] { showStatusReport(); };
    h.showCubeAdvice = [](int kind) { showCubeAdvice(kind); };
    h.toggleInfoDrawer = [] { toggleInfoDrawer(); };
    h.instantReplay = [] { instantReplay(); };
    // Any non-zero quiet counts as true.
    h.takeBackTurn = [](int quiet) { takeBackTurn(quiet != 0); };
    h.playRankedMove = [](int k) { return playRankedMove(k); };
    h.clearStatusLine = [] { clearStatusLine(); };
    h.checkEndOfMove = [](int flag) { checkEndOfMove(flag != 0); };
}

void resetFlowFolderRecords()
{
    // This also empties the flow's own hook table, but the services and speech entries installed
    // above are left in place.
    resetFlowRecords();
    resetBoardControlsRecords();
}
