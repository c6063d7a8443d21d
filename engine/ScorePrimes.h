// Primes and back men: a full prime of the mover's, a closed board broken while the opponent is on the
// bar, and the mover's back men caught behind the opponent's block.
#pragma once

#include <cstdint>

void scorePrimes();
// Rewrites the analysis' deep-back-men facts for the position after the play; they carry over to the
// later candidates of the same move choice.
void scoreTrappedBackMen();
// player does not change what it does.
void scoreBlockedBackMen(std::int16_t player);
