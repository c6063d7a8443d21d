// The end of every game: result, record, statistics, match score, the end-of-game window.
#pragma once

// Handler of the private kind 107.
void handleEndOfGame();
