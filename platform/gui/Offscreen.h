// Offscreen images: pixel buffers the board is composed in, and the five ways of copying between them.
// Game code sees only this header; the Qt image behind an offscreen is in OffscreenQt.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Rect16.h"

namespace platform {

class Offscreen;
struct OffscreenDeleter {
    void operator()(Offscreen* image) const noexcept;
};
// The caller owns what newOffscreen returns; resetting the pointer disposes of the image.
using OffscreenPtr = std::unique_ptr<Offscreen, OffscreenDeleter>;

// A new image covering `bounds` (its own coordinates run from 0, 0 to width, height), fully transparent.
// Null when the size is empty or too large to allocate.
OffscreenPtr newOffscreen(const Rect16& bounds);
// The current drawing port: the target of drawImageFile.
void selectOffscreen(Offscreen* image);
Offscreen* currentOffscreen();

Rect16 offscreenBounds(const Offscreen* image);
// Makes the whole image transparent.
void eraseOffscreen(Offscreen* image);
void fillOffscreenRect(Offscreen* image, const Rect16& r, std::uint32_t argb);
// Copies into the image touch only pixels inside its clip rectangle (the whole image when none is set).
void setOffscreenClip(Offscreen* image, const Rect16& clip);
void clearOffscreenClip(Offscreen* image);

// The grey levels the transparent copies leave out, and the level the greyed copy takes white to.
namespace copyGrey {
constexpr std::uint16_t greyedBackground = 41535;
constexpr std::uint16_t transparentKey = 65000;
constexpr std::uint16_t transparentDarkKey = 41120;
} // namespace copyGrey

// Plain copy: the destination takes the source's pixels, alpha included. Rectangles of different sizes
// scale the source. All copies take their rectangles by value, so one rectangle may be passed twice.
void copyOffscreen(const Offscreen* source, Offscreen* destination, Rect16 sourceRect, Rect16 destinationRect);
// The source drawn over the destination only where the mask is set; the source's own alpha still counts.
void copyMaskedOffscreen(const Offscreen* source, const Offscreen* mask, Offscreen* destination, Rect16 sourceRect,
                         Rect16 maskRect, Rect16 destinationRect);
// As the plain copy, coloured toward grey: white becomes grey 41535, black stays black.
void copyOffscreenGrey(const Offscreen* source, Offscreen* destination, Rect16 sourceRect, Rect16 destinationRect);
// The source drawn over the destination, leaving out opaque pixels of grey 65000.
void copyOffscreenTransparent(const Offscreen* source, Offscreen* destination, Rect16 sourceRect,
                              Rect16 destinationRect);
// As copyOffscreenTransparent, leaving out grey 41120 (the greyed copy of grey 65000's neighbours).
void copyOffscreenTransparentDark(const Offscreen* source, Offscreen* destination, Rect16 sourceRect,
                                  Rect16 destinationRect);

// Turns the picture in a mask image into its coverage (black set, white clear, greys partly) once; the
// masked copy uses it from then on. An image written to afterwards is measured again at its next use.
void prepareOffscreenMask(Offscreen* mask);

// Image files (PNG and the other formats Qt reads). A damaged one is refused without a word on the
// terminal; the developer log says why.
bool imageFileSize(const std::string& path, int& width, int& height);
// Draws the file at its own size with its top-left at (x, y) into the current port, over what it holds.
// False when there is no current port or the file cannot be read; the port is then unchanged.
bool drawImageFile(const std::string& path, int x, int y);
bool saveOffscreenPng(const Offscreen* image, const std::string& path);

// One pixel as 0xAARRGGBB, not premultiplied; 0 outside the image.
std::uint32_t offscreenPixel(const Offscreen* image, int x, int y);

} // namespace platform
