/*
 * Fills hook tables of the model, game flow, dialogs, speech, shell and tools with functions from
 * other subsystems, and hands the board layout its text measure. Each connect function handles one
 * table and touches only entries that are still empty, so it must run after the subsystems' own
 * install steps. The lambdas read globals such as gActiveDialog when called, not when installed.
 */
#include "shell/ServiceWiring.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "board/BoardGeometry.h"
#include "board/BoardWindow.h"
#include "board/PipCountDrawing.h"
#include "dialogs/DialogFrame.h"
#include "dialogs/DialogHooks.h"
#include "files/Preferences.h"
#include "flow/FlowHooks.h"
#include "flow/SetupWindow.h"
#include "model/Flags.h"
#include "model/PossibleMoves.h"
#include "model/Services.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Drawing.h"
#include "platform/gui/FilePanels.h"
#include "platform/gui/ImageCursor.h"
#include "platform/gui/Menus.h"
#include "platform/gui/SystemUtilities.h"
#include "shell/UpdateCheck.h"
#include "platform/media/NamedSounds.h"
#include "platform/media/SpeechOutput.h"
#include "shell/MenuBar.h"
#include "shell/MenuCommands.h"
#include "shell/ShellHooks.h"
#include "shell/ShellRecords.h"
#include "speech/SpeakDice.h"
#include "speech/SpeechCode.h"
#include "speech/SpeechHooks.h"
#include "speech/SpeechRecognition.h"
#include "tools/Suggestions.h"
#include "tools/ToolHooks.h"

namespace {

// An owner's own install step wins: only an entry still empty is filled here.
template <typename F, typename G>
void fill(std::function<F>& hook, G&& service)
{
    // Running the wiring again leaves filled entries as they are.
    if (!hook) hook = std::forward<G>(service);
}

void connectModelServices()
{
    services::Hooks& s = services::hooks();
    // The statistics window's counters are fields of the front dialog.
    fill(s.setDialogFieldText, [](int field, std::string_view text) {
        // The front dialog may not be the statistics window; a field it lacks is skipped.
        if (platform::controlExists(gActiveDialog, field)) platform::setControlText(gActiveDialog, field, text);
    });
    // The hook takes the folder first, the panel takes it last, so the arguments change places
    // here.
    fill(s.chooseSaveFile, [](const std::string& folder, const std::string& proposedName) {
        return platform::chooseFileToSave({}, proposedName, folder);
    });
    fill(s.chooseOpenFile, [](const std::string& folder) { return platform::chooseFileToOpen({}, folder); });
    // The leading :: names the global function, keeping it apart from anything of the same name in
    // an inner scope.
    fill(s.clearPossibleMoves, [] { ::clearPossibleMoves(); });
    fill(s.computePossibleMoves, [] { ::computePossibleMoves(); });
}

// The board layout sizes the pip counts by the font they are drawn in.
void connectBoardServices()
{
    // Set outright rather than through fill(), so it replaces an earlier measure. The font here
    // must match the one used for drawing, or the space reserved will not fit the text.
    setPipCountTextMeasure([](int textSize, std::string_view text) {
        return platform::textWidth(text, platform::fontnum::helvetica, textSize);
    });
}

void connectFlowServices()
{
    flow::Hooks& f = flow::hooks();
    fill(f.beep, [] { platform::playAlertSound(); });
    fill(f.setDialogButtonLive, [](int button, bool live) {
        // Only buttons 1 and 2 are recorded; any other number is ignored instead of being used as
        // an index.
        if (button >= 1 && button <= 2) gDialogButtonLive[button] = toFlag(live);
    });
    fill(f.speakDice, [] { speakDice(); });
}

void connectDialogServices()
{
    dialogs::Hooks& d = dialogs::hooks();
    fill(d.setArrowCursor, [] { platform::setArrowCursor(); });
    fill(d.updateSetupDiceControls, [](int controlId) { updateSetupDiceControls(controlId); });
}

void connectSpeechServices()
{
    speech::Hooks& sp = speech::hooks();
    fill(sp.isDrawerButtonEnabled, [](int controlId) {
        // The existence test comes first, so a control the drawer lacks counts as disabled without
        // its state being asked.
        return platform::controlExists(windows::_drawerWindow, controlId) &&
               platform::isControlEnabled(windows::_drawerWindow, controlId);
    });
    fill(sp.displaySuggestionsDialog, [] { displaySuggestionsDialog(); });
}

void connectShellServices()
{
    shell::UpperHooks& up = shell::upper();
    fill(up.playAlertSound, [] { platform::playAlertSound(); });
    // Once this is filled, the host test in the menu actions goes through it as well.
    fill(up.pingHost, [](std::string_view host, int seconds) { return updateHostAnswers(host, seconds); });
    // The table carries the flag as an int; any value but 0 means dropped.
    fill(up.handleLoadNewBoard, [](int item, int flag) { handleLoadNewBoard(item, flag != 0); });
}

void connectToolServices()
{
    tools::ToolHooks& th = tools::toolHooks();
    fill(th.setLanguageModel, [](int slot) { installLanguageModelSlot(slot); });
    fill(th.speechBusy, [] { return platform::speechBusy() != 0; });
    fill(th.stopSpeaking, [] { stopSpeaking(); });
    // The personality number is used directly as the item number.
    fill(th.personalityMenuText, [](int personality) { return platform::menuItemText(menus::_personalityMenu, personality); });
}

} // namespace

// The order of these calls is free, since each fills a different table.
void connectAllServices()
{
    connectModelServices();
    connectBoardServices();
    connectFlowServices();
    connectDialogServices();
    connectSpeechServices();
    connectShellServices();
    connectToolServices();
}
