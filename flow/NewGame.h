// A new game and a new session.
#pragma once

// Puts the board, the record and the game state back to the start; who begins follows the who-rolls-first
// rule. redraw: the board window is drawn at once.
void startNewGame(bool redraw);
// Clears the session's statistics, then a new game.
void startNewSession();
// The side the who-rolls-first rule starts with (the last game's winner or loser), -1 when an opening
// roll decides.
int sideStartingByRule();
// That side moves first without an opening roll: it is the side to move and turn 1 is recorded for it.
void startWithSide(int side);
