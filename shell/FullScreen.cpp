#include "shell/FullScreen.h"

#include "model/RunFlags.h"
#include "model/Settings.h"
#include "platform/gui/Menus.h"
#include "platform/gui/PictureWindows.h"
#include "platform/gui/Windows.h"
#include "shell/MenuBar.h"

namespace {

constexpr const char* kHint = "Press the Z key to leave full screen";
constexpr int kHintPoints = 18;
constexpr platform::Colour16 kHintColour{1000, 45000, 35000};

void boardToFront()
{
    if (gStartingUp != kFalse || !platform::windowExists(platform::windownum::board)) return;
    platform::selectWindow(platform::windownum::board);
    platform::setCurrentOutputWindow(platform::windownum::board);
}

} // namespace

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
    int screenWidth = platform::mainScreenRect().width();
    int left = (screenWidth - platform::familyTextWidth(kHint, "", kHintPoints)) / 2;
    platform::setBackdropPainting(_blackScreenWindow, {0, 0, 0}, kHint, kHintPoints, kHintColour, left, kHintPoints);
    installBackdropClickHandler(_blackScreenWindow);
    platform::showWindowFullScreen(_blackScreenWindow);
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
