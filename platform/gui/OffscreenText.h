// Text drawn into an offscreen, for counts and labels painted onto a board picture.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/gui/Offscreen.h"

namespace platform {

// Draws the text with its baseline starting at (x, y), in the font, size and RGB colour given.
void drawOffscreenText(Offscreen* image, int x, int y, std::string_view text, int fontNumber, int size,
                       std::uint32_t rgb);

} // namespace platform
