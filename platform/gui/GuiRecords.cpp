/*
 * Calls the reset of each part of the window layer in one fixed sequence, starting with menus and
 * open windows and ending with the event pump.
 */
#include "platform/gui/GuiRecords.h"

#include "platform/gui/Controls.h"
#include "platform/gui/EventPump.h"
#include "platform/gui/FilePanels.h"
#include "platform/gui/Keys.h"
#include "platform/gui/Menus.h"
#include "platform/gui/Pause.h"
#include "platform/gui/Printing.h"
#include "platform/gui/ToolkitLanguage.h"
#include "platform/gui/Windows.h"

namespace platform {

void resetPlatformGuiRecords()
{
    resetMenuRecords();
    closeAllWindows();
    resetControlRecords();
    // Key handlers and interceptors go, but the installed event filter stays.
    resetKeyRecords();
    resetPauseRecords();
    resetFilePanelRecords();
    resetPrintRecords();
    resetToolkitLanguageRecords();
    resetEventPumpRecords();
}

} // namespace platform
