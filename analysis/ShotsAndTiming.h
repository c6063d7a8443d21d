// Primes in front of a side's rearmost men, the shot sums of a hit count, and the back-game and
// closed-board checks. They work on the analysis board and the position facts.
#pragma once

#include <cstdint>

// Shot sums of the last hit count.
extern float gWeightedShots;       // rolls hitting k blots, counted k squared times
extern float gShotWeightSum;
extern float gUncoveredBlotValue;
extern float gPointOnValue;

// point: 23, 24, or 25 for the analysed side's bar. Adds to gOpponentPrimeValue.
void addOpponentPrimeValue(int point);
// point: 1, 2, or 0 for the opponent's bar. Adds to gMoverPrimeValue.
void addMoverPrimeValue(int point);
// Turns the last hit count into the shot sums (right after computeHitProbabilities).
void countShotsAndTiming();
// Back-game flags of a trailing analysed side.
void checkBackGame();
// gCloseBoardWanted of a leading analysed side.
void checkClosedBoard();

void resetShotSums();
