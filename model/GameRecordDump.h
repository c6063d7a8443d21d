// The dump of the game record: every turn record of the game so far, each followed by its move records,
// as number lines in a text file on the Desktop. The score drawer writes it when the records it reads do
// not fit together; nothing reads it back.
#pragma once

#include <string>

// The text of the dump: turns 0 to the current turn index, carriage-return line ends.
std::string turnAndMoveRecordsText();
// Where the dump is written: "Turn and Move Records" in the Desktop folder.
std::string turnAndMoveRecordsPath();
// Writes the dump, replacing an earlier one; a failure is logged and leaves the earlier file as it was.
void saveTurnAndMoveRecords();
