// The shell's records that the dialogs share: which window is the open dialog, the one in front before
// it, and which of the front dialog's buttons Return and Escape may flash.
#pragma once

#include <cstdint>

#include "model/Flags.h"
#include "platform/core/BoundedArray.h"

// gActiveDialog, gPreviousDialog and gDialogButtonLive belong to the dialog frame.
#include "dialogs/DialogFrame.h"

// Window numbers the shell's handlers tell apart.
namespace windows {
inline constexpr int _boardWindow = 1;
inline constexpr int _helpWindow = 3;
inline constexpr int _drawerWindow = 6;
inline constexpr int _nameDialogWindow = 229;
inline constexpr int _suggestionsWindow = 233;
inline constexpr int _inputDiceWindow = 250;
inline constexpr int _largeMessageWindow2 = 253;
inline constexpr int _enterCommentWindow = 255;
inline constexpr int _rolloutProgressWindow = 256;
inline constexpr int _rolloutSetupWindow = 257;
inline constexpr int _rolloutBestMoveWindow = 258;
inline constexpr int _largeMessageDoneWindow = 259;
inline constexpr int _informationWindow = 500;
} // namespace windows

// Event statuses of the handlers.
namespace status {
inline constexpr int _handled = 0;
inline constexpr int _eventNotHandledErr = -9874;
} // namespace status

void resetShellWindowRecords();
