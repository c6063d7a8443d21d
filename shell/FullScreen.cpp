#include "shell/FullScreen.h"

#include "model/MessageTable.h"
#include "model/RunFlags.h"
#include "model/Settings.h"
#include "platform/gui/Drawing.h"
#include "platform/gui/Menus.h"
#include "platform/gui/PictureWindows.h"
#include "platform/gui/Windows.h"
#include "shell/MenuBar.h"

namespace {

constexpr int kHintMessage = 131;
constexpr const char* kEnglishHint = "Press the Z key to leave full screen";
constexpr int kHintPoints = 18;
constexpr platform::Colour16 kHintColour{1000, 45000, 35000};

void boardToFront()
{
    if (gStartingUp != kFalse || !platform::windowExists(platform::windownum::board)) return;
    platform::selectWindow(platform::windownum::board);
    platform::setCurrentOutputWindow(platform::windownum::board);
}

// The hint's line at the top of the backdrop, unless the board window stands over it: then the line
// just under the board, where there is room for it, so that the hint is never hidden behind the board.
QPoint hintPlace(const QRect& backdrop, const std::string& hint)
{
    const int width = platform::familyTextWidth(hint, "", kHintPoints);
    const int left = (platform::mainScreenRect().width() - width) / 2;
    const QPoint top(left, kHintPoints);
    constexpr int board = platform::windownum::board;
    if (!platform::windowExists(board) || !platform::isWindowVisible(board)) return top;
    const QRect over = platform::windowFrameRect(board).translated(-backdrop.topLeft());
    const int lineHeight = kHintPoints + kHintPoints / 3;  // with the descenders
    if (!over.intersects(QRect(left, 0, width, lineHeight))) return top;
    const QPoint under(left, over.bottom() + 1 + kHintPoints);
    return under.y() - kHintPoints + lineHeight <= backdrop.height() ? under : top;
}

} // namespace

void placeFullScreenHint()
{
    using fullscreen::_blackScreenWindow;
    if (!platform::windowExists(_blackScreenWindow)) return;
    // Wherever the board goes later (moved, grown by its drawer, another board), the hint follows.
    if (platform::windowExists(platform::windownum::board))
        platform::windowHandlers(platform::windownum::board).frameChanged = [] { placeFullScreenHint(); };
    const std::string hint = messageWithValues(kHintMessage, kEnglishHint);
    const QPoint place = hintPlace(platform::windowContentRect(_blackScreenWindow), hint);
    platform::setBackdropPainting(_blackScreenWindow, {0, 0, 0}, hint, kHintPoints, kHintColour, place.x(), place.y());
    platform::invalidateWindowRect(_blackScreenWindow);
}

int handleBackdropClickActivation()
{
    return 0;
}

void installBackdropClickHandler(int window)
{
    if (!platform::windowExists(window)) return;
    // Clicks on the backdrop are swallowed: nothing below or on it hears them.
    auto& handlers = platform::windowHandlers(window);
    handlers.mouseDown = [](const platform::MouseInfo&) { handleBackdropClickActivation(); };
    handlers.mouseUp = [](const platform::MouseInfo&) {};
    handlers.activated = [] { boardToFront(); };
}

void showBlackBackdrop()
{
    using fullscreen::_blackScreenWindow;
    QRect bounds = platform::mainScreenAvailableRect();
    platform::closeWindow(_blackScreenWindow);
    platform::createWindow(_blackScreenWindow, platform::WindowClass::borderless, "", bounds.size(),
                           platform::WindowPlacement::at(bounds.topLeft()));
    installBackdropClickHandler(_blackScreenWindow);
    platform::showWindowFullScreen(_blackScreenWindow);
    placeFullScreenHint();
    platform::selectWindow(_blackScreenWindow);
}

void toggleFullScreen()
{
    if (gOptions.screenBlack == kFalse) {
        showBlackBackdrop();
        platform::checkMenuItem(menus::_boardMenu, fullscreen::_fullScreenItem, true);
        boardToFront();
        gOptions.screenBlack = kTrue;
    } else {
        platform::closeWindow(fullscreen::_blackScreenWindow);
        gOptions.screenBlack = kFalse;
        platform::checkMenuItem(menus::_boardMenu, fullscreen::_fullScreenItem, false);
        boardToFront();
    }
}
