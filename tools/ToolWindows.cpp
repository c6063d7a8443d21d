/*
 * Closes a tool window and returns to the dialog before it.
 */
#include "tools/ToolWindows.h"

#include "model/Services.h"
#include "platform/gui/Windows.h"
#include "tools/ToolHooks.h"

void closeToolWindow(int window)
{
    services::closeActiveDialog();
    // The dialog frame may already have closed it.
    if (!platform::windowExists(window)) return;
    platform::closeWindow(window);
    const int previous = tools::toolHooks().previousDialog ? tools::toolHooks().previousDialog() : 1;
    // A remembered window that no longer exists gives way to 1.
    services::setActiveDialog(previous > 1 && platform::windowExists(previous) ? previous : 1);
}

void setToolButtonsLive(Flag okLive, Flag cancelLive)
{
    if (auto& h = tools::toolHooks().setDialogButtonLive) h(okLive, cancelLive);
}
