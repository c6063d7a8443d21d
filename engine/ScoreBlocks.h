// Blocks, blockade and bar: the block component, key points made or given up, and the bar component
// from the opponent men the play leaves on the bar.
#pragma once

#include <cstdint>

// The mover's best six-point window after the play (set by scoreBlocks; scoreMenOutOfPlay sets the
// length to its own count of points 4..9 first).
extern std::int16_t gMoverBlockLength;   // most points held in one window starting at 1..4 (1..5 above 155 pips)
extern std::int16_t gBlockStart;         // first point of the first window reaching it
extern std::int16_t gBlockEnd;           // gBlockStart + 6, 0 when no window holds a point
extern std::int16_t gMenHit;             // opponent men this play sent to the bar

void scoreBlocks();
void scoreBlockade();
void scoreBar();
void scoreHitBonus();
