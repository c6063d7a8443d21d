/*
 * Defines the game flow's shared records with their start-up values and puts them all back on
 * request. A new record needs its value both in its definition and in resetFlowRecords.
 */
#include "flow/FlowRecords.h"

#include "flow/FlowHooks.h"

std::int16_t gConfirmMovePending = 0;
Flag gClickToContinue = kFalse;
Flag gDiceAlreadyRolled = kFalse;
BestMoveRec gChosenMove;
platform::BoundedArray<std::int8_t, 0, 25> gButtonShown;
platform::BoundedArray<Flag, 0, 1> gClosedOutShown;
std::uint8_t gBeaverDecision = 0;
Flag gReplayingMove = kFalse;
platform::BoundedArray<std::int16_t, 0, 1> gSavedMoveMethods;
std::int16_t gHighlightedPlace = kNone;
Flag gGameStartedThisRun = kFalse;

void resetFlowRecords()
{
    gConfirmMovePending = 0;
    gClickToContinue = kFalse;
    gDiceAlreadyRolled = kFalse;
    gChosenMove = BestMoveRec{};
    gButtonShown.fill(0);
    gClosedOutShown.fill(kFalse);
    gBeaverDecision = 0;
    gReplayingMove = kFalse;
    gSavedMoveMethods.fill(0);
    gHighlightedPlace = kNone;
    gGameStartedThisRun = kFalse;
    // Empties every flow hook, so subsystems must fill their entries again afterwards.
    flow::resetHooks();
}
