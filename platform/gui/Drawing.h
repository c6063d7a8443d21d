// Drawing services of the windows: fonts and text widths, the cursor, synchronous flushing, window
// capture and saving images. Offscreen images and cursors made from images live in Offscreen.h and
// ImageCursor.h.
#pragma once

#include <QCursor>
#include <QFont>
#include <QImage>
#include <QRect>

#include <string>
#include <string_view>

namespace platform {

// Font numbers the program uses, after the original system's.
namespace fontnum {
constexpr int system = 0;
constexpr int application = 1;
constexpr int newYork = 2;
constexpr int geneva = 3;
constexpr int monaco = 4;
constexpr int venice = 5;
constexpr int times = 20;
constexpr int helvetica = 21;
constexpr int courier = 22;
} // namespace fontnum

// Style bits: 1 bold, 2 italic, 4 underline.
namespace fontstyle {
constexpr int plain = 0;
constexpr int bold = 1;
constexpr int italic = 2;
constexpr int underline = 4;
} // namespace fontstyle

// The installed family that stands for a font number (unknown numbers: the system font's).
QString fontFamilyFor(int fontNumber);
// A font of that number, size in points (pixels on the screen, as the original measured) and style.
QFont fontFor(int fontNumber, int size, int style = fontstyle::plain);
// The advance width of the text in pixels.
int textWidth(std::string_view text, int fontNumber, int size, int style = fontstyle::plain);
// The text as a label draws it: a CR, an LF or the pair each become the LF that starts a new line (a
// drawn CR shows as a blank).
QString textWithLineBreaks(std::string_view text);
// The height in pixels of the text as a static text `width` wide shows it: each CR, LF or CR LF starts a
// line and a line longer than the width wraps at its blanks.
int textHeight(std::string_view text, int fontNumber, int size, int width, int style = fontstyle::plain);

// The cursor over every window of the program. setImageCursor and setArrowCursor (ImageCursor.h) come
// here once a window exists.
void setProgramCursor(const QCursor& cursor);
Qt::CursorShape programCursorShape();

// Paints the rectangle of the window now and puts it on the screen (the whole content for an empty
// rectangle); a number of 0 or less means the current output window.
void flushWindowRect(int window, QRect rect = {});

// Asks for the rectangle (the whole content for an empty one) to be painted at the next turn of the loop.
void invalidateWindowRect(int window, QRect rect = {});

// The window's content as an image; a null image when the window is missing.
QImage captureWindow(int window);
// Written through a temporary file, so a failed write leaves an old file as it was.
bool saveImagePng(const QImage& image, const std::string& path);
bool saveImageJpeg(const QImage& image, const std::string& path, int quality = 90);

} // namespace platform
