/*
 * Fills the function slots that the services and speech layers expose, so those layers can open,
 * close and query dialogs through their own hook tables. Each slot gets a small lambda that reads
 * or writes the dialog globals or forwards to a dialog function. The dialogs' own hooks live in
 * one static instance, built on first use, which a reset overwrites with a fresh one.
 */
#include "dialogs/DialogHooks.h"

#include "dialogs/DialogFrame.h"
#include "dialogs/FastPlay.h"
#include "dialogs/GameDialogs.h"
#include "dialogs/ModalWindows.h"
#include "dialogs/NameDialogs.h"
#include "dialogs/PreferencesDialog.h"
#include "model/Services.h"
#include "speech/SpeechHooks.h"

void connectDialogsToShellAndFlow();

namespace dialogs {

Hooks& hooks()
{
    static Hooks instance;
    return instance;
}

void resetHooks() { hooks() = Hooks{}; }

} // namespace dialogs

void installDialogServices()
{
    services::Hooks& lower = services::hooks();
    lower.activeDialog = [] { return static_cast<int>(gActiveDialog); };
    lower.setActiveDialog = [](int window) { gActiveDialog = static_cast<std::int16_t>(window); };
    lower.closeActiveDialog = [] { closeActiveDialog(); };
    // The dialogs' hook is looked up when the slot is called, not here, so one connected later is
    // still used.
    lower.disableMenus = [] { dialogs::call(dialogs::hooks().disableMenus); };
    lower.runManualDiceWindow = [] { runManualDiceWindow(); };
    lower.questionDialog = [](std::string_view text, int id) { questionDialog(text, id); };
    lower.enterCommentDialog = [](std::string_view text, int mode) { return enterCommentDialog(text, mode); };

    speech::Hooks& voice = speech::hooks();
    voice.activeDialog = [] { return static_cast<int>(gActiveDialog); };
    voice.setActiveDialog = [](int window) { gActiveDialog = static_cast<std::int16_t>(window); };
    voice.previousDialog = [] { return static_cast<int>(gPreviousDialog); };
    voice.setPreviousDialog = [](int window) { gPreviousDialog = static_cast<std::int16_t>(window); };
    voice.closeActiveDialog = [] { closeActiveDialog(); };
    voice.setDialogButtonLive = [](int button, bool live) {
        // Speech may set the flags of buttons 1 and 2 alone; another number, such as 0 or 12, is
        // ignored instead of indexing the array.
        if (button >= 1 && button <= 2) gDialogButtonLive[button] = toFlag(live);
    };
    voice.installEmptyDialogHandler = [] { emptyDialogHandler(); };
    voice.disableMenus = [] { dialogs::call(dialogs::hooks().disableMenus); };

    connectDialogsToShellAndFlow();
}

void resetDialogsRecords()
{
    resetDialogFrameRecords();
    resetPreferencesRecords();
    resetFastPlayRecords();
    resetNameDialogsRecords();
    resetGameDialogsRecords();
    dialogs::resetHooks();
}
