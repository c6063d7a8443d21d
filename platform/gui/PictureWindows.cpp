/*
 * Installs paint handlers that redraw a window's backdrop or picture whenever it needs painting,
 * and captures part of the screen as an image. The handlers keep their own copies of text, colours
 * and picture, but look the window's content up by number at each paint.
 */
#include "platform/gui/PictureWindows.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QWidget>

#include "platform/gui/OffscreenQt.h"
#include "platform/gui/Windows.h"

namespace platform {

namespace {

QColor toColor(Colour16 c)
{
    // QColor takes 8-bit channels, so the high byte is kept: 65000 becomes 253.
    return QColor::fromRgb(c.red >> 8, c.green >> 8, c.blue >> 8);
}

} // namespace

void setBackdropPainting(int window, Colour16 fill, std::string_view text, int pointSize, Colour16 textColour,
                         int left, int baseline)
{
    if (!windowExists(window)) return;
    QString line = QString::fromUtf8(text.data(), qsizetype(text.size()));
    // Captured by value because the handler outlives this call; the text view was already copied
    // into a QString above.
    windowHandlers(window).paint = [=](QPainter& painter, const QRect&) {
        QWidget* content = windowContent(window);
        if (content) painter.fillRect(content->rect(), toColor(fill));
        QFont font = painter.font();
        // The size is applied in pixels, not in points; familyTextWidth does the same, so its
        // measurements match.
        font.setPixelSize(pointSize);
        painter.setFont(font);
        painter.setPen(toColor(textColour));
        painter.drawText(QPoint(left, baseline), line);
    };
}

int familyTextWidth(std::string_view text, const std::string& family, int pointSize)
{
    QFont font(QString::fromStdString(family));
    font.setPixelSize(pointSize);
    return QFontMetrics(font).horizontalAdvance(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

bool setPicturePainting(int window, const std::string& imagePath, const PictureLine& line)
{
    if (!windowExists(window)) return false;
    // Decoded once here, not at each paint. On failure the window keeps its earlier paint handler.
    const QImage image = readImageFile(imagePath);
    if (image.isNull()) return false;
    windowHandlers(window).paint = [image, line, window](QPainter& painter, const QRect&) {
        painter.drawImage(QPoint(0, 0), image);
        if (line.text.empty()) return;
        QWidget* content = windowContent(window);
        int width = content ? content->width() : image.width();
        int height = content ? content->height() : image.height();
        QFont font(QString::fromStdString(line.fontFamily));
        font.setPixelSize(line.pointSize);
        QString text = QString::fromStdString(line.text);
        // Centres the line: a text 100 wide in a window 400 wide starts at 150.
        int x = (width - QFontMetrics(font).horizontalAdvance(text)) / 2;
        // The text becomes an outline so that it can be both filled and stroked; the half-pixel
        // stroke makes the letters slightly heavier.
        QPainterPath path;
        path.addText(QPointF(x, height - line.baselineFromBottom), font, text);
        QColor colour = QColor::fromRgbF(float(line.red), float(line.green), float(line.blue), float(line.alpha));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(path, colour);
        painter.strokePath(path, QPen(colour, 0.5));
    };
    return true;
}

QImage captureScreenArea(const QRect& area)
{
    if (area.isEmpty()) return {};
    QScreen* screen = QGuiApplication::primaryScreen();
    QImage grabbed;
    if (screen) grabbed = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
    // A grab of another size is turned down, since callers get an image of exactly the area's
    // size. On a screen with two device pixels per unit, a 100 by 50 area comes back as 200 by
    // 100.
    if (!grabbed.isNull() && grabbed.size() == area.size()) return grabbed;
    // Where the screen cannot be read (offscreen, some Wayland desktops), the program's own visible
    // windows are composed back to front over the area instead.
    QImage composed(area.size(), QImage::Format_RGB32);
    composed.fill(Qt::white);
    QPainter painter(&composed);
    std::vector<int> stack = windowStack();
    // Walked in reverse so that the front windows are painted last, over those behind them.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if (*it == 0) continue;
        QWidget* frame = windowFrame(*it);
        QWidget* content = windowContent(*it);
        if (!frame || !content || !frame->isVisible()) continue;
        QRect onScreen = windowContentRect(*it);
        if (!onScreen.intersects(area)) continue;
        // Moves screen coordinates into the image: a window at (120, 80) in an area starting at
        // (100, 50) lands at (20, 30).
        painter.drawPixmap(onScreen.topLeft() - area.topLeft(), content->grab());
    }
    return composed;
}

} // namespace platform
