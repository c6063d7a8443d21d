// A screen rectangle in board-window pixels, as the board layout fills it.
#pragma once

#include <cstdint>

struct BoardRect {
    std::int16_t top = 0;
    std::int16_t left = 0;
    std::int16_t bottom = 0;
    std::int16_t right = 0;

    friend bool operator==(const BoardRect&, const BoardRect&) = default;
};

// The rectangle moved by dv pixels down (negative: up) and dh pixels right.
inline BoardRect offsetRect(BoardRect r, int dv, int dh = 0)
{
    r.top = static_cast<std::int16_t>(r.top + dv);
    r.bottom = static_cast<std::int16_t>(r.bottom + dv);
    r.left = static_cast<std::int16_t>(r.left + dh);
    r.right = static_cast<std::int16_t>(r.right + dh);
    return r;
}
