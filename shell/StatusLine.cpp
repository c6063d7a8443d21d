/*
 * Writes the board window's status field and builds the notice windows. informationModal and
 * largeMessageNotice each make a window, select it, hand over to runModalDialog and close it once
 * the loop has ended. largeMessageDone runs no loop and leaves its window open as the active
 * dialog. The status text size passes through gStatusTextSize and gStatusFontStyle:
 * setStatusTextSize works it out from the board, and showStatusLine applies whatever size was set
 * last.
 */
#include "shell/StatusLine.h"

#include <algorithm>
#include <string>

#include "board/BoardImageSet.h"
#include "model/MessageTable.h"
#include "model/ProgramConstants.h"
#include "model/RunFlags.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "model/Dice.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Drawing.h"
#include "platform/gui/ModalDialog.h"
#include "platform/gui/Windows.h"
#include "platform/media/NamedSounds.h"
#include "shell/ShellHooks.h"
#include "shell/ShellRecords.h"

ControlFontStyleRec gStatusFontStyle;

namespace {

constexpr int kOkMessage = 33;
constexpr int kInformationWidth = 380;
constexpr int kInformationHeight = 200;
constexpr int kInformationText = 4;
constexpr int kDoneWindowWidth = 325;
constexpr int kDoneWindowHeight = 195;
constexpr int kDoneSeparator = 9;
constexpr int kDoneText = 40;

// Only the font and size come from the record. A size of 0, as after resetStatusLineRecords, falls
// back to gStatusTextSize, and the text is set left whatever `just` holds.
platform::TextStyle statusTextStyle()
{
    platform::TextStyle style;
    style.font = gStatusFontStyle.font;
    style.size = gStatusFontStyle.size > 0 ? gStatusFontStyle.size : gStatusTextSize;
    style.justification = platform::Justification::left;
    return style;
}

} // namespace

void showStatusLine(std::string_view text, bool speak)
{
    // The board window's line, whichever window is current: a dialog in front has a field 15 of its own
    // (the about box's address, the offer's name) or none, and the text would be lost there.
    const int window = windows::_boardWindow;
    // Copied on each call, so a change of gStatusTextSize reaches the field with the next text.
    gStatusFontStyle.size = gStatusTextSize;
    if (platform::controlExists(window, statusline::_statusLineField)) {
        platform::setControlStyle(window, statusline::_statusLineField, statusTextStyle());
        platform::setControlText(window, statusline::_statusLineField, text);
    }
    // With speech on the function ends here, so the alert sound is not played even when `speak` is
    // false.
    if (isSet(gSoundSpeech.speech)) {
        if (speak) shell::call(shell::upper().speakString, text);
        return;
    }
    // An installed hook takes the place of the platform's alert sound. An empty text, which clears
    // the line, stays silent.
    if (isSet(gSoundSpeech.sound) && !isSet(gStartingUp) && isSet(gSoundSpeech.beepSound) && !text.empty())
        shell::upper().playAlertSound ? shell::upper().playAlertSound() : platform::playAlertSound();
}

int statusTextSizeFor(int boardWidth, std::string_view boardName)
{
    // Adding 0.5 before the cut to a whole number does the rounding: a width of 800 gives 12.7 +
    // 0.5 = 13.2, so 13, or 16 on the large-text board.
    int size = static_cast<int>(boardWidth / 63.0 + 0.5);
    if (boardName == statusline::_largeTextBoard) size += 3;
    return size;
}

void setStatusTextSize()
{
    // Uses the board's width and name as they are now, so this has to run again after either
    // changes. When the field does not exist yet, the next showStatusLine applies the size.
    gStatusTextSize = static_cast<std::int16_t>(statusTextSizeFor(gBoardWidth, gBoardName.view()));
    gStatusFontStyle.flags = statusline::_fontStyleFlags;
    gStatusFontStyle.just = 0;
    gStatusFontStyle.size = gStatusTextSize;
    if (platform::controlExists(windows::_boardWindow, statusline::_statusLineField))
        platform::setControlStyle(windows::_boardWindow, statusline::_statusLineField, statusTextStyle());
}

void informationModal(std::string_view text)
{
    // A text of more lines than the usual room makes the window taller, so no line of it is cut.
    constexpr int kTextRoom = kInformationHeight - 80;
    // Measured at the size and width the text field gets below; the two must stay alike or the
    // room would not fit the text. The usual room is 120, so a text 150 high gives 30 extra and a
    // window 230 high, while one of 120 or less keeps 200.
    const int extra = std::max(0, platform::textHeight(text, 0, 12, kInformationWidth - 60) - kTextRoom);
    const int height = kInformationHeight + extra;
    // Taken before the new window exists, because it decides the placement and is the window to
    // select again at the end.
    const int front = platform::frontWindow();
    platform::WindowPlacement placement = platform::WindowPlacement::centred();
    if (front == windows::_boardWindow) {
        // A window closed since it was made the output window (a set-up window, say) has no place to be
        // centred on: the notice then stands over the board, like every other.
        int output = platform::currentOutputWindow();
        if (!platform::windowExists(output) || !platform::isWindowVisible(output)) output = windows::_boardWindow;
        const QRect over = platform::windowContentRect(output);
        // Half the difference in size on each side centres the notice: over an 800 by 600 window,
        // one 200 high gets the offset (210, 200).
        const QPoint offset((over.width() - kInformationWidth) / 2, (over.height() - height) / 2);
        // The board placement takes the bare offset, while any other window needs its own top left
        // corner added.
        placement = output == windows::_boardWindow
                        ? platform::WindowPlacement::fromBoard(offset)
                        : platform::WindowPlacement::at(over.topLeft() + offset);
    }
    const int window = windows::_informationWindow;
    if (platform::windowExists(window)) platform::closeWindow(window);
    platform::createWindow(window, platform::WindowClass::applicationModal, "Information",
                           QSize(kInformationWidth, height), placement);
    const std::string okTitle(messageText(kOkMessage));
    // The title comes from the message table and can be of any length, so the button is sized from
    // it.
    const int buttonWidth = platform::textWidth(okTitle, 0, 12) + 35;
    platform::createPushButton(window, 1,
                               QRect((kInformationWidth - buttonWidth) / 2, height - 29, buttonWidth, 20),
                               okTitle);
    platform::TextStyle style;
    style.size = 12;
    platform::createStaticText(window, kInformationText, QRect(30, 40, kInformationWidth - 60, kTextRoom + extra), text,
                               style);
    // runModalDialog works on the current output window, so this one is selected before the loop
    // starts.
    platform::selectWindow(window);
    runModalDialog();

    shell::call(shell::upper().restorePreviousLanguageModel);
    platform::closeWindow(window);
    // The front window may have been closed meanwhile, or may have been the old Information window
    // closed above, so it is looked up again before it is selected.
    if (front > 0 && platform::windowExists(front)) platform::selectWindow(front);
}

bool runModalDialog()
{
    const int window = platform::currentOutputWindow();
    if (!platform::windowExists(window)) return false;
    if (platform::controlExists(window, 1)) platform::setDefaultButton(window, 1);

    platform::ModalCallbacks callbacks;
    // The die buttons of the dice entry window: the first press records the first die, the second ends.
    callbacks.command = [](int command) {
        // A first die of 0 means that none is chosen yet, so it must be 0 when the dice entry
        // window opens, or the first press would count as the second die. From 0, pressing 3 and
        // then 5 records 3 and 5 and ends the loop.
        if (gManualDice[0] == 0) {
            gManualDice[0] = static_cast<std::int16_t>(command);
            return platform::ModalStep::keepRunning;
        }
        gManualDice[1] = static_cast<std::int16_t>(command);
        return platform::ModalStep::endOk;
    };
    // In the dice entry window Return and Enter choose nothing.
    callbacks.key = [](const platform::KeyPress& key) {
        // The active dialog is looked up at each key press. In other windows the result is false,
        // which leaves both keys to the loop.
        return gActiveDialog == windows::_inputDiceWindow &&
               (key.character == platform::keychar::returnKey || key.character == platform::keychar::enter);
    };
    return platform::runModalDialog(window, callbacks) == 255;
}

void largeMessageNotice(int width, int height, std::string_view text)
{
    const int window = windows::_largeMessageWindow2;
    // Both records are set before the hooks below run. They are put back only after the loop, when
    // the window is gone.
    gPreviousDialog = static_cast<std::int16_t>(platform::frontWindow());
    gActiveDialog = static_cast<std::int16_t>(window);
    if (platform::windowExists(window)) platform::closeWindow(window);
    platform::createWindow(window, platform::WindowClass::applicationModal, "", QSize(width, height));

    const std::string okTitle(messageText(kOkMessage));
    const int buttonWidth = platform::textWidth(okTitle, 0, 14) + 35;
    platform::createPushButton(window, 1, QRect((width - buttonWidth) / 2, height - 31, buttonWidth, 21), okTitle);
    platform::setDefaultButton(window, 1);
    // Entry 1 is for the OK button and entry 2 for cancel, which this window does not have.
    gDialogButtonLive[1] = kTrue;
    gDialogButtonLive[2] = kFalse;

    platform::TextStyle style;
    style.size = 14;
    style.justification = platform::Justification::centre;
    // The field ends 50 above the window's bottom and the button starts 31 above it, which leaves
    // 19 between them.
    platform::createStaticText(window, 2, QRect(20, 20, width - 17 - 20, height - 50 - 20), text, style);

    // Paired with enableMenus after the loop; a return added between the two would leave the menus
    // disabled.
    shell::call(shell::upper().disableMenus);
    shell::call(shell::upper().useSimpleDialogLanguageModel);
    platform::selectWindow(window);
    runModalDialog();

    shell::call(shell::upper().closeActiveDialog);
    // The window must not outlive its call, whoever closes the dialogs.
    if (platform::windowExists(window)) {
        platform::closeWindow(window);
        gActiveDialog = windows::_boardWindow;
    }
    shell::call(shell::upper().enableMenus);
    gPreviousDialog = 0;
}

void largeMessageDone(std::string_view title, std::string_view text)
{
    const int window = windows::_largeMessageDoneWindow;
    const int buttonWidth = std::max(platform::textWidth("Done", 0, 12) + 25, 75);
    // Both halves are cut to whole numbers: the least width of 75 gives 162 - 37 = 125.
    const int buttonLeft = kDoneWindowWidth / 2 - buttonWidth / 2;

    gPreviousDialog = static_cast<std::int16_t>(platform::frontWindow());
    gActiveDialog = static_cast<std::int16_t>(window);
    if (platform::windowExists(window)) platform::closeWindow(window);
    platform::createWindow(window, platform::WindowClass::movableModal, title,
                           QSize(kDoneWindowWidth, kDoneWindowHeight));
    platform::createSeparator(window, kDoneSeparator, QRect(QPoint(20, 147), QPoint(305, 149)));
    platform::createPushButton(window, 1, QRect(buttonLeft, 160, buttonWidth, 21), "done");
    platform::setDefaultButton(window, 1);
    gDialogButtonLive[1] = kTrue;
    gDialogButtonLive[2] = kFalse;

    platform::TextStyle style;
    style.font = 5;
    style.size = 12;
    platform::createStaticText(window, kDoneText, QRect(QPoint(20, 20), QPoint(305, 146)), text, style);
    platform::selectWindow(window);
    // The menus are still disabled and gPreviousDialog still set when this returns; undoing both
    // is left to the closing of the window.
    shell::call(shell::upper().disableMenus);
}

void resetStatusLineRecords() { gStatusFontStyle = ControlFontStyleRec{}; }
