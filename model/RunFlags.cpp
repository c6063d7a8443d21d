/*
 * Defines the program's run flags, which all start off, and one reset that switches every one off
 * again.
 */
#include "model/RunFlags.h"

Flag gBoardBusy = kFalse;
Flag gAutoPlay = kFalse;
Flag gAutoFinish = kFalse;
Flag gRolloutRunning = kFalse;
Flag gBoardSetupMode = kFalse;
Flag gStartingUp = kFalse;

void resetRunFlagsRecords()
{
    gBoardBusy = kFalse;
    gAutoPlay = kFalse;
    gAutoFinish = kFalse;
    gRolloutRunning = kFalse;
    gBoardSetupMode = kFalse;
    gStartingUp = kFalse;
}
