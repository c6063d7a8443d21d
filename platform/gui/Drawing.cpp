/*
 * Turns font numbers and style bits into Qt fonts, measures text with them, and carries out
 * cursor, repaint, capture and image-saving requests. The measuring functions build their font
 * through fontFor, so a result holds for text drawn with a font from the same arguments. The
 * window functions look up the content widget by number on each call and cope with its absence.
 * Both savers encode in memory before a file is touched. The last cursor shape and the family
 * cache outlive a call and have no lock, so calls belong on the GUI thread.
 */
#include "platform/gui/Drawing.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImageWriter>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <map>

#include "platform/core/TextFile.h"
#include "platform/gui/Windows.h"

namespace platform {

namespace {

Qt::CursorShape gCursorShape = Qt::ArrowCursor;

// The first installed family of the list; the families are what the original fonts look like.
QString firstInstalled(std::initializer_list<const char*> families)
{
    const QStringList installed = QFontDatabase::families();
    for (const char* family : families)
        if (installed.contains(QString::fromLatin1(family), Qt::CaseInsensitive)) return QString::fromLatin1(family);
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

bool saveImage(const QImage& image, const std::string& path, const char* format, int quality)
{
    // The JPEG saver's null images end here too, since converting a null image gives another null
    // image.
    if (image.isNull()) return false;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // A negative quality, as the PNG saver passes, leaves the writer's own default in place.
    if (quality >= 0) writer.setQuality(quality);
    if (!writer.write(image)) return false;
    return static_cast<bool>(writeFileAtomic(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
}

} // namespace

QString fontFamilyFor(int fontNumber)
{
    // Filled once per number, unknown numbers included, so a font installed later does not change
    // a family already looked up.
    static std::map<int, QString> cache;
    auto it = cache.find(fontNumber);
    if (it != cache.end()) return it->second;
    QString family;
    switch (fontNumber) {
    case fontnum::newYork:
    case fontnum::times: family = firstInstalled({"Liberation Serif", "DejaVu Serif"}); break;
    case fontnum::monaco:
    case fontnum::courier: family = firstInstalled({"Liberation Mono", "DejaVu Sans Mono"}); break;
    case fontnum::helvetica: family = firstInstalled({"Liberation Sans", "DejaVu Sans"}); break;
    default: family = firstInstalled({"DejaVu Sans", "Liberation Sans"}); break;
    }
    cache[fontNumber] = family;
    return family;
}

QFont fontFor(int fontNumber, int size, int style)
{
    QFont font(fontFamilyFor(fontNumber));
    // Qt rejects a pixel size of zero or less, so such sizes fall back to 12.
    font.setPixelSize(size > 0 ? size : 12);
    font.setBold((style & fontstyle::bold) != 0);
    font.setItalic((style & fontstyle::italic) != 0);
    font.setUnderline((style & fontstyle::underline) != 0);
    return font;
}

int textWidth(std::string_view text, int fontNumber, int size, int style)
{
    QFontMetrics metrics(fontFor(fontNumber, size, style));
    return metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<int>(text.size())));
}

QString textWithLineBreaks(std::string_view text)
{
    QString lines = QString::fromUtf8(text.data(), static_cast<int>(text.size()));
    // The pair must go first: "a\r\nb" becomes "a\nb", while replacing single CRs first would give
    // "a\n\nb" and an extra blank line.
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return lines;
}

int textHeight(std::string_view text, int fontNumber, int size, int width, int style)
{
    const QFontMetrics metrics(fontFor(fontNumber, size, style));
    // The box is 1,048,576 pixels tall so that only the width shapes the layout. A zero or
    // negative width counts as 1.
    const QRect room(0, 0, std::max(1, width), 1 << 20);
    return metrics.boundingRect(room, Qt::TextWordWrap | Qt::AlignLeft, textWithLineBreaks(text)).height();
}

void setProgramCursor(const QCursor& cursor)
{
    // Only windows that exist now receive the cursor below.
    gCursorShape = cursor.shape();
    for (int number : windowNumbers())
        if (QWidget* content = windowContent(number)) content->setCursor(cursor);
}

Qt::CursorShape programCursorShape() { return gCursorShape; }

void flushWindowRect(int window, QRect rect)
{
    if (window <= 0) window = currentOutputWindow();
    QWidget* content = windowContent(window);
    if (!content || !content->isVisible()) return;
    // repaint draws before it returns, whereas update in invalidateWindowRect only queues a paint
    // that Qt may merge with others.
    if (rect.isEmpty()) content->repaint();
    else content->repaint(rect);
}

void invalidateWindowRect(int window, QRect rect)
{
    if (window <= 0) window = currentOutputWindow();
    QWidget* content = windowContent(window);
    if (!content) return;
    if (rect.isEmpty()) content->update();
    else content->update(rect);
}

QImage captureWindow(int window)
{
    QWidget* content = windowContent(window);
    if (!content) return {};
    return content->grab().toImage();
}

bool saveImagePng(const QImage& image, const std::string& path) { return saveImage(image, path, "png", -1); }

bool saveImageJpeg(const QImage& image, const std::string& path, int quality)
{
    // JPEG stores no transparency, so the image is brought to an opaque format first.
    return saveImage(image.convertToFormat(QImage::Format_RGB32), path, "jpeg", quality);
}

} // namespace platform
