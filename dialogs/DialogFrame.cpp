/*
 * Keeps the focus records shared by the movable-modal dialogs and the steps that open and close
 * them. A dialog is created hidden, filled by its builder and then passed to finishDialog, which
 * shows it and disables the menus. closeActiveDialog undoes this: it works out the new focus from
 * the window left in front and gives the menus, cursor and speech model back once that is the
 * board.
 */
#include "dialogs/DialogFrame.h"

#include "dialogs/DialogHooks.h"
#include "model/MessageTable.h"
#include "model/Services.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Drawing.h"
#include "platform/gui/ImageCursor.h"
#include "platform/gui/Windows.h"
#include "speech/SpeechRecognition.h"

std::int16_t gActiveDialog = dlg::_boardWindow;
std::int16_t gPreviousDialog = 0;
platform::BoundedArray<Flag, 0, 2> gDialogButtonLive{};

void closeActiveDialog()
{
    const int front = platform::frontWindow();
    // A mismatch is only reported; the close goes on with the front window noted above, not with
    // gActiveDialog.
    if (front != gActiveDialog)
        showInformationMessage("active window" + platform::numToString(front) + " gActiveDialog" +
                               platform::numToString(gActiveDialog));
    platform::devLog("gActiveDialog " + std::to_string(gActiveDialog));
    platform::devLog("window(_activeWnd) " + std::to_string(front));
    if (front != 0) platform::closeWindow(front);
    // The front window is asked for again after the close. If 222 lay over the board the answer is
    // 1, and no window at all also counts as the board, which keeps gActiveDialog from being 0.
    const int now = platform::frontWindow();
    gActiveDialog = static_cast<std::int16_t>(now == 0 ? dlg::_boardWindow : now);
    platform::devLog("gActiveDialog " + std::to_string(gActiveDialog));
    gPreviousDialog = 0;
    if (platform::windowExists(gActiveDialog)) platform::selectWindow(gActiveDialog);
    // While another dialog is still in front the menus are not enabled; they come back only with
    // the board.
    if (gActiveDialog == dlg::_boardWindow) {
        dialogs::Hooks& h = dialogs::hooks();
        if (h.enableMenus) h.enableMenus();
        dialogs::call(h.updateBoardCursor);
        dialogs::call(h.selectSpeechModelForButtons);
    }
}

void flashDialogButton(int n)
{
    // The range is tested before the array is read, because gDialogButtonLive has entries 0 to 2
    // only.
    if (n < 1 || n > 2 || gDialogButtonLive[n] != kTrue) return;
    const int front = platform::frontWindow();
    if (front == 0 || !platform::controlExists(front, n)) return;
    platform::flashControl(front, n);
}

// Works on the current output window, so the dialog must be that window when this is called. Any
// value other than 1 is written back as 0.
void syncCheckBoxValue(int controlId)
{
    const int window = platform::currentOutputWindow();
    if (!platform::controlExists(window, controlId)) return;
    const int value = platform::getControlValue(window, controlId);
    platform::enableControl(window, controlId);
    platform::setControlValue(window, controlId, value == 1 ? 1 : 0);
}

int emptyDialogHandler() { return 0; }

namespace dlg {

bool createDialogWindow(int window, std::string_view title, int width, int height)
{
    // A window of that number left behind (a dialog closed outside the close step) is replaced.
    if (platform::windowExists(window)) platform::closeWindow(window);
    return platform::createWindow(window, platform::WindowClass::movableModal, title, platform::Extent(width, height));
}

void finishDialog(int window)
{
    emptyDialogHandler();
    platform::selectWindow(window);
    dialogs::Hooks& h = dialogs::hooks();
    // A filled hook takes the place of the platform's own cursor call; only one of them runs.
    if (h.setArrowCursor) h.setArrowCursor();
    else platform::setArrowCursor();
    dialogs::call(h.disableMenus);
}

void installDialogModel(int slot)
{
    // The model in force has to be noted before the new one is installed. There is room for one
    // only, so a second call before restorePreviousModel overwrites the first.
    gPreviousLanguageModel = gActiveLanguageModel;
    installLanguageModelSlot(slot);
}

void restorePreviousModel() { installLanguageModel(gPreviousLanguageModel); }

void installModel(int slot) { installLanguageModelSlot(slot); }

int textWidthAt(std::string_view text, int size, int font) { return platform::textWidth(text, font, size); }

std::string_view msg(int n) { return messageText(n); }

int centreLeftOf(int windowWidth, int buttonWidth)
{
    (void)buttonWidth;
    // Half the window plus 25, in whole numbers: a width of 400 gives 225, and 401 gives the same.
    return windowWidth / 2 + 25;
}

} // namespace dlg

void resetDialogFrameRecords()
{
    gActiveDialog = dlg::_boardWindow;
    gPreviousDialog = 0;
    gDialogButtonLive.fill(kFalse);
}
