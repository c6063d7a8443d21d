// Keys and modifiers. One filter sees every key before the widgets do; Return, keypad Enter and Escape
// reach the program as 13, 3 and 27 and never press or close anything by themselves.
//
// Modifier mapping on Linux: Command = Ctrl, Option = Alt, Control = Meta (the Super key), Shift = Shift;
// a right-click is taken as a control-click by the code that handles it (gContextClickHeld).
#pragma once

#include <Qt>

#include <cstdint>
#include <functional>
#include <string>

class QKeyEvent;

namespace platform {

// The program's modifier bits.
namespace modkey {
constexpr std::uint32_t command = 0x100;
constexpr std::uint32_t shift = 0x200;
constexpr std::uint32_t option = 0x800;
constexpr std::uint32_t control = 0x1000;
} // namespace modkey

namespace keychar {
constexpr int enter = 3;
constexpr int returnKey = 13;
constexpr int escape = 27;
} // namespace keychar

// -1 while a right-click or control-click on the board is handled as a context click.
extern std::int8_t gContextClickHeld;

std::uint32_t modifierFlagsOf(Qt::KeyboardModifiers modifiers);
// The modifiers held now, with the start-up switches while they last.
std::uint32_t modifierFlagsNow();
// -1 while the key is held, else 0: 8 Command, 9 Shift, 11 Option, 12 Control (or a context click).
int isModifierKeyDown(int key);

// Some desktops report no modifier before a window has focus, so start-up modifiers also come as the
// switches --hold-command, --hold-shift, --hold-option and --hold-control. They count until cleared.
void readStartupModifierSwitches(int argc, char** argv);
void clearStartupModifiers();

struct KeyPress {
    int window = 0;               // the front window when the key came
    int character = 0;            // 13 Return, 3 Enter, 27 Escape, else the character's code point
    std::string text;             // the character as UTF-8
    std::uint32_t modifiers = 0;  // modkey bits
    bool autoRepeat = false;
};

// The character the program sees for a key event; 0 for keys that type nothing (arrows, bare modifiers).
int keyCharacter(const QKeyEvent& event);

// The application's key handler: true when it dealt with the key, which then reaches no widget.
using KeyHandler = std::function<bool(const KeyPress&)>;
void setApplicationKeyHandler(KeyHandler handler);

// A handler that sees keys before the application's, innermost first (the application-modal loop).
// Returns true to swallow the key.
void pushKeyInterceptor(KeyHandler interceptor);
void popKeyInterceptor();

// Installs the filter on the application; createWindow does it, so callers rarely need to.
void installKeyFilter();
void resetKeyRecords();

} // namespace platform
