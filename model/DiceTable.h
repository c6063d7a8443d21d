// Prepared rolls played instead of random dice, the "Random Dice Rolls" file that shows them, and the
// roll counts of each side kept over all runs in the "DiceRolls" file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/BoundedArray.h"

struct DiceTableEntry {
    std::int16_t die1 = 0;
    std::int16_t die2 = 0;
    friend bool operator==(const DiceTableEntry&, const DiceTableEntry&) = default;
};

namespace dicetable {
constexpr int _tableRolls = 600;
}

// Entries 1..600 in the order of use; entry 0 is never used.
extern platform::BoundedArray<DiceTableEntry, 0, dicetable::_tableRolls> gDiceTable;
// The entry taken last; 0 right after a preparation. Past 600 the rolls come from the random pool.
extern std::int16_t gDiceTableIndex;

using RollCountRow = platform::BoundedArray<std::int32_t, 0, 6>;
using RollCountSide = platform::BoundedArray<RollCountRow, 0, 6>;
// [side][die 1][die 2]: how often each side rolled each ordered pair; index 0 of the dice stays 0.
extern platform::BoundedArray<RollCountSide, 0, 1> gDiceRollCounts;

// The die `which` (1: die 1, else die 2) of the entry at gDiceTableIndex; a bad value is reported and
// replaced by a die of the random pool, as is every die asked past the end of the table.
std::int16_t dieFromFile(int which);
// A new table of random rolls (the first never a double), written to "Random Dice Rolls" on the Desktop.
void makeRandomDiceRollsFile();
// The table from the game just finished (the opening roll exchanged back), random rolls after it.
void loadDiceTableFromGame();
// Writes gDiceRollCounts to "DiceRolls" in the settings folder; a failure keeps the old file.
void saveDiceRollsFile();
// Fills gDiceRollCounts from "DiceRolls" (the settings folder, else the older Documents place).
void loadDiceRollsFile();

// Adds one roll to the counts, never past the largest count.
void countDiceRoll(int side, int die1, int die2);
// The number of rolls counted for a side, all pairs.
std::int64_t diceRollTotal(int side);

// The texts of the two files and the reading of "DiceRolls", apart from the file system.
std::string randomDiceRollsText();
std::string diceRollsFileText();
void readDiceRollsText(std::string_view text);
// One count item of "DiceRolls" as its reader takes it: 0 for an item without digits or below zero.
std::int32_t diceRollsItemValue(std::string_view item);

// Where the two files live.
std::string randomDiceRollsPath();
std::string diceRollsPath();
std::string olderDiceRollsPath();

void resetDiceTableRecords();
