// The sentence that announces a roll: who rolled, the two numbers, doubles, and at the opening roll who
// won it; shown on the status line and spoken.
#pragma once

#include <string>

// The sentence for the roll on the board, empty when none is to be said.
std::string diceSentence();
int speakDice();
