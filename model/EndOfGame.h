// When the human's move and the game are over.
#pragma once

// True when a tray holds fifteen men; then the game is over.
bool checkGameOver();
// True when the human's move is complete: the game is won, or the pips moved reach those of the best play.
bool checkMoveComplete();
