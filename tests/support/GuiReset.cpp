/*
 * Defines the full reset for test programs with windows: the game logic's records go first, then
 * those of the files, media, board, shell and dialogs, with the platform's window records last.
 */
#include "tests/support/Reset.h"

#include "board/BoardReset.h"
#include "dialogs/DialogFrame.h"
#include "files/FileServices.h"
#include "flow/FlowInstall.h"
#include "platform/gui/GuiRecords.h"
#include "platform/media/MediaRecords.h"
#include "shell/MenuCommands.h"
#include "shell/ShellReset.h"
#include "speech/SpeechReset.h"
#include "tools/ToolsDialogs.h"

namespace bgtest {

// Every record of the program, the game logic's and the windows'.
void resetAllRecords()
{
    // This also empties the private event queue and resets the service hooks, before any window
    // record changes.
    resetCoreRecords();
    resetFilesRecords();
    platform::resetMediaRecords();
    resetBoardRecords();
    resetShellRecords();
    resetSpeechRecords();
    resetShellMenuRecords();
    resetDialogsRecords();
    resetFlowFolderRecords();
    resetToolsRecords();
    platform::resetPlatformGuiRecords();
}

} // namespace bgtest
