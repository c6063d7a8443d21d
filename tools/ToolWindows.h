// Small pieces the tool windows share.
#pragma once

#include <string_view>

#include "model/Flags.h"

// closeActiveDialog of the dialog frame; when no frame is installed the window is closed here.
void closeToolWindow(int window);
// Return and Escape of the window in front: which of buttons 1 and 2 they flash.
void setToolButtonsLive(Flag okLive, Flag cancelLive);
