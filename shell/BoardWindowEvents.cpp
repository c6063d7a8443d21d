/*
 * Handles what reaches the board window: menu commands, window events, the mouse and button hits.
 * Apart from buttons, which call handleButtonHit directly, the platform callbacks build a
 * ShellEvent and pass it to handleBoardWindowEvent, which sorts it by class. The handlers share a
 * few pieces of state that decide what is allowed: whether a man is in hand, whether automatic
 * play is running and whether gBoardBusy is set. A press can put a man in hand; from then on moves
 * and releases go to him, and menus and buttons are held back until he is down. The work itself is
 * done through the shell's upper hooks.
 */
#include "shell/BoardWindowEvents.h"

#include "board/BoardImageSet.h"
#include "board/BoardMouse.h"
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/Players.h"
#include "model/RunFlags.h"
#include "model/Services.h"
#include "platform/gui/ApplicationLoop.h"
#include "platform/gui/Controls.h"
#include "platform/gui/ImageCursor.h"
#include "platform/gui/Keys.h"
#include "platform/gui/Menus.h"
#include "platform/gui/Windows.h"
#include "shell/EndSession.h"
#include "shell/PrivateCommands.h"
#include "shell/ShellHooks.h"
#include "shell/ShellRecords.h"
#include "shell/Startup.h"

namespace {

// Language items count from 1, and the item number is used directly as an index into
// gLanguageItemMap, so that map needs entries up to this number.
constexpr int kLastLanguageItem = 10;
constexpr int kFileQuitItem = 15;

// The order of the tests is the rule here: quit comes first, then the check for a man in hand,
// then preferences, about and the help window's menus, and only after those the busy check. Moving
// a command below the busy check would make it unavailable while the board works.
int handleMenuCommand(const ShellEvent& event)
{
    shell::UpperHooks& up = shell::upper();
    // The system's quit request is not a menu command of the board and comes whatever runs.
    if (event.command == menucmd::_quit) return handleQuitAppleEvent();
    // While a man is in hand only File > Quit is taken (he goes back first); everything else waits for
    // him to come down.
    if (isPieceActionRunning()) {
        if (event.menu != menucmd::_fileMenu || event.item != kFileQuitItem) return status::_eventNotHandledErr;
        shell::call(up.doMenuCommand, event.menu, event.item);
        return status::_handled;
    }
    if (event.command == menucmd::_preferences) {
        shell::call(up.preferencesDialog);
        // Preferences reports not handled although the dialog was called, unlike About below. The
        // menu callback drops the status, so the difference shows only to a direct caller of
        // handleBoardWindowEvent.
        return status::_eventNotHandledErr;
    }
    if (event.command == menucmd::_about) {
        shell::call(up.aboutDialog);
        return status::_handled;
    }
    // The help window's own menus answer whatever the board does.
    if (event.menu == menucmd::_helpFileMenu || event.menu == menucmd::_helpEditMenu) {
        shell::call(up.doMenuCommand, event.menu, event.item);
        return status::_eventNotHandledErr;
    }
    // From here on a busy board refuses the command, the File menu included. File > Quit gets past
    // a set flag only through the man-in-hand branch above.
    if (isSet(gBoardBusy)) return status::_eventNotHandledErr;
    switch (event.menu) {
    case menucmd::_fileMenu:
        shell::call(up.doMenuCommand, event.menu, event.item);
        return status::_handled;
    case menucmd::_editMenu:
    case menucmd::_gameMenu:
    case menucmd::_boardMenu:
    case menucmd::_statsMenu:
    case menucmd::_helpMenu: shell::call(up.doMenuCommand, event.menu, event.item); break;
    case menucmd::_languageMenu:
        if (event.item >= 1 && event.item <= kLastLanguageItem) {
            // The item is translated to a language number first; the menus are enabled again only
            // after the language has been changed.
            shell::call(up.changeLanguage, static_cast<int>(gLanguageItemMap[event.item]));
            shell::call(up.enableMenus);
        }
        break;
    case menucmd::_soundLevelMenu: shell::call(up.doSoundLevelMenu, event.item); break;
    default: shell::call(up.doMenuCommand, event.menu, event.item); break;
    }
    return status::_eventNotHandledErr;
}

int handleWindowEvent(const ShellEvent& event)
{
    switch (event.kind) {
    // Closing and closed are two steps: the first ends the session, the second stops the event
    // loop.
    case evkind::_windowClose: endSession(); return status::_handled;
    case evkind::_windowClosed: platform::quitApplicationEventLoop(); return status::_handled;
    case evkind::_windowActivated:
        // With the help window open the activation is swallowed, so the board is neither made the
        // output window nor redrawn, and no dialog is brought forward.
        if (shell::ask(shell::upper().helpWindowOpen, false)) return status::_handled;
        if (event.window == windows::_boardWindow) {
            platform::setCurrentOutputWindow(windows::_boardWindow);
            redrawBoard();
            // A dialog open on the board stays in front when the board is clicked.
            if (gActiveDialog != windows::_boardWindow && platform::windowExists(gActiveDialog))
                platform::selectWindow(gActiveDialog);
        }
        return status::_eventNotHandledErr;
    default: return status::_eventNotHandledErr;
    }
}

platform::Point16 eventPoint(const ShellEvent& event)
{
    // Coordinates are narrowed to 16 bits, so they must lie between -32768 and 32767 to arrive
    // unchanged.
    return {static_cast<std::int16_t>(event.x), static_cast<std::int16_t>(event.y)};
}

// The board's mouse routine leaves gBoardBusy set; it is cleared once no man is in hand.
void clearBusyUnlessHolding()
{
    if (!isPieceActionRunning()) gBoardBusy = kFalse;
}

int handleMouseDown(const ShellEvent& event)
{
    // Tested before the active and front-window checks, so a man in hand can be put down even when
    // another window is in front.
    if (isPieceActionRunning()) {
        // Wherever it lands, the primary button's press is the drop of the man in hand.
        if (event.button == 1 && !(event.modifiers & platform::modkey::control)) {
            shell::call(shell::upper().handleBoardMouseDown, 1);
            clearBusyUnlessHolding();
        }
        return status::_handled;
    }
    if (!gAppActive || platform::frontWindow() != windows::_boardWindow) return status::_eventNotHandledErr;
    // A primary press with control held counts as a context click, and its status is passed on.
    if (event.button == 1 && (event.modifiers & platform::modkey::control)) return handleContextClick();
    if (event.button == 1) {
        // The right and bottom edges lie outside: with left 10 and right 110, x = 109 is on the
        // board and x = 110 is not.
        const bool onBoard = event.x >= gBoardImageRect.left && event.x < gBoardImageRect.right &&
                             event.y >= gBoardImageRect.top && event.y < gBoardImageRect.bottom;
        if (!onBoard) return status::_eventNotHandledErr;
        shell::call(shell::upper().handleBoardMouseDown, 1);
        clearBusyUnlessHolding();
        return status::_handled;
    }
    // The context click's own status is dropped here, so a secondary press is reported as handled
    // even when it was refused. A middle press is handled with no action.
    if (event.button == 2) handleContextClick();
    return status::_handled;
}

// The moves and the release after a pick-up drive the man in hand.
void handleMouseMovedOrUp(const ShellEvent& event)
{
    // Without a man in hand, moves and releases do nothing here; the cursor is still updated by
    // handleMouseEvent afterwards.
    if (!isPieceActionRunning()) return;
    if (event.kind == evkind::_mouseMoved) {
        handleBoardMouseMoved(eventPoint(event));
        return;
    }
    // Only the primary button's release counts; letting go of another button leaves the man where
    // he is.
    if (event.button != 1) return;
    handleBoardMouseUp(eventPoint(event));
    clearBusyUnlessHolding();
}

int handleMouseEvent(const ShellEvent& event)
{
    if (isSet(gAutoFinish)) return status::_handled;
    int result = status::_eventNotHandledErr;
    switch (event.kind) {
    case evkind::_mouseEntered:
    // The arrow is only a starting point: unless a man is in hand, the updateBoardCursor call
    // below runs for these events too and may choose another cursor.
    case evkind::_mouseExited: platform::setArrowCursor(); break;
    case evkind::_mouseDown: result = handleMouseDown(event); break;
    case evkind::_mouseMoved:
    case evkind::_mouseUp: handleMouseMovedOrUp(event); break;
    default: break;
    }
    // The grab cursor stays while a man is in hand.
    if (!isPieceActionRunning()) shell::call(shell::upper().updateBoardCursor);
    return result;
}

ShellEvent mouseEvent(int kind, const platform::MouseInfo* mouse)
{
    ShellEvent event;
    event.eventClass = evclass::_mouse;
    event.kind = kind;
    event.window = windows::_boardWindow;
    // Entering and leaving carry no mouse record, so the position stays 0, 0 and the button keeps
    // its default of 1.
    if (mouse) {
        event.x = mouse->where.x();
        event.y = mouse->where.y();
        event.button = mouse->button;
        event.modifiers = mouse->modifiers;
    }
    return event;
}

ShellEvent windowEvent(int kind)
{
    ShellEvent event;
    event.eventClass = evclass::_window;
    event.kind = kind;
    event.window = windows::_boardWindow;
    return event;
}

} // namespace

int handleBoardWindowEvent(const ShellEvent& event)
{
    switch (event.eventClass) {
    case evclass::_command:
        return event.kind == evkind::_commandProcess ? handleMenuCommand(event) : status::_eventNotHandledErr;
    case evclass::_window: return handleWindowEvent(event);
    case evclass::_mouse: return handleMouseEvent(event);
    default: return status::_eventNotHandledErr;
    }
}

// Has two meanings, depending on the turn so far. With movesMade at 0 it starts a board press with
// argument 0 instead of the primary button's 1; with movesMade at 1 or more it takes back a move.
// Both need a human to move and the dice showing, otherwise the click is not handled.
int handleContextClick()
{
    const int side = gGame.sideToMove == 1 ? 1 : 0;
    if (gPlayers[side].kind != players::_human || !isSet(gGame.diceShowing)) return status::_eventNotHandledErr;
    if (gTurns[gGame.turnIndex].movesMade < 1) {
        // The flag is raised only around this call, so code running inside it can tell a context
        // click from a primary press. It must drop again before the next ordinary press.
        platform::gContextClickHeld = -1;
        shell::call(shell::upper().handleBoardMouseDown, 0);
        platform::gContextClickHeld = 0;
        clearBusyUnlessHolding();
        return status::_handled;
    }
    shell::call(shell::upper().takeBackMove, 0);
    return status::_handled;
}

// Maps control ids to actions. Some actions answer to two ids, such as 7 and 19 for the rolls
// left, so a change to one action must keep both. An unknown id is given back as not handled.
int handleButtonHit(int controlId)
{
    if (isSet(gAutoFinish)) return status::_handled;
    // A button pressed while a man is in hand does nothing: the man comes down first.
    if (isPieceActionRunning()) return status::_handled;
    shell::UpperHooks& up = shell::upper();
    switch (controlId) {
    case 3: shell::call(up.handleRollButton); break;
    case 4: shell::call(up.takeBackMove, 0); break;
    case 5: shell::call(up.takeBackCube); break;
    case 6: shell::call(up.undoRoll); break;
    case 7:
    case 19: shell::call(up.showRollsLeft); break;
    case 8: shell::call(up.handlePassCubeButton); break;
    case 9: shell::call(up.displayButtonHelp); break;
    case 10: shell::call(up.displaySuggestionsDialog); break;
    case 11:
    case 18: shell::call(up.showPipCount); break;
    case 12: shell::call(up.handleSetupDoneButton); break;
    case 13:
    case 22: shell::call(up.toggleInfoDrawer); break;
    case 14: shell::call(up.madeGoodMove); break;
    case 16:
    case 21: shell::call(up.showCubeAdvice, 0); break;
    case 17: shell::call(up.instantReplay); break;
    case 20: shell::call(up.showStatusReport); break;
    case 1: shell::call(up.handleCEDialogEvents, prvt::_dialogClickEvent, 1); break;
    // These ids serve as both control and command numbers, so they go out unchanged as dialog
    // commands, while button 1 goes out as a dialog click.
    case prvt::_pickMove1:
    case prvt::_pickMove2:
    case prvt::_pickMove3: shell::call(up.handleCEDialogEvents, prvt::_dialogCommandEvent, controlId); break;
    default: return status::_eventNotHandledErr;
    }
    return status::_handled;
}

void installButtonHandler(int window, int controlId)
{
    // The id is captured by value because the handler is kept and runs long after this call has
    // returned.
    platform::setControlHandler(window, controlId, [controlId] { handleButtonHit(controlId); });
}

void installBoardWindowHandlers()
{
    platform::setMenuCommandHandler([](int menu, int item, std::uint32_t command) {
        ShellEvent event;
        event.eventClass = evclass::_command;
        event.kind = evkind::_commandProcess;
        event.menu = menu;
        event.item = item;
        event.command = command;
        handleBoardWindowEvent(event);
    });
    // The menu handler is already in place at this point, so menu commands work without a board
    // window. The handlers below belong to the window and need it to exist, so this must run after
    // the window is made.
    if (!platform::windowExists(windows::_boardWindow)) return;
    platform::WindowHandlers& handlers = platform::windowHandlers(windows::_boardWindow);
    // The close box ends the session; the loop then ends as the closed event would end it.
    handlers.closeBox = [] { handleBoardWindowEvent(windowEvent(evkind::_windowClose)); };
    handlers.activated = [] { handleBoardWindowEvent(windowEvent(evkind::_windowActivated)); };
    handlers.mouseDown = [](const platform::MouseInfo& mouse) {
        handleBoardWindowEvent(mouseEvent(evkind::_mouseDown, &mouse));
    };
    handlers.mouseMoved = [](const platform::MouseInfo& mouse) {
        handleBoardWindowEvent(mouseEvent(evkind::_mouseMoved, &mouse));
    };
    handlers.mouseUp = [](const platform::MouseInfo& mouse) {
        handleBoardWindowEvent(mouseEvent(evkind::_mouseUp, &mouse));
    };
    handlers.mouseEntered = [] { handleBoardWindowEvent(mouseEvent(evkind::_mouseEntered, nullptr)); };
    handlers.mouseExited = [] { handleBoardWindowEvent(mouseEvent(evkind::_mouseExited, nullptr)); };
}
