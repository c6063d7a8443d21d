// The mouse on the board: what lies under it, the press handler with its six move methods, dropping a
// man and moving a drop that missed onto the point meant.
#pragma once

#include <cstdint>
#include <functional>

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

// How a drag loop reads the mouse: true while the button is down, with the place in board-window
// coordinates. The default reads the system's mouse; tests script a hand.
using BoardMouseReader = std::function<bool(platform::Point16& where)>;
void setBoardMouseReader(BoardMouseReader reader);
// Where the mouse was last seen by the handler (the scripted hand's place while one is set).
platform::Point16 boardMouseNow();

void resetBoardMouseRecords();
