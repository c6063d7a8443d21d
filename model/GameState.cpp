/*
 * Holds the running game, cube and dice as shared globals, and can put them all back to their
 * defaults.
 */
#include "model/GameState.h"

GameStateRec gGame;
CubeRec gCube;
platform::BoundedArray<DieRec, 0, 3> gDice;
platform::BoundedArray<platform::BoundedArray<DieRec, 0, 1>, 0, 1> gDiceSlots;
Flag gDoublesRolled = kFalse;

void resetGameStateRecords()
{
    gGame = GameStateRec{};
    gCube = CubeRec{};
    gDice = decltype(gDice){};
    gDiceSlots = decltype(gDiceSlots){};
    gDoublesRolled = kFalse;
}
