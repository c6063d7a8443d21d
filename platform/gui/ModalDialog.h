// Application-modal windows with a loop of their own: the caller's code goes on only when the window
// has been ended. Button 1 is OK (255), button 2 Cancel (0), buttons 3 to 8 give the commands 1 to 6.
// While the loop runs, private events 1 (OK) and 2 (Cancel) go to it; every other private event waits
// in the queue for the outermost loop.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/gui/Keys.h"

namespace platform {

enum class ModalStep { keepRunning, endOk, endCancel };

struct ModalCallbacks {
    // Buttons 3 to 8 (commands 1 to 6). Without a callback they end nothing.
    std::function<ModalStep(int command)> command;
    // Sees each key first; true when it dealt with it (Return and Enter then end nothing). Without it,
    // or when it returns false, Return and Enter end with OK and Escape presses Cancel when there is a
    // button 2; other keys go on to the window's fields.
    std::function<bool(const KeyPress& key)> key;
};

// Shows the window (made application-modal) and runs it; 255 when ended by OK, 0 otherwise. A missing
// window gives 0 at once.
std::uint8_t runModalDialog(int window, ModalCallbacks callbacks = {});
// Ends the innermost running loop.
void endModalDialog(std::uint8_t result);
// The window of the innermost running loop, 0 when none runs.
int modalDialogWindow();

} // namespace platform
