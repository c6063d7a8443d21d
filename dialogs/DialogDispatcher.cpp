/*
 * Carries out the answers given in dialogs by sending each event to the branch that belongs to the
 * front window. A branch reaches the game, the shell and the tools through the dialogs' hooks and
 * closes its window mostly through closeActiveDialog. Its result decides the last step: true means
 * the branch has settled the focus itself, false lets the common tail bring gActiveDialog to the
 * front again.
 */
#include "dialogs/DialogDispatcher.h"

#include <cstdlib>
#include <string>

#include "dialogs/DialogBranches.h"
#include "dialogs/DialogFrame.h"
#include "dialogs/DialogHooks.h"
#include "dialogs/PreferencesDialog.h"
#include "model/ProgramConstants.h"
#include "model/Settings.h"
#include "platform/core/Log.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Windows.h"
#include "speech/WhatCanISay.h"

namespace {

// Clicks and commands are treated alike, so a control and a command with the same number lead to
// the same answer; id 1 is both button 1 and the OK command.
bool isClickOrCommand(int event) { return event == dlg::_dialogControlHit || event == dlg::_dialogCommand; }

void beep()
{
    dialogs::call(dialogs::hooks().systemBeep);
}

// Handles the button help window. It returns nothing, so the dispatcher's common tail runs after
// each of its answers, including those that opened another window.
void buttonHelpBranch(int event, int id)
{
    if (!isClickOrCommand(event)) return;
    dialogs::Hooks& h = dialogs::hooks();
    // Makes the help window the output window again after a change to the board and rewrites the
    // sentence in control 100. Without a hook to build the sentence, or without that control, the
    // text is left alone.
    const auto putDirectionSentence = [&] {
        platform::setCurrentOutputWindow(dlg::_buttonHelpWindow);
        if (h.buildDirectionSentence && platform::controlExists(dlg::_buttonHelpWindow, 100))
            platform::setControlText(dlg::_buttonHelpWindow, 100, h.buildDirectionSentence());
    };
    switch (id) {
    case 1: closeActiveDialog(); break;
    case 3:
        // The board must be the output window while its hook runs; the sentence helper then
        // switches back to the help window.
        platform::setCurrentOutputWindow(dlg::_boardWindow);
        dialogs::call(h.toggleDirection);
        putDirectionSentence();
        break;
    case 4:
        platform::setCurrentOutputWindow(dlg::_boardWindow);
        dialogs::call(h.swapPieceColors, -1);
        putDirectionSentence();
        break;
    case 5: setDefaultOptions(); break;
    case 6:
        // The help window is closed first, so the focus has already moved on when the preferences
        // are built and they do not lie over it.
        closeActiveDialog();
        preferencesDialog();
        break;
    case 7: dialogs::call(h.openWebPage, gOtherBoardsUrl.view()); break;
    case 8:
        // The speed is the control's own value, not the id, and it is taken over at once without
        // waiting for the window to close.
        if (platform::controlExists(dlg::_buttonHelpWindow, 8))
            gMoving.pieceSpeed =
                static_cast<std::int16_t>(platform::getControlValue(dlg::_buttonHelpWindow, 8));
        break;
    case 9: dialogs::call(h.openWebPage, gContactPageUrl.view()); break;
    case 10:
        closeActiveDialog();
        dialogs::call(h.showHelpTopic, 1, 1);
        break;
    case 11: setBeginnerOptions(); break;
    default: beep(); break;
    }
}

// Answers the board setup window: OK starts the position, while any other id goes to the dice
// controls and leaves the window open.
bool boardSetupBranch(int event, int id)
{
    if (!isClickOrCommand(event)) return false;
    dialogs::Hooks& h = dialogs::hooks();
    if (id == dlg::_okBtn) {
        // The choices live in the window's controls, so they are read before the close destroys
        // them; the game starts only once the window is gone.
        dialogs::call(h.readSetupControls);
        closeActiveDialog();
        dialogs::call(h.startFromSetup);
        return true;
    }
    dialogs::call(h.updateSetupDiceControls, id);
    return false;
}

bool oneLineBranch(int event, int id)
{
    if (isClickOrCommand(event) && id == dlg::_okBtn) {
        closeActiveDialog();
        // closeActiveDialog has already selected the next window, so the common tail is skipped.
        return true;
    }
    return false;
}

void whatCanISayBranch(int event, int id)
{
    platform::devLog("in _what");
    if (isClickOrCommand(event) && id == dlg::_okBtn) {
        closeActiveDialog();
        // closeActiveDialog sets gPreviousDialog to 0, so the saved value can only be put back
        // after it.
        gPreviousDialog = gSavedPreviousDialog;
    }
}

// Closes the long text and returns the focus to the window it covered, not to whichever is then in
// front. With gPreviousDialog at 222 the preferences become active again and gPreviousDialog turns
// to 1.
bool largeMessageDoneBranch(int event, int id)
{
    if (!isClickOrCommand(event) || id != dlg::_okBtn) return false;
    const int front = platform::frontWindow();
    if (front != 0) platform::closeWindow(front);
    // The focus is never 0: a long text opened over the bare board hands it back to the board.
    gActiveDialog = gPreviousDialog != 0 ? gPreviousDialog : static_cast<std::int16_t>(dlg::_boardWindow);
    gPreviousDialog = dlg::_boardWindow;
    if (platform::windowExists(gActiveDialog)) platform::selectWindow(gActiveDialog);
    return true;
}

} // namespace

// The front window picks the branch, not gActiveDialog. With no window in front, or one without a
// case, only the common tail runs.
int handleCEDialogEvents(int event, int id)
{
    const int front = platform::frontWindow();
    bool ends = false;
    // Where a case tests this first, its branch is not called for other events, and ends stays
    // false.
    const bool answer = isClickOrCommand(event);
    switch (front) {
    case dlg::_helpWindow:
        if (event == dlg::_dialogWindowClosed) dialogs::call(dialogs::hooks().closeHelpWindow);
        break;
    case dlg::_buttonHelpWindow: buttonHelpBranch(event, id); break;
    case dlg::_preferencesWindow: ends = answer && preferencesBranch(event, id); break;
    case dlg::_boardSetupWindow: ends = boardSetupBranch(event, id); break;
    case dlg::_oneLineWindow: ends = oneLineBranch(event, id); break;
    case dlg::_diceRollsWindow:
        // The dice-roll window shares the one-line branch unless its own subsystem answers it.
        if (auto& hook = dialogs::hooks().toolsDialogEvent) ends = hook(front, event, id);
        else ends = oneLineBranch(event, id);
        break;
    case dlg::_enterNameWindow: ends = answer && enterNameBranch(event, id); break;
    case dlg::_aboutWindow:
    case dlg::_creditsWindow: ends = answer && aboutCreditsBranch(event, id); break;
    case dlg::_whatCanISayWindow: whatCanISayBranch(event, id); break;
    case dlg::_cubeDoubleWindow: ends = answer && cubeDoubleBranch(event, id); break;
    case dlg::_concedeWindow: ends = answer && concedeBranch(event, id); break;
    case dlg::_concedeSelectionWindow: ends = answer && concedeSelectionBranch(event, id); break;
    case dlg::_newerVersionWindow: ends = answer && newerVersionBranch(event, id); break;
    case dlg::_turnSpeechOffWindow: ends = answer && turnSpeechOffBranch(event, id); break;
    case dlg::_swapDiceWindow: ends = answer && swapDiceBranch(event, id); break;
    case dlg::_concessionOfferWindow: ends = answer && concessionOfferBranch(event, id); break;
    case dlg::_humanPlayWindow: ends = answer && humanPlayBranch(event, id); break;
    case dlg::_questionWindow: ends = answer && questionBranch(event, id); break;
    case dlg::_newMatchWindow: ends = answer && newMatchBranch(event, id); break;
    case dlg::_largeMessageDoneWindow: ends = largeMessageDoneBranch(event, id); break;
    case dlg::_sessionStatsWindow:
    case dlg::_gameStatsWindow:
    case dlg::_totalStatsWindow:
    case dlg::_endGameWindow:
    case dlg::_suggestionsWindow:
    case dlg::_rolloutProgressWindow:
    case dlg::_rolloutSetupWindow:
    case dlg::_rolloutStatsWindow:
        // Without a tools hook these windows do nothing here and the call goes on to the common
        // tail.
        if (auto& hook = dialogs::hooks().toolsDialogEvent) ends = hook(front, event, id);
        break;
    default: break;
    }
    // A branch may have closed or replaced its window, so gActiveDialog is read only now and
    // selected only if that window exists.
    if (!ends && platform::windowExists(gActiveDialog)) platform::selectWindow(gActiveDialog);
    return 0;
}
