// Sliding a man or the doubling cube across the board window, pixel by pixel on the microsecond clock.
#pragma once

#include <cstdint>

#include "board/BoardImageSet.h"

namespace animation {
inline constexpr int _speedSetting = 1;    // the piece-speed setting, slow start and slow end
inline constexpr int _speedFixed = 3;      // 400 microseconds a pixel
inline constexpr int _speedOutside = 4;    // the same, for a start outside the playing area
inline constexpr std::uint32_t _fixedDelay = 400;
inline constexpr std::uint32_t _frameInterval = 8000;
} // namespace animation

// The delays of one slide of `pixels` steps.
struct SlideTiming {
    std::int32_t baseDelay = 0;    // D, microseconds a pixel at full speed
    std::int32_t startDelay = 0;   // C at the first step
    std::int32_t ramp = 1;         // R, steps of speeding up (and of slowing down)
    std::int32_t rampStep = 0;     // change of the delay per ramp step
};
SlideTiming slideTiming(int pixels, int boardWidth, int pieceSpeed, int pieceWidth, int speedKind);
std::int32_t cubeSlideDelay(int pixels, int boardWidth, int pieceSpeed);

// Slides the man's image from `start` to `target` (top-left corners). `place` is where it goes; `held`,
// when given, is where the men still in hand are shown; `areaOut` receives the last frame for a tray.
void animatePiece(platform::Point16 start, platform::Point16 target, int place, int man, int speedKind,
                  const BoardRect* held = nullptr, BoardRect* areaOut = nullptr);
// Slides the cube vertically at the left edge of its owner's cube place from one top edge to another.
void animateCube(int startTop, int targetTop);

// How many frames the last slide drew (for the tests of the frame rule).
int lastSlideFrames();
// Where the last slide of a man was sent (its image's top-left corner), for the tests of where men land.
platform::Point16 lastSlideTarget();
