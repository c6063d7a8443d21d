// The check for a newer version: the versions file read from the maker's site, the program's entry in
// it, and the Help menu's command that shows the result.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/Flags.h"
#include "model/ProgramConstants.h"
#include "platform/core/ShortString.h"

// gNewerVersionFound and gLatestVersionText (at most 15 characters kept) are in model/ProgramConstants.h.
extern std::int16_t gLatestVersion;
extern platform::Str255 gLatestVersionNote;

// The digits of the text (at most 15 characters) read as one number; a three-character text gets ".0"
// first. 0 for a text without digits.
std::int16_t versionTextToNumber(std::string_view text);
// Finds the program's entry in the versions text and sets the results; false when there is none.
bool parseVersionsText(std::string_view text);
// quiet is -1 (no message when the entry is missing) or 0.
void checkLatestVersion(int quiet);
void checkForUpdates();

void resetUpdateCheckRecords();
