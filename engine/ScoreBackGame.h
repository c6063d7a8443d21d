// The back-game term: two deep anchors, no piling on the low points, no hitting while a back game is on,
// a blockade in front of the opponent's men.
#pragma once

#include <cstdint>

// The blockade built by the mover's men on 20..24, cleared for every candidate.
extern float gBlockadeSum;

// Runs scoreBackGame while gBackGameMode is set.
void scoreBackGameWhenActive(std::int16_t skill);
// Adds nothing below skill 4.
void scoreBackGame(std::int16_t skill);
