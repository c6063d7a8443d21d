// A window whose content shows an offscreen image at its top-left (the board window before the board's
// own drawing takes over).
#pragma once

#include <functional>

#include "platform/gui/Offscreen.h"

namespace platform {

// The window paints whatever image the source gives (nothing for null) on each update.
void setWindowPicture(int window, std::function<const Offscreen*()> source);

} // namespace platform
