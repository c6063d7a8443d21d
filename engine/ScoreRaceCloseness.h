// The closing terms of a candidate: the distribution scale, the race-closeness term and the retreat of
// back men when backgammons do not count.
#pragma once

#include <cstdint>

#include "analysis/DoublingValue.h"  // PipDeltaAdj: the race terms test only its sign
#include "model/Flags.h"

// The mover is well ahead in a running game (set by scoreHoldBackMen for each candidate).
extern Flag gRunningAhead;
// The side (0 or 1) whose play the engine is choosing; its match score decides whether a close race
// still matters. The engine entry sets it from its player argument.
extern std::int16_t gEngineMoverSide;

void scaleDistrScore();
// personality 1..3 selects the row of gPersonalityFactors. Rewrites gRemainingRolls, which carries over
// to the later candidates of the same move choice.
void scoreRaceCloseness(std::int16_t cubeValue, std::int16_t personality);
void scoreHoldBackMen();
