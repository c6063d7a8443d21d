// Windows that only show something: a coloured backdrop with one line of text, or a picture with an
// optional line drawn over it; and the capture of a screen area for pictures of the board.
#pragma once

#include <QImage>
#include <QRect>

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// 16-bit colour channels, as the drawing code of the program gives them.
struct Colour16 {
    std::uint16_t red = 0, green = 0, blue = 0;
};

// The window's content is filled with `fill` and shows the text in `textColour` at `pointSize`, its
// left edge at `left` and its baseline `baseline` pixels below the top.
void setBackdropPainting(int window, Colour16 fill, std::string_view text, int pointSize, Colour16 textColour,
                         int left, int baseline);

struct PictureLine {
    std::string text;
    std::string fontFamily;
    int pointSize = 12;
    double red = 0, green = 0, blue = 0, alpha = 1;  // 0..1
    int baselineFromBottom = 0;                     // the line is centred horizontally
};
// The window shows the image file at its top-left at its own size, and the line (when it has text).
// False when the file cannot be read as an image.
bool setPicturePainting(int window, const std::string& imagePath, const PictureLine& line = {});
// The advance width of the text in the family at that size, in pixels.
int familyTextWidth(std::string_view text, const std::string& family, int pointSize);

// What the screen shows in the rectangle (screen coordinates), every window of the program there
// included; a null image when nothing can be captured.
QImage captureScreenArea(const QRect& area);

} // namespace platform
