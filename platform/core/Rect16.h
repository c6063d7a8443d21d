// The program's rectangles and points: four signed 16-bit values (left, top, right, bottom), in pixels.
#pragma once

#include <cstdint>

namespace platform {

struct Point16 {
    std::int16_t x = 0;
    std::int16_t y = 0;
    friend bool operator==(const Point16&, const Point16&) = default;
};

struct Rect16 {
    std::int16_t left = 0;
    std::int16_t top = 0;
    std::int16_t right = 0;
    std::int16_t bottom = 0;

    constexpr int width() const { return right - left; }
    constexpr int height() const { return bottom - top; }
    constexpr bool empty() const { return right <= left || bottom <= top; }
    constexpr bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    friend bool operator==(const Rect16&, const Rect16&) = default;
};

// Values past 16 bits wrap as the original's integer stores did.
constexpr Rect16 makeRect(long left, long top, long right, long bottom)
{
    return Rect16{static_cast<std::int16_t>(left), static_cast<std::int16_t>(top), static_cast<std::int16_t>(right),
                  static_cast<std::int16_t>(bottom)};
}

constexpr Rect16 offsetRect(Rect16 r, int dx, int dy)
{
    return makeRect(r.left + dx, r.top + dy, r.right + dx, r.bottom + dy);
}

} // namespace platform
