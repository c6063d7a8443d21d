// Builders and cover rolls: the men in place to hit, to make points and to cover a weak home point.
#pragma once

#include <cstdint>

#include "model/Flags.h"
#include "engine/BoardMasks.h"
#include "model/SignedBoard.h"

// Left by countCoverRolls for the builder term.
extern std::int16_t gHomeBlotPoint;   // highest home point holding one mover's man, 0 none
extern Flag gHomeBlotExposed;         // that blot can be hit from the bar or from below
extern std::int16_t gEmptyHomePoint;  // highest empty home point, looked for only without a home blot

// The rolls of 36 that bring a spare man onto the weakest home point (the highest home blot, else the
// highest empty home point, else an opponent blot), plus heavy points near it in some positions.
std::int16_t countCoverRolls(const SignedBoard& board);
// The same with the board's masks already taken.
std::int16_t countCoverRolls(const SignedBoard& board, const scoring::BoardMasks& masks);
void scoreBuilders();
