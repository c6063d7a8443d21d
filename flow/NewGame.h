// A new game and a new session.
#pragma once

// Puts the board, the record and the game state back to the start; who begins follows the who-rolls-first
// rule. redraw: the board window is drawn at once.
void startNewGame(bool redraw);
// Clears the session's statistics, then a new game.
void startNewSession();
