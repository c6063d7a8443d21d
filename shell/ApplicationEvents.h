// The application's own handler: private command events, keys, control hits in dialogs, activation and
// the quit request; and the board window's handler: menu commands, window events and the mouse.
#pragma once

#include <cstdint>

namespace evclass {
inline constexpr std::uint32_t _private = 0x50727674;   // 'Prvt'
inline constexpr std::uint32_t _control = 0x636e746c;   // 'cntl'
inline constexpr std::uint32_t _appleEvent = 0x65707063; // 'eppc'
inline constexpr std::uint32_t _keyboard = 0x6b657962;  // 'keyb'
inline constexpr std::uint32_t _application = 0x6170706c; // 'appl'
inline constexpr std::uint32_t _window = 0x77696e64;    // 'wind'
inline constexpr std::uint32_t _mouse = 0x6d6f7573;     // 'mous'
inline constexpr std::uint32_t _command = 0x636d6473;   // 'cmds'
} // namespace evclass

namespace evkind {
inline constexpr int _controlHit = 1;
inline constexpr int _rawKeyDown = 1;
inline constexpr int _appActivated = 1;
inline constexpr int _appDeactivated = 2;
inline constexpr int _windowClose = 72;
inline constexpr int _windowClosed = 73;
inline constexpr int _windowActivated = 5;
inline constexpr int _windowExpanded = 70;
inline constexpr int _windowUpdate = 1;
inline constexpr int _mouseDown = 1;
inline constexpr int _mouseUp = 2;
inline constexpr int _mouseMoved = 5;
inline constexpr int _mouseEntered = 8;
inline constexpr int _mouseExited = 9;
inline constexpr int _commandProcess = 1;
} // namespace evkind

// One event as the handlers read it; fields an event class does not carry stay 0.
struct ShellEvent {
    std::uint32_t eventClass = 0;
    int kind = 0;
    int controlId = 0;
    int character = 0;
    std::uint32_t modifiers = 0;
    int window = 0;
    // Mouse: where (window coordinates) and which button (1 primary, 2 secondary, 3 middle).
    int x = 0;
    int y = 0;
    int button = 1;
    // Menu commands: the menu, the item and its four-character command (0 when none).
    int menu = 0;
    int item = 0;
    std::uint32_t command = 0;
};

// -1 while the application is active.
extern std::int16_t gAppActive;

void installApplicationEventHandlers();
// 0 handled, -9874 not handled.
int handleApplicationEvent(const ShellEvent& event);
int handleQuitAppleEvent();
