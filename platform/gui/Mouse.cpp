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

bool stillDown()
{
    if (QCoreApplication::instance()) {
        NestedLoop nested;
        setTrackingMouse(true);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        setTrackingMouse(false);
    }
    return isMouseButtonDown();
}

} // namespace platform
