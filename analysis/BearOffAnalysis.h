// Bear-off odds: whether one roll can bear off every remaining man of a side, and how many of the 36
// ordered rolls do. The side examined is negative on the scratch board and bears off below point 1.
#pragma once

#include <cstdint>

#include "model/Flags.h"
#include "model/SignedBoard.h"
#include "platform/core/BoundedArray.h"

namespace bearoff {
// A side with more men than this is not enumerated.
inline constexpr int _maxMenCounted = 4;
inline constexpr std::int16_t _notCounted = 100;
} // namespace bearoff

// Inputs, set by the caller before each analyzeBearOffMoves.
extern platform::BoundedArray<std::int16_t, 0, 3> gBearOffDice;  // a double repeats its value in 2 and 3
extern std::int16_t gBearOffMaxPoint;    // the side's rearmost point
extern std::int16_t gBearOffMenCount;    // the side's men on points 1..24
extern Flag gBearOffUseMirror;           // 255: the other side, from gMirroredBoard; 0: gAnalysisBoard
extern Flag gBearOffFinished;            // cleared by the caller; 255 when the roll bears off every man

// Enumeration state.
extern SignedBoard gBearOffBoard;
extern platform::BoundedArray<std::int16_t, 1, 4> gBearOffMoveDie;
extern platform::BoundedArray<std::int16_t, 1, 4> gBearOffFrom;
extern std::int16_t gBearOffMoves;
extern std::int16_t gBearOffSwapped;
extern Flag gBearOffAdvance;
extern Flag gBearOffDone;
extern std::int16_t gBearOffPips;
extern std::int16_t gBearOffLastPips;
extern std::int16_t gBearOffMenLeft;
extern Flag gBearOffMoved;
extern Flag gBearOffIllegal;

// Finishing rolls of the analysed side and of the other side; 100 when a side has more than 4 men.
extern std::int16_t gOwnFinishingRolls;
extern std::int16_t gOtherFinishingRolls;

// Plays the roll of gBearOffDice through its legal sequences and sets gBearOffFinished when one bears off
// every man. A side with men on its bar cannot finish. Rebuilds gMirroredBoard first.
void analyzeBearOffMoves();
// The ordered rolls (0..36) that bear off every man, for the inputs set by the caller.
int countFinishingRolls();
// Both sides' finishing rolls of the last analysed position.
void calcOdds();

void tryBearOffSequence();
void carryBearOffScan(int move);
void nextBearOffDiceOrder();
void playBearOffMove(int move);
void bearOffMan(int move, int destination);

void resetBearOffRecords();
