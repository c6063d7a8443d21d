#include "platform/gui/Mouse.h"

#include <QCursor>
#include <QWidget>

#include "platform/gui/InputFilter.h"
#include "platform/gui/Pause.h"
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

bool mousePressedMeanwhile()
{
    const unsigned before = trackedMousePresses();
    // The flush takes every pending event in and lets no click or key through; the filter counts presses.
    flushInput();
    return trackedMousePresses() != before || isMouseButtonDown();
}

} // namespace platform
