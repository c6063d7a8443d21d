// Running a rollout: the real game and the user's settings put aside, the forced settings, the cycle of
// games through the ordinary turn machine, and the real game brought back.
#pragma once

class QImage;

// The board as it stood when the rollout started (drawn on the printed report).
extern QImage gRolloutBoardImage;

void startRollout();
void saveBeforeRollout();
void restoreAfterRollout();
// Called by the end of every game while the rollout runs, after the game was counted.
void nextRolloutGame();
void endRollout();
void releaseRollout();
// Rolls the opening roll at once, or posts the step of the side to move.
void continueRolloutPlay();
// Installs the rollout's answers to the game model's questions about the set-up.
void installRolloutServices();
