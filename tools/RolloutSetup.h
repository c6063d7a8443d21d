// The rollout set-up window (257) that the Game menu opens, and the best-move notice (258).
#pragma once

namespace rollout {
inline constexpr int _setupOk = 1;
inline constexpr int _setupCancel = 2;
inline constexpr int _setupGamesField = 3;
inline constexpr int _setupTypeGroup = 4;
inline constexpr int _setupShowGamesBox = 5;
inline constexpr int _setupJacobyBox = 6;
inline constexpr int _setupBackgammonsBox = 7;
inline constexpr int _setupMinGamesField = 9;
inline constexpr int _setupCommentField = 12;
inline constexpr int _setupHelpButton = 14;
} // namespace rollout

void openRolloutSetupDialog();
void fillRolloutSetupDialog();
void readRolloutSetupDialog();
// Shows the best-move notice; false when the user cancelled it.
bool openRolloutBestMoveDialog();
// OK, Cancel and Help of window 257; false for any other item.
bool handleRolloutSetupCommand(int item);
// What OK does once the window is read: the moves taken back and the rollout of the chosen type begun.
// True when the set-up was refused (the refusal ends the command's handling at once).
bool confirmRolloutSetup();
// OK of window 257: read, close, confirm; true when refused.
bool okRolloutSetup();
