// The dice of every roll: the pool of random dice, the four sources in their order, the opening roll
// with automatic doubles, and the bookkeeping of a roll.
#pragma once

#include <cstdint>

#include "platform/core/BoundedArray.h"

// The pool of pre-drawn random dice: 0..30 filled at start-up; a draw takes one of 1..30.
extern platform::BoundedArray<std::int16_t, 0, 31> gDicePool;

// Where the dice of the last roll came from, in the order the roll asks them.
enum class RollSource : std::int16_t { none = 0, turnRecord = 1, manual = 2, table = 3, pool = 4 };
extern RollSource gLastRollSource;
// The two dice chosen in the manual-dice window (0: not chosen).
extern platform::BoundedArray<std::int16_t, 0, 1> gManualDice;
// Rolls made by each side, raised by every roll; a rollout reads them.
extern platform::BoundedArray<double, 0, 1> gRolloutRollsMade;

// RND(n): a uniform whole number 1..n from the program's random source.
int randomDie(int n);
void fillDicePool();
// Start-up: the pool filled, each tray die given a random face with every tray place shown, and the
// roll counts read from their file.
void initDiceAtStartup();
// Each side's die of the opening roll into its tray, beside the die the tray already shows.
void showOpeningDiceInTrays(int side0Die, int side1Die);
// A game begun without an opening roll (set up, loaded, or begun by the rule of who rolls first): the
// tray of the side not on roll as the game finds it, to show again when that side's first turn is taken
// back. The side on roll's first turn is the game's first, whose roll its tray shows before its next.
void keepTraysOfGameWithoutOpening(int sideOnRoll);
std::int16_t drawRandomDie();
// A closed-out side's roll: stored in the current turn record only, nothing shown or counted.
void rollIntoTurnRecord();
// The roll of the turn; for the opening roll it also decides the starting side and hands it the turn.
void rollDiceForTurn();
// The cube value at which automatic doubles stop, for an automatic-doubles level.
int automaticDoublesLimit(int level);

void resetDiceRecords();
