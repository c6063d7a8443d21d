#include "shell/ShellRecords.h"

std::int16_t gActiveDialog = windows::_boardWindow;
std::int16_t gPreviousDialog = 0;
platform::BoundedArray<Flag, 0, 2> gDialogButtonLive;

void resetShellWindowRecords()
{
    gActiveDialog = windows::_boardWindow;
    gPreviousDialog = 0;
    gDialogButtonLive.fill(kFalse);
}
