// The remaining-rolls estimate: how many rolls a side still needs to bear off all its men.
#pragma once

#include <array>
#include <cstdint>

#include "model/SignedBoard.h"

// The pair shown to the user as the rolls each side has left ([0] the negative side, [1] the positive).
extern std::array<float, 2> gRemainingRollsShown;

// side 1 is the negative side (home 1..6), side 0 the positive side (home 19..24). menPastFirstGap is
// accepted for the callers' sake and does not enter the estimate.
float estimateRemainingRolls(std::int16_t menInHome, std::int16_t pipsOutside, std::int16_t gapCount,
                             std::int16_t menPastFirstGap, std::int16_t menOutside, std::int16_t totalPips,
                             const SignedBoard& board, std::int16_t side);
// Both sides of a board whose negative side's bar men stand at index 25 and the positive side's at 0:
// out[0] the negative side, out[1] the positive side.
void computeRemainingRolls(const SignedBoard& board, std::array<float, 2>& out);
