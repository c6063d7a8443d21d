/*
 * Resets the shell's records by running each part's own reset in turn, clears the
 * application-active flag directly, and ends with the platform's event-loop records.
 */
#include "shell/ShellReset.h"

#include "platform/gui/ApplicationLoop.h"
#include "shell/ApplicationEvents.h"
#include "shell/EndSession.h"
#include "shell/KeyboardShortcuts.h"
#include "shell/ShellHooks.h"
#include "shell/ShellRecords.h"
#include "shell/Startup.h"
#include "shell/StatusLine.h"

void resetShellRecords()
{
    shell::resetUpperHooks();
    resetShellWindowRecords();
    resetStartupRecords();
    resetStatusLineRecords();
    resetKeyboardShortcutRecords();
    resetEndSessionRecords();
    gAppActive = 0;
    platform::resetApplicationLoopRecords();
}
