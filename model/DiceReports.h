// Two plain-text reports that let the user check the dice: the analysis of a roll-count table (each
// side's ordered pairs, sums, doubles, pairs without order, face totals, pips and the totals set against
// their expected values), and the plain counts of the dice file "Random Dice Rolls" on the Desktop.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/DiceTable.h"
#include "platform/core/BoundedArray.h"

// A roll-count table of the layout of gDiceRollCounts: [side][die 1][die 2], dice 1..6 read.
using RollCountTable = platform::BoundedArray<RollCountSide, 0, 1>;

// What the random-dice report counts of the dice file.
struct RandomDiceCounts {
    RollCountTable perSide{};                                        // the rolls shared out between the sides
    platform::BoundedArray<platform::BoundedArray<std::int64_t, 1, 6>, 1, 6> pairs{};  // [die 1][die 2]
    platform::BoundedArray<std::int64_t, 1, 6> faces{};              // a double counts its face twice
    platform::BoundedArray<std::int64_t, 1, 6> doubles{};
};

// The dice-rolls report ("Dice Rolls Analysis") of a table; with no rolls the average and the share of
// doubles read 0.
std::string diceRollsAnalysisText(const RollCountTable& counts);

// Counts the rolls of a dice file's text. Leading doubles are skipped; the first roll with two different
// dice goes to side 0 when its die 1 is the higher, and the rolls after it alternate between the sides.
// A roll with a die outside 1..6 is counted nowhere (it still takes its side's turn).
RandomDiceCounts countRandomDiceRolls(std::string_view fileText);
// The random-dice report ("Random Dice Rolls Analysis") of those counts.
std::string randomDiceRollsAnalysisText(const RandomDiceCounts& counts);

// Asks for the report's file in a save panel on the Desktop; Cancel writes nothing. A file that cannot be
// written is reported and an earlier file of that name stays as it was.
void writeDiceRollsAnalysis(const RollCountTable& counts);
// Nothing without a dice file on the Desktop. Otherwise the dice-rolls report of the file's rolls, then
// the random-dice report, each through its own save panel.
void writeRandomDiceRollsAnalysis();
