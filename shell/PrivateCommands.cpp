/*
 * Posts the program's private events and, when one is delivered, runs the matching step through
 * start-up's table or directly. Kinds without a case of their own go on to the dialog dispatcher
 * if they are in the handled ranges, and are dropped otherwise. A kind added to the header
 * therefore needs a place in those ranges, and in isGameStep() if it belongs to one game.
 */
#include "shell/PrivateCommands.h"

#include "model/MatchPlay.h"
#include "model/MessageTable.h"
#include "model/RunFlags.h"
#include "model/Services.h"
#include "platform/core/PrivateEvents.h"
#include "platform/gui/Windows.h"
#include "shell/EndSession.h"
#include "shell/KeyboardShortcuts.h"
#include "shell/ShellHooks.h"
#include "shell/ShellRecords.h"
#include "speech/SpeechRecognition.h"

namespace {

constexpr int kListeningAgainMessage = 116;

bool isGameStep(int kind)
{
    return kind == prvt::_startComputerTurn || kind == prvt::_computerRollsAndMoves ||
           kind == prvt::_rollForHuman || kind == prvt::_endOfGame || kind == prvt::_askSwapDice;
}

void passToDialogs(int kind)
{
    // The kind travels as the id of event 23, so _pickMove1 arrives as event 23, id 113.
    shell::call(shell::upper().handleCEDialogEvents, prvt::_dialogCommandEvent, kind);
}

} // namespace

bool isPrivateKindHandled(int kind)
{
    // Accepts 1, 2, 100 to 103, 107 to 110 and 112 to 129; the gaps 104 to 106 and 111 are
    // refused.
    return kind == prvt::_okBtn || kind == prvt::_cancelBtn ||
           (kind >= prvt::_startComputerTurn && kind <= prvt::_quitProgram) ||
           (kind >= prvt::_endOfGame && kind <= prvt::_openMatchPlay) ||
           (kind >= prvt::_toggleInfoDrawer && kind <= prvt::_beaverBtn);
}

void postPrivateEventKind(int kind) { platform::privateEvents().post(kind, isGameStep(kind)); }

void handlePrivateCommand(int kind)
{
    shell::UpperHooks& up = shell::upper();
    switch (kind) {
    case prvt::_startComputerTurn: shell::call(up.startComputerTurn); return;
    case prvt::_computerRollsAndMoves: shell::call(up.computerRollsAndMoves); return;
    case prvt::_rollForHuman: shell::call(up.rollForHuman); return;
    case prvt::_quitProgram:
        // Automatic play is stopped before the session ends.
        if (isSet(gAutoFinish)) stopAutoPlay();
        endSession();
        return;
    case prvt::_endOfGame: shell::call(up.handleEndOfGame); return;
    case prvt::_askSwapDice: shell::call(up.askSwapDice); return;
    case prvt::_restartListening: restartListening(); return;
    case prvt::_openMatchPlay: askContinueMatch(); return;
    case prvt::_toggleInfoDrawer: shell::call(up.toggleInfoDrawer); return;
    default:
        if (isPrivateKindHandled(kind)) passToDialogs(kind);
        return;
    }
}

void restartListening()
{
    if (platform::frontWindow() == windows::_boardWindow) return;
    shell::UpperHooks& up = shell::upper();
    // An empty entry counts as spoken commands being off.
    const bool spokenCommands = shell::ask(up.speechRecognitionActive, false);
    if (spokenCommands) shell::call(up.waitForNextSpeech);
    shell::call(up.startListening);
    // Saying the program listens is true only when spoken commands are on and the recognizer listens.
    if (!spokenCommands || !isSet(gListening)) return;
    // The status line belongs to the board window, so output goes there for the message and then
    // back to the active dialog.
    platform::setCurrentOutputWindow(windows::_boardWindow);
    showStatusMessage(messageText(kListeningAgainMessage), true);
    platform::setCurrentOutputWindow(gActiveDialog);
}
