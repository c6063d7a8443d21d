// The two picture windows without title bars: the start-up splash with the version drawn on it, and
// the board-loading window shown for a moment after other board graphics are loaded.
#pragma once

#include <string>

#include "model/Flags.h"
#include "platform/core/Rect16.h"

namespace splash {
inline constexpr int _splashWindow = 4;
inline constexpr int _boardLoadingWindow = 5;
} // namespace splash

extern Flag gBoardSplashShown;

// Where a picture window of that size goes: centred on gSavedWindowRect when it has a non-zero top
// and left, else at the origin (the window system then centres it on the main screen).
platform::Rect16 placePictureWindow(int width, int height);
// The path of a splash picture among the resources.
std::string splashPicturePath(const std::string& name);
void showSplashScreen();
void showBoardLoadingSplash();
void resetSplashRecords();
