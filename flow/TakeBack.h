// Take-back, undo and instant replay.
#pragma once

#include "model/BoardRect.h"

void takeBackMove(int piece = 0, const BoardRect* rect = nullptr);
void takeBackOneMove(int piece, const BoardRect* rect, bool replay);
bool noDieUsed();
void undoAllMoves();
void undoRoll();
void takeBackCube();
void restoreCubeFromTurn();
void takeBackTurn(bool forRollout);
// Two humans' accept-a-double rollout, on its own copy of the game already turned for the engine: the side
// asked gives back its roll and its redouble, and the doubler's last turn is taken back for the doubler to
// roll again.
void takeBackDoublersTurn();
void instantReplay();
void replayNextMove(bool mirror);
void updateUndoMenuItem();
