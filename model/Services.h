// Services of the upper subsystems (shell, board, speech) that the game logic calls. The shell installs
// the real ones at start-up; until then each does nothing visible, and tests install their own to watch
// the calls. Add a hook here when the logic needs another upper service.
#pragma once

#include <functional>
#include <string_view>

#include "platform/core/ShortString.h"

namespace services {

enum class Modifier { command, shift, option, control };

struct Hooks {
    std::function<void(std::string_view text, bool speak)> showStatusMessage;
    std::function<void(std::string_view text)> showInformationMessage;
    std::function<void(double seconds)> pauseSeconds;
    std::function<void()> redrawBoard;
    std::function<bool(Modifier key)> isModifierKeyDown;
    std::function<void()> refreshDrawer;
    std::function<int()> mainScreenHeight;
    std::function<void(int menu, int item, bool enabled)> setMenuItemEnabled;
};

Hooks& hooks();
// Back to the silent defaults (tests call it between cases).
void resetHooks();

} // namespace services

// The text on the status line, at most 63 characters; kept even before the board window exists.
extern platform::Str255 gStatusText;

// The calls the logic makes; each goes through its hook.
// Keeps the text (cut to 63 characters) and shows it; nothing at all while a rollout runs.
void showStatusMessage(std::string_view text, bool speak = false);
void showInformationMessage(std::string_view text);
// Skipped while a rollout runs or fast play is on.
void pauseSeconds(double seconds);
void redrawBoard();
bool isModifierKeyDown(services::Modifier key);
// Updates the score drawer when it exists.
void refreshDrawer();
// Height of the main screen in pixels; 0 while no screen is known.
int mainScreenHeight();
// Enables or disables an item of a menu (item 0: the whole menu).
void setMenuItemEnabled(int menu, int item, bool enabled);
// Back to the start-up state: the kept status text.
void resetServiceRecords();
// Posts a private command event for the running game (see platform/core/PrivateEvents.h).
void postPrivateEvent(int kind);
