// The phrase sets of spoken commands: each pairs command names (what the program acts on) with the words
// a user says for them. Seventeen sets, read once at start-up from the bundle's text files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/BoundedArray.h"
#include "platform/core/ShortString.h"

namespace phrase {
// The sets, in the order they are loaded.
inline constexpr int _rollSet = 1;
inline constexpr int _infoSet = 2;
inline constexpr int _moveSet = 3;
inline constexpr int _common2Set = 4;
inline constexpr int _common3Set = 5;
inline constexpr int _common4Set = 6;
inline constexpr int _common5Set = 7;
inline constexpr int _common6Set = 8;
inline constexpr int _doneSet = 9;
inline constexpr int _suggestionsSet = 10;
inline constexpr int _simpleDialogSet = 11;
inline constexpr int _complexDialogSet = 12;
inline constexpr int _endGameSet = 13;
inline constexpr int _concedeMultipleSet = 14;
inline constexpr int _beaverSet = 15;
inline constexpr int _matchPlaySet = 16;
inline constexpr int _newerVersionSet = 17;
inline constexpr int _setCount = 17;
// Entries a set holds (1..14) and the length of a command or phrase.
inline constexpr int _maxEntries = 14;
inline constexpr std::size_t _maxLineLength = 63;
} // namespace phrase

struct PhraseRec {
    platform::Str31 command;  // the name the dispatcher asks for, or an include line's marker
    platform::Str31 phrase;   // the words the recognizer listens for
};

struct PhraseSetRec {
    platform::BoundedArray<PhraseRec, 0, phrase::_maxEntries> entries;  // 1..14; 0 never used
    std::int16_t count = 0;   // lines that do not begin with "Set "
};

// The seventeen sets by kind (1..17); empty until loadPhraseSets has run.
extern platform::BoundedArray<PhraseSetRec, 1, phrase::_setCount> gPhraseSets;

// "English SR Roll Set" and so on: the file name without ".txt" of a set kind.
std::string_view phraseSetName(int kind);
// Fills the set's entries from the file named by the set name and ".txt" among the resources; returns
// the count (the caller stores it). A missing file leaves the set as it was and returns 0.
std::int16_t readPhraseSetFile(std::string_view setName, PhraseSetRec& set);
// The same reading from the bytes of a file.
std::int16_t readPhraseSetText(std::string_view bytes, PhraseSetRec& set);
void loadPhraseSets();

// Does the command begin with the keyword (exact, case-sensitive)?
bool commandBeginsWith(std::string_view command, std::string_view keyword);

void resetPhraseSetRecords();
