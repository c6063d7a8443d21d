// The spoken-command dispatcher: a recognised phrase is matched, by the window in front, the state of the
// game and the board buttons offered, to what the matching button, key or menu item would do.
#pragma once

#include <string_view>

#include "model/Flags.h"
#include "platform/core/ShortString.h"
#include "speech/PhraseSets.h"

// The last recognised phrase that was accepted (the new-match dialog reads a spoken length from it).
extern platform::Str63 gLastSpokenCommand;

// Does one of entries 1..min(count, 14) of the set pair this command name with this phrase?
bool commandMatches(std::string_view commandName, std::string_view spokenText, const PhraseSetRec& set, int count);
void handleSpokenCommand(std::string_view text);

void resetSpokenCommandRecords();
