/*
 * Checks text measuring, window painting, saving pictures and the program's cursor against a
 * window whose contents are known exactly. The fixture's paint handler fills the window with one
 * colour and a light square, and counts its runs. Tests read the count to tell an immediate
 * repaint from a queued one, and read single pixels to see that a capture, and the file saved from
 * it, hold what was painted.
 */
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QWidget>

#include "platform/core/TextFile.h"
#include "platform/gui/Drawing.h"
#include "platform/gui/ImageCursor.h"
#include "platform/gui/Windows.h"
#include "tests/platformgui/GuiTestSupport.h"
#include "tests/support/TestDirs.h"

using namespace platform;

namespace {

// The square covers 10 to 29 in both directions, so pixel (15, 15) is light and pixel (60, 60) is
// green.
class DrawingTest : public guitest::GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        createWindow(1, WindowClass::document, "Board", QSize(120, 80));
        windowHandlers(1).paint = [this](QPainter& painter, const QRect&) {
            ++paints;
            painter.fillRect(QRect(0, 0, 120, 80), QColor(20, 120, 40));
            painter.fillRect(QRect(10, 10, 20, 20), QColor(250, 250, 250));
        };
        selectWindow(1);
        // Lets the first paints of the new window happen now, so that they don't disturb the
        // counts a test takes.
        guitest::settle();
    }

    int paints = 0;
};

TEST_F(DrawingTest, TextWidthFollowsTextSizeAndStyle)
{
    // Widths depend on the fonts installed, so they are compared with each other and not with
    // fixed numbers.
    const int plain = textWidth("Roll the dice", fontnum::geneva, 12);
    EXPECT_GT(plain, 0);
    EXPECT_GT(textWidth("Roll the dice", fontnum::geneva, 24), plain);
    EXPECT_GT(textWidth("Roll the dice", fontnum::geneva, 12, fontstyle::bold), plain);
    EXPECT_GT(textWidth("Roll the dice!", fontnum::geneva, 12), plain);
    EXPECT_EQ(textWidth("", fontnum::system, 12), 0);
    EXPECT_EQ(textWidth("Über", fontnum::helvetica, 12), textWidth("Über", fontnum::helvetica, 12));
}

TEST_F(DrawingTest, FontNumbersMapToInstalledFamilies)
{
    EXPECT_FALSE(fontFamilyFor(fontnum::system).isEmpty());
    EXPECT_TRUE(fontFamilyFor(fontnum::courier).contains("Mono")) << fontFamilyFor(fontnum::courier).toStdString();
    // A number that stands for no font falls back to the system font.
    EXPECT_EQ(fontFamilyFor(4242), fontFamilyFor(fontnum::system));
    EXPECT_EQ(fontFor(fontnum::geneva, 9).pixelSize(), 9);
}

TEST_F(DrawingTest, FlushPaintsAtOnceWithoutTheEventLoop)
{
    const int before = paints;
    flushWindowRect(1, QRect(0, 0, 50, 50));
    EXPECT_EQ(paints, before + 1);
    setCurrentOutputWindow(1);
    // Window -1 means the current output window, set just before, and no rectangle means the whole
    // of it.
    flushWindowRect(-1);
    EXPECT_EQ(paints, before + 2);
    flushWindowRect(77);  // missing: nothing
    EXPECT_EQ(paints, before + 2);

    // Only marks the area; the paint comes when the event loop runs, which makes it the third
    // after `before`.
    invalidateWindowRect(1, QRect(0, 0, 10, 10));
    EXPECT_EQ(paints, before + 2) << "an invalidation painted at once";
    EXPECT_TRUE(guitest::settleUntil([&] { return paints == before + 3; }));
}

TEST_F(DrawingTest, CaptureSavesAsPngAndJpeg)
{
    QImage image = captureWindow(1);
    ASSERT_EQ(image.size(), QSize(120, 80));
    EXPECT_EQ(image.pixelColor(15, 15), QColor(250, 250, 250));
    EXPECT_EQ(image.pixelColor(60, 60), QColor(20, 120, 40));
    // There is no window 2, which gives a null image.
    EXPECT_TRUE(captureWindow(2).isNull());

    const std::string folder = bgtest::makeScratchFolder("drawing");
    const std::string png = folder + "/board.png";
    const std::string jpeg = folder + "/BoardPicture.jpg";
    ASSERT_TRUE(saveImagePng(image, png));
    ASSERT_TRUE(saveImageJpeg(image, jpeg, 90));
    QImage back(QString::fromStdString(png));
    EXPECT_EQ(back.pixelColor(15, 15), QColor(250, 250, 250));
    QImage backJpeg(QString::fromStdString(jpeg));
    ASSERT_EQ(backJpeg.size(), QSize(120, 80));
    // JPEG changes colours slightly, so green may lie between 112 and 128; the PNG above has to
    // match exactly.
    EXPECT_NEAR(backJpeg.pixelColor(60, 60).green(), 120, 8);

    EXPECT_FALSE(saveImagePng(QImage(), png)) << "a null image replaced the file";
    // The refused save must leave the earlier file readable at its full size.
    EXPECT_EQ(QImage(QString::fromStdString(png)).size(), QSize(120, 80));
    // Missing folders are not created on the way; the save fails.
    EXPECT_FALSE(saveImageJpeg(image, folder + "/missing/folder/x.jpg"));
}

TEST_F(DrawingTest, TheCursorGoesOnEveryWindow)
{
    // Both windows exist before the cursor is set, so the call has to reach windows already open
    // and not just the front one.
    createWindow(6, WindowClass::document, "Drawer", QSize(120, 40));
    setProgramCursor(QCursor(Qt::OpenHandCursor));
    EXPECT_EQ(programCursorShape(), Qt::OpenHandCursor);
    EXPECT_EQ(windowContent(1)->cursor().shape(), Qt::OpenHandCursor);
    EXPECT_EQ(windowContent(6)->cursor().shape(), Qt::OpenHandCursor);
    setArrowCursor();
    EXPECT_EQ(windowContent(6)->cursor().shape(), Qt::ArrowCursor);
}

} // namespace
