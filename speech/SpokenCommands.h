// The spoken-command dispatcher: a recognised phrase is matched, by the window in front, the state of the
// game and the board buttons offered, to what the matching button, key or menu item would do.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/Flags.h"
#include "platform/core/ShortString.h"
#include "speech/PhraseSets.h"

// The last recognised phrase that was accepted (the new-match dialog reads a spoken length from it).
extern platform::Str63 gLastSpokenCommand;

// A phrase that quits, ends a match or passes a double, heard once and waiting to be said again: in which window, the phrase,
// when it was heard (milliseconds of the monotonic clock) and the clicks and keys seen by then.
struct SpokenConfirmationRec {
    std::int16_t window = 0;  // 0: nothing waits
    platform::Str31 phrase;
    std::int64_t heardAt = 0;
    unsigned clicks = 0;
    unsigned keys = 0;
};
extern SpokenConfirmationRec gSpokenConfirmation;
// How long the second hearing may follow the first.
inline constexpr std::int64_t kSpokenConfirmationMs = 10000;

// Does one of entries 1..min(count, 14) of the set pair this command name with this phrase?
bool commandMatches(std::string_view commandName, std::string_view spokenText, const PhraseSetRec& set, int count);
void handleSpokenCommand(std::string_view text);

void resetSpokenCommandRecords();
