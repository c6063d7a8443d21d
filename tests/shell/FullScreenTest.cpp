#include "tests/shell/MenuStateFixture.h"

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
        services::hooks().showStatusMessage = [this](std::string_view text, bool speak) {
            status.push_back(std::string(text) + (speak ? " (spoken)" : ""));
        };
    }
    std::vector<std::string> status;
};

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
    platform::windowHandlers(platform::windownum::board).mouseDown = [&](const platform::MouseInfo&) { ++boardClicks; };
    toggleFullScreen();
    EXPECT_EQ(handleBackdropClickActivation(), 0);
    platform::windowHandlers(fullscreen::_blackScreenWindow).mouseDown(platform::MouseInfo{});
    EXPECT_EQ(boardClicks, 0);
}

TEST_F(FullScreenTest, DuringStartUpTheBoardIsNotBroughtForward)
{
    gStartingUp = kTrue;
    platform::setCurrentOutputWindow(0);
    toggleFullScreen();
    EXPECT_NE(platform::currentOutputWindow(), platform::windownum::board);
    EXPECT_TRUE(platform::windowExists(fullscreen::_blackScreenWindow));
}

TEST_F(FullScreenTest, TheBoardPictureIsAJpegOnTheDesktopNamedBoardPicture)
{
    std::string folder = bgtest::makeScratchFolder("picture");
    platform::FilePanelRequest asked;
    platform::setFilePanelResponder([&](const platform::FilePanelRequest& request) -> std::optional<std::string> {
        asked = request;
        return folder + "/" + request.suggestedName;
    });
    platform::setCurrentOutputWindow(platform::windownum::board);
    saveBoardPicture();
    EXPECT_EQ(asked.kind, platform::FilePanelKind::save);
    EXPECT_EQ(asked.suggestedName, "BoardPicture");
    EXPECT_EQ(asked.folder, platform::desktopFolder());
    std::ifstream file(folder + "/BoardPicture", std::ios::binary);
    ASSERT_TRUE(file.good());
    unsigned char head[2] = {0, 0};
    file.read(reinterpret_cast<char*>(head), 2);
    EXPECT_EQ(head[0], 0xFF);
    EXPECT_EQ(head[1], 0xD8);
    EXPECT_TRUE(status.empty());
}

TEST_F(FullScreenTest, ACancelledOrFailedPicture)
{
    platform::setCurrentOutputWindow(platform::windownum::board);
    platform::setFilePanelResponder([](const platform::FilePanelRequest&) { return std::optional<std::string>(); });
    saveBoardPicture();
    EXPECT_TRUE(status.empty());
    platform::setFilePanelResponder([](const platform::FilePanelRequest&) {
        return std::optional<std::string>("/nonexistent-folder/x/BoardPicture");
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
    QRect cover = platform::windowContentRect(241).translated(-board.topLeft());
    QColor inside = picture.pixelColor(cover.center());
    EXPECT_GT(inside.red(), 200);
    EXPECT_LT(inside.green(), 60);
}

} // namespace
