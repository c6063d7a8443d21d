// The status report's projection: who the computer expects to win from the current position.
#pragma once

#include <cstdint>

namespace projection {
inline constexpr std::int16_t _open = 99;
} // namespace projection

// The projection for the analysed side 1 - player against player, shown on the status line and spoken.
// Returns 0; the projection itself (a side, or 99 open) is kept in gProjectedWinner.
int projectWinner(int player);
extern std::int16_t gProjectedWinner;
