/*
 * Holds the pixel buffers as premultiplied 32-bit images and copies between them. Nearly all the
 * rectangle copies go through eachPixel, which cuts out and scales the source piece, limits the
 * work to the destination's bounds and clip, and hands pixel pairs to a small blending function. A
 * mask's coverage is cached beside its pixels, so code that writes pixels must mark the image as
 * touched or a later masked copy uses old coverage. Files are drawn into one shared current image,
 * and PNG files pass a libpng check before Qt decodes them.
 */
#include "platform/gui/Offscreen.h"

#include <QImageReader>
#include <QPainter>
#include <QString>

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Log.h"
#include "platform/gui/OffscreenQt.h"

namespace platform {

class Offscreen {
public:
    // Created as Format_ARGB32_Premultiplied; the scan line casts to QRgb below depend on this
    // 32-bit layout.
    QImage pixels;
    // In image coordinates; without a value the whole image may be written.
    std::optional<QRect> clip;
    // The mask's coverage, one byte a pixel, made from the picture at its first use as a mask.
    QImage coverage;
    bool coverageValid = false;
};

// Deselects the image before deleting it, so the current port never points at freed memory.
void OffscreenDeleter::operator()(Offscreen* image) const noexcept
{
    if (currentOffscreen() == image) selectOffscreen(nullptr);
    delete image;
}

namespace {

// Borrowed, not owned; null means that there is no port to draw files into.
Offscreen* gCurrent = nullptr;

// Images beyond this many pixels are refused rather than risking an allocation failure.
constexpr long long kMaxPixels = 64ll << 20;

QRect toQRect(const Rect16& r) { return QRect(r.left, r.top, r.width(), r.height()); }

// Drops the cached coverage; makeCoverage then measures the pixels again when the image next
// serves as a mask.
void touched(Offscreen* image)
{
    image->coverageValid = false;
}

// The source rectangle's pixels at the destination rectangle's size; pixels outside the source are clear.
QImage sourcePiece(const QImage& source, const Rect16& sourceRect, const Rect16& destinationRect)
{
    // The copy is deep and has the full size of the rectangle even where that runs past the
    // source, so an image can be copied onto an overlapping part of itself.
    QImage piece = source.copy(toQRect(sourceRect));
    if (piece.isNull()) return piece;
    if (piece.format() != source.format()) piece = piece.convertToFormat(source.format());
    // Fast scaling picks existing pixels and does not mix them. Smoothing would blend key grey
    // with its neighbours, and the transparent copies would no longer recognise it.
    if (sourceRect.width() != destinationRect.width() || sourceRect.height() != destinationRect.height())
        piece = piece.scaled(destinationRect.width(), destinationRect.height(), Qt::IgnoreAspectRatio,
                             Qt::FastTransformation);
    return piece;
}

// The part of the destination rectangle that lies inside the image and its clip.
QRect writableArea(const Offscreen* destination, const Rect16& destinationRect)
{
    QRect area = toQRect(destinationRect).intersected(destination->pixels.rect());
    if (destination->clip) area = area.intersected(*destination->clip);
    return area;
}

// Source-over for premultiplied pixels, with +127 to round the division. Half-clear red (alpha
// 128, red 128) over opaque white gives inv 127, red 128 + 127 = 255, green 0 + 127 = 127 and
// alpha 255. A channel can't pass 255 as long as the source's channels don't exceed its alpha.
inline QRgb over(QRgb s, QRgb d)
{
    unsigned inv = 255 - qAlpha(s);
    if (inv == 0) return s;
    auto ch = [&](unsigned sc, unsigned dc) { return sc + (dc * inv + 127) / 255; };
    return qRgba(ch(qRed(s), qRed(d)), ch(qGreen(s), qGreen(d)), ch(qBlue(s), qBlue(d)), ch(qAlpha(s), qAlpha(d)));
}

// Alpha is weighted together with the colours, because premultiplied channels must stay at or
// below it. At weight 128 a channel of 255 becomes 128.
inline QRgb scaled(QRgb s, unsigned weight)
{
    auto ch = [&](unsigned c) { return (c * weight + 127) / 255; };
    return qRgba(ch(qRed(s)), ch(qGreen(s)), ch(qBlue(s)), ch(qAlpha(s)));
}

// Runs `op(sourcePixel, destinationPixel&, x, y)` over the writable part of the destination, with x and y
// relative to the destination rectangle.
template <typename Op>
void eachPixel(const Offscreen* source, Offscreen* destination, const Rect16& sourceRect,
               const Rect16& destinationRect, Op op)
{
    if (!source || !destination || sourceRect.empty() || destinationRect.empty()) return;
    QImage piece = sourcePiece(source->pixels, sourceRect, destinationRect);
    if (piece.isNull()) return;
    QRect area = writableArea(destination, destinationRect);
    if (area.isEmpty()) return;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        // The piece starts at the destination rectangle's corner, not at the writable area's. With
        // a rectangle whose left is -5, the first column written is 0 and it reads piece column 5.
        int py = y - destinationRect.top;
        const QRgb* from = reinterpret_cast<const QRgb*>(piece.constScanLine(py));
        // scanLine detaches shared pixel data, so a QImage copied from this offscreen earlier
        // keeps its old content.
        QRgb* to = reinterpret_cast<QRgb*>(destination->pixels.scanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            int px = x - destinationRect.left;
            op(from[px], to[x], px, py);
        }
    }
    touched(destination);
}

void copyTransparentAgainst(const Offscreen* source, Offscreen* destination, Rect16 sourceRect,
                            Rect16 destinationRect, std::uint16_t key16)
{
    // The keys are 16-bit grey levels and the pixels have 8 bits, so the high byte is compared:
    // 65000 becomes 253 and 41120 becomes 160.
    const int key = key16 >> 8;
    eachPixel(source, destination, sourceRect, destinationRect, [key](QRgb s, QRgb& d, int, int) {
        // Stored channels equal the real colour only at alpha 255, so the key is tested on opaque
        // pixels alone; the rest are blended.
        if (qAlpha(s) == 255 && qRed(s) == key && qGreen(s) == key && qBlue(s) == key) return;
        d = over(s, d);
    });
}

// Fills the coverage only when it is out of date. The const_cast lets a mask passed as const keep
// this cache; its picture isn't changed.
void makeCoverage(const Offscreen* mask)
{
    auto* m = const_cast<Offscreen*>(mask);
    if (m->coverageValid) return;
    const QImage& pic = m->pixels;
    m->coverage = QImage(pic.size(), QImage::Format_Alpha8);
    for (int y = 0; y < pic.height(); ++y) {
        const QRgb* from = reinterpret_cast<const QRgb*>(pic.constScanLine(y));
        uchar* to = m->coverage.scanLine(y);
        for (int x = 0; x < pic.width(); ++x) {
            // Luminance has to come from the real colour; a premultiplied half-clear white would
            // look grey.
            QRgb p = qUnpremultiply(from[x]);
            // The weights add up to 1000 and the 500 rounds. Opaque black gives coverage 255,
            // white 0 and grey 128 gives 127; black at alpha 128 gives 128.
            int luminance = (qRed(p) * 299 + qGreen(p) * 587 + qBlue(p) * 114 + 500) / 1000;
            // A clear pixel of a mask picture masks nothing.
            to[x] = static_cast<uchar>((255 - luminance) * qAlpha(p) / 255);
        }
    }
    m->coverageValid = true;
}

} // namespace

OffscreenPtr newOffscreen(const Rect16& bounds)
{
    int w = bounds.width(), h = bounds.height();
    // Widened before multiplying so the product can't overflow an int. 8192 by 8192 is exactly the
    // limit and passes.
    if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > kMaxPixels) return nullptr;
    OffscreenPtr image(new Offscreen);
    image->pixels = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
    if (image->pixels.isNull()) return nullptr;
    // A new QImage holds uninitialised memory until it is filled.
    image->pixels.fill(Qt::transparent);
    return image;
}

void selectOffscreen(Offscreen* image) { gCurrent = image; }
Offscreen* currentOffscreen() { return gCurrent; }

Rect16 offscreenBounds(const Offscreen* image)
{
    if (!image) return {};
    return makeRect(0, 0, image->pixels.width(), image->pixels.height());
}

// Clears every pixel whatever the clip is.
void eraseOffscreen(Offscreen* image)
{
    if (!image) return;
    image->pixels.fill(Qt::transparent);
    touched(image);
}

// Replaces pixels without blending, inside the clip. The colour comes in unpremultiplied:
// 0x80FF0000 is stored as 0x80800000.
void fillOffscreenRect(Offscreen* image, const Rect16& r, std::uint32_t argb)
{
    if (!image) return;
    QRect area = writableArea(image, r);
    if (area.isEmpty()) return;
    QRgb value = qPremultiply(argb);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QRgb* to = reinterpret_cast<QRgb*>(image->pixels.scanLine(y));
        // QRect's right() is the last column inside, so the end pointer needs one more.
        std::fill(to + area.left(), to + area.right() + 1, value);
    }
    touched(image);
}

// The clip may reach past the image, since writableArea intersects it with the bounds at each
// write.
void setOffscreenClip(Offscreen* image, const Rect16& clip)
{
    if (image) image->clip = toQRect(clip);
}

void clearOffscreenClip(Offscreen* image)
{
    if (image) image->clip.reset();
}

void copyOffscreen(const Offscreen* source, Offscreen* destination, Rect16 sourceRect, Rect16 destinationRect)
{
    // Clear source pixels overwrite too, so this copy can erase what the destination held.
    eachPixel(source, destination, sourceRect, destinationRect, [](QRgb s, QRgb& d, int, int) { d = s; });
}

void copyMaskedOffscreen(const Offscreen* source, const Offscreen* mask, Offscreen* destination, Rect16 sourceRect,
                         Rect16 maskRect, Rect16 destinationRect)
{
    if (!mask || maskRect.empty()) return;
    makeCoverage(mask);
    // Parts of the mask rectangle outside the mask come out as coverage 0 and leave the
    // destination alone.
    QImage cover = mask->coverage.copy(toQRect(maskRect));
    if (maskRect.width() != destinationRect.width() || maskRect.height() != destinationRect.height())
        cover = cover.scaled(destinationRect.width(), destinationRect.height(), Qt::IgnoreAspectRatio,
                             Qt::FastTransformation);
    if (cover.isNull()) return;
    eachPixel(source, destination, sourceRect, destinationRect, [&cover](QRgb s, QRgb& d, int x, int y) {
        unsigned weight = cover.constScanLine(y)[x];
        if (weight == 0) return;
        // Full coverage uses the source pixel directly; partial coverage fades it first, then its
        // remaining alpha decides the blend.
        d = over(weight == 255 ? s : scaled(s, weight), d);
    });
}

void copyOffscreenGrey(const Offscreen* source, Offscreen* destination, Rect16 sourceRect, Rect16 destinationRect)
{
    // Source copy with a grey background colour: each channel is carried from black (0) toward the grey.
    eachPixel(source, destination, sourceRect, destinationRect, [](QRgb s, QRgb& d, int, int) {
        // Works in 16 bits and returns to 8: 255 becomes 162, and 253, the light key, becomes 160,
        // which is the dark key. The largest product, 65535 * 41535, still fits 32 unsigned bits.
        auto ch = [](unsigned c) { return (c * 257u * copyGrey::greyedBackground / 65535u + 128u) / 257u; };
        d = qRgba(ch(qRed(s)), ch(qGreen(s)), ch(qBlue(s)), qAlpha(s));
    });
}

void copyOffscreenTransparent(const Offscreen* source, Offscreen* destination, Rect16 sourceRect,
                              Rect16 destinationRect)
{
    copyTransparentAgainst(source, destination, sourceRect, destinationRect, copyGrey::transparentKey);
}

void copyOffscreenTransparentDark(const Offscreen* source, Offscreen* destination, Rect16 sourceRect,
                                  Rect16 destinationRect)
{
    copyTransparentAgainst(source, destination, sourceRect, destinationRect, copyGrey::transparentDarkKey);
}

// Optional, as the masked copy measures the mask itself; calling it early moves that cost ahead of
// the first copy.
void prepareOffscreenMask(Offscreen* mask)
{
    if (mask) makeCoverage(mask);
}

namespace {

// Qt's PNG reader leaves libpng's errors to libpng, which prints them on the terminal. So a PNG file is
// first read by libpng's own quiet reader, which hands its errors back: one it refuses (to its header
// only, or `whole`) is not given to Qt, and the reason goes to the developer log. Other formats pass.
bool readsQuietly(const std::string& path, bool whole)
{
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) return true;  // Qt finds it missing without a word
    png_byte signature[8] = {};
    // Files shorter than the signature, or without it, are no PNG and are left to Qt.
    if (std::fread(signature, 1, sizeof signature, file.get()) != sizeof signature ||
        png_sig_cmp(signature, 0, sizeof signature) != 0)
        return true;
    // libpng reads the signature itself, so the file must be back at its start.
    std::rewind(file.get());
    png_image image;
    // The simplified libpng reader requires a zeroed structure with its version set before the
    // first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    const auto refused = [&] {
        devLog("Image file " + path + " cannot be read: " + image.message);
        return false;
    };
    if (!png_image_begin_read_from_stdio(&image, file.get())) return refused();
    if (!whole) {
        // A successful begin holds libpng state that finish would release; returns that skip
        // finish must free it.
        png_image_free(&image);
        return true;
    }
    // Checked from the header, before memory for the pixels is allocated.
    if (static_cast<long long>(image.width) * image.height > kMaxPixels) {
        png_image_free(&image);
        devLog("Image file " + path + " is too large to draw");
        return false;
    }
    image.format &= ~PNG_FORMAT_FLAG_COLORMAP;  // the file's own layout, its palette spread out
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    // The decoded pixels are thrown away; decoding them only brings out errors beyond the header.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return refused();
    return true;
}

} // namespace

// Sets width and height only on success. Only a PNG's header is checked, so damaged pixel data
// alone doesn't fail that check.
bool imageFileSize(const std::string& path, int& width, int& height)
{
    if (!readsQuietly(path, false)) return false;
    QImageReader reader(QString::fromStdString(path));
    QSize size = reader.size();
    if (!size.isValid()) {
        // Some formats give no size without decoding, so the whole image is read then.
        QImage image = reader.read();
        if (image.isNull()) return false;
        size = image.size();
    }
    width = size.width();
    height = size.height();
    return true;
}

QImage readImageFile(const std::string& path)
{
    if (!readsQuietly(path, true)) return {};
    return QImage(QString::fromStdString(path));
}

bool drawImageFile(const std::string& path, int x, int y)
{
    if (!gCurrent) return false;
    const QImage image = readImageFile(path);
    if (image.isNull()) return false;
    QPainter painter(&gCurrent->pixels);
    // The painter knows nothing of the offscreen's own clip and must be given it.
    if (gCurrent->clip) painter.setClipRect(*gCurrent->clip);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(x, y, image);
    painter.end();
    touched(gCurrent);
    return true;
}

bool saveOffscreenPng(const Offscreen* image, const std::string& path)
{
    return image && image->pixels.save(QString::fromStdString(path), "PNG");
}

// Undoes the premultiplying, so a stored 0x80800000 reads as 0x80FF0000.
std::uint32_t offscreenPixel(const Offscreen* image, int x, int y)
{
    if (!image || !image->pixels.valid(x, y)) return 0;
    return qUnpremultiply(image->pixels.pixel(x, y));
}

// The image must not be null here; unlike most calls above, these three don't test for it.
QImage& offscreenImage(Offscreen* image) { return image->pixels; }
const QImage& offscreenImage(const Offscreen* image) { return image->pixels; }
void offscreenChanged(Offscreen* image) { touched(image); }

} // namespace platform
