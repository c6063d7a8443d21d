// Pip count, rolls left, cube advice and the status report on the status line.
#pragma once

void showPipCount();
void showRollsLeft();
// kind 0: should the human double now; -1: should the human take the double just offered.
void showCubeAdvice(int kind);
void showStatusReport();
