// The computer's side of the turn machine and the end of every turn.
#pragma once

// Handler of the private kind 100.
void startComputerTurn();
// Handler of the private kind 101.
void computerRollsAndMoves();
// Plays gChosenMove on the board for the side to move.
void playEngineMove();
void endOfTurn();
// At the end of the opening roll's turn, the tray of the side that played it takes both dice it played.
void keepPlayedOpeningInTray();
// The cube dialog's take (1) or beaver (16).
void humanTakesDouble(int answer);
bool isClosedOut(int side);
bool isRace();
// The personality of an engine request: the rules' one, or 1..3 drawn anew when the rules say 4.
int requestPersonality();
