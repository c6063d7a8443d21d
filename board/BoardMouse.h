// The mouse on the board: what lies under it, the press handler with its six move methods, dropping a
// man and moving a drop that missed onto the point meant.
#pragma once

#include <cstdint>

#include "board/BoardImageSet.h"

namespace hit {
inline constexpr int _hitCube = 33;
inline constexpr int _hitUndoZone = 43;
inline constexpr int _hitDoneZone = 53;
inline constexpr int _hitRollZone = 63;
inline constexpr int _hitDie = 64;
inline constexpr int _hitNothing = 99;
inline constexpr int _gripShift = 12;   // the hit test looks at the centre of a held man
} // namespace hit

int hitTestBoard(platform::Point16 mouse);
// kind 1 an ordinary click, 0 a context click (acted on only while gContextClickHeld is set). Returns 0.
int handleBoardMouseDown(int kind);
int refineDropPoint(int target, platform::Point16 mouse, int piece);
int dropOnPointIfNear(int current, int candidate, platform::Point16 mouse, int tolerance);
int dropOnAdjacentPoint(int point, platform::Point16 mouse, int tolerance);
int dropOnOppositePoint(int point, platform::Point16 mouse, int stretch);

// A man picked up with methods 1 to 3 stays in hand until later events put him down: the board window's
// mouse moves draw him where the mouse is, a release drops him (method 1), a press drops him (methods 2
// and 3; handleBoardMouseDown takes it). gBoardBusy stays set meanwhile.
void handleBoardMouseMoved(platform::Point16 mouse);
void handleBoardMouseUp(platform::Point16 mouse);
bool isPieceActionRunning();
// Sends every man in hand back to the place he came from and ends the action (the session is ending).
void returnMenInHand();
// Where the mouse is: the place of the last board event while a man is in hand.
platform::Point16 boardMouseNow();

void resetBoardMouseRecords();
