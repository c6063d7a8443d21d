/*
 * Turns the platform's callbacks for keys, control hits, activation and posted private events into
 * ShellEvent records and sends them through one dispatcher, which picks a handler by event class.
 * The quit request skips the records and goes straight to handleQuitAppleEvent. Key and control
 * handlers choose by the window in front, then act through the shell's upper hooks or post a
 * private event, which comes back in through the pump. Only the key callback uses the returned
 * status, to tell the platform whether the key was taken.
 */
#include "shell/ApplicationEvents.h"

#include "board/BoardMouse.h"
#include "files/CubeTestingExport.h"
#include "model/RunFlags.h"
#include "model/Services.h"
#include "platform/gui/ApplicationLoop.h"
#include "platform/gui/Controls.h"
#include "platform/gui/EventPump.h"
#include "platform/gui/ImageCursor.h"
#include "platform/gui/Keys.h"
#include "platform/gui/Windows.h"
#include "shell/EndSession.h"
#include "shell/KeyboardShortcuts.h"
#include "shell/PrivateCommands.h"
#include "shell/ShellHooks.h"
#include "shell/ShellRecords.h"

std::int16_t gAppActive = 0;

namespace {

// Lets a key stand for a dialog button: the button flashes first, then its command is posted as a
// private event instead of being carried out here.
void flashAndPost(int button, int kind)
{
    shell::call(shell::upper().flashDialogButton, button);
    postPrivateEventKind(kind);
}

int handleControlHit(const ShellEvent& event)
{
    // Kinds are unique only within an event class: _controlHit, _rawKeyDown and _appActivated are
    // all 1, so the class must be settled before a kind is compared.
    if (event.kind != evkind::_controlHit) return status::_eventNotHandledErr;
    switch (platform::frontWindow()) {
    case windows::_helpWindow: return status::_handled;
    case 0:
    case windows::_inputDiceWindow:
    case windows::_enterCommentWindow:
    case windows::_rolloutBestMoveWindow:
    case windows::_informationWindow: return status::_eventNotHandledErr;
    case windows::_largeMessageDoneWindow:
        // Any control of that window acts as its OK.
        shell::call(shell::upper().handleCEDialogEvents, prvt::_dialogCommandEvent, prvt::_okBtn);
        return status::_eventNotHandledErr;
    default:
        // The control's own id goes along with a click event, whereas the large message window
        // sends the fixed OK command whichever control was hit.
        shell::call(shell::upper().handleCEDialogEvents, prvt::_dialogClickEvent, event.controlId);
        return status::_handled;
    }
}

int handleDialogKey(int front, int character)
{
    const bool confirm = character == platform::keychar::returnKey || character == platform::keychar::enter;
    if (confirm) {
        flashAndPost(1, prvt::_okBtn);
    } else if (character == platform::keychar::escape) {
        flashAndPost(2, prvt::_cancelBtn);
    } else if (front == windows::_suggestionsWindow) {
        // The digits are mapped by offset: '3' gives _pickMove1 + 2. The three pick commands must
        // therefore stay consecutive numbers.
        if (character == 's' || character == 'S')
            flashAndPost(1, prvt::_okBtn);
        else if (character >= '1' && character <= '3')
            shell::call(shell::upper().handleCEDialogEvents, prvt::_dialogCommandEvent,
                        prvt::_pickMove1 + (character - '1'));
    }
    // Returned even after a key has been acted on, so the key callback reports every dialog key to
    // the platform as not taken.
    return status::_eventNotHandledErr;
}

int handleKey(const ShellEvent& event)
{
    const int front = platform::frontWindow();
    // During automatic play the board swallows keys of every kind, but a dialog in front still
    // gets its keys.
    if (isSet(gAutoFinish) && front == windows::_boardWindow) return status::_handled;
    if (event.kind != evkind::_rawKeyDown) return status::_eventNotHandledErr;
    switch (front) {
    case windows::_boardWindow:
        // Keys are refused while a man is in hand, as they were while a drag held the mouse.
        if (isPieceActionRunning()) return status::_handled;
        // Command keys never reach the plain shortcuts: only a lower-case t is taken here, and the
        // rest are given back as not handled.
        if (event.modifiers & platform::modkey::command) {
            if (event.character == 't') {
                exportCubeTestingPosition(kTrue, kTrue);
                return status::_handled;
            }
            return status::_eventNotHandledErr;
        }
        return handleKeyBoardShortcut(event.character);
    case 0:
    case windows::_rolloutProgressWindow:
    case windows::_rolloutSetupWindow: return status::_eventNotHandledErr;
    default: return handleDialogKey(front, event.character);
    }
}

} // namespace

int handleApplicationEvent(const ShellEvent& event)
{
    switch (event.eventClass) {
    case evclass::_private:
        handlePrivateCommand(event.kind);
        return status::_eventNotHandledErr;
    case evclass::_control: return handleControlHit(event);
    case evclass::_keyboard: return handleKey(event);
    case evclass::_application:
        if (event.kind == evkind::_appActivated) {
            // The board's mouse handler refuses ordinary presses while this is 0. The arrow is set
            // first so that updateBoardCursor can then replace it with the cursor that suits the
            // board.
            gAppActive = -1;
            platform::setArrowCursor();
            shell::call(shell::upper().updateBoardCursor);
        } else if (event.kind == evkind::_appDeactivated) {
            gAppActive = 0;
            platform::setArrowCursor();
        }
        return status::_eventNotHandledErr;
    default: return status::_eventNotHandledErr;
    }
}

int handleQuitAppleEvent()
{
    // Automatic play is stopped before the session is ended, so it is not still marked as running
    // when endSession begins.
    if (isSet(gAutoFinish)) stopAutoPlay();
    endSession();
    return 0;
}

void installApplicationEventHandlers()
{
    platform::setApplicationKeyHandler([](const platform::KeyPress& key) {
        ShellEvent event;
        event.eventClass = evclass::_keyboard;
        event.kind = evkind::_rawKeyDown;
        event.character = key.character;
        event.modifiers = key.modifiers;
        event.window = key.window;
        return handleApplicationEvent(event) == status::_handled;
    });
    platform::setApplicationControlHitHandler([](int, int id) {
        ShellEvent event;
        event.eventClass = evclass::_control;
        event.kind = evkind::_controlHit;
        event.controlId = id;
        handleApplicationEvent(event);
    });
    platform::setApplicationActivationHandler([](bool active) {
        ShellEvent event;
        event.eventClass = evclass::_application;
        event.kind = active ? evkind::_appActivated : evkind::_appDeactivated;
        handleApplicationEvent(event);
    });
    // The system's request to quit (a session ending) takes the way of the quit Apple event.
    platform::setSystemQuitHandler([] { handleQuitAppleEvent(); });
    platform::installPrivateEventPump([](const platform::PrivateEvent& posted) {
        // Kinds that the private commands do not know are dropped here, before a record is built
        // for them.
        if (!isPrivateKindHandled(posted.kind)) return;
        ShellEvent event;
        event.eventClass = evclass::_private;
        event.kind = posted.kind;
        handleApplicationEvent(event);
    });
}
