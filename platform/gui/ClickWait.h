// Waiting for the user to click before the program goes on, without using the processor meanwhile.
#pragma once

namespace platform {

enum class ClickWaitEnd { clicked, closed, quitAsked, noWindow };

// Runs a loop of its own until a mouse button goes down anywhere in the window, the window's close box is
// used or the system asks the program to quit. Nothing the user does reaches any window meanwhile: the
// press and the close go no further, and the quit request's handler is not run (the caller quits once
// its step is complete). No private event runs inside the wait. A window that does not exist gives
// noWindow at once.
ClickWaitEnd waitForClickIn(int window);
// The window a wait runs for, 0 when none runs.
int clickWaitWindow();

} // namespace platform
