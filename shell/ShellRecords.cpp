/*
 * Hands the window-record reset on to the dialog frame's own.
 */
#include "shell/ShellRecords.h"


void resetShellWindowRecords()
{
    resetDialogFrameRecords();
}
