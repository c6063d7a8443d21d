// Flags of the running program that the game logic reads.
#pragma once

#include "model/Flags.h"

// Set while the computer's turn or a mouse action on the board runs.
extern Flag gBoardBusy;
// Set while Auto Play (or Auto Finish) lets the computer play both sides.
extern Flag gAutoPlay;
extern Flag gAutoFinish;
// Set while a rollout runs: status messages, speech and pauses are suppressed.
extern Flag gRolloutRunning;
// Set while the board set-up mode is active.
extern Flag gBoardSetupMode;
// Set while start-up runs.
extern Flag gStartingUp;

void resetRunFlagsRecords();
