// The players' names dialog (window 229) and two-humans mode with its names window (247).
#pragma once

#include <string>
#include <string_view>

#include "model/Players.h"
#include "model/Stats.h"
#include "platform/core/BoundedArray.h"

// Both player records and the session statistics as they were when two-humans mode was switched on.
extern platform::BoundedArray<PlayerRec, 0, 1> gSavedPlayers;
extern StatsRec gSavedSessionStats;

void enterNameDialog();
void readPlayerNames();
// The Game menu command that switches two-humans mode.
void toggleHumanPlay();
void humanPlayDialog();
void readTwoPlayerNames();
void restoreAfterHumanPlay();
// Window 247 closed other than by its OK while the mode was being switched on (the program quits): the
// state saved for the mode is put back, so that the computer's side is not stored as a nameless human.
void abandonTwoHumansSwitch();

namespace dlg {
// The first `count` characters (not bytes) of a UTF-8 text.
std::string firstCharacters(std::string_view text, std::size_t count);
// A name as typed, made one clean line: control characters become blanks, trailing blanks go, and it is
// cut to the name limit at a character boundary.
std::string cleanedName(std::string_view text);
} // namespace dlg

void resetNameDialogsRecords();
