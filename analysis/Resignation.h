// Resignations: what the computer offers at the start of its turn, and what it accepts when the human
// resigns.
#pragma once

#include <cstdint>

#include "model/SignedBoard.h"

namespace resign {
inline constexpr std::int16_t _none = 0;
inline constexpr std::int16_t _single = 1;
inline constexpr std::int16_t _gammon = 2;
inline constexpr std::int16_t _backgammon = 3;
} // namespace resign

// After analyzePosition for the computer's side: 0 no offer, 1 a single game, 2 a gammon. Sets
// gGame.engineOffersConcession to 255 when it offers.
std::int16_t checkOfferConcession(int cubeValue);
// After analyzePosition(r, ...) for side r's resignation (the winner is the analysed side, the resigning
// side's men positive on the board): the level accepted, 1 single, 2 gammon, 3 backgammon; never 0.
std::int16_t concedeAnalysis(int r, const SignedBoard& board);
