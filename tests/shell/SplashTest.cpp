// Places.h names a member "slots", which Qt's headers make a keyword: it comes first.
#include "model/Places.h"

#include "tests/shell/MenuStateFixture.h"

#include "shell/ShellRecords.h"
#include "board/BoardImageSet.h"
#include "model/Settings.h"
#include "shell/Splash.h"

#include <QImage>

#include <fstream>
#include <iterator>
#include <string>

namespace {

class SplashTest : public shelltest::MenuTest {};

TEST_F(SplashTest, PictureWindowsAreCentredOnTheSavedBoardRectangle)
{
    struct Case {
        platform::Rect16 saved;
        int w, h;
        platform::Rect16 expected;
    };
    // The second case centres on the saved rectangle: (100 + 900) / 2 = 500, less half of 300,
    // gives left 350. The third has a top of 0, which counts as no saved place, so the picture
    // goes to the corner. In the last the saved width is 201 and (201 - 300) / 2 is cut toward
    // zero to -49, so left is 10 - 49 = -39; negative positions are kept.
    for (const Case& c : {Case{{0, 0, 0, 0}, 300, 200, {0, 0, 300, 200}},
                          Case{{100, 50, 900, 650}, 300, 200, {350, 250, 650, 450}},
                          Case{{100, 0, 900, 650}, 300, 200, {0, 0, 300, 200}},
                          Case{{10, 10, 211, 111}, 300, 200, {-39, -39, 261, 161}}}) {
        gSavedWindowRect = c.saved;
        platform::Rect16 r = placePictureWindow(c.w, c.h);
        EXPECT_EQ(r.left, c.expected.left);
        EXPECT_EQ(r.top, c.expected.top);
        EXPECT_EQ(r.right, c.expected.right);
        EXPECT_EQ(r.bottom, c.expected.bottom);
    }
}

TEST_F(SplashTest, NoBoardLoadingWindowForTheOneImageBoardABoardFileWithoutItsPictureOrARefusedWindow)
{
    gBoardKind = 4;
    // Set beforehand, so that finding it cleared proves the call did it.
    gBoardSplashShown = kTrue;
    showBoardLoadingSplash();
    EXPECT_EQ(gBoardSplashShown, kFalse);
    EXPECT_FALSE(platform::windowExists(splash::_boardLoadingWindow));

    gBoardKind = 3;
    // An empty path means that the board file has no picture.
    menuActions().boardFileSplashPicture = [] { return std::string(); };
    showBoardLoadingSplash();
    EXPECT_EQ(gBoardSplashShown, kFalse);
    EXPECT_FALSE(platform::windowExists(splash::_boardLoadingWindow));
    EXPECT_EQ(gActiveDialog, 1);

    // A board file's picture damaged past its header is refused, without a word on the terminal.
    QImage picture(120, 80, QImage::Format_RGB32);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x) picture.setPixel(x, y, qRgb(x * 2, y * 3, (x * y) & 0xff));
    const std::string path = ::testing::TempDir() + "/splash-damaged.png";
    ASSERT_TRUE(picture.save(QString::fromStdString(path), "PNG"));
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    // The extra parentheses around the first iterator keep the line from being read as a function
    // declaration.
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::size_t data = bytes.find("IDAT");
    ASSERT_NE(data, std::string::npos);
    // A file stream needs a seek between reading and writing. The offset passes the four letters
    // IDAT and six bytes of data, so the header stays intact and the next 20 bytes are spoilt.
    file.seekp(static_cast<std::streamoff>(data + 10));
    file << std::string(20, 'g');
    // Closing writes the damage out to disk before the splash reads the file.
    file.close();
    menuActions().boardFileSplashPicture = [path] { return path; };
    ::testing::internal::CaptureStderr();
    showBoardLoadingSplash();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(gBoardSplashShown, kFalse);
    EXPECT_FALSE(platform::windowExists(splash::_boardLoadingWindow));
    EXPECT_EQ(gActiveDialog, 1);

    // A window that cannot be made is not shown and leaves no open dialog behind.
    gBoardKind = 0;
    // The same board and size open the window in the built-in board test below, so the refusal is
    // what makes the difference here.
    gImageSizeSuffix = "M";
    platform::setWindowCreationRefusal([](int number) { return number == splash::_boardLoadingWindow; });
    showBoardLoadingSplash();
    // Lifted at once, so that later windows can be made again.
    platform::setWindowCreationRefusal({});
    EXPECT_EQ(gBoardSplashShown, kFalse);
    EXPECT_FALSE(platform::windowExists(splash::_boardLoadingWindow));
    EXPECT_EQ(gActiveDialog, 1);
}

TEST_F(SplashTest, TheStartUpSplashIsTheActiveDialogAndAnswersNoKeys)
{
    // Both buttons start live, so the checks below show that the splash switches them off.
    gDialogButtonLive[1] = kTrue;
    gDialogButtonLive[2] = kTrue;
    gSavedWindowRect = {0, 0, 0, 0};
    showSplashScreen();
    ASSERT_TRUE(platform::windowExists(splash::_splashWindow));
    EXPECT_TRUE(platform::isWindowVisible(splash::_splashWindow));
    EXPECT_EQ(gActiveDialog, splash::_splashWindow);
    EXPECT_EQ(gDialogButtonLive[1], kFalse);
    EXPECT_EQ(gDialogButtonLive[2], kFalse);
    EXPECT_EQ(platform::windowContentRect(splash::_splashWindow).size(), QSize(520, 340));
}

TEST_F(SplashTest, TheBoardLoadingWindowOfABuiltInBoardIsCentredOnTheBoard)
{
    gBoardKind = 0;
    gImageSizeSuffix = "M";
    showBoardLoadingSplash();
    EXPECT_EQ(gBoardSplashShown, kTrue);
    ASSERT_TRUE(platform::windowExists(splash::_boardLoadingWindow));
    EXPECT_EQ(gActiveDialog, splash::_boardLoadingWindow);
    QRect board = platform::windowContentRect(platform::windownum::board);
    EXPECT_EQ(gSavedWindowRect.left, board.left());
    // Top plus height is used because QRect::bottom() gives one less, while the saved rectangle's
    // bottom lies just past the last row.
    EXPECT_EQ(gSavedWindowRect.bottom, board.top() + board.height());
    EXPECT_EQ(platform::windowContentRect(splash::_boardLoadingWindow).size(), QSize(400, 260));
}

} // namespace
