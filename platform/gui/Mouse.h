// The mouse as the input seen so far leaves it: where it is and whether the primary button is held.
#pragma once

#include <QPoint>

namespace platform {

// The mouse in the window's content coordinates (the current output window for 0 or less).
QPoint mouseLocation(int window = 0);
// Whether the primary button is held, as the input seen so far says.
bool isMouseButtonDown();
// Takes in every event the system has queued, letting no click or key act, and tells whether the
// primary button went down meanwhile (released again or not) or is down now: a press that ends a wait.
bool mousePressedMeanwhile();

} // namespace platform
