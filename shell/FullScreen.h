// Full-screen mode: a black backdrop behind the board window so that only the board is seen.
#pragma once

namespace fullscreen {
inline constexpr int _blackScreenWindow = 9;
inline constexpr int _fullScreenItem = 2;
} // namespace fullscreen

void toggleFullScreen();
void showBlackBackdrop();
// Draws the backdrop's hint where the board window leaves it to be read, and again whenever the board
// window moves or changes size.
void placeFullScreenHint();
void installBackdropClickHandler(int window);
// The answer to a click on the backdrop: 0, the click is ignored.
int handleBackdropClickActivation();
