// The Qt image behind an offscreen, for the window layer that shows an offscreen on the screen.
#pragma once

#include <QImage>

#include <string>

#include "platform/gui/Offscreen.h"

namespace platform {

// Format_ARGB32_Premultiplied. A caller that paints into it directly calls offscreenChanged afterwards.
QImage& offscreenImage(Offscreen* image);
const QImage& offscreenImage(const Offscreen* image);
void offscreenChanged(Offscreen* image);

// The image in the file, or a null image when it cannot be read: a damaged one is refused without a
// word on the terminal.
QImage readImageFile(const std::string& path);

} // namespace platform
