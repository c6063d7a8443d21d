// Services of the upper subsystems (shell, board, speech) that the game logic calls. The shell installs
// the real ones at start-up; until then each does nothing visible, and tests install their own to watch
// the calls. Add a hook here when the logic needs another upper service.
#pragma once

#include <functional>
#include <string_view>

namespace services {

enum class Modifier { command, shift, option, control };

struct Hooks {
    std::function<void(std::string_view text, bool speak)> showStatusMessage;
    std::function<void(std::string_view text)> showInformationMessage;
    std::function<void(double seconds)> pauseSeconds;
    std::function<void()> redrawBoard;
    std::function<bool(Modifier key)> isModifierKeyDown;
    // Draws both sides' pip counts (from the player records) in the trays of the board window.
    std::function<void()> drawPipCounts;
};

Hooks& hooks();
// Back to the silent defaults (tests call it between cases).
void resetHooks();

} // namespace services

// The calls the logic makes; each goes through its hook.
void showStatusMessage(std::string_view text, bool speak = false);
void showInformationMessage(std::string_view text);
void pauseSeconds(double seconds);
void redrawBoard();
bool isModifierKeyDown(services::Modifier key);
void drawPipCountsOnBoard();
// Posts a private command event for the running game (see platform/core/PrivateEvents.h).
void postPrivateEvent(int kind);
