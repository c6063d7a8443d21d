// The score combiner: weights the seven components of a scored play, ranks it in bestMovesDisplay, then
// scales them by skill and personality and ranks it in bestMoves.
#pragma once

#include <cstdint>

// skill 1..5, personality 1..3. The components are left weighted and scaled in place.
void recordMoveScore(std::int16_t skill, std::int16_t personality);
