// The possible-move lights on the board: drawing and erasing them, and following the mouse with them.
#pragma once

#include <cstdint>

#include "board/BoardImageSet.h"

// The place whose destinations are lit by hovering; 99 none.
extern std::int16_t gHoverPoint;

// Sets the place's shown flag; a clear flag also erases its light in the window and the work buffer.
void setPossibleMoveMark(int place, Flag flag);
void drawPossibleMoveMark(int place, platform::Offscreen* port);
// The light of every place 1..27 whose shown flag is set.
void drawPossibleMoves(platform::Offscreen* port);
// Moves the hover lights from the place lit before to `place` (0..25; anything else only clears).
void showPossibleMovesFrom(platform::Offscreen* port, int place);

void resetPossibleMovesDrawingRecords();
