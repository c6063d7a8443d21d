// The dice of the board as the game keeps them: which tray places show each side's last roll, which dice
// a move used (in the dice, the turn record and the move record), and the sound of a man landing.
#pragma once

#include <cstdint>

namespace diceboard {
// Entries of the shell's sound table.
inline constexpr int _pieceSound = 0;
inline constexpr int _barPieceSound = 1;
inline constexpr int _traySound = 2;
inline constexpr int _diceSound = 3;
inline constexpr int _diceSound2 = 4;
} // namespace diceboard

// A rollout runs and its set-up does not show the games: nothing of the dice is drawn or shaken.
bool hiddenRolloutRuns();

// On: the dice-showing flag set and the side to move's tray places hidden (at the opening roll place 0
// of both sides hidden, place 1 shown). Off: the flag cleared and all four places shown. Draws nothing.
void showDiceSlots(bool on);

// After each man moved: adds gDiceUsedByMove to the turn's dice moves made and marks that many dice used
// (one die by gSingleDieUsed unless the roll is a double, else from the last die down), each flagged in
// the current move record, drawn greyed and added to gPipsMovedThisTurn.
void markDiceUsed();
// Marks used, and draws greyed, the dice that the current move record flags.
void markDiceUsedFromMoveRecord();

// The sound of a man arriving on place 0..27, with sound and the piece sound on.
void playLandingSound(int place);

// Installs showDiceSlots and the manual-dice window's roll into model/Services.h; start-up calls it.
void installDiceServices();
