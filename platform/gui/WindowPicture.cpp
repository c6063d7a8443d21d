/*
 * Installs a window paint handler that asks its source for the image anew at each paint, so
 * whatever the source captures must outlive the handler.
 */
#include "platform/gui/WindowPicture.h"

#include <QPainter>

#include "platform/gui/OffscreenQt.h"
#include "platform/gui/Windows.h"

namespace platform {

void setWindowPicture(int window, std::function<const Offscreen*()> source)
{
    if (!windowExists(window)) return;
    windowHandlers(window).paint = [source = std::move(source)](QPainter& painter, const QRect&) {
        const Offscreen* image = source ? source() : nullptr;
        if (image) painter.drawImage(QPoint(0, 0), offscreenImage(image));
    };
}

} // namespace platform
