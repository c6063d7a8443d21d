// Putting down a man the mouse (or a spoken or replayed move) took up: the hit, the slides, the stacks,
// the sounds, the dice, the move record and the buttons a made move offers.
#pragma once

#include <cstdint>

#include "model/BoardRect.h"
#include "model/Flags.h"

// Which of the two dice (0 or 1) a one-die click move uses.
extern std::int16_t gMoveDieIndex;
// 255 once a man really changed places in the current piece action.
extern Flag gPieceMoved;

// Target 0..29, or 99 to send the man back to `source`; `start` is where its image is now.
void completePieceMove(int target, int source, const BoardRect& start, int man, int speedKind);

void resetPieceMoveRecords();
