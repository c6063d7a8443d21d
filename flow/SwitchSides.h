// Turning the position round: the players exchange sides, or the board is turned for two humans.
#pragma once

void switchSides(bool fromMenu);
void flipBoard();
// flipBoard without the redraw: a rollout turns the board for its games while the real game stays shown.
void turnBoardUndrawn();
// With two humans on a board turned for each of them: turns it for the side to move when that side plays
// in direction 1, and matches the board's direction of play to that player's.
void turnBoardForSideToMove();
// A recorded move's places seen from the other side.
void mirrorPointPair(int& from, int& to, int unused = 0);
int mirrorPlace(int place);
// The last `made` records of men moved, seen from the other side of the board.
void mirrorLastMoves(int made);
