/*
 * Slides a man or the cube over the board window pixel by pixel and returns only when it has
 * arrived. The delay per pixel is worked out first; the loop then waits out each pixel but draws a
 * frame only when the frame interval has passed or the target is reached. A man is drawn straight
 * onto the window over what gBoardBuffer restores, while the cube is composed in gSpriteBuffer
 * over the plain board and then copied. Neither slide writes the moved thing into gBoardBuffer, so
 * the caller has to add it there.
 */
#include "board/PieceAnimation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "board/BoardCoordinates.h"
#include "board/BoardDrawing.h"
#include "board/BoardGeometry.h"
#include "board/BoardHooks.h"
#include "board/BoardWindow.h"
#include "board/PipCountDrawing.h"
#include "model/DiceOnBoard.h"
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/Places.h"
#include "model/RunFlags.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "platform/core/Clock.h"

namespace {

int gFrames = 0;
platform::Point16 gLastTarget;

std::uint32_t clockNow() { return static_cast<std::uint32_t>(platform::elapsedMicroseconds()); }

// Waits in a busy loop. The unsigned subtraction stays right when the 32-bit microsecond count
// wraps, about every 71 minutes. `last` becomes the time actually reached, so a late step is not
// made up by a shorter next one.
void waitSince(std::uint32_t& last, std::uint32_t delay)
{
    std::uint32_t now = clockNow();
    while (now - last < delay) now = clockNow();
    last = now;
}

int pieceSpeed() { return gMoving.pieceSpeed > 0 ? gMoving.pieceSpeed : 1; }

} // namespace

// Delays are microseconds per pixel: the slide starts at five times the base delay and drops by
// rampStep over the first ramp pixels. With 300 pixels, board width 600, speed 1 and piece width
// 30, the time is 2 seconds, d is 6666 and then 3333, ramp 75, startDelay 16665 and rampStep 177.
SlideTiming slideTiming(int pixels, int boardWidth, int speed, int pieceWidth, int speedKind)
{
    SlideTiming t;
    const int n = std::max(1, pixels);
    if (speedKind == animation::_speedFixed || speedKind == animation::_speedOutside) {
        t.baseDelay = t.startDelay = animation::_fixedDelay;
        t.ramp = std::clamp(n / 4, 1, std::max(1, 4 * pieceWidth));
        t.rampStep = 0;
        return t;
    }
    const float w = static_cast<float>(boardWidth > 0 ? boardWidth : 1);
    // Half a board width is added to the distance, so a short slide takes more time per pixel than
    // a long one.
    const float seconds = 3.0f * (static_cast<float>(n) + 0.5f * w) / (1.5f * w) / static_cast<float>(speed > 0 ? speed : 1);
    std::int32_t d = static_cast<std::int32_t>(1000000.0f * seconds / static_cast<float>(n));
    d = static_cast<std::int32_t>(d * 0.5);
    if (speed == 10) d = static_cast<std::int32_t>(d * 0.6);
    if (speed == 11) d = static_cast<std::int32_t>(d * 0.3);
    t.baseDelay = d;
    t.ramp = std::max(1, n / 4);
    t.ramp = std::min(t.ramp, std::max(1, 4 * pieceWidth));
    t.startDelay = 5 * d;
    t.rampStep = (5 * d - d) / t.ramp;
    // A slide under two piece widths sheds only about half the extra delay, so it never gets near
    // full speed.
    if (n < 2 * pieceWidth) t.rampStep /= 2;
    return t;
}

// Same time formula as a man's slide, but one constant delay without a ramp: 300 pixels on a width
// of 600 at speed 1 give 6666 * 1.5 = 9999.
std::int32_t cubeSlideDelay(int pixels, int boardWidth, int speed)
{
    const int n = std::max(1, pixels);
    const float w = static_cast<float>(boardWidth > 0 ? boardWidth : 1);
    const float seconds = 3.0f * (static_cast<float>(n) + 0.5f * w) / (1.5f * w) / static_cast<float>(speed > 0 ? speed : 1);
    std::int32_t d = static_cast<std::int32_t>(1000000.0f * seconds / static_cast<float>(n));
    return static_cast<std::int32_t>(d * 1.5);
}

void animatePiece(platform::Point16 start, platform::Point16 target, int place, int man, int speedKind,
                  const BoardRect* held, BoardRect* areaOut)
{
    gFrames = 0;
    gLastTarget = target;
    if (hiddenRolloutRuns()) return;
    platform::Offscreen* window = gBoardWindowPort;
    if (!window || !gBoardBuffer) return;
    // A man starting outside the playing area moves at the fixed delay, whatever speed was asked
    // for.
    const int kind = rectHolds(gPlayingAreaRect, start) ? speedKind : animation::_speedOutside;
    const int x0 = start.x, y0 = start.y, x1 = target.x, y1 = target.y;
    int dx = x0 - x1, dy = y0 - y1;
    if (dx == 0 && dy == 0) dy = 1;
    const int sx = dx < 0 ? 1 : -1, sy = dy < 0 ? 1 : -1;
    const int n = std::max({std::abs(dx), std::abs(dy), 1});
    double m = 0, b = 0;
    if (dx != 0) {
        m = static_cast<double>(dy) / dx;
        b = y0 - m * x0;
    }
    const SlideTiming timing = slideTiming(n, gBoardWidth, pieceSpeed(), gPieceWidth, kind);
    std::int32_t c = timing.startDelay;
    const std::int32_t step = timing.rampStep;

    const int colour = man >= 1 && man <= 30 && gPieces[man].side == 1 ? 1 : 0;
    const int heldColour = isSet(gBoardSetupMode) ? colour : (gGame.sideToMove == 1 ? 1 : 0);
    // The first frame restores this place from the buffer, so a man still drawn there in the
    // buffer would stay in sight.
    BoardRect previous = rectAt(gPieceRect, x0, y0);
    platform::setOffscreenClip(window, toRect16(gBoardClipRect));
    std::uint32_t lastStep = clockNow(), lastDraw = lastStep;
    int i = 0, variant = 0, x = x0, y = y0;
    BoardRect frame;
    // The longer axis advances one pixel per step and the other follows the line y = m * x + b.
    // From (100,50) to (200,90), m is 0.4 and b is 10, so x = 103 gives y = 51.
    const bool alongX = std::abs(dx) > std::abs(dy);
    while (true) {
        if (alongX) {
            if (x == x1) break;
            x += sx;
            y = static_cast<int>(m * x + b + 0.5);
            if (x == x1) y = y1;
        } else {
            if (y == y1) break;
            y += sy;
            x = dx == 0 ? x0 : static_cast<int>((y - b) / m + 0.5);
            if (y == y1) x = x1;
        }
        ++i;
        if (i < timing.ramp) {
            c -= step;
            if (step > 0 && c < timing.baseDelay) c = timing.baseDelay;
        }
        // The last ramp pixels add the step back, so the man slows down before landing.
        if (i > n - timing.ramp) c += step;
        if ((sy < 0 && y < y1) || (sy > 0 && y > y1)) y = y1;
        if ((sx < 0 && x < x1) || (sx > 0 && x > x1)) x = x1;
        // A negative delay would turn into a huge unsigned wait, hence the floor of 0.
        waitSince(lastStep, static_cast<std::uint32_t>(std::max<std::int32_t>(c, 0)));
        const bool atTarget = x == x1 && y == y1;
        if (clockNow() - lastDraw > animation::_frameInterval || atTarget) {
            const BoardRect now = rectAt(gPieceRect, x, y);
            frame = unionRect(now, previous);
            platform::copyOffscreen(gBoardBuffer.get(), window, toRect16(previous), toRect16(previous));
            // On arrival the shadow is chosen for the stack with this man on it: a count of 2 asks
            // for position 3. The count must therefore not include him yet.
            if ((alongX && x == x1) || (!alongX && y == y1)) {
                const int count = place >= 0 && place <= 27 ? gPoints[place].count : 0;
                variant = pieceShadowKind(place, count + 1);
            }
            drawPieceImage(window, colour, variant, now);
            previous = now;
            // Restoring the previous frame can wipe out a man still held, so he is drawn again in
            // each frame.
            if (gMenInHand > 1 && held) drawPieceImage(window, heldColour, 0, rectAt(gPieceRect, held->left, held->top));
            ++gFrames;
            lastDraw = clockNow();
            flushBoardWindow(frame);
        }
    }
    platform::clearOffscreenClip(window);
    flushBoardWindow(gBoardClipRect);
    // Only a tray landing reports its last frame, which the caller needs to replace the whole man
    // with a flat one; otherwise areaOut is left untouched.
    if ((place == places::_tray0 || place == places::_tray1) && areaOut) *areaOut = frame;
}

void animateCube(int startTop, int targetTop)
{
    gFrames = 0;
    if (startTop == targetTop) return;
    platform::Offscreen* window = gBoardWindowPort;
    if (!window || !gSpriteBuffer || !gBoardGWorld) return;
    // Listening stops only after the early returns, so each stop is matched by the start at the
    // end.
    services::stopListening();
    const int direction = gMoving.playDirection == 1 ? 1 : 0;
    const int owner = gCube.owner >= 0 && gCube.owner <= 2 ? gCube.owner : 2;
    const int x = gCubeRects[direction][owner].left;
    // The first frame also repaints the cube place of the other owner index, or place 2 when the
    // owner is 2.
    BoardRect previous = gCubeRects[direction][owner == 2 ? 2 : 1 - owner];
    const int n = std::max(1, std::abs(startTop - targetTop));
    const std::int32_t d = cubeSlideDelay(n, gBoardWidth, pieceSpeed());
    const int face = boardhooks::hooks().cubePictureIndex ? boardhooks::hooks().cubePictureIndex() : 1;
    std::uint32_t lastStep = clockNow(), lastDraw = lastStep;
    int y = startTop;
    while (y != targetTop) {
        y += targetTop > y ? 1 : -1;
        waitSince(lastStep, static_cast<std::uint32_t>(std::max<std::int32_t>(d, 0)));
        if (clockNow() - lastDraw > animation::_frameInterval || y == targetTop) {
            const BoardRect cube = rectAt(gCubeRect, x, y);
            const BoardRect frame = unionRect(cube, previous);
            platform::setOffscreenClip(gSpriteBuffer.get(), toRect16(frame));
            platform::copyOffscreen(gBoardGWorld.get(), gSpriteBuffer.get(), toRect16(frame), toRect16(frame));
            // The frame comes from the plain board: the counts it covers are drawn back into it.
            drawPipCountsInto(gSpriteBuffer.get());
            // The clip is set again after the counts are drawn, so the cube face stays within the
            // frame.
            platform::setOffscreenClip(gSpriteBuffer.get(), toRect16(frame));
            drawCubeFace(gSpriteBuffer.get(), face, cube);
            platform::clearOffscreenClip(gSpriteBuffer.get());
            platform::copyOffscreen(gSpriteBuffer.get(), window, toRect16(frame), toRect16(frame));
            previous = cube;
            ++gFrames;
            lastDraw = clockNow();
            flushBoardWindow(frame);
        }
    }
    flushBoardWindow(gBoardClipRect);
    playLandingSound(places::_secondBar);
    services::startListening();
}

// Both slides reset the count on entry, so one that returned early reads 0.
int lastSlideFrames() { return gFrames; }

// Set by animatePiece even when a hidden rollout keeps it from drawing; cube slides leave it
// alone.
platform::Point16 lastSlideTarget() { return gLastTarget; }
