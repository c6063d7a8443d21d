// Paints the splash pictures: a backgammon board's points under the product's name, in three sizes.
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QFontMetrics>
#include <QPainterPath>

#include <cstdio>
#include <string>

namespace {

void paintSplash(const std::string& path, int width, int height, const QString& subtitle)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient felt(0, 0, 0, height);
    felt.setColorAt(0, QColor(18, 70, 52));
    felt.setColorAt(1, QColor(8, 36, 28));
    p.fillRect(image.rect(), felt);
    // Twelve points along the top and twelve along the bottom, alternating in colour.
    const double pointWidth = width / 12.0;
    // The top and bottom points with the same k share a colour: k = 0 is red, k = 1 tan. At 520 by
    // 340 each point is about 43.3 pixels wide and the tips stop at 122.4 and 217.6, which leaves
    // the middle band for the text.
    for (int k = 0; k < 12; ++k) {
        QColor colour = k % 2 ? QColor(196, 160, 98) : QColor(128, 34, 30);
        for (bool top : {true, false}) {
            QPainterPath tri;
            double x = k * pointWidth;
            double baseY = top ? 0 : height;
            double tipY = top ? height * 0.36 : height * 0.64;
            tri.moveTo(x, baseY);
            tri.lineTo(x + pointWidth, baseY);
            tri.lineTo(x + pointWidth / 2, tipY);
            tri.closeSubpath();
            p.fillPath(tri, colour);
        }
    }
    QFont title("Serif");
    title.setBold(true);
    // Whole-number division, so a height of 340 starts the search at 48 pixels. The loop lowers
    // size right after setting it, so when it stops the font holds size + 1, and the smallest font
    // it can reach is 9 pixels.
    int size = height / 7;
    // The name fits the picture's width with a margin on each side.
    do {
        title.setPixelSize(size);
        size -= 1;
    } while (size > 8 && QFontMetrics(title).horizontalAdvance("Tavrenix Backgammon") > width * 85 / 100);
    p.setFont(title);
    p.setPen(QColor(240, 232, 210));
    p.drawText(QRect(0, height / 2 - height / 7, width, height / 7 + 4), Qt::AlignCenter, "Tavrenix Backgammon");
    QFont small("Sans");
    small.setPixelSize(height / 18);
    p.setFont(small);
    p.drawText(QRect(0, height / 2 + 6, width, height / 12), Qt::AlignCenter, subtitle);
    // Painting has to be finished before the image is saved.
    p.end();
    // A failed write is only reported; main goes on to the next picture and still returns 0.
    if (!image.save(QString::fromStdString(path), "PNG")) std::fprintf(stderr, "cannot write %s\n", path.c_str());
}

} // namespace

int main(int argc, char* argv[])
{
    // Qt needs the application object before fonts can be measured or drawn, so it is created
    // ahead of the argument check.
    QGuiApplication app(argc, argv);
    if (argc < 2) return 1;
    const std::string out = argv[1];
    paintSplash(out + "/MainSplash.png", 520, 340, "");
    paintSplash(out + "/SplashLM.png", 400, 260, "Loading the medium board");
    paintSplash(out + "/SplashLS.png", 320, 210, "Loading the small board");
    return 0;
}
