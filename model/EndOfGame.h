// When the human's move and the game are over.
#pragma once

#include <cstdint>

// Pips moved so far by the side to move in this turn, raised as dice are marked used.
extern std::int16_t gPipsMovedThisTurn;
// Pips of the best play the engine found for the human's roll.
extern std::int16_t gMustUsePips;

// True when a tray holds fifteen men; then the game is over.
bool checkGameOver();
// True when the human's move is complete: the game is won, or the pips moved reach those of the best play.
bool checkMoveComplete();

void resetEndOfGameRecords();
