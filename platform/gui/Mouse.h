// The mouse as a handler that runs its own loop sees it (a drag that follows the mouse until the
// button comes up): where it is and whether the button is still down, with nothing else dispatched.
#pragma once

#include <QPoint>

namespace platform {

// The mouse in the window's content coordinates (the current output window for 0 or less).
QPoint mouseLocation(int window = 0);
// Whether the primary button is held, as the input seen so far says.
bool isMouseButtonDown();
// Takes in the mouse events the system has queued (they update the location and the button and reach
// no widget; keys and clicks meanwhile are thrown away), then answers isMouseButtonDown.
bool stillDown();
// The same intake, then whether the primary button went down meanwhile (released again or not) or is
// down now: a press that ends a wait, kept from reaching any window.
bool mousePressedMeanwhile();

} // namespace platform
