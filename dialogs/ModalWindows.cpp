/*
 * Runs two windows in modal loops of their own and builds the new-match dialog, whose events come
 * to newMatchBranch instead. The comment prompt hands its text back as a return value, while the
 * manual-dice window passes each command to the model and stops when the model says so. The
 * new-match dialog stays open until its values are accepted or it is cancelled, and both ways out
 * also choose the next speech model. Controls are known by number alone, so the numbers used when
 * building must match those used when reading.
 */
#include "dialogs/ModalWindows.h"

#include <algorithm>

#include "dialogs/DialogBranches.h"
#include "dialogs/DialogFrame.h"
#include "files/SavedGame.h"
#include "model/ManualDice.h"
#include "model/MatchPlay.h"
#include "model/NewMatch.h"
#include "platform/core/NumberText.h"
#include "platform/gui/Controls.h"
#include "platform/gui/ImageCursor.h"
#include "platform/gui/ModalDialog.h"
#include "platform/gui/Windows.h"
#include "speech/SpeechRecognition.h"
#include "speech/SpokenCommands.h"

// A window left from an earlier call is closed first, so the prompt starts with fresh controls.
// The result stays "" if the window can't be created, if the loop ends other than by OK, or if
// mode is -1. Only button 1 exists, which is why the live flag of button 2 is cleared.
std::string enterCommentDialog(std::string_view comment, int mode)
{
    constexpr int W = dlg::_enterCommentWindow;
    constexpr int width = 270;
    constexpr int height = 175;
    const platform::Str255 text(comment);
    gActiveDialog = W;
    if (platform::windowExists(W)) platform::closeWindow(W);
    if (!platform::createWindow(W, platform::WindowClass::applicationModal, "", platform::Extent(width, height))) return {};
    // The button grows with its translated label and stays centred: a label 20 pixels wide gives a
    // width of 65 and a left edge of (270 - 65) / 2 = 102.
    const int okWidth = dlg::textWidthAt(dlg::msg(dlg::_okMessage), 12) + 45;
    platform::createPushButton(W, 1, platform::Box((width - okWidth) / 2, height - 30, okWidth, 20), dlg::msg(dlg::_okMessage));
    platform::setDefaultButton(W, 1);
    gDialogButtonLive[1] = kTrue;
    gDialogButtonLive[2] = kFalse;
    const int promptWidth = dlg::textWidthAt(dlg::msg(132), 13) + 6;
    platform::createStaticText(W, 10, platform::Box((width - promptWidth) / 2, 7, promptWidth, 17), dlg::msg(132),
                               platform::TextStyle{0, 13, false, platform::Justification::centre});
    platform::createEditField(W, 11, platform::Box((width - 230) / 2, 36, 230, 96), text.view(), true, platform::TextStyle{0, 13});
    if (mode != -1) platform::focusControl(W, 11);
    // 255 is the loop's result for OK; any other value drops what was typed.
    const bool ok = platform::runModalDialog(W) == 255;
    std::string result;
    if (ok && mode != -1) {
        // The comment heads a line of the saved game: it comes back cleaned as the file will keep it.
        result = cleanComment(platform::getControlText(W, 11));
    }
    // The field has to be read before this, because its control goes with the window.
    closeActiveDialog();
    platform::setArrowCursor();
    return result;
}

// Every position, title and number comes from the model's layout, so a change of layout needs no
// change here. Nothing is returned: the caller finds the outcome in the model.
void runManualDiceWindow()
{
    const ManualDiceWindowLayout layout = manualDiceWindowLayout();
    const int W = layout.window;
    if (platform::windowExists(W)) platform::closeWindow(W);
    if (!platform::createWindow(W, platform::WindowClass::movableModal, layout.title, platform::Extent(layout.width, layout.height)))
        return;
    for (const ManualDiceButton& face : layout.faceButtons) {
        platform::createBevelButton(W, face.id, platform::boxOf(face.bounds), face.title);
        platform::setControlStyle(W, face.id, platform::TextStyle{0, layout.faceTextSize});
    }
    platform::createPushButton(W, layout.okButton.id, platform::boxOf(layout.okButton.bounds), layout.okButton.title);
    platform::hideControl(W, layout.okButton.id);
    platform::ModalCallbacks callbacks;
    // The model takes each command, including those from the face buttons, and answers with a
    // step. Only its end step closes the loop as OK; any other answer waits for the next command.
    callbacks.command = [](int command) {
        return chooseManualDie(command) == ManualDiceStep::end ? platform::ModalStep::endOk
                                                               : platform::ModalStep::keepRunning;
    };
    callbacks.key = [](const platform::KeyPress& key) { return manualDiceKeyIgnored(key.character); };
    platform::runModalDialog(W, callbacks);
}

void newMatchDialog()
{
    constexpr int W = dlg::_newMatchWindow;
    const int labels = std::max({dlg::textWidthAt(dlg::msg(285), 13), dlg::textWidthAt(dlg::msg(286), 13),
                                 dlg::textWidthAt(dlg::msg(287), 13), dlg::textWidthAt(dlg::msg(250), 13)});
    const int buttons = std::max(dlg::textWidthAt(dlg::msg(dlg::_okMessage), 13),
                                 dlg::textWidthAt(dlg::msg(dlg::_cancelMessage), 13)) + 20;
    // The texts beside the fields start at 69 and are as wide as the widest label, so 99 leaves a
    // right margin of 30. With labels of 201 the window is 300 wide.
    const int width = labels + 99;
    gActiveDialog = W;
    if (!dlg::createDialogWindow(W, dlg::msg(249), width, 250)) return;
    const platform::TextStyle style{0, 13};
    // OK and Cancel share one width and keep 42 pixels between them. In a window 300 wide with
    // buttons of 70, Cancel covers 59 to 129 and OK starts at 171.
    platform::createPushButton(W, 1, platform::Box(width / 2 + 21, 218, buttons, 20), dlg::msg(dlg::_okMessage));
    platform::createPushButton(W, 2, platform::Box(width / 2 - 21 - buttons, 218, buttons, 20), dlg::msg(dlg::_cancelMessage));
    platform::setDefaultButton(W, 1);
    platform::createCheckBox(W, 11, platform::Box(30, 30, labels + 30, 20), dlg::msg(250), 1);
    platform::createEditField(W, 125, platform::Box(30, 65, 30, 17), "11", false, style);
    platform::createStaticText(W, 13, platform::Box(69, 65, labels, 17), dlg::msg(285), style);
    platform::createEditField(W, 14, platform::Box(30, 110, 30, 17), "0", false, style);
    platform::createStaticText(W, 15, platform::Box(69, 110, labels, 17), dlg::msg(286), style);
    platform::createEditField(W, 16, platform::Box(30, 140, 30, 17), "0", false, style);
    platform::createStaticText(W, 17, platform::Box(69, 140, labels, 17), dlg::msg(287), style);
    platform::createStaticText(W, 18, platform::Box(0, 181, width, 19), dlg::msg(289),
                               platform::TextStyle{0, 16, false, platform::Justification::centre});
    gDialogButtonLive[1] = kTrue;
    gDialogButtonLive[2] = kTrue;
    dlg::finishDialog(W);
    platform::focusControl(W, 125);
    dlg::installDialogModel(srmodel::_matchPlayModel);
}

// Handles the buttons and the two spoken commands for this dialog. It returns false on every path,
// even after closing the window, so the result doesn't tell whether the dialog has ended.
bool newMatchBranch(int event, int id)
{
    (void)event;
    constexpr int W = dlg::_newMatchWindow;
    switch (id) {
    case 1:
        // Refused values leave the dialog open, with the model's message shown, for the user to mend.
        if (!readNewMatchDialog(platform::getControlValue(W, 11) == 1, platform::getControlText(W, 125),
                                platform::getControlText(W, 14), platform::getControlText(W, 16)))
            return false;
        // The four values were read while the window still existed; the match starts only once it
        // has closed.
        closeActiveDialog();
        startNewMatch();
        dlg::installModel(srmodel::_rollModel);
        return false;
    case 2:
        closeActiveDialog();
        dlg::restorePreviousModel();
        return false;
    case dlg::_crawfordRuleCmd:
        platform::setCurrentOutputWindow(W);
        // The spoken command works as a switch: a ticked box is cleared, and an unticked one is
        // ticked.
        platform::setControlValue(W, 11, platform::getControlValue(W, 11) == 1 ? 0 : 1);
        return false;
    case dlg::_matchLengthSpoken:
        platform::setCurrentOutputWindow(W);
        // The spoken length only fills the field. It is checked with the other values when OK is
        // chosen.
        platform::setControlText(W, 125, platform::numToString(newMatchFieldValue(gLastSpokenCommand.view())));
        return false;
    default: return false;
    }
}
