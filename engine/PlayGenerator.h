// The legal-play generator: an odometer over the from-points of the checker moves of a roll, which
// leaves each legal play in turn on gAnalysisBoard with its moves, dice, hits and pips.
#pragma once

#include <cstdint>

// Produces the next play (gPlayFound set), or advances the odometer or the dice order without one;
// gSearchDone ends the search.
void generateNextPlay(std::int16_t die1, std::int16_t die2);
// Makes checker move k from gMoveFrom[k] with gMoveDice[k], or finds it blocked.
void applyCheckerMove(int k);
// Bears the man of checker move k off when the rules allow it; landing is 0 or below.
void canBearOff(int k, int landing);
// Carries the odometer from position n downward.
void advancePlayOdometer(int n, std::int16_t die1, std::int16_t die2);
// The swapped dice order, or one die fewer, or the end of the search.
void nextDiceOrder(std::int16_t die1, std::int16_t die2);
// Contact pass: sets gContactBreakable (and ends the search) when the play leaves no contact.
void checkContactCleared();
