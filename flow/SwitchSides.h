// Turning the position round: the players exchange sides, or the board is turned for two humans.
#pragma once

void switchSides(bool fromMenu);
void flipBoard();
// A recorded move's places seen from the other side.
void mirrorPointPair(int& from, int& to, int unused = 0);
int mirrorPlace(int place);
