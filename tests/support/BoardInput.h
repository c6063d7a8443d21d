// Real mouse input on the board window: press, move and release events sent to its content widget as
// the window system delivers them, at places found from the board's own geometry. Short clicks, clicks
// whose press and release arrive together, and slow drags through the intermediate points.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "board/BoardDrawing.h"
#include "board/BoardGeometry.h"
#include "board/BoardImageSet.h"
#include "board/BoardMouse.h"
#include "board/BoardWindow.h"
#include "engine/EngineRecords.h"
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/Places.h"
#include "model/Players.h"
#include "model/Settings.h"
#include "platform/gui/Windows.h"

// After the game headers: Qt's keyword macros would clash with their field names.
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>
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
// Meant for moments at rest, when no man is in hand. With a `tolerance`, a pixel whose colour channels
// are each within it of the composed one counts as alike.
inline int pixelsUnlikeTheRecords(int tolerance = 0)
{
    const auto unlike = [tolerance](std::uint32_t p, std::uint32_t q) {
        if (p == q) return false;
        for (int shift = 0; shift <= 16; shift += 8) {
            const int a = static_cast<int>((p >> shift) & 0xff), b = static_cast<int>((q >> shift) & 0xff);
            if (a - b > tolerance || b - a > tolerance) return true;
        }
        return false;
    };
    if (!gBoardWindowPort || !gBoardGWorld || !gBoardBuffer) return -1;
    const OffscreenPtr fresh = platform::newOffscreen(toRect16(gBoardImageRect));
    redrawBoard(fresh.get());
    int differing = 0;
    for (const platform::Offscreen* shown : {static_cast<const platform::Offscreen*>(gBoardWindowPort),
                                             static_cast<const platform::Offscreen*>(gBoardBuffer.get())})
        for (int y = gBoardImageRect.top; y < gBoardImageRect.bottom; ++y)
            for (int x = gBoardImageRect.left; x < gBoardImageRect.right; ++x)
                if (unlike(platform::offscreenPixel(shown, x, y), platform::offscreenPixel(fresh.get(), x, y))) ++differing;
    return differing;
}

// Every event gets a later time stamp, as the system's do, so that an input flush drops only what came
// before it. The clock is the one QTest's own clicks advance: a click on a button between two presses on
// the board must not leave the board's next press looking older than the flush.
inline unsigned long nextStamp()
{
    QTest::lastMouseTimestamp += 10;
    return static_cast<unsigned long>(QTest::lastMouseTimestamp);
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

// Who stands where: owner (99 for none) and count of places 0 to 27.
using Snapshot = std::array<std::pair<int, int>, 28>;

inline Snapshot snapshot()
{
    Snapshot s{};
    for (int p = 0; p <= 27; ++p) s[p] = {gPoints[p].count > 0 ? gPoints[p].owner : 99, gPoints[p].count};
    return s;
}

// One man of `side` from `from` to `to`, hitting a lone man of the other side there.
inline void applyStep(Snapshot& s, int side, int from, int to)
{
    if (--s[from].second == 0) s[from].first = 99;
    if (to <= 25 && s[to].first == 1 - side && s[to].second == 1) {
        const int bar = barPointOf(1 - side);
        s[bar] = {1 - side, s[bar].second + 1};
        s[to] = {99, 0};
    }
    s[to] = {side, s[to].second + 1};
}

inline std::string describe(const Snapshot& s)
{
    std::string text;
    for (int p = 0; p <= 27; ++p)
        if (s[p].second > 0) text += " " + std::to_string(p) + ":" + std::to_string(s[p].first) + "x" + std::to_string(s[p].second);
    return text;
}

struct Step {
    int from;
    int to;
};

// A play of the engine's tables as places of the board, for the side that makes it.
inline std::vector<Step> stepsOf(const BestMoveRec& play, int side)
{
    std::vector<Step> steps;
    const int direction = gPlayers[side].direction;
    for (int i = 1; i <= play.diceUsed && i <= 4; ++i) {
        const BestMoveStepRec& step = play.steps[i];
        const int from = direction == 1 ? 25 - step.fromPoint : step.fromPoint;
        int to = step.toPoint;
        if (direction == 1) to = to == 27 ? 27 : 25 - to;
        else if (to == 27) to = 26;
        steps.push_back({from, to});
    }
    return steps;
}

// A human at the board who makes each step of a play the way the move method asks for it: a slow drag
// (method 1), click and click (2, 3), a click on the target (4) or on the man (5, 6, with Command for the
// whole distance and the context click for the second die). Clicks are by turns short ones and ones
// whose press and release arrive together.
struct Player {
    Hand mouse;
    int clicks = 0;

    void plainClick(Point at, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        if (++clicks % 2 == 0) mouse.clickTogether(at, mods);
        else mouse.click(at, mods);
    }

    static bool unusedDie(int d) { return gDice[d].used == kFalse && gDice[d].value != 0; }

    void makeStep(int method, int side, const std::vector<Step>& rest)
    {
        const Step& step = rest.front();
        switch (method) {
        case 1: mouse.drag(manAt(step.from), landingOn(step.to)); return;
        case 2:
        case 3: {
            const Point from = manAt(step.from);
            plainClick(from);
            mouse.travel(from, landingOn(step.to), 5);
            plainClick(landingOn(step.to));
            return;
        }
        case 4: plainClick(landingOn(step.to)); return;
        default: break;
        }
        const Point at = manAt(step.from);
        bool chained = rest.size() >= 2;
        for (std::size_t k = 1; k < rest.size(); ++k)
            chained = chained && rest[k].from == rest[k - 1].to && gPoints[rest[k - 1].to].count == 0;
        int unused = 0;
        for (int d = 0; d <= 3; ++d) unused += unusedDie(d) ? 1 : 0;
        if (chained && static_cast<int>(rest.size()) == unused && gDice[0].value != gDice[1].value) {
            plainClick(at, Qt::ControlModifier);
            return;
        }
        const int first = method == 5 ? (gDice[0].value > gDice[1].value ? 0 : 1)
                                      : (gGame.openingRollPending == kTrue ? 1 : 0);
        const int second = 1 - first;
        const int distance = gPlayers[side].direction == 0
                                 ? step.from - (step.to >= 26 ? 0 : step.to)
                                 : (step.to >= 26 ? 25 : step.to) - step.from;
        const bool wantsSecond = unusedDie(first) && unusedDie(second) && gDice[second].value == distance &&
                                 gDice[first].value != distance;
        if (wantsSecond && gTurns[gGame.turnIndex].movesMade == 0) {
            mouse.click(at, Qt::NoModifier, Qt::RightButton);
            return;
        }
        plainClick(at);
    }

    // A click that moves some man of the side, once the clicks no longer give the play that was meant.
    bool anyMovingClick(int method, int side)
    {
        const Snapshot before = snapshot();
        if (method == 4) {
            for (int target = 0; target <= 24; ++target) {
                const int place = target == 0 ? trayPointOf(gPlayers[side].direction) : target;
                if (target != 0 && gPoints[place].owner == 1 - side && gPoints[place].count > 1) continue;
                plainClick(landingOn(place));
                if (snapshot() != before) return true;
            }
            return false;
        }
        for (int place = 25; place >= 0; --place) {
            if (gPoints[place].owner != side || gPoints[place].count == 0) continue;
            plainClick(manAt(place));
            if (snapshot() != before) return true;
        }
        return false;
    }
};

} // namespace boardinput
