/*
 * Paints one line of UTF-8 text into an offscreen's image through Qt, then reports the change so
 * that cached mask coverage is renewed.
 */
#include "platform/gui/OffscreenText.h"

#include <QPainter>

#include "platform/gui/Drawing.h"
#include "platform/gui/OffscreenQt.h"

namespace platform {

void drawOffscreenText(Offscreen* image, int x, int y, std::string_view text, int fontNumber, int size,
                       std::uint32_t rgb)
{
    if (!image || text.empty() || size <= 0) return;
    QImage& pixels = offscreenImage(image);
    if (pixels.isNull()) return;
    {
        // The inner block ends the painter before the change is reported.
        QPainter painter(&pixels);
        painter.setFont(fontFor(fontNumber, size));
        painter.setPen(QColor::fromRgb(rgb));
        painter.drawText(QPoint(x, y), QString::fromUtf8(text.data(), static_cast<int>(text.size())));
    }
    offscreenChanged(image);
}

} // namespace platform
