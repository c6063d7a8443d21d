// Plain rectangles and sizes for laying out windows and controls: left, top, width and height in pixels.
// Callers outside platform write these; they become the toolkit's types only here.
#pragma once

#include <QRect>
#include <QSize>

#include "platform/core/Rect16.h"

namespace platform {

struct Box {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    constexpr Box() = default;
    constexpr Box(int left, int top, int width, int height) : left(left), top(top), width(width), height(height) {}
    constexpr Box translated(int dx, int dy) const { return Box(left + dx, top + dy, width, height); }
    operator QRect() const { return QRect(left, top, width, height); }
};

struct Extent {
    int width = 0;
    int height = 0;

    constexpr Extent() = default;
    constexpr Extent(int width, int height) : width(width), height(height) {}
    operator QSize() const { return QSize(width, height); }
};

constexpr Box boxOf(const Rect16& r) { return Box(r.left, r.top, r.right - r.left, r.bottom - r.top); }

} // namespace platform
