/*
 * Draws small offscreen images in flat colours, runs one copy, fill or file operation on them, and
 * reads single pixels back to check the result. An image belongs to its OffscreenPtr, and the
 * calls take the raw pointer from get(). Picture files are drawn into whichever image
 * selectOffscreen made current, so that selection is shared state which a test sets before drawing
 * and which ends with the image. The damaged-file test also switches the developer log on and off
 * again, and the cursor test installs a sink that it removes at the end.
 */
#include <gtest/gtest.h>

#include <QCursor>
#include <QPixmap>

#include <fstream>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/gui/ImageCursor.h"
#include "platform/gui/ImageCursorQt.h"
#include "platform/gui/Offscreen.h"
#include "platform/gui/OffscreenQt.h"
#include "tests/support/TestDirs.h"

using namespace platform;

namespace {

// Builds an opaque ARGB pixel with the same level in red, green and blue: grey(253) is 0xFFFDFDFD.
// The level must lie in 0 to 255, as a larger one would spill into the next channel.
constexpr std::uint32_t grey(int level) { return 0xFF000000u | (level << 16) | (level << 8) | level; }
constexpr std::uint32_t kRed = 0xFFC81E1Eu;
constexpr std::uint32_t kBlue = 0xFF1E1EC8u;
// The copy code holds its key greys as 16-bit channel values. Shifting right by 8 gives the 8-bit
// level that a stored pixel has, so these tests follow the keys if they change.
constexpr int kKey = copyGrey::transparentKey >> 8;          // 253
constexpr int kDarkKey = copyGrey::transparentDarkKey >> 8;  // 160

// Returns a new image covered in one colour; the caller owns it. Both sizes must be above zero,
// since newOffscreen gives null for an empty rectangle.
OffscreenPtr filled(int w, int h, std::uint32_t argb)
{
    OffscreenPtr image = newOffscreen(makeRect(0, 0, w, h));
    fillOffscreenRect(image.get(), makeRect(0, 0, w, h), argb);
    return image;
}

} // namespace

TEST(Offscreen, RefusesEmptyOrHugeImagesAndStartsClear)
{
    // Three ways to be refused: no width, a right edge (4) left of the left edge (5), and sides
    // that multiply to 1,024,000,000 pixels.
    EXPECT_EQ(newOffscreen(makeRect(0, 0, 0, 10)), nullptr);
    EXPECT_EQ(newOffscreen(makeRect(5, 5, 4, 9)), nullptr);
    EXPECT_EQ(newOffscreen(makeRect(0, 0, 32000, 32000)), nullptr);
    OffscreenPtr image = newOffscreen(makeRect(10, 20, 14, 23));
    ASSERT_NE(image, nullptr);
    // Only the size of the requested rectangle is kept: 14 - 10 = 4 wide and 23 - 20 = 3 high,
    // with the origin moved to 0, 0. Pixel (3, 2) is therefore the last one, and zero means fully
    // transparent.
    EXPECT_EQ(offscreenBounds(image.get()), makeRect(0, 0, 4, 3));
    EXPECT_EQ(offscreenPixel(image.get(), 3, 2), 0u);
}

TEST(Offscreen, TransparentCopiesLeaveOutTheirGreyOnly)
{
    // A source of the key grey with one red pixel: only the red pixel reaches the destination.
    struct Case {
        void (*copy)(const Offscreen*, Offscreen*, Rect16, Rect16);
        int key;
        int otherKey;
    } cases[] = {{copyOffscreenTransparent, kKey, kDarkKey}, {copyOffscreenTransparentDark, kDarkKey, kKey}};
    // Both copies run through the same steps with the two greys swapped. This shows that each one
    // drops exactly its own key, 253 or 160, and treats the other as paint.
    for (const Case& c : cases) {
        OffscreenPtr src = filled(4, 4, grey(c.key));
        fillOffscreenRect(src.get(), makeRect(1, 1, 2, 2), kRed);
        fillOffscreenRect(src.get(), makeRect(3, 3, 4, 4), grey(c.otherKey));
        OffscreenPtr dst = filled(4, 4, kBlue);
        Rect16 r = makeRect(0, 0, 4, 4);
        c.copy(src.get(), dst.get(), r, r);
        EXPECT_EQ(offscreenPixel(dst.get(), 0, 0), kBlue);
        EXPECT_EQ(offscreenPixel(dst.get(), 1, 1), kRed);
        EXPECT_EQ(offscreenPixel(dst.get(), 3, 3), grey(c.otherKey)) << "the other grey is an ordinary colour";
        // A plain copy afterwards is not coloured or keyed by the transparent copy before it.
        copyOffscreen(src.get(), dst.get(), r, r);
        EXPECT_EQ(offscreenPixel(dst.get(), 0, 0), grey(c.key));
    }
}

TEST(Offscreen, TransparentCopyBlendsSoftEdges)
{
    OffscreenPtr src = newOffscreen(makeRect(0, 0, 1, 1));
    fillOffscreenRect(src.get(), makeRect(0, 0, 1, 1), 0x80FFFFFFu);  // half-covered white
    OffscreenPtr dst = filled(1, 1, 0xFF000000u);
    copyOffscreenTransparent(src.get(), dst.get(), makeRect(0, 0, 1, 1), makeRect(0, 0, 1, 1));
    // White at alpha 0x80 over black gives 255 * 128 / 255 = 128 in each channel, while the opaque
    // destination stays opaque. The margin of 2 allows for rounding in the blend.
    std::uint32_t p = offscreenPixel(dst.get(), 0, 0);
    EXPECT_EQ(p >> 24, 0xFFu);
    EXPECT_NEAR(int(p & 0xFF), 128, 2);
}

TEST(Offscreen, GreyCopyTakesWhiteToGreyAndKeepsBlack)
{
    OffscreenPtr src = filled(3, 1, grey(255));
    fillOffscreenRect(src.get(), makeRect(1, 0, 2, 1), grey(0));
    fillOffscreenRect(src.get(), makeRect(2, 0, 3, 1), grey(kKey));
    OffscreenPtr dst = newOffscreen(makeRect(0, 0, 3, 1));
    copyOffscreenGrey(src.get(), dst.get(), makeRect(0, 0, 3, 1), makeRect(0, 0, 3, 1));
    // The copy scales each level by 41535 / 65535, about 0.634. White becomes 255 * 0.634 = 161.6,
    // rounded to 162, black stays 0, and the key 253 becomes 160.3, which lands on the dark key
    // 160.
    EXPECT_EQ(offscreenPixel(dst.get(), 0, 0), grey(162));  // 41535 of 65535
    EXPECT_EQ(offscreenPixel(dst.get(), 1, 0), grey(0));
    // The greyed key grey is the dark key, so a greyed die's background still drops out.
    EXPECT_EQ(offscreenPixel(dst.get(), 2, 0), grey(kDarkKey));
}

TEST(Offscreen, MaskedCopyWritesOnlyWhereTheMaskIsSet)
{
    OffscreenPtr src = filled(4, 1, kRed);
    OffscreenPtr mask = filled(4, 1, grey(255));
    // Black in the mask lets the source through and white holds it back, so only pixels 1 and 2
    // are open here.
    fillOffscreenRect(mask.get(), makeRect(1, 0, 3, 1), grey(0));
    prepareOffscreenMask(mask.get());
    OffscreenPtr dst = filled(4, 1, kBlue);
    Rect16 r = makeRect(0, 0, 4, 1);
    copyMaskedOffscreen(src.get(), mask.get(), dst.get(), r, r, r);
    EXPECT_EQ(offscreenPixel(dst.get(), 0, 0), kBlue);
    EXPECT_EQ(offscreenPixel(dst.get(), 1, 0), kRed);
    EXPECT_EQ(offscreenPixel(dst.get(), 2, 0), kRed);
    EXPECT_EQ(offscreenPixel(dst.get(), 3, 0), kBlue);

    // A mask drawn anew is measured anew: its old coverage must not linger.
    fillOffscreenRect(mask.get(), makeRect(0, 0, 4, 1), grey(255));
    // The open part moves from pixels 1 and 2 to pixel 3 alone. prepareOffscreenMask is not called
    // again, so drawing into the mask must itself discard the coverage worked out earlier;
    // otherwise pixel 1 would still turn red.
    fillOffscreenRect(mask.get(), makeRect(3, 0, 4, 1), grey(0));
    OffscreenPtr dst2 = filled(4, 1, kBlue);
    copyMaskedOffscreen(src.get(), mask.get(), dst2.get(), r, r, r);
    EXPECT_EQ(offscreenPixel(dst2.get(), 1, 0), kBlue);
    EXPECT_EQ(offscreenPixel(dst2.get(), 3, 0), kRed);
}

TEST(Offscreen, MaskedCopyKeepsTheSourcesOwnTransparency)
{
    OffscreenPtr src = newOffscreen(makeRect(0, 0, 2, 1));
    fillOffscreenRect(src.get(), makeRect(0, 0, 1, 1), kRed);  // pixel 1 stays clear
    // The mask is open everywhere, so only the source's own clear pixel can keep the blue at pixel
    // 1. It also goes unprepared, which shows that the masked copy does not depend on
    // prepareOffscreenMask having been called.
    OffscreenPtr mask = filled(2, 1, grey(0));
    OffscreenPtr dst = filled(2, 1, kBlue);
    Rect16 r = makeRect(0, 0, 2, 1);
    copyMaskedOffscreen(src.get(), mask.get(), dst.get(), r, r, r);
    EXPECT_EQ(offscreenPixel(dst.get(), 0, 0), kRed);
    EXPECT_EQ(offscreenPixel(dst.get(), 1, 0), kBlue);
}

TEST(Offscreen, CopiesStayInsideTheImageAndItsClip)
{
    OffscreenPtr src = filled(4, 4, kRed);
    OffscreenPtr dst = filled(4, 4, kBlue);
    // Partly outside on every side: nothing is written out of bounds, the overlap is copied.
    copyOffscreen(src.get(), dst.get(), makeRect(-2, -2, 6, 6), makeRect(-2, -2, 6, 6));
    EXPECT_EQ(offscreenPixel(dst.get(), 0, 0), kRed);
    EXPECT_EQ(offscreenPixel(dst.get(), 3, 3), kRed);

    OffscreenPtr clipped = filled(4, 4, kBlue);
    // The clip stays with the image until it is cleared and limits later copies to pixels 1 and 2
    // on each axis. The same copy is repeated after clearing to show that the whole image is
    // writable again.
    setOffscreenClip(clipped.get(), makeRect(1, 1, 3, 3));
    copyOffscreen(src.get(), clipped.get(), makeRect(0, 0, 4, 4), makeRect(0, 0, 4, 4));
    EXPECT_EQ(offscreenPixel(clipped.get(), 0, 0), kBlue);
    EXPECT_EQ(offscreenPixel(clipped.get(), 2, 2), kRed);
    clearOffscreenClip(clipped.get());
    copyOffscreen(src.get(), clipped.get(), makeRect(0, 0, 4, 4), makeRect(0, 0, 4, 4));
    EXPECT_EQ(offscreenPixel(clipped.get(), 0, 0), kRed);
}

TEST(Offscreen, CopyScalesToTheDestinationRectangle)
{
    OffscreenPtr src = filled(2, 1, kRed);
    fillOffscreenRect(src.get(), makeRect(1, 0, 2, 1), kBlue);
    OffscreenPtr dst = newOffscreen(makeRect(0, 0, 4, 2));
    copyOffscreen(src.get(), dst.get(), makeRect(0, 0, 2, 1), makeRect(0, 0, 4, 2));
    // Each source pixel grows to a 2 by 2 block, so red fills columns 0 and 1 and blue columns 2
    // and 3. The two pixels checked touch the seam, where smoothing would have mixed the colours.
    EXPECT_EQ(offscreenPixel(dst.get(), 1, 1), kRed);
    EXPECT_EQ(offscreenPixel(dst.get(), 2, 0), kBlue);
}

TEST(Offscreen, DrawsImageFilesIntoTheCurrentPortOnly)
{
    OffscreenPtr png = filled(2, 2, kRed);
    std::string path = bgtest::makeScratchFolder("offscreen-two") + "/two.png";
    ASSERT_TRUE(saveOffscreenPng(png.get(), path));
    int w = 0, h = 0;
    ASSERT_TRUE(imageFileSize(path, w, h));
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
    EXPECT_FALSE(imageFileSize(path + ".missing", w, h));

    OffscreenPtr dst = filled(4, 4, kBlue);
    // With no current port there is nowhere to draw, so even a good file reports failure.
    selectOffscreen(nullptr);
    EXPECT_FALSE(drawImageFile(path, 0, 0));
    selectOffscreen(dst.get());
    EXPECT_FALSE(drawImageFile(path + ".missing", 0, 0));
    EXPECT_TRUE(drawImageFile(path, 1, 1));
    EXPECT_EQ(offscreenPixel(dst.get(), 0, 0), kBlue);
    EXPECT_EQ(offscreenPixel(dst.get(), 2, 2), kRed);
    dst.reset();
    EXPECT_EQ(currentOffscreen(), nullptr) << "disposing the current port leaves no dangling port";
}

// A damaged picture, as a board folder may hold, is refused without a word on the terminal (the image
// library's own error printing included), before or after its header is read; the reason is logged.
TEST(Offscreen, DamagedPngFilesAreRefusedQuietly)
{
    OffscreenPtr pattern = newOffscreen(makeRect(0, 0, 64, 48));
    // Red and green are x * 4 and y * 5, at most 252 and 235, so neither wraps. The varied pixels
    // also keep the compressed data from shrinking to a few bytes, as the damage below reaches
    // well past its start.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) offscreenImage(pattern.get()).setPixel(x, y, qRgba(x * 4, y * 5, (x * y) & 0xff, 255));
    const std::string folder = bgtest::makeScratchFolder("damaged-pictures");
    const std::string goodPath = folder + "/good.png";
    ASSERT_TRUE(saveOffscreenPng(pattern.get(), goodPath));
    std::ifstream in(goodPath, std::ios::binary);
    // The extra parentheses around the first iterator stop this line from being parsed as a
    // function declaration.
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // IDAT names the PNG chunk that holds the compressed pixels. Bytes before it carry the header,
    // so damage after it leaves the size readable.
    const std::size_t idat = good.find("IDAT");
    ASSERT_NE(idat, std::string::npos);

    struct Case {
        const char* name;
        std::string bytes;
        // Whether imageFileSize should still succeed; drawing must fail in each case.
        bool headerReads;
    };
    std::string badHeader = good, badData = good;
    // Eight signature bytes, a 4-byte length and the 4-byte chunk name put the width at offset 16,
    // high byte first. Offset 19 is its low byte, so 64 becomes 65 and the checksum no longer
    // matches.
    badHeader[16 + 3] ^= 0x01;  // the width, under the header's checksum
    for (std::size_t k = idat + 10; k < idat + 30; ++k) badData[k] = static_cast<char>(badData[k] ^ 0x5a);
    const Case cases[] = {
        {"cut short", good.substr(0, idat + 40), true},
        {"header damaged", badHeader, false},
        {"pixel data damaged", badData, true},
        {"signature then nonsense", good.substr(0, 8) + std::string(70, 'g'), false},
    };
    // Larger than the 64 by 48 picture, so pixel (10, 10) would change if a damaged file were even
    // partly drawn.
    OffscreenPtr port = filled(80, 60, kBlue);
    selectOffscreen(port.get());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder + "/damaged.png";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before it is read below.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
        int w = 0, h = 0;
        ::testing::internal::CaptureStderr();
        const bool sized = imageFileSize(path, w, h);
        const bool drawn = drawImageFile(path, 0, 0);
        const std::string printed = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(printed, "");
        EXPECT_EQ(sized, c.headerReads);
        EXPECT_FALSE(drawn);
        EXPECT_EQ(offscreenPixel(port.get(), 10, 10), kBlue);
    }
    // With the developer log asked for, the refusal is there.
    char program[] = "test";
    char logSwitch[] = "--log";
    // Argument lists are arrays of writable char pointers, which string literals cannot supply,
    // hence the two local arrays.
    char* withLog[] = {program, logSwitch};
    openDeveloperLog(2, withLog);
    ::testing::internal::CaptureStderr();
    // The file still holds the last case of the loop, the signature followed by nonsense.
    drawImageFile(folder + "/damaged.png", 0, 0);
    const std::string logged = ::testing::internal::GetCapturedStderr();
    // A count of 1 leaves the switch out of the arguments, so the log is no longer asked for.
    openDeveloperLog(1, withLog);
    EXPECT_NE(logged.find("damaged.png cannot be read"), std::string::npos) << logged;
    EXPECT_TRUE(drawImageFile(goodPath, 0, 0));
    // The pattern at (10, 10) is 10 * 4, 10 * 5 and 10 * 10. A good file still draws properly
    // after the refusals.
    EXPECT_EQ(offscreenPixel(port.get(), 10, 10), qRgba(40, 50, 100, 255));
    selectOffscreen(nullptr);
}

TEST(ImageCursor, MadeFromTheBundleImagesWithTheHotSpotTopLeft)
{
    for (const char* name : {"openHandCursor", "grabHandCursor", "DPointCursor", "LPointCursor", "RPointCursor"}) {
        const QCursor* cursor = imageCursor(name);
        ASSERT_NE(cursor, nullptr) << name;
        EXPECT_EQ(cursor->hotSpot(), QPoint(0, 0)) << name;
        EXPECT_FALSE(cursor->pixmap().isNull()) << name;
    }
    std::vector<Qt::CursorShape> shown;
    // The sink writes into the local vector by reference, so it has to be removed before the
    // vector goes out of scope.
    setCursorSink([&](const QCursor& c) { shown.push_back(c.shape()); });
    setImageCursor("DPointCursor");
    EXPECT_EQ(currentCursorName(), "DPointCursor");
    setImageCursor("noSuchCursor");
    EXPECT_EQ(currentCursorName(), "") << "a missing image shows the arrow";
    // Stops the test here on a wrong count, since the next checks index both entries.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], Qt::BitmapCursor);
    EXPECT_EQ(shown[1], Qt::ArrowCursor);
    setCursorSink(nullptr);
}
