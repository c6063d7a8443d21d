/*
 * Toggles the black backdrop behind the board and checks the two ways of getting an image of the
 * board: the JPEG that saveBoardPicture writes and the image that captureWindowImage returns. The
 * fixture builds the menus and turns status messages into strings, so silence and a spoken failure
 * can both be compared as text. A responder function stands in for the save panel and has to be
 * installed before saveBoardPicture runs. The two tests with a red cover window form a pair: the
 * saved picture leaves the cover out, while the capture shows it.
 */
#include "tests/shell/MenuStateFixture.h"

#include <QMenu>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "model/Services.h"
#include "platform/core/Folders.h"
#include "platform/gui/FilePanels.h"
#include "platform/gui/PictureWindows.h"
#include "shell/BoardPicture.h"
#include "shell/FullScreen.h"
#include "tests/support/TestDirs.h"

namespace {

class FullScreenTest : public shelltest::MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        buildMenus();
        // A message that asks for speech gets the suffix " (spoken)", so one string comparison
        // checks both its wording and its speech flag.
        services::hooks().showStatusMessage = [this](std::string_view text, bool speak) {
            status.push_back(std::string(text) + (speak ? " (spoken)" : ""));
        };
    }
    std::vector<std::string> status;
};

// One toggle has to move the option, the backdrop window and the check mark together, and the
// second has to take all three back.
TEST_F(FullScreenTest, TogglingTwiceReturnsToNormal)
{
    toggleFullScreen();
    EXPECT_EQ(gOptions.screenBlack, kTrue);
    ASSERT_TRUE(platform::windowExists(fullscreen::_blackScreenWindow));
    EXPECT_TRUE(platform::isMenuItemChecked(menus::_boardMenu, 2));
    EXPECT_EQ(platform::currentOutputWindow(), platform::windownum::board);
    toggleFullScreen();
    EXPECT_EQ(gOptions.screenBlack, kFalse);
    EXPECT_FALSE(platform::windowExists(fullscreen::_blackScreenWindow));
    EXPECT_FALSE(platform::isMenuItemChecked(menus::_boardMenu, 2));
}

TEST_F(FullScreenTest, ClicksOnTheBackdropReachNothing)
{
    int boardClicks = 0;
    // This counter replaces the board's own handler before the backdrop comes up, so a press
    // passed on from the backdrop would raise it above 0.
    platform::windowHandlers(platform::windownum::board).mouseDown = [&](const platform::MouseInfo&) { ++boardClicks; };
    toggleFullScreen();
    EXPECT_EQ(handleBackdropClickActivation(), 0);
    platform::windowHandlers(fullscreen::_blackScreenWindow).mouseDown(platform::MouseInfo{});
    EXPECT_EQ(boardClicks, 0);
}

TEST_F(FullScreenTest, DuringStartUpTheBoardIsNotBroughtForward)
{
    gStartingUp = kTrue;
    // Output starts away from the board, because otherwise the check below would fail even if the
    // toggle selected nothing.
    platform::setCurrentOutputWindow(0);
    toggleFullScreen();
    EXPECT_NE(platform::currentOutputWindow(), platform::windownum::board);
    EXPECT_TRUE(platform::windowExists(fullscreen::_blackScreenWindow));
}

// The JPEG file written, read back; a null image when there is none or it is not a JPEG.
QImage savedJpeg(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    unsigned char head[2] = {0, 0};
    file.read(reinterpret_cast<char*>(head), 2);
    // A JPEG starts with the bytes FF D8, so a file of another format under a .jpg name gives a
    // null image. A missing file or one shorter than two bytes fails the stream check first.
    if (!file.good() || head[0] != 0xFF || head[1] != 0xD8) return {};
    return QImage(QString::fromStdString(path), "JPEG");
}

TEST_F(FullScreenTest, TheBoardPictureIsAJpegOnTheDesktopNamedBoardPictureJpg)
{
    std::string folder = bgtest::makeScratchFolder("picture");
    platform::FilePanelRequest asked;
    std::string answer;
    // The answer is captured by reference, so the loop changes the reply without a new responder.
    // The reply points into the scratch folder although the panel proposes the desktop, which
    // keeps test files off the desktop.
    platform::setFilePanelResponder([&](const platform::FilePanelRequest& request) -> std::optional<std::string> {
        asked = request;
        return folder + "/" + answer;
    });
    platform::setCurrentOutputWindow(platform::windownum::board);
    struct Case {
        const char* typed;
        const char* written;
    };
    // A name without an extension gains one, so "Mine" becomes "Mine.jpg", while "Mine.jpeg" is
    // kept as typed.
    for (Case c : {Case{"BoardPicture.jpg", "BoardPicture.jpg"}, Case{"Mine", "Mine.jpg"},
                   Case{"Mine.jpeg", "Mine.jpeg"}}) {
        answer = c.typed;
        saveBoardPicture();
        EXPECT_EQ(asked.kind, platform::FilePanelKind::save);
        EXPECT_EQ(asked.suggestedName, "BoardPicture.jpg");
        EXPECT_EQ(asked.folder, platform::desktopFolder());
        EXPECT_FALSE(savedJpeg(folder + "/" + c.written).isNull()) << c.written;
    }
    EXPECT_TRUE(status.empty());
}

// With the File menu open and another window over the board: the picture is the board's own.
TEST_F(FullScreenTest, TheBoardPictureIsTheBoardsOwnRenderingWhateverCoversIt)
{
    const int board = platform::windownum::board;
    // The board is painted without any red, so a pixel of the red cover would stand out clearly in
    // the saved picture.
    platform::setBackdropPainting(board, {0, 0x8000, 0}, "", 12, {}, 0, 0);
    platform::setCurrentOutputWindow(board);
    const QRect onScreen = platform::windowContentRect(board);
    platform::createWindow(241, platform::WindowClass::movableModal, "Cover", QSize(60, 60),
                           platform::WindowPlacement::at(onScreen.topLeft()));
    platform::setBackdropPainting(241, {0xffff, 0, 0}, "", 12, {}, 0, 0);
    platform::showWindow(241);
    // The score drawer, shown under the board, is not part of the board's picture.
    ASSERT_TRUE(platform::createWindow(platform::windownum::drawer, platform::WindowClass::panel, "", QSize(400, 60)));
    platform::showWindow(platform::windownum::drawer);
    QMenu* file = platform::menuWidget(menus::_fileMenu);
    file->popup(onScreen.topLeft() + QPoint(10, 10));
    QTest::qWait(30);
    platform::setCurrentOutputWindow(board);
    const QImage own = platform::captureWindow(board);

    std::string path = bgtest::makeScratchFolder("ownpicture") + "/board.jpg";
    platform::setFilePanelResponder([&](const platform::FilePanelRequest&) { return std::optional<std::string>(path); });
    saveBoardPicture();
    file->hide();
    const QImage saved = savedJpeg(path);
    ASSERT_FALSE(saved.isNull());
    ASSERT_EQ(saved.size(), own.size());
    EXPECT_EQ(saved.size(), platform::windowContentRect(board).size());
    // JPEG is lossy: every pixel within a small distance of the rendering, none of the red cover.
    int worst = 0;
    // Every third pixel in both directions is compared, and worst keeps the largest difference
    // found in a single colour channel.
    for (int y = 0; y < own.height(); y += 3)
        for (int x = 0; x < own.width(); x += 3) {
            const QColor a = own.pixelColor(x, y);
            const QColor b = saved.pixelColor(x, y);
            worst = std::max({worst, std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                              std::abs(a.blue() - b.blue())});
        }
    EXPECT_LT(worst, 40);
    // The cover is 60 by 60 at the board's corner, so (30, 30) lies under its middle. This check
    // does not depend on the reference image, which would hide the error if it contained the cover
    // too.
    EXPECT_LT(saved.pixelColor(30, 30).red(), 100);
}

TEST_F(FullScreenTest, ACancelledOrFailedPicture)
{
    platform::setCurrentOutputWindow(platform::windownum::board);
    // An empty optional is the user's Cancel, which must stay silent. The path in a folder that
    // does not exist, further down, makes the writing fail, and that has to be reported.
    platform::setFilePanelResponder([](const platform::FilePanelRequest&) { return std::optional<std::string>(); });
    saveBoardPicture();
    EXPECT_TRUE(status.empty());
    platform::setFilePanelResponder([](const platform::FilePanelRequest&) {
        return std::optional<std::string>("/nonexistent-folder/x/BoardPicture.jpg");
    });
    saveBoardPicture();
    EXPECT_EQ(status, std::vector<std::string>{"Sorry, couldn't create the picture (spoken)"});
}

TEST_F(FullScreenTest, TheCaptureShowsAWindowThatCoversTheBoard)
{
    platform::setCurrentOutputWindow(platform::windownum::board);
    QRect board = platform::windowContentRect(platform::windownum::board);
    platform::createWindow(241, platform::WindowClass::movableModal, "Cover", QSize(60, 60),
                           platform::WindowPlacement::at(board.topLeft()));
    platform::setBackdropPainting(241, {0xffff, 0, 0}, "", 12, {}, 0, 0);
    platform::showWindow(241);
    platform::selectWindow(241);
    QTest::qWait(30);
    platform::setCurrentOutputWindow(platform::windownum::board);
    QImage picture = captureWindowImage();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), board.size());
    // Both rectangles are in screen coordinates, so the board's corner is subtracted to find the
    // cover inside the picture.
    QRect cover = platform::windowContentRect(241).translated(-board.topLeft());
    QColor inside = picture.pixelColor(cover.center());
    // High red alone would also fit a white pixel; the limit on green rules that out.
    EXPECT_GT(inside.red(), 200);
    EXPECT_LT(inside.green(), 60);
}

} // namespace
