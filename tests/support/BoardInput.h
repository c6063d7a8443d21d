// Real mouse input on the board window: press, move and release events sent to its content widget as
// the window system delivers them, at places found from the board's own geometry. Short clicks, clicks
// whose press and release arrive together, and slow drags through the intermediate points.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "board/BoardDrawing.h"
#include "board/BoardGeometry.h"
#include "board/BoardImageSet.h"
#include "board/BoardMouse.h"
#include "board/BoardWindow.h"
#include "model/GameState.h"
#include "model/Places.h"
#include "model/Settings.h"
#include "platform/gui/Windows.h"

// After the game headers: Qt's keyword macros would clash with their field names.
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

namespace boardinput {

using Point = platform::Point16;

inline Point centreOf(const BoardRect& r)
{
    return {static_cast<std::int16_t>((r.left + r.right) / 2), static_cast<std::int16_t>((r.top + r.bottom) / 2)};
}

// The mouse place whose hit test (it looks 12 pixels right of the mouse) falls on the rectangle's centre.
inline Point pressPointOf(const BoardRect& r)
{
    Point c = centreOf(r);
    c.x = static_cast<std::int16_t>(c.x - hit::_gripShift);
    return c;
}

// On the top man of the place (for a tray, on its last man).
inline Point manAt(int place)
{
    return pressPointOf(pieceSlotRect(place, std::max<int>(1, gPoints[place].count)));
}

// Where a man put down on the place goes: its next slot, or for a tray the tray itself.
inline Point landingOn(int place)
{
    if (place == places::_tray0 || place == places::_tray1) {
        const int direction = gMoving.playDirection == 1 ? 1 : 0;
        return pressPointOf(gTrayRects[place == places::_tray0 ? 0 : 1][direction]);
    }
    return pressPointOf(pieceSlotRect(place, gPoints[place].count + 1));
}

inline QWidget* boardContent() { return platform::windowContent(1); }

// What a person sees, or will see after the next partial redraw, that the game does not hold: the pixels
// of the board picture where the window or the buffer it is redrawn from differs from the whole board
// composed afresh from the records (a die left over, a man drawn round in a tray, a stale count or light).
// Meant for moments at rest, when no man is in hand.
inline int pixelsUnlikeTheRecords()
{
    if (!gBoardWindowPort || !gBoardGWorld || !gBoardBuffer) return -1;
    const OffscreenPtr fresh = platform::newOffscreen(toRect16(gBoardImageRect));
    redrawBoard(fresh.get());
    int differing = 0;
    for (const platform::Offscreen* shown : {static_cast<const platform::Offscreen*>(gBoardWindowPort),
                                             static_cast<const platform::Offscreen*>(gBoardBuffer.get())})
        for (int y = gBoardImageRect.top; y < gBoardImageRect.bottom; ++y)
            for (int x = gBoardImageRect.left; x < gBoardImageRect.right; ++x)
                if (platform::offscreenPixel(shown, x, y) != platform::offscreenPixel(fresh.get(), x, y)) ++differing;
    return differing;
}

// Every event gets a later time stamp, as the system's do, so that an input flush drops only what came
// before it.
inline unsigned long nextStamp()
{
    static unsigned long stamp = 1000;
    return stamp += 10;
}

struct Hand {
    Qt::MouseButtons held = Qt::NoButton;

    QMouseEvent* event(QEvent::Type type, Point at, Qt::MouseButton button, Qt::KeyboardModifiers mods)
    {
        QWidget* content = boardContent();
        const QPointF local(at.x, at.y);
        auto* e = new QMouseEvent(type, local, content->mapToGlobal(local), button, held, mods);
        e->setTimestamp(nextStamp());
        return e;
    }

    void send(QMouseEvent* e)
    {
        QCoreApplication::sendEvent(boardContent(), e);
        delete e;
    }

    void press(Point at, Qt::KeyboardModifiers mods = Qt::NoModifier, Qt::MouseButton button = Qt::LeftButton)
    {
        held |= button;
        send(event(QEvent::MouseButtonPress, at, button, mods));
    }

    void release(Point at, Qt::KeyboardModifiers mods = Qt::NoModifier, Qt::MouseButton button = Qt::LeftButton)
    {
        held &= ~Qt::MouseButtons(button);
        send(event(QEvent::MouseButtonRelease, at, button, mods));
    }

    void moveTo(Point at) { send(event(QEvent::MouseMove, at, Qt::NoButton, Qt::NoModifier)); }

    // A short click: the release follows the press at once.
    void click(Point at, Qt::KeyboardModifiers mods = Qt::NoModifier, Qt::MouseButton button = Qt::LeftButton)
    {
        press(at, mods, button);
        release(at, mods, button);
    }

    // A click whose press and release are queued together and reach the program in one pass.
    void clickTogether(Point at, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        held = Qt::LeftButton;
        QMouseEvent* down = event(QEvent::MouseButtonPress, at, Qt::LeftButton, mods);
        held = Qt::NoButton;
        QMouseEvent* up = event(QEvent::MouseButtonRelease, at, Qt::LeftButton, mods);
        QCoreApplication::postEvent(boardContent(), down);
        QCoreApplication::postEvent(boardContent(), up);
        QCoreApplication::sendPostedEvents(boardContent());
    }

    // The mouse travels from `from` to `to` in `steps` moves, each delivered before the next.
    void travel(Point from, Point to, int steps)
    {
        for (int k = 1; k <= steps; ++k) {
            const Point p{static_cast<std::int16_t>(from.x + (to.x - from.x) * k / steps),
                          static_cast<std::int16_t>(from.y + (to.y - from.y) * k / steps)};
            moveTo(p);
            QCoreApplication::processEvents();
        }
    }

    // A slow drag: press, travel with the button held, release.
    void drag(Point from, Point to, int steps = 8)
    {
        press(from);
        travel(from, to, steps);
        release(to);
    }
};

} // namespace boardinput
