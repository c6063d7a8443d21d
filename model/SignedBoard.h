// The position as 26 signed counts, and the five conversions that build it from the places.
#pragma once

#include <cstdint>

#include "platform/core/BoundedArray.h"

// Index 1..24 the points, 0 and 25 the bars; the men of the side it is built for are negative.
using SignedBoard = platform::BoundedArray<std::int16_t, 0, 25>;

// For a player (its bar men at 25, negative), or the side-fixed form (side 1 negative, bars in place).
extern SignedBoard gSignedBoard;
// The board handed to the engine: the player's bar men at 0 (negative), the other side's at 25.
extern SignedBoard gEngineInputBoard;
// Side 1 negative, bars in place: the position before and after the human's move, for the tutor.
extern SignedBoard gBoardBeforeMove;
extern SignedBoard gBoardAfterMove;

// mirror: the player's direction of play (nonzero puts place i at index 25 - i).
int convertBoardRowsForPlayer(int player, int mirror);
int convertBoardRowsForEngine(int player, int mirror);
int convertBoardRowsBySide();
int saveBoardBeforeMove();
int saveBoardAfterMove();

void resetSignedBoardRecords();
