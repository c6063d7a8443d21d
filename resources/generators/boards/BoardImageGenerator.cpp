// Paints the images of the two built-in boards and writes their coordinate files, all from one set of
// dimensions per size, so that pictures and coordinates agree by construction. A build tool: plain QImage
// painting, no fonts (digits are drawn as strokes), no randomness beyond a fixed-seed generator.
//
// Usage: bg_board_generator <output folder>

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>
#include <QTransform>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Everything a board's pictures and coordinates are made from.
struct Dims {
    // Appended to the name of each picture of this size, as in "boardM.png", so the two sizes can
    // share one folder.
    const char* suffix;
    const char* coordinateFile;
    const char* name;
    int piece;          // man picture, square, shadow room included
    int shadow;         // room for the man's shadow on the right and at the top
    int pointWidth;     // whole pixels, so that the six points of a half tile it exactly
    int areaHeight;     // playing area, top edge to bottom edge
    int frameX;         // outer frame left and right
    int trayColumn;     // tray trough width
    int trayPad;        // trough wall: the men and dice are centred inside it
    int trayGap;        // frame between a tray and the playing area
    // Also the distance between the two halves, which every left-to-right position from the
    // seventh point on has to add.
    int barWidth;
    int frameTop;       // frame above (and below) the playing area: point numbers and move lights
    int trayPieceHeight;
    // A die picture is body plus shadow wide and high: 48 + 5 = 53 pixels in the medium size. The
    // cube works the same way, 58 + 6 = 64.
    int dieBody, dieShadow;
    int cubeBody, cubeShadow;
    int lightWidth, lightHeight;
    int numberHeight;   // digit height of the point numbers
};

// The values follow the field order of Dims with no names to check them, so a field added or moved
// there must be added or moved here and in kSmall as well.
const Dims kMedium{"M", "mediumBoardCoordinates.txt", "Tavrenix Walnut", 56, 4, 62, 644, 18, 80, 4, 14,
                   66, 46, 19, 48, 5, 58, 6, 48, 10, 16};
const Dims kSmall{"S", "smallBoardCoordinates.txt", "Tavrenix Walnut Small", 40, 3, 44, 460, 12, 58, 3, 10,
                  48, 34, 14, 34, 4, 42, 4, 36, 8, 12};

// The places every other figure is measured from.
struct Layout {
    int leftX, leftRight, rightX, rightRight;   // playing-area halves
    int top, bottom, middle;                    // playing area
    int trayLeftX, trayRightX;                  // trough left edges
    int trayX[2];                               // left edges of the men in the left and right trays
    int trayWidth;
    int width, height;
    int numberStripTop[2];                      // top row numbers, bottom row numbers (y of the strip)
    int numberStripHeight;
};

// Adds the widths up from left to right and the heights from top to bottom, each place resting on
// the one before. For the medium size the left half runs from 18 + 80 + 14 = 112 to 112 + 6 * 62 =
// 484, the right half from 550 to 922, and the board comes out 1034 by 736. The painting functions
// and writeCoordinates take their places from this result, so a place computed separately
// elsewhere could drift from the pictures.
Layout layoutOf(const Dims& d)
{
    Layout l{};
    l.trayLeftX = d.frameX;
    l.leftX = l.trayLeftX + d.trayColumn + d.trayGap;
    l.leftRight = l.leftX + 6 * d.pointWidth;
    l.rightX = l.leftRight + d.barWidth;
    l.rightRight = l.rightX + 6 * d.pointWidth;
    l.trayRightX = l.rightRight + d.trayGap;
    l.width = l.trayRightX + d.trayColumn + d.frameX;
    l.top = d.frameTop;
    l.bottom = l.top + d.areaHeight;
    l.middle = l.top + d.areaHeight / 2;
    l.height = l.bottom + d.frameTop;
    l.trayX[0] = l.trayLeftX + d.trayPad;
    l.trayX[1] = l.trayRightX + d.trayPad;
    // The trough without its two walls, 80 - 2 * 4 = 72 in the medium size; paintTrayMan makes its
    // picture exactly this wide.
    l.trayWidth = d.trayColumn - 2 * d.trayPad;
    // The 8 extra pixels leave room around the figures for the stroke width and for the engraving
    // shifted down and right.
    l.numberStripHeight = d.numberHeight + 8;
    // Numbers sit in the outer part of the frame; the move lights take the part next to the playing area.
    int lightBand = 2 + d.lightHeight + 2;
    // Centres the strip in what the light band leaves of the frame. Medium: the band is 14 and the
    // strip 24 high, so (46 - 14 - 24) / 2 = 4 pixels stay free above it. frameTop must be at
    // least the band plus the strip, or the numbers run into the lights; the small size has 34 for
    // 12 + 20.
    l.numberStripTop[0] = (l.top - lightBand - l.numberStripHeight) / 2;
    // Mirrors the top strip: 690 + 14 + 4 = 708, which ends at 732, again 4 pixels from the
    // board's edge.
    l.numberStripTop[1] = l.bottom + lightBand + (d.frameTop - lightBand - l.numberStripHeight) / 2;
    return l;
}

// ---- small deterministic helpers ----------------------------------------------------------------

std::uint32_t hash2(int x, int y, std::uint32_t seed)
{
    // The arithmetic is unsigned so that overflow wraps in a defined way and negative coordinates
    // are accepted. The same x, y and seed give the same value on each run, which keeps the
    // pictures reproducible.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Keeps the low 16 bits, so the result runs from 0 to 1 with both ends possible.
double unitNoise(int x, int y, std::uint32_t seed) { return (hash2(x, y, seed) & 0xFFFF) / 65535.0; }

// Smooth value noise on a lattice of the given cell size.
double valueNoise(double x, double y, std::uint32_t seed)
{
    // Callers divide by the cell size first, so one unit here is one cell. Rounding down instead
    // of toward zero keeps fx and fy between 0 and 1 for negative positions too.
    int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    double fx = x - xi, fy = y - yi;
    // Eases the blend between lattice corners: 0 stays 0, 1 stays 1 and 0.25 becomes about 0.16.
    // The slope is zero at both ends, so neighbouring cells join without a visible crease.
    auto s = [](double t) { return t * t * (3 - 2 * t); };
    double a = unitNoise(xi, yi, seed), b = unitNoise(xi + 1, yi, seed);
    double c = unitNoise(xi, yi + 1, seed), e = unitNoise(xi + 1, yi + 1, seed);
    double top = a + (b - a) * s(fx), bot = c + (e - c) * s(fx);
    return top + (bot - top) * s(fy);
}

// t = 0 gives a and t = 1 gives b; values outside that range are clamped. The alpha of both
// colours is dropped and the result is opaque.
QColor mix(const QColor& a, const QColor& b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t);
}

QImage newImage(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so without this fill leftovers would show through and
    // would also count as coverage in maskOf.
    img.fill(Qt::transparent);
    return img;
}

// Box blur of the alpha channel, for soft shadows.
QImage blurred(const QImage& src, int radius)
{
    // Three rounds of a horizontal and a vertical average come close to a Gaussian blur at little
    // cost. All four channels are averaged, but the shadows passed in are pure black, so in effect
    // just the alpha changes. With radius 2 a pixel can spread up to 6 pixels each way.
    QImage img = src.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int w = img.width(), h = img.height();
    for (int pass = 0; pass < 3; ++pass) {
        // Each direction reads one image and writes the other. Averaging in place would mix
        // already blurred neighbours into the next pixel and smear the shadow to one side.
        QImage tmp = img;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int sum[4] = {0, 0, 0, 0}, n = 0;
                for (int k = -radius; k <= radius; ++k) {
                    // Beyond the border the edge pixel is repeated, so n is 2 * radius + 1
                    // everywhere and shadows that touch the edge are not thinned by missing
                    // samples.
                    int xx = std::clamp(x + k, 0, w - 1);
                    QRgb p = img.pixel(xx, y);
                    sum[0] += qRed(p); sum[1] += qGreen(p); sum[2] += qBlue(p); sum[3] += qAlpha(p); ++n;
                }
                tmp.setPixel(x, y, qRgba(sum[0] / n, sum[1] / n, sum[2] / n, sum[3] / n));
            }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int sum[4] = {0, 0, 0, 0}, n = 0;
                for (int k = -radius; k <= radius; ++k) {
                    int yy = std::clamp(y + k, 0, h - 1);
                    QRgb p = tmp.pixel(x, yy);
                    sum[0] += qRed(p); sum[1] += qGreen(p); sum[2] += qBlue(p); sum[3] += qAlpha(p); ++n;
                }
                img.setPixel(x, y, qRgba(sum[0] / n, sum[1] / n, sum[2] / n, sum[3] / n));
            }
    }
    return img;
}

// A mask that matches its image exactly: black wherever the image has any coverage, white elsewhere.
QImage maskOf(const QImage& image)
{
    // Even the faintest shadow pixel counts as covered, so the black area includes the whole soft
    // edge and not just the solid figure.
    QImage mask(image.size(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            mask.setPixel(x, y, qAlpha(image.pixel(x, y)) > 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return mask;
}

// Union of the coverage of several images of one size.
QImage unionOf(const std::vector<QImage>& images)
{
    // Needs at least one image, and the first one sets the size. Drawing one image over another
    // never lowers the alpha, so a pixel covered in any of them stays covered. The mixed colours
    // are meaningless; the callers pass the result straight to maskOf.
    QImage u = newImage(images[0].width(), images[0].height());
    QPainter p(&u);
    for (const QImage& i : images) p.drawImage(0, 0, i);
    return u;
}

// ---- digits drawn as strokes: each glyph in a box 0.62 wide and 1 high, y downward ----------------------

QPainterPath digitPath(int digit)
{
    // The strokes are centre lines to be drawn with a pen, not outlines to fill. Some control
    // points lie outside the box, such as -0.06 or 1.05, because a cubic curve bends toward its
    // control points without reaching them. The default case draws the 9, so the argument must be
    // a single decimal digit.
    QPainterPath p;
    switch (digit) {
    case 0: p.addEllipse(QRectF(0.02, 0.0, 0.58, 1.0)); break;
    case 1:
        p.moveTo(0.12, 0.2); p.lineTo(0.36, 0.0); p.lineTo(0.36, 1.0);
        break;
    case 2:
        p.moveTo(0.04, 0.24);
        p.cubicTo(0.08, -0.06, 0.6, -0.06, 0.58, 0.28);
        p.cubicTo(0.56, 0.52, 0.22, 0.68, 0.02, 1.0);
        p.lineTo(0.62, 1.0);
        break;
    case 3:
        p.moveTo(0.05, 0.14);
        p.cubicTo(0.16, -0.05, 0.58, -0.04, 0.56, 0.23);
        p.cubicTo(0.55, 0.42, 0.38, 0.46, 0.24, 0.46);
        p.cubicTo(0.62, 0.46, 0.64, 0.72, 0.58, 0.84);
        p.cubicTo(0.47, 1.05, 0.1, 1.04, 0.0, 0.84);
        break;
    case 4:
        p.moveTo(0.46, 1.0); p.lineTo(0.46, 0.0); p.lineTo(0.0, 0.7); p.lineTo(0.62, 0.7);
        break;
    case 5:
        p.moveTo(0.56, 0.0); p.lineTo(0.12, 0.0); p.lineTo(0.07, 0.45);
        p.cubicTo(0.3, 0.32, 0.62, 0.4, 0.6, 0.7);
        p.cubicTo(0.58, 1.03, 0.14, 1.05, 0.0, 0.84);
        break;
    case 6:
        p.moveTo(0.52, 0.04);
        p.cubicTo(0.22, 0.02, 0.03, 0.3, 0.03, 0.66);
        p.addEllipse(QRectF(0.03, 0.36, 0.56, 0.64));
        break;
    case 7:
        p.moveTo(0.0, 0.0); p.lineTo(0.62, 0.0); p.lineTo(0.22, 1.0);
        break;
    case 8:
        p.addEllipse(QRectF(0.07, 0.0, 0.48, 0.46));
        p.addEllipse(QRectF(0.02, 0.44, 0.58, 0.56));
        break;
    default:
        p.addEllipse(QRectF(0.03, 0.0, 0.56, 0.64));
        p.moveTo(0.59, 0.34);
        p.cubicTo(0.59, 0.7, 0.4, 0.98, 0.1, 0.96);
        break;
    }
    return p;
}

// The glyph box of 0.62 plus a gap of 0.22, in units of the digit height.
const double kGlyphAdvance = 0.84;

// The gap after the last digit is taken off again, otherwise centred numbers would sit too far
// left. "24" at height 16 measures (2 * 0.84 - 0.22) * 16, about 23.4 pixels. The text must not be
// empty.
double textWidth(const std::string& text, double height) { return (text.size() * kGlyphAdvance - 0.22) * height; }

// Draws the number centred on (cx, cy) with the given digit height.
void drawNumber(QPainter& p, const std::string& text, double cx, double cy, double height, const QColor& colour,
                double strokeFactor = 0.14)
{
    double x0 = cx - textWidth(text, height) / 2;
    double y0 = cy - height / 2;
    QPainterPath all;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Qt applies the later call first, so the unit glyph is scaled about its own corner and
        // then moved to its place. The path is mapped instead of the painter, which keeps the pen
        // width below in pixels.
        QTransform t;
        t.translate(x0 + i * kGlyphAdvance * height, y0);
        t.scale(height, height);
        // Accepts decimal digits only, as the character is turned straight into a digit. All
        // glyphs go into one path so that they are stroked in a single call.
        all.addPath(t.map(digitPath(text[i] - '0')));
    }
    QPen pen(colour, height * strokeFactor, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPath(all);
}

// ---- the board ----------------------------------------------------------------------------------------

// Walnut: dark and light bands following a gently wavy grain, along x (horizontal) or y.
QColor woodAt(int x, int y, bool vertical, std::uint32_t seed)
{
    // u runs along the grain and v across it. The noise cells below are much longer in u than in
    // v, which draws the pattern out into fibres.
    double u = vertical ? y : x, v = vertical ? x : y;
    double warp = 7.0 * valueNoise(u / 90.0, v / 24.0, seed) + 2.0 * std::sin(u / 53.0 + v / 31.0);
    // At 0.55 radians per pixel a dark and light line repeats about every 11 pixels across the
    // grain, with warp bending it. The seed offsets 7, 3 and 11 keep the noise layers from
    // following each other.
    double grain = 0.5 + 0.5 * std::sin((v + warp) * 0.55 + 2.0 * valueNoise(u / 40.0, v / 6.0, seed + 7));
    double band = valueNoise(u / 160.0, v / 14.0, seed + 3);
    double fine = unitNoise(x, y, seed + 11) * 0.06;
    QColor dark(70, 40, 22), mid(118, 72, 40), light(150, 97, 56);
    // band puts the base between 0.35 and 0.85 of the way from dark to mid; the grain then adds at
    // most about 0.41 of the light tone, so the wood never reaches pure light.
    QColor c = mix(dark, mid, 0.35 + 0.5 * band);
    c = mix(c, light, grain * 0.35 + fine);
    return c;
}

void paintWood(QImage& img, const QRect& r, bool vertical, std::uint32_t seed)
{
    // QRect's right and bottom are the last pixels inside, hence <= in the loops. The pattern
    // depends on the image position and not on r, so r only cuts out a piece of it. r must lie
    // within the image.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) img.setPixel(x, y, woodAt(x, y, vertical, seed).rgb());
}

// Baize: deep green with a fine nap and a soft darkening toward the edges.
void paintFelt(QImage& img, const QRect& r)
{
    QColor base(30, 96, 62);
    double cx = r.center().x(), cy = r.center().y();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            // The two noises together change the brightness by at most 9 percent either way.
            double nap = (unitNoise(x, y, 5) - 0.5) * 0.10 + (valueNoise(x / 7.0, y / 7.0, 9) - 0.5) * 0.08;
            double dx = (x - cx) / (r.width() / 2.0), dy = (y - cy) / (r.height() / 2.0);
            // dx and dy are about -1 to 1 across the area, so brightness falls from 1 in the
            // centre to about 0.92 in the middle of an edge and 0.84 in a corner.
            double vignette = 1.0 - 0.16 * (dx * dx * 0.5 + dy * dy * 0.5);
            // One factor for all three channels darkens the green without shifting its hue.
            double k = vignette * (1.0 + nap);
            img.setPixel(x, y, qRgb(std::clamp(int(base.red() * k), 0, 255), std::clamp(int(base.green() * k), 0, 255),
                                    std::clamp(int(base.blue() * k), 0, 255)));
        }
}

// A shadow cast by the frame onto a recessed area, darkest at the edges.
void innerShadow(QPainter& p, const QRect& r, int depth)
{
    for (int i = 0; i < depth; ++i) {
        // Multiplied before dividing, since (depth - i) / depth would be 0 in whole numbers for
        // nearly every ring. With depth 8 the alpha falls from 110 to 13; the top and left lines
        // get half of it and the bottom and right a quarter, as if the light came from the upper
        // left.
        int a = 110 * (depth - i) / depth;
        p.setPen(QPen(QColor(0, 0, 0, a / 2), 1));
        p.drawLine(r.left() + i, r.top() + i, r.right() - i, r.top() + i);
        p.drawLine(r.left() + i, r.top() + i, r.left() + i, r.bottom() - i);
        p.setPen(QPen(QColor(0, 0, 0, a / 4), 1));
        p.drawLine(r.left() + i, r.bottom() - i, r.right() - i, r.bottom() - i);
        p.drawLine(r.right() - i, r.top() + i, r.right() - i, r.bottom() - i);
    }
}

// A bevelled edge standing up from the surface around a recess.
void bevel(QPainter& p, const QRect& r, int width)
{
    for (int i = 1; i <= width; ++i) {
        QRect o = r.adjusted(-i, -i, i - 1, i - 1);
        // The rings fade outward: for width 3 the alphas are 54, 37 and 20. Light lines at the top
        // and left against dark ones at the bottom and right make the rim look raised, under the
        // same light as innerShadow.
        int a = 70 - i * 50 / width;
        p.setPen(QPen(QColor(255, 230, 190, a), 1));
        p.drawLine(o.topLeft(), o.topRight());
        p.drawLine(o.topLeft(), o.bottomLeft());
        p.setPen(QPen(QColor(20, 8, 0, a + 20), 1));
        p.drawLine(o.bottomLeft(), o.bottomRight());
        p.drawLine(o.topRight(), o.bottomRight());
    }
}

void paintPoint(QPainter& p, double left, double width, double baseY, double tipY, bool dark)
{
    QColor body = dark ? QColor(150, 34, 40) : QColor(226, 208, 164);
    QColor edge = dark ? QColor(96, 18, 24) : QColor(168, 146, 100);
    double inset = width * 0.06;
    QPainterPath tri;
    double tipR = width * 0.12;
    // The sign that leads from the base to the tip, so the same outline serves points hanging from
    // the top edge and points standing on the bottom edge.
    double dir = tipY > baseY ? 1.0 : -1.0;
    tri.moveTo(left + inset, baseY);
    tri.lineTo(left + width / 2 - tipR * 0.7, tipY - dir * tipR * 1.2);
    // The control point lies slightly beyond tipY but the curve does not reach it. For a width of
    // 62 tipR is 7.44, and the rounded end stops about 3.3 pixels short of tipY.
    tri.quadTo(left + width / 2, tipY + dir * tipR * 0.3, left + width / 2 + tipR * 0.7, tipY - dir * tipR * 1.2);
    tri.lineTo(left + width - inset, baseY);
    tri.closeSubpath();
    // Runs from base to tip in either direction, so the lighter end is at the base for both rows.
    QLinearGradient g(0, baseY, 0, tipY);
    g.setColorAt(0, body.lighter(112));
    g.setColorAt(1, body.darker(108));
    p.setPen(QPen(edge, 1.2));
    p.setBrush(g);
    p.drawPath(tri);
    // A faint centre crease gives the point some depth.
    QLinearGradient shine(left, 0, left + width, 0);
    shine.setColorAt(0, QColor(255, 255, 255, 0));
    shine.setColorAt(0.5, QColor(255, 255, 255, dark ? 28 : 40));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawPath(tri);
}

QImage paintBoard(const Dims& d, const Layout& l)
{
    QImage img(l.width, l.height, QImage::Format_RGB32);
    // Covers the whole image, which starts out undefined. The bar, the felt and the troughs are
    // then painted over it, so this has to come first.
    paintWood(img, img.rect(), false, 17);
    // The bar's wood runs across the board.
    QRect bar(l.leftRight, 0, d.barWidth, l.height);
    // Covers the full height, frame included, and uses its own seed so that its grain does not
    // repeat the frame's.
    paintWood(img, bar, true, 29);
    QRect left(l.leftX, l.top, l.leftRight - l.leftX, d.areaHeight);
    QRect right(l.rightX, l.top, l.rightRight - l.rightX, d.areaHeight);
    paintFelt(img, left);
    paintFelt(img, right);
    // Tray troughs: one for each half of each side, split at the middle line.
    QRect trays[4] = {
        QRect(l.trayLeftX, l.top, d.trayColumn, l.middle - l.top - 2),
        QRect(l.trayLeftX, l.middle + 2, d.trayColumn, l.bottom - l.middle - 2),
        QRect(l.trayRightX, l.top, d.trayColumn, l.middle - l.top - 2),
        QRect(l.trayRightX, l.middle + 2, d.trayColumn, l.bottom - l.middle - 2),
    };
    // The rectangles stop 2 pixels short of the middle line on both sides, which leaves a 4 pixel
    // ridge of frame wood between the upper and the lower trough. The troughs share one seed and
    // are darkened to look sunken.
    for (const QRect& t : trays)
        for (int y = t.top(); y <= t.bottom(); ++y)
            for (int x = t.left(); x <= t.right(); ++x) {
                QColor c = woodAt(x, y, true, 41);
                img.setPixel(x, y, c.darker(175).rgb());
            }

    // The pixel-by-pixel painting is finished by now; from here on the image is changed through
    // this painter.
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Outer frame edge.
    for (int i = 0; i < 4; ++i) {
        p.setPen(QPen(QColor(0, 0, 0, 120 - i * 28), 1));
        p.drawRect(QRect(i, i, l.width - 1 - 2 * i, l.height - 1 - 2 * i));
    }
    p.setPen(QPen(QColor(255, 225, 180, 60), 1));
    p.drawRect(QRect(4, 4, l.width - 9, l.height - 9));

    // Points: light and dark alternate, the long sides meeting near the middle.
    double tipLength = d.areaHeight / 2.0 - d.piece * 0.45;
    for (int k = 0; k < 12; ++k) {
        // The first six positions lie in the left half, the rest in the right half past the bar.
        // paintRowNumbers uses the same split, and the two must stay alike for the numbers to
        // stand over their points.
        double x = (k < 6 ? l.leftX + k * d.pointWidth : l.rightX + (k - 6) * d.pointWidth);
        bool darkTop = (k % 2) == 0;
        paintPoint(p, x, d.pointWidth, l.top, l.top + tipLength, darkTop);
        // The opposite colour to the point above it. As k counts on across the bar, the
        // alternation continues from one half to the other.
        paintPoint(p, x, d.pointWidth, l.bottom, l.bottom - tipLength, !darkTop);
    }
    // Shadows and bevels are built from lines one pixel wide, which antialiasing would spread over
    // neighbouring pixels. They come after the points so that the frame's shadow also falls on the
    // point bases.
    p.setRenderHint(QPainter::Antialiasing, false);
    innerShadow(p, left, d.piece / 7);
    innerShadow(p, right, d.piece / 7);
    for (const QRect& t : trays) innerShadow(p, t, d.piece / 6);
    bevel(p, left, 3);
    bevel(p, right, 3);
    for (const QRect& t : trays) bevel(p, t, 2);
    // The bar's edges.
    for (int i = 0; i < 3; ++i) {
        // Starts 3 pixels into the bar on both sides, clear of the bevels of the two halves, and
        // fades inward with alphas 90, 60 and 30.
        p.setPen(QPen(QColor(0, 0, 0, 90 - 30 * i), 1));
        p.drawLine(l.leftRight + i + 3, 0, l.leftRight + i + 3, l.height - 1);
        p.drawLine(l.rightX - i - 4, 0, l.rightX - i - 4, l.height - 1);
    }
    // Brass hinges on the bar.
    p.setRenderHint(QPainter::Antialiasing, true);
    // Smoothing is switched back on for the rounded plates. They sit a fifth of the playing height
    // from the top and the bottom, and the 0.3 margin with a width of 0.4 centres them on the bar.
    for (int s = 0; s < 2; ++s) {
        double cy = s == 0 ? l.top + d.areaHeight * 0.2 : l.bottom - d.areaHeight * 0.2;
        QRectF hinge(l.leftRight + d.barWidth * 0.3, cy - d.piece * 0.45, d.barWidth * 0.4, d.piece * 0.9);
        QLinearGradient g(hinge.left(), 0, hinge.right(), 0);
        g.setColorAt(0, QColor(120, 88, 30));
        g.setColorAt(0.45, QColor(228, 192, 110));
        g.setColorAt(1, QColor(110, 80, 28));
        p.setPen(QPen(QColor(70, 48, 14), 1));
        p.setBrush(g);
        p.drawRoundedRect(hinge, 3, 3);
        p.setPen(QPen(QColor(90, 64, 20), 1.2));
        p.drawLine(QPointF(hinge.center().x(), hinge.top() + 3), QPointF(hinge.center().x(), hinge.bottom() - 3));
    }
    return img;
}

// The numbers of one row of points, over the width from the left half's edge to the right half's.
QImage paintRowNumbers(const Dims& d, const Layout& l, bool topRow, bool clockwise)
{
    // The picture starts at leftX and includes the bar, so it can be placed at the left half's
    // edge without further offsets.
    int w = l.rightRight - l.leftX;
    QImage img = newImage(w, l.numberStripHeight);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    for (int k = 0; k < 12; ++k) {
        // Position k counts points from the left end of the row.
        int n;
        // Clockwise the top row reads 24 to 13 from the left and the bottom row 1 to 12; otherwise
        // 13 to 24 and 12 to 1. In both cases the two numbers at one position add up to 25, a
        // quick check after any change here.
        if (clockwise) n = topRow ? 24 - k : k + 1;
        else n = topRow ? 13 + k : 12 - k;
        // Centre of the point, measured from leftX. Medium: position 6 is at (550 - 112) + 31 =
        // 469. The division by 2.0 keeps the half pixel of an odd width.
        double x = (k < 6 ? k * d.pointWidth : (l.rightX - l.leftX) + (k - 6) * d.pointWidth) + d.pointWidth / 2.0;
        double cy = l.numberStripHeight / 2.0;
        std::string text = std::to_string(n);
        // A dark engraving under cream figures reads well on the walnut.
        p.translate(0.8, 1.0);
        drawNumber(p, text, x, cy, d.numberHeight, QColor(25, 12, 4, 170), 0.16);
        // Takes the engraving's offset back; without it the cream figures would lie exactly on the
        // dark ones and each later number would drift further.
        p.translate(-0.8, -1.0);
        drawNumber(p, text, x, cy, d.numberHeight, QColor(244, 226, 184), 0.13);
    }
    return img;
}

// Both rows in one picture spanning the frame, for descriptions that name only one number picture.
QImage paintAllRowNumbers(const Dims& d, const Layout& l, bool clockwise)
{
    QImage top = paintRowNumbers(d, l, true, clockwise), bottom = paintRowNumbers(d, l, false, clockwise);
    // From the top of the upper strip to the bottom of the lower one, 708 + 24 - 4 = 728 in the
    // medium size. The space between the strips stays transparent, so the board shows through.
    int h = l.numberStripTop[1] + l.numberStripHeight - l.numberStripTop[0];
    QImage img = newImage(top.width(), h);
    QPainter p(&img);
    p.drawImage(0, 0, top);
    p.drawImage(0, l.numberStripTop[1] - l.numberStripTop[0], bottom);
    return img;
}

// ---- men ---------------------------------------------------------------------------------------------

QImage paintManDisc(const Dims& d, bool dark)
{
    QImage img = newImage(d.piece, d.piece);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    // The disc fills the lower left of the square and leaves d.shadow pixels free at the top and
    // on the right. Medium: a 52 pixel disc in a 56 pixel square.
    double D = d.piece - d.shadow;
    QRectF disc(0.5, d.shadow + 0.5, D - 1, D - 1);
    QColor base = dark ? QColor(38, 36, 42) : QColor(242, 238, 226);
    QColor rim = dark ? QColor(12, 10, 14) : QColor(150, 140, 120);
    // The bright spot is moved toward the lower left, since y grows downward. That is opposite to
    // the shadow, which falls to the upper right.
    QRadialGradient g(disc.center() + QPointF(-D * 0.18, D * 0.18), D * 0.75);
    g.setColorAt(0, dark ? QColor(92, 88, 98) : QColor(255, 255, 252));
    g.setColorAt(0.6, base);
    g.setColorAt(1, base.darker(dark ? 130 : 118));
    p.setPen(QPen(rim, 1.2));
    p.setBrush(g);
    p.drawEllipse(disc);
    // Turned rings on the face of the man.
    QRectF ring = disc.adjusted(D * 0.17, D * 0.17, -D * 0.17, -D * 0.17);
    p.setBrush(Qt::NoBrush);
    // The stroke never gets thinner than a pixel. In the small size the highlight below would come
    // to 37 * 0.025 = 0.925 and is raised to 1.
    p.setPen(QPen(dark ? QColor(0, 0, 0, 150) : QColor(120, 108, 86, 140), std::max(1.0, D * 0.035)));
    p.drawEllipse(ring);
    p.setPen(QPen(dark ? QColor(140, 136, 150, 110) : QColor(255, 255, 255, 200), std::max(1.0, D * 0.025)));
    // Shifting the light copy by 0.8 toward the lower left makes the ring look like a cut groove.
    p.drawEllipse(ring.translated(-0.8, 0.8));
    QRectF inner = disc.adjusted(D * 0.36, D * 0.36, -D * 0.36, -D * 0.36);
    QRadialGradient c(inner.center(), inner.width());
    c.setColorAt(0, dark ? QColor(70, 66, 76) : QColor(250, 246, 236));
    c.setColorAt(1, dark ? QColor(30, 28, 34) : QColor(222, 214, 196));
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(inner);
    return img;
}

// The disc's soft shadow, moved right (dx > 0) and/or up (dy < 0).
QImage paintManShadow(const Dims& d, int dx, int dy)
{
    // The inner block ends the painter before the finished image is handed to blurred.
    QImage s = newImage(d.piece, d.piece);
    {
        QPainter p(&s);
        p.setRenderHint(QPainter::Antialiasing, true);
        double D = d.piece - d.shadow;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 190));
        // One pixel smaller all round than the disc in paintManDisc, so that the blur softens an
        // edge lying close to the disc's own.
        p.drawEllipse(QRectF(dx + 1.5, d.shadow + dy + 1.5, D - 3, D - 3));
    }
    return blurred(s, std::max(1, d.shadow / 2));
}

QImage manWithShadow(const Dims& d, bool dark, int variant)
{
    QImage img = newImage(d.piece, d.piece);
    QPainter p(&img);
    // 0 has no shadow, 1 has it to the right, 2 above and 3 both; generate's variantNames follows
    // this order. The disc keeps its place in each variant, so one picture can replace another
    // without the man moving.
    if (variant != 0) {
        int dx = (variant == 1 || variant == 3) ? d.shadow : 0;
        int dy = (variant == 2 || variant == 3) ? -d.shadow : 0;
        p.drawImage(0, 0, paintManShadow(d, dx, dy));
    }
    // Drawn last, so the disc hides the shadow beneath it and just the part that sticks out
    // remains visible.
    p.drawImage(0, 0, paintManDisc(d, dark));
    return img;
}

// A borne-off man seen edge on.
QImage paintTrayMan(const Dims& d, const Layout& l, bool dark)
{
    QImage img = newImage(l.trayWidth, d.trayPieceHeight);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    // One row stays free above and below the rounded body, so stacked men show a thin gap between
    // them.
    QRectF r(0.5, 1.0, l.trayWidth - 1.0, d.trayPieceHeight - 2.0);
    QColor base = dark ? QColor(40, 38, 44) : QColor(238, 233, 220);
    QLinearGradient g(0, r.top(), 0, r.bottom());
    g.setColorAt(0, dark ? QColor(104, 100, 112) : QColor(255, 255, 252));
    g.setColorAt(0.45, base);
    g.setColorAt(1, base.darker(dark ? 150 : 135));
    p.setPen(QPen(dark ? QColor(8, 6, 10) : QColor(130, 120, 100), 1));
    p.setBrush(g);
    p.drawRoundedRect(r, r.height() * 0.45, r.height() * 0.45);
    p.setPen(QPen(dark ? QColor(0, 0, 0, 120) : QColor(120, 108, 86, 110), 1));
    // The groove is inset by 0.6 of the height, more than the 0.45 corner radius, so it stays
    // clear of the rounded ends.
    p.drawLine(QPointF(r.left() + r.height() * 0.6, r.center().y() + 0.5),
               QPointF(r.right() - r.height() * 0.6, r.center().y() + 0.5));
    return img;
}

// ---- dice and cube ------------------------------------------------------------------------------------

// Pips of each face on a 3 x 3 grid, row-major.
const char* kPipGrid[7] = {"", "....x....", "x.......x", "x...x...x", "x.x...x.x", "x.x.x.x.x", "x.xx.xx.x"};

// A square image of a body `body` pixels wide with its blurred drop shadow `shadow` pixels down and right,
// the corners rounded by `cornerRatio` of the body.
QImage shadowedSquare(int body, int shadow, double cornerRatio)
{
    // Only the shadow is painted here; the area of the body is left for paintDie and paintCube to
    // draw over. A medium die gives 48 + 5 = 53 pixels a side.
    int size = body + shadow;
    QImage img = newImage(size, size);
    QImage sh = newImage(size, size);
    QPainter sp(&sh);
    sp.setRenderHint(QPainter::Antialiasing, true);
    sp.setPen(Qt::NoPen);
    sp.setBrush(QColor(0, 0, 0, 150));
    sp.drawRoundedRect(QRectF(shadow, shadow, body - 1, body - 1), body * cornerRatio, body * cornerRatio);
    // Ends painting on sh before blurred reads it.
    sp.end();
    QPainter p(&img);
    p.drawImage(0, 0, blurred(sh, std::max(1, shadow / 2)));
    p.end();
    return img;
}

QImage paintDie(const Dims& d, int face, bool dark)
{
    QImage img = shadowedSquare(d.dieBody, d.dieShadow, 0.18);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    QRectF body(0.5, 0.5, d.dieBody - 1.0, d.dieBody - 1.0);
    // The same 0.18 as passed to shadowedSquare above; the two must agree or the shadow's corners
    // will not follow the body's. paintCube does the same with 0.14.
    double radius = d.dieBody * 0.18;
    // Off-white and near-black, never a neutral grey: the transparent copies key on neutral greys.
    QColor base = dark ? QColor(36, 30, 34) : QColor(250, 246, 236);
    QLinearGradient g(body.topLeft(), body.bottomRight());
    g.setColorAt(0, dark ? QColor(78, 66, 72) : QColor(255, 254, 248));
    g.setColorAt(1, dark ? QColor(22, 18, 22) : QColor(226, 218, 200));
    p.setPen(QPen(dark ? QColor(6, 4, 8) : QColor(150, 138, 116), 1.2));
    p.setBrush(g);
    p.drawRoundedRect(body, radius, radius);
    // Inner face, slightly raised.
    QRectF faceR = body.adjusted(d.dieBody * 0.07, d.dieBody * 0.07, -d.dieBody * 0.07, -d.dieBody * 0.07);
    p.setPen(Qt::NoPen);
    p.setBrush(base);
    p.drawRoundedRect(faceR, radius * 0.8, radius * 0.8);
    double pipR = d.dieBody * 0.085;
    QColor pip = dark ? QColor(246, 240, 226) : QColor(28, 20, 24);
    for (int k = 0; k < 9; ++k) {
        // face must be 1 to 6, as it indexes kPipGrid and the entry for 0 has no cells to read.
        if (kPipGrid[face][k] != 'x') continue;
        // k % 3 is the column and k / 3 the row, placed at a quarter, a half and three quarters of
        // the body. Face 3 has marks at k = 0, 4 and 8, the diagonal from the upper left to the
        // lower right.
        double cx = body.left() + body.width() * (0.25 + 0.25 * (k % 3));
        double cy = body.top() + body.height() * (0.25 + 0.25 * (k / 3));
        // The gradient centre lies toward the lower right of the pip; on the light die, where it
        // is brighter, this makes the pip look hollow.
        QRadialGradient pg(QPointF(cx + pipR * 0.3, cy + pipR * 0.3), pipR * 1.3);
        pg.setColorAt(0, dark ? pip : pip.lighter(160));
        pg.setColorAt(1, dark ? pip.darker(120) : pip);
        p.setBrush(pg);
        p.drawEllipse(QPointF(cx, cy), pipR, pipR);
    }
    return img;
}

QImage paintCube(const Dims& d, int face)
{
    QImage img = shadowedSquare(d.cubeBody, d.cubeShadow, 0.14);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    QRectF body(0.5, 0.5, d.cubeBody - 1.0, d.cubeBody - 1.0);
    QLinearGradient g(body.topLeft(), body.bottomRight());
    g.setColorAt(0, QColor(255, 252, 240));
    g.setColorAt(1, QColor(214, 200, 170));
    p.setPen(QPen(QColor(120, 96, 60), 1.4));
    p.setBrush(g);
    p.drawRoundedRect(body, d.cubeBody * 0.14, d.cubeBody * 0.14);
    p.setPen(QPen(QColor(150, 34, 40, 150), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(body.adjusted(3, 3, -3, -3), d.cubeBody * 0.1, d.cubeBody * 0.1);
    // Faces 1 to 6 show 2 to 64; 7 and 8 are the centred cube (64, shown in a quieter red).
    int value = face <= 6 ? (1 << face) : 64;
    std::string text = std::to_string(value);
    // Two digits are drawn smaller so that they stay inside the red border. In the medium size
    // "64" is 24.4 pixels high and about 36 wide on a body of 58.
    double h = text.size() == 1 ? d.cubeBody * 0.52 : d.cubeBody * 0.42;
    QColor ink = face <= 6 ? QColor(140, 22, 30) : QColor(90, 60, 40);
    drawNumber(p, text, body.center().x(), body.center().y(), h, ink, 0.17);
    if (face > 6) {
        // A small arrow toward the side whose tray holds the centred cube.
        double ax = body.center().x(), ay = body.bottom() - d.cubeBody * 0.1;
        double s = d.cubeBody * 0.07;
        QPainterPath arrow;
        // Face 8 points right and face 7 left; the sign turns the tip and the base round together.
        double dir = face == 8 ? 1.0 : -1.0;
        arrow.moveTo(ax + dir * 2 * s, ay);
        arrow.lineTo(ax - dir * s, ay - s);
        arrow.lineTo(ax - dir * s, ay + s);
        arrow.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(90, 60, 40, 170));
        p.drawPath(arrow);
    }
    return img;
}

QImage strip(const std::vector<QImage>& faces)
{
    // Face k starts at k times the width of one face, so all pictures must have the size of the
    // first and the list must not be empty. The order in the list is the order a reader of the
    // strip has to count in.
    QImage s = newImage(faces[0].width() * static_cast<int>(faces.size()), faces[0].height());
    QPainter p(&s);
    for (std::size_t k = 0; k < faces.size(); ++k) p.drawImage(static_cast<int>(k) * faces[0].width(), 0, faces[k]);
    return s;
}

QImage paintMoveLight(const Dims& d)
{
    QImage img = newImage(d.lightWidth, d.lightHeight);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    QRectF r(0.5, 0.5, d.lightWidth - 1.0, d.lightHeight - 1.0);
    QLinearGradient g(0, r.top(), 0, r.bottom());
    g.setColorAt(0, QColor(210, 255, 120));
    g.setColorAt(0.5, QColor(120, 255, 60));
    g.setColorAt(1, QColor(40, 170, 20));
    p.setPen(QPen(QColor(10, 60, 0), 1.0));
    p.setBrush(g);
    // A radius of half the height makes both ends full half circles.
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    p.setPen(QPen(QColor(255, 255, 230, 210), 1.0));
    p.drawLine(QPointF(r.left() + r.height() / 2, r.top() + 2), QPointF(r.right() - r.height() / 2, r.top() + 2));
    return img;
}

// ---- tutor-grade pictures and cursors ------------------------------------------------------------------

QImage paintSmiley(bool happy)
{
    // A fixed size, because the two faces are made once in main and not per board size.
    const int s = 48;
    QImage img = newImage(s, s);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    QRectF face(1, 1, s - 2, s - 2);
    QRadialGradient g(QPointF(s * 0.38, s * 0.35), s * 0.7);
    g.setColorAt(0, happy ? QColor(255, 246, 150) : QColor(190, 214, 255));
    g.setColorAt(1, happy ? QColor(236, 170, 20) : QColor(70, 110, 200));
    p.setPen(QPen(happy ? QColor(120, 70, 0) : QColor(20, 40, 100), 1.6));
    p.setBrush(g);
    p.drawEllipse(face);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 24, 10));
    p.drawEllipse(QPointF(s * 0.35, s * 0.4), s * 0.055, s * 0.085);
    p.drawEllipse(QPointF(s * 0.65, s * 0.4), s * 0.055, s * 0.085);
    QPainterPath mouth;
    if (happy) {
        // y grows downward, so control points below the mouth's ends bend it into a smile; in the
        // other branch they lie above the ends and it turns down.
        mouth.moveTo(s * 0.27, s * 0.6);
        mouth.cubicTo(s * 0.36, s * 0.8, s * 0.64, s * 0.8, s * 0.73, s * 0.6);
    } else {
        mouth.moveTo(s * 0.3, s * 0.74);
        mouth.cubicTo(s * 0.4, s * 0.6, s * 0.6, s * 0.6, s * 0.7, s * 0.74);
    }
    p.setPen(QPen(QColor(40, 24, 10), s * 0.06, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(mouth);
    return img;
}

// Cursor pictures: figures in one colour ringed by the other, so they show on light and dark wood alike.
QImage paintCursor(const QPainterPath& shape, bool whiteFigure)
{
    QImage img = newImage(32, 32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    QColor ring = whiteFigure ? QColor(20, 20, 20) : QColor(255, 255, 255);
    QColor figure = whiteFigure ? QColor(255, 255, 255) : QColor(20, 20, 20);
    // The pen is centred on the outline, so of its 3 pixels 1.5 lie outside the shape. The figure
    // painted afterwards covers the inner half and leaves that as the ring. Shapes therefore need
    // at least 1.5 pixels of room inside the 32 by 32 picture.
    p.setPen(QPen(ring, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(ring);
    p.drawPath(shape);
    p.setPen(Qt::NoPen);
    p.setBrush(figure);
    p.drawPath(shape);
    return img;
}

QPainterPath arrowShape(double angleDegrees)
{
    // An arrow pointing right, drawn about the centre of the 32 x 32 picture and turned.
    QPainterPath a;
    a.moveTo(4, 12); a.lineTo(17, 12); a.lineTo(17, 6); a.lineTo(28, 16);
    a.lineTo(17, 26); a.lineTo(17, 20); a.lineTo(4, 20); a.closeSubpath();
    QTransform t;
    // The calls take effect in reverse: the centre is moved to the origin, the arrow is turned,
    // and the centre is moved back. As y grows downward, positive angles turn clockwise, so 90
    // points down and 180 left.
    t.translate(16, 16);
    t.rotate(angleDegrees);
    t.translate(-16, -16);
    return t.map(a);
}

QPainterPath handShape(bool open)
{
    QPainterPath h;
    // The parts overlap, and the default odd-even rule would leave holes where two of them cover
    // the same spot.
    h.setFillRule(Qt::WindingFill);
    h.addRoundedRect(QRectF(8, 14, 17, 14), 5, 5);
    double fingerTop = open ? 3 : 10;
    for (int k = 0; k < 4; ++k) {
        double x = 8.5 + k * 4.2;
        // The two outer fingers are 2.5 pixels shorter than the inner ones.
        double top = fingerTop + (k == 0 || k == 3 ? 2.5 : 0);
        // The height works out as 20 - top, so each finger ends at y = 20, well inside the palm
        // that begins at 14, whether the hand is open or closed.
        h.addRoundedRect(QRectF(x, top, 3.6, 18 - top + 2), 1.8, 1.8);
    }
    QPainterPath thumb;
    if (open) thumb.addRoundedRect(QRectF(2, 14, 9, 4), 2, 2);
    else thumb.addRoundedRect(QRectF(5, 16, 7, 4), 2, 2);
    h.addPath(thumb);
    // Merges palm, fingers and thumb into one outline for paintCursor to stroke.
    return h.simplified();
}

// ---- output -------------------------------------------------------------------------------------------

bool save(const QImage& img, const std::filesystem::path& folder, const std::string& name)
{
    // A failure is reported with its path and returned, so that generate and main can carry on and
    // still end with an error status.
    std::string path = (folder / name).string();
    if (!img.save(QString::fromStdString(path), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

bool writeCoordinates(const Dims& d, const Layout& l, const std::filesystem::path& folder)
{
    // Binary mode keeps the line ends as a bare '\n' on Windows too, so the file is the same
    // wherever it is built.
    std::ofstream out(folder / d.coordinateFile, std::ios::binary);
    auto point = [&](const char* key, int x, int y) { out << key << ' ' << x << ", " << y << '\n'; };
    auto number = [&](const char* key, int v) { out << key << ' ' << v << '\n'; };
    out << "name " << d.name << '\n';
    out << "author Tavrenix\n";
    point("leftTopLeft", l.leftX, l.top);
    // Right and bottom edges are the first pixel past the area, so the differences give the exact
    // size: 484 - 112 = 372, six points of 62.
    point("leftBottomRight", l.leftRight, l.bottom);
    point("rightTopLeft", l.rightX, l.top);
    point("rightBottomRight", l.rightRight, l.bottom);
    point("trayTopLeft", l.trayX[0], l.top);
    point("trayTopRight", l.trayX[1], l.top);
    point("trayBottomLeft", l.trayX[0], l.bottom);
    point("trayBottomRight", l.trayX[1], l.bottom);
    number("trayWidth", l.trayWidth);
    // Room for all 15 men of a side lying flat, plus 8 pixels. Medium: 15 * 19 + 8 = 293, which
    // fits the 320 pixel half trough; a thicker tray man must still fit there.
    number("trayHeight", 15 * d.trayPieceHeight + 8);
    // Number pictures are placed by their lower-left corner, measured up from the board's lower edge.
    point("topRowNumber", l.leftX, l.height - (l.numberStripTop[0] + l.numberStripHeight));
    point("bottomRowNumber", l.leftX, l.height - (l.numberStripTop[1] + l.numberStripHeight));
    // The combined picture ends where the bottom strip ends, so it has the same lower-left corner.
    point("rowNumber", l.leftX, l.height - (l.numberStripTop[1] + l.numberStripHeight));
    point("dieShadowOffset", d.dieShadow, d.dieShadow);
    point("cubeShadowOffset", d.cubeShadow, d.cubeShadow);
    // Matches the 2 pixel margins that layoutOf counts into the light band; change both together.
    point("moveLightOffset", 2, 2);
    out << "pipcountColor 65535, 60000, 47000\n";
    out.close();
    // Tested after closing, so that a failure to open, to write or to flush the last data is
    // noticed alike.
    return static_cast<bool>(out);
}

bool generate(const Dims& d, const std::filesystem::path& folder)
{
    Layout l = layoutOf(d);
    std::string x = d.suffix;
    bool ok = save(paintBoard(d, l), folder, "board" + x + ".png");
    // ok &= still runs the call on its right after an earlier failure, so one run attempts every
    // picture of the size and reports each that cannot be written.
    for (int cw = 0; cw < 2; ++cw) {
        std::string dir = cw ? "CW" : "CCW";
        ok &= save(paintRowNumbers(d, l, true, cw), folder, "topRowNumberPicture" + dir + x + ".png");
        ok &= save(paintRowNumbers(d, l, false, cw), folder, "bottomRowNumberPicture" + dir + x + ".png");
        ok &= save(paintAllRowNumbers(d, l, cw), folder, "rowNumberPicture" + dir + x + ".png");
    }
    const char* variantNames[4] = {"", "RightShadow", "TopShadow", "TopRightShadow"};
    std::vector<QImage> all;
    for (int dark = 0; dark < 2; ++dark)
        for (int v = 0; v < 4; ++v) {
            QImage man = manWithShadow(d, dark, v);
            all.push_back(man);
            ok &= save(man, folder, std::string(dark ? "DarkPiece" : "LightPiece") + variantNames[v] + x + ".png");
        }
    // Built from all eight men, both colours and each shadow variant, so a single mask fits
    // whichever of them is drawn.
    ok &= save(maskOf(unionOf(all)), folder, "PieceMask" + x + ".png");
    QImage lightTray = paintTrayMan(d, l, false), darkTray = paintTrayMan(d, l, true);
    ok &= save(lightTray, folder, "LightTrayPiece" + x + ".png");
    ok &= save(darkTray, folder, "DarkTrayPiece" + x + ".png");
    ok &= save(maskOf(unionOf({lightTray, darkTray})), folder, "TrayPieceMask" + x + ".png");
    std::vector<QImage> faces[2];
    for (int dark = 0; dark < 2; ++dark)
        for (int f = 1; f <= 6; ++f) faces[dark].push_back(paintDie(d, f, dark));
    ok &= save(strip(faces[0]), folder, "LightDice" + x + ".png");
    ok &= save(strip(faces[1]), folder, "DarkDice" + x + ".png");
    // The mask is made from single faces and not from the strips, so it is one die wide and serves
    // each face of both colours. The cube mask below is one cube wide in the same way.
    std::vector<QImage> allFaces = faces[0];
    allFaces.insert(allFaces.end(), faces[1].begin(), faces[1].end());
    ok &= save(maskOf(unionOf(allFaces)), folder, "DieMask" + x + ".png");
    std::vector<QImage> cubes;
    for (int f = 1; f <= 8; ++f) cubes.push_back(paintCube(d, f));
    ok &= save(strip(cubes), folder, "DoublingCubes" + x + ".png");
    ok &= save(maskOf(unionOf(cubes)), folder, "DoublingCubeMask" + x + ".png");
    QImage light = paintMoveLight(d);
    ok &= save(light, folder, "MoveLight" + x + ".png");
    ok &= save(maskOf(light), folder, "MoveLightMask" + x + ".png");
    ok &= writeCoordinates(d, l, folder);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    std::filesystem::path folder(argv[1]);
    std::error_code ec;
    // An existing folder is not an error. With ec no exception is thrown, and a folder that could
    // not be made shows up as failed saves below.
    std::filesystem::create_directories(folder, ec);
    // The small size is skipped when the medium one fails, while the smileys and cursors are
    // attempted in either case.
    bool ok = generate(kMedium, folder) && generate(kSmall, folder);
    QImage happy = paintSmiley(true), sad = paintSmiley(false);
    ok &= save(happy, folder, "SmileyHappy.png");
    ok &= save(sad, folder, "SmileySad.png");
    // Both faces have the same outline, and one mask covers the two.
    ok &= save(maskOf(unionOf({happy, sad})), folder, "SmileyMask.png");
    ok &= save(paintCursor(handShape(true), true), folder, "openHandCursor.png");
    ok &= save(paintCursor(handShape(false), true), folder, "grabHandCursor.png");
    ok &= save(paintCursor(arrowShape(90), false), folder, "DPointCursor.png");
    ok &= save(paintCursor(arrowShape(180), false), folder, "LPointCursor.png");
    ok &= save(paintCursor(arrowShape(0), false), folder, "RPointCursor.png");
    return ok ? 0 : 1;
}
