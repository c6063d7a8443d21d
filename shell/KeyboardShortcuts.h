// The plain keys typed on the board window, Auto Finish, and the end of Auto Play.
#pragma once

#include "platform/core/ShortString.h"

// The last key typed on the board window, in upper case.
extern platform::Str15 gLastKey;

// The shortcut of the typed character; 0 handled, -9874 not handled (another window is the output one).
int handleKeyBoardShortcut(int character);
// The Auto Finish command: the computer plays out a race for both sides at full speed.
void startAutoFinish();
// Ends Auto Play and Auto Finish and gives back the user's settings.
void stopAutoPlay();

void resetKeyboardShortcutRecords();
