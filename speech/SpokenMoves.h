// Moves by voice, one man at a time: the row the man stands on, then the distance (the same number
// words), "Bar" for the side's bar and "Tray" to bear off; the distance is filled in when only one value
// is possible, and the finished move is played as a mouse move would be.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/Flags.h"
#include "platform/core/ShortString.h"

struct SpokenMoveRec {
    Flag moveEcho = kFalse;        // the feedback window shows the move echo
    std::int16_t fromRow = 0;      // 1..25, 0 when none is chosen
    std::int16_t distance = 0;     // pips; a move into the tray has distance = fromRow
    std::int16_t lastFromRow = 0;  // fromRow of the last spoken move made ("Again")
};

extern SpokenMoveRec gSpokenMove;
// The row (1..25) of the last text that was a row name, 0 when it was none.
extern std::int16_t gSpokenRow;
// Set while a spoken move word is handled and until the move is attempted.
extern Flag gSpokenMoveActive;
// The move echo, beginning "Move from row".
extern platform::Str63 gSpokenMoveText;

int findRowByName(std::string_view text);
Flag handleSpokenMoveWord(std::string_view text);
// 99 clears the move; otherwise the first part sets the from-row and a later one the distance (-1: tray).
void setSpokenMovePart(int n);
int unambiguousDieValue();
int lastUnusedDieValue();
bool canBearOffSpokenRow();
bool isDiceDistance(int n);
// Plays fromRow -> fromRow - distance (row -1: into the tray).
void makeSpokenMove(int row);
void composeSpokenMoveText();
// The echo in the feedback window, while spoken commands are wanted.
void showSpokenCommand(std::string_view moveEcho, std::string_view command);

void resetSpokenMoveRecords();
