// The mouse as the input seen so far leaves it: where it is and whether the primary button is held.
#pragma once

#include <QPoint>

namespace platform {

// The mouse in the window's content coordinates (the current output window for 0 or less).
QPoint mouseLocation(int window = 0);
// Whether the primary button is held, as the input seen so far says.
bool isMouseButtonDown();

} // namespace platform
