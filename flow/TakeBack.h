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
void instantReplay();
void replayNextMove(bool mirror);
void updateUndoMenuItem();
