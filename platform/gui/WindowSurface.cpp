/*
 * Keeps a table from window number to a borrowed image, from which the window's paint handler
 * copies the area to be redrawn.
 */
#include "platform/gui/WindowSurface.h"

#include <QPainter>

#include <map>

#include "platform/gui/Drawing.h"
#include "platform/gui/OffscreenQt.h"
#include "platform/gui/Windows.h"

namespace platform {

namespace {
std::map<int, Offscreen*>& surfaces()
{
    static std::map<int, Offscreen*> table;
    return table;
}
} // namespace

void setWindowSurface(int window, Offscreen* surface)
{
    if (!windowExists(window)) return;
    surfaces()[window] = surface;
    windowHandlers(window).paint = [window](QPainter& painter, const QRect& dirty) {
        // Looked up by number at each paint, so a surface since replaced or set to null is
        // respected.
        auto found = surfaces().find(window);
        if (found == surfaces().end() || !found->second || !windowExists(window)) return;
        painter.drawImage(dirty, offscreenImage(found->second), dirty);
    };
    invalidateWindowRect(window);
}

Offscreen* windowSurface(int window)
{
    auto found = surfaces().find(window);
    // A table entry can outlast its window, so the window is tested as well.
    return found == surfaces().end() || !windowExists(window) ? nullptr : found->second;
}

void flushWindowSurface(int window, Rect16 rect)
{
    if (!windowExists(window)) return;
    flushWindowRect(window, rect.empty() ? QRect() : QRect(rect.left, rect.top, rect.width(), rect.height()));
}

} // namespace platform
