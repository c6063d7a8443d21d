// The move-suggestion window (233): the engine's best three plays of the roll on buttons that play them,
// and the tutor's review of a finished move in the same window.
#pragma once

#include <string>

#include "engine/EngineRecords.h"
#include "platform/core/BoundedArray.h"

namespace suggest {
inline constexpr int _suggestionsWindow = 233;
inline constexpr int _pickMove1 = 113;
inline constexpr int _suggestionsButton = 10;
inline constexpr std::int16_t _folded = 99;
} // namespace suggest

// Places 1..3 of the list (entry 0 unused).
using SuggestionTable = platform::BoundedArray<BestMoveRec, 0, 3>;

// Folds the later moves of one man into the move they continue (a hitting move is never continued).
void mergeMoveChains(BestMoveRec& entry);
// The row of place r: " 1:  13/7   8/7  "; "" for an entry without a play. Merges the chains first.
std::string suggestionRowText(int place, BestMoveRec entry);
// Message 105, ":", the dice and two carriage returns.
std::string suggestionHeaderText(int die1, int die2);

void displaySuggestionsDialog();
void showTutorReview();
// Commands 1, 2 and 113..115 of window 233; false for any other item.
bool handleSuggestionsCommand(int item);
