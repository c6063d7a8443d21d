/*
 * Shows borderless picture windows for start-up and for board loading. Both go through
 * openPictureWindow, which measures the picture, places the window with placePictureWindow, and
 * paints it at once. showBoardLoadingSplash first stores the board window's rectangle in
 * gSavedWindowRect, so the picture is centred over the board, and it reports through
 * gBoardSplashShown whether a window is really up. Each function also records its window in
 * gActiveDialog.
 */
#include "shell/Splash.h"

#include "board/BoardImageSet.h"
#include "model/Places.h"
#include "model/ProgramConstants.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "platform/core/Folders.h"
#include "platform/gui/Drawing.h"
#include "platform/gui/Offscreen.h"
#include "platform/gui/Pause.h"
#include "platform/gui/PictureWindows.h"
#include "platform/gui/Windows.h"
#include "shell/MenuCommands.h"
#include "shell/ShellRecords.h"

Flag gBoardSplashShown = kFalse;

namespace {

constexpr const char* kMainSplash = "MainSplash.png";
constexpr int kOneImageBoard = 4;
constexpr int kVersionPoints = 16;
constexpr int kVersionBaselineFromBottom = 20;

// Neither picture window answers Return or Escape: it has no buttons at all.
void clearButtonLive()
{
    gDialogButtonLive[1] = kFalse;
    gDialogButtonLive[2] = kFalse;
}

bool openPictureWindow(int window, const std::string& path, const platform::PictureLine& line)
{
    int width = 0;
    int height = 0;
    // Measuring comes first, so a missing or unreadable picture fails before an open window of the
    // same number is closed.
    if (!platform::imageFileSize(path, width, height)) return false;
    platform::Rect16 r = placePictureWindow(width, height);
    platform::closeWindow(window);
    platform::WindowPlacement placement = platform::WindowPlacement::centred();
    // An origin of 0, 0 is placePictureWindow's sign for no saved place, so the centred placement
    // stays.
    if (r.left != 0 || r.top != 0) placement = platform::WindowPlacement::at(QPoint(r.left, r.top));
    if (!platform::createWindow(window, platform::WindowClass::borderless, "", QSize(width, height), placement))
        return false;
    // A picture that cannot be read shows no empty window.
    if (!platform::setPicturePainting(window, path, line)) {
        platform::closeWindow(window);
        return false;
    }
    platform::showWindow(window);
    // Paints now, without waiting for the event loop, which may not run again until the loading is
    // over.
    platform::flushWindowRect(window);
    return true;
}

} // namespace

platform::Rect16 placePictureWindow(int width, int height)
{
    platform::Rect16 r{0, 0, static_cast<std::int16_t>(width), static_cast<std::int16_t>(height)};
    const platform::Rect16& saved = gSavedWindowRect;
    if (saved.top != 0 && saved.left != 0) {
        // Half the spare width goes on each side: a saved rectangle from 100 to 900 and a picture
        // 400 wide give 100 + (800 - 400) / 2 = 300. A picture larger than the rectangle overhangs
        // it evenly.
        int left = saved.left + ((saved.right - saved.left) - width) / 2;
        int top = saved.top + ((saved.bottom - saved.top) - height) / 2;
        r = {static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
             static_cast<std::int16_t>(left + width), static_cast<std::int16_t>(top + height)};
    }
    return r;
}

std::string splashPicturePath(const std::string& name)
{
    return platform::joinPath(platform::joinPath(platform::resourcesFolder(), "splash"), name);
}

void showSplashScreen()
{
    gActiveDialog = splash::_splashWindow;
    platform::PictureLine line;
    line.text = "Version " + gVersionText.str();
    line.fontFamily = "Lucida Grande";
    line.pointSize = kVersionPoints;
    line.red = 0.8;
    line.green = 0.7;
    line.blue = 0.0;
    line.alpha = 0.8;
    line.baselineFromBottom = kVersionBaselineFromBottom;
    openPictureWindow(splash::_splashWindow, splashPicturePath(kMainSplash), line);
    clearButtonLive();
}

void showBoardLoadingSplash()
{
    // Cleared first, so that every early return below reports that no window is shown.
    gBoardSplashShown = kFalse;
    if (gBoardKind == kOneImageBoard) return;
    std::string path;
    // Kinds 0 and 1 have a splash among the resources, chosen by the image size; for other kinds
    // the menu action names the picture, and an empty answer means no splash.
    if (gBoardKind != 0 && gBoardKind != 1) {
        if (menuActions().boardFileSplashPicture) path = menuActions().boardFileSplashPicture();
        if (path.empty()) return;
    } else {
        path = splashPicturePath("SplashL" + gImageSizeSuffix.str() + ".png");
    }
    int width = 0;
    int height = 0;
    // Checked here as well as in openPictureWindow, so that a bad picture leaves gActiveDialog and
    // gSavedWindowRect untouched.
    if (!platform::imageFileSize(path, width, height)) return;
    const std::int16_t activeBefore = gActiveDialog;
    gActiveDialog = splash::_boardLoadingWindow;
    if (platform::windowExists(platform::windownum::board)) {
        QRect board = platform::windowContentRect(platform::windownum::board);
        // Right and bottom are built from width and height because QRect's own right() and
        // bottom() lie one pixel short of them.
        gSavedWindowRect = {static_cast<std::int16_t>(board.left()), static_cast<std::int16_t>(board.top()),
                            static_cast<std::int16_t>(board.left() + board.width()),
                            static_cast<std::int16_t>(board.top() + board.height())};
    }
    if (!openPictureWindow(splash::_boardLoadingWindow, path, {})) {
        // No window is shown, so none is left for the board command to close.
        gActiveDialog = activeBefore;
        return;
    }
    platform::setCurrentOutputWindow(splash::_boardLoadingWindow);
    clearButtonLive();
    platform::pollEvents();
    gBoardSplashShown = kTrue;
}

void resetSplashRecords()
{
    gBoardSplashShown = kFalse;
}
