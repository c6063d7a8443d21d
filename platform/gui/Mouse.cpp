#include "platform/gui/Mouse.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QWidget>

#include "platform/core/PrivateEvents.h"
#include "platform/gui/InputFilter.h"
#include "platform/gui/Windows.h"

namespace platform {

QPoint mouseLocation(int window)
{
    if (window <= 0) window = currentOutputWindow();
    QWidget* content = windowContent(window);
    QPoint global = trackedMousePosition();
    return content ? content->mapFromGlobal(global) : global;
}

bool isMouseButtonDown() { return trackedMouseButtonDown(); }

namespace {

void takeInMouseEvents()
{
    if (!QCoreApplication::instance()) return;
    NestedLoop nested;
    setTrackingMouse(true);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    setTrackingMouse(false);
}

} // namespace

bool stillDown()
{
    takeInMouseEvents();
    return isMouseButtonDown();
}

bool mousePressedMeanwhile()
{
    const unsigned before = trackedMousePresses();
    takeInMouseEvents();
    return trackedMousePresses() != before || isMouseButtonDown();
}

} // namespace platform
