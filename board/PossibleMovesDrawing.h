// The possible-move lights on the board: drawing and erasing them, and following the mouse with them.
#pragma once

#include <cstdint>

#include "board/BoardImageSet.h"

// The place whose destinations are lit by hovering; 99 none.
extern std::int16_t gHoverPoint;

// Sets the place's shown flag; a clear flag also erases its light in the window and the work buffer.
void setPossibleMoveMark(int place, Flag flag);
void drawPossibleMoveMark(int place, platform::Offscreen* port);
// Whether lights belong on the board now: a human is to move, with dice showing and pips left to play.
// Outside that (the computer's turn, a move already made, set-up) none is drawn, whatever flags remain.
bool possibleMovesLive();
// The light of every place 1..27 whose shown flag is set, while lights are live.
void drawPossibleMoves(platform::Offscreen* port);
// Moves the hover lights from the place lit before to `place` (0..25; anything else only clears); lights
// nothing new while lights are not live.
void showPossibleMovesFrom(platform::Offscreen* port, int place);

void resetPossibleMovesDrawingRecords();
