// A window whose content shows an offscreen image: the program draws into the image and then flushes or
// invalidates the window's rectangles, as it would draw into the window's own port.
#pragma once

#include "platform/core/Rect16.h"
#include "platform/gui/Offscreen.h"

namespace platform {

// The window paints the image at its content's top-left (nothing where the image is null). The caller
// keeps the image alive while the window shows it, or sets null first.
void setWindowSurface(int window, Offscreen* surface);
Offscreen* windowSurface(int window);
// Repaints the rectangle of the window from its surface now (the whole content for an empty one).
void flushWindowSurface(int window, Rect16 rect = {});

} // namespace platform
