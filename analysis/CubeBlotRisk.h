// How exposed one side's blots are, for the doubling decisions: zero or negative, more negative for more
// risk. Side 1 measures the negative side's blots of the board, side 0 the positive side's.
#pragma once

#include <string>

#include "model/SignedBoard.h"

double determineCubeBlotRisk(const SignedBoard& board, int side);

// The text of the blot-risk request: both blot risks of the last position analysis.
std::string blotRiskReport();
// Shows that text in the information window.
void showBlotRiskReport();
