// Puts the window runtime back to its start-up state: no windows, menus, handlers or responders.
#pragma once

namespace platform {
void resetPlatformGuiRecords();
}
