// The human's side of the turn machine: the Roll and Done commands, the human's roll with the engine's
// analysis, the end of the human's move, and the engine's plays played for the human.
#pragma once

#include "engine/EngineRecords.h"

void handleRollButton();
// Handler of the private kind 102.
void rollForHuman();
// After every man the human puts down. waitWhenDiceLeft: wait for Done when dice are left unused.
// True when the move is complete (or the game over).
bool checkEndOfMove(bool waitWhenDiceLeft);
// The Done command.
void madeGoodMove();
// With two humans: the side to move is told by name that it is their turn, spoken.
void announceSideToMove();
// Plays entry k of the display ranking for the side to move; false when the entry holds no play.
bool playRankedMove(int k, bool unused = false);
// The play of a suggestion button, as the window listed it.
void playSuggestedMove(const BestMoveRec& play);
// The men of side 0 on the board and trays; more than 15 is reported, and the game goes on.
void checkPieceCount();
