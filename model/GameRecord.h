// The record of the game being played: one record per turn, one per man moved, and the men in hand.
#pragma once

#include <cstdint>

#include "model/Flags.h"
#include "platform/core/BoundedArray.h"

namespace record {
inline constexpr std::int16_t _lastTurnIndex = 300;
// Four men a turn for every turn, and room for the records that take-backs leave behind.
inline constexpr std::int16_t _lastMoveIndex = 1500;
inline constexpr std::int16_t _menPerTurn = 4;
inline constexpr std::int16_t _lastTurnStep = 15;

// Undo kinds of a turn record.
inline constexpr std::int16_t _undoKindTurn = 1;
inline constexpr std::int16_t _undoKindCube = 2;
inline constexpr std::int16_t _undoKindRoll = 3;
inline constexpr std::int16_t _undoKindMove = 4;
} // namespace record

struct TurnRec {
    platform::BoundedArray<std::int16_t, 0, 3> dice;   // in the order rolled; 2 and 3 only for doubles
    Flag diceInput = kFalse;                 // printed as "(input)"; set by nothing
    std::int16_t side = 0;
    std::int16_t firstMove = 0;              // index in gMoves
    std::int16_t lastMove = 0;               // firstMove - 1 when no man moved
    std::int16_t cubeOwnerStart = 0;
    std::int16_t cubeOwnerEnd = 0;
    std::int16_t cubeValueStart = 0;
    std::int16_t cubeValueEnd = 0;
    Flag doubleOffered = kFalse;
    Flag reservedFlag = kFalse;
    Flag doubleDropped = kFalse;
    Flag beaver = kFalse;
    std::int16_t movesMade = 0;              // men moved in the turn
    std::int16_t diceMovesAllowed = 0;       // 2, or 4 for doubles
    std::int16_t diceMovesUsed = 0;
    Flag finished = kFalse;
    std::uint8_t takenBack = 0;              // times this turn was taken back
    Flag closedOut = kFalse;
    Flag playedAutomatically = kFalse;
    Flag sidesSwitched = kFalse;
    std::int16_t undoKind = 0;
    Flag rollCounted = kFalse;               // the statistics hold this turn's roll; kept with the dice
};

struct MoveRec {
    std::int16_t from = 0;                   // board place: 1..24, bars 0 and 25
    std::int16_t to = 0;                     // board place: 1..24, trays 26 and 27
    Flag hit = kFalse;
    platform::BoundedArray<Flag, 0, 3> diceUsed;
    std::int16_t turn = 0;                   // index in gTurns
    std::int16_t side = 0;                   // 99 marks a free record
    Flag takenBack = kFalse;
    std::int16_t piece = 0;                  // id of the man
};

struct TurnStepRec {
    std::int16_t piece = 0;                  // id of the man in hand; 99 = empty entry
    std::int16_t unused1 = 0;
    std::int16_t unused2 = 0;
    std::int16_t from = 0;                   // place the man was taken from
};

extern platform::BoundedArray<TurnRec, 0, record::_lastTurnIndex> gTurns;
extern platform::BoundedArray<MoveRec, 0, record::_lastMoveIndex> gMoves;
// The men picked up and not yet put down, entries 1..15.
extern platform::BoundedArray<TurnStepRec, 0, record::_lastTurnStep> gTurnSteps;
extern std::int16_t gMenInHand;

// All turn and move records to all-zero records.
void clearGameRecords();

// A turn's recorded roll put aside: the turn is rolled afresh, and that roll is counted as a new one.
void forgetTurnRoll(TurnRec& turn);

// The highest turn and move entries opened since the reach was last marked. Play writes only the entries
// it opens and those below them, so every entry above the reach is as it was at the mark.
struct RecordReach {
    std::int16_t turn = record::_lastTurnIndex;
    std::int16_t move = record::_lastMoveIndex;
};
RecordReach recordReach();
// Starts the reach afresh at the entries open now.
void markRecordReach();
// Closes the current turn: finished, the cube at its end, last move = move index - 1.
void closeTurnRecord();
// Closes the current turn and opens the next for the opponent of the side to move. When the record has no
// room for another whole turn it ends the game as abandoned instead (a message, then the end-of-game event)
// and returns false.
bool nextTurnRecord();
// Opens the next move record (free, side 99). Returns false, and ends the game, when the table is full.
bool nextMoveRecord();
// The order of a new game: indices 0, records cleared, the cube centred at 1, move 1 and turn 1 opened.
void openNewGameRecord();
// Sets the opening-roll-pending state when the board holds the starting position (either orientation).
void detectStartPosition();

void resetGameRecordRecords();
