// Running a rollout: the real game and the user's settings put aside, the forced settings, the cycle of
// games through the ordinary turn machine, and the real game brought back.
#pragma once

#include <string_view>

namespace platform {
class PrintPicture;
}

// The board as it stood when the rollout started (drawn on the printed report).
extern platform::PrintPicture gRolloutBoardImage;

void startRollout();
// Done on the move of a pending best-move rollout, before the turn is handed over: true when the roll is
// still the one it was set up for. Otherwise the set-up is cancelled, with a short message.
bool bestMoveRolloutMayStart();
// Done after that move, the turn handed to the mover's opponent: the rollout of the move starts.
void startBestMoveRollout(std::string_view moveText);
// Undo roll, a new game, a loaded game or quitting: the pending best-move set-up is dropped and the kind
// of play put back. True when one was pending.
bool cancelBestMoveRollout();
// Before the program quits: a running rollout ends, bringing the real game and the settings back, and a
// pending one is dropped.
void leaveRolloutForQuit();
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
