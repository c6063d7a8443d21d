// The check for a newer version: the versions file read from the maker's site, the program's entry in
// it, and the Help menu's command that shows the result.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/Flags.h"
#include "model/ProgramConstants.h"
#include "platform/core/ShortString.h"

// gNewerVersionFound and gLatestVersionText (at most 15 characters kept) are in model/ProgramConstants.h.
extern platform::Str255 gLatestVersionNote;

enum class VersionCheck { newer, upToDate, entryMissing, failed };

// Compares two version texts part by part ("10.0" is above "8.9.9", "9.1" equals "9.1.0"): each
// dot-separated part counts by its digits, a missing part counts 0. Negative, 0 or positive.
int compareVersionTexts(std::string_view a, std::string_view b);
// Finds the program's entry in the versions text and sets the results; false when there is none.
bool parseVersionsText(std::string_view text);
// Reads the versions file. quiet is -1 (no message when the entry is missing) or 0. A failed read
// leaves the results of an earlier check as they were.
VersionCheck checkLatestVersion(int quiet);
// The Help menu's command: the host test, then the check and its outcome, or the try-anyway question.
void checkForUpdates();
// The check and its outcome without the host test: the yes answer to the try-anyway question.
void checkForUpdatesWithoutHostTest();
// The update host answers on the port the versions file is fetched from.
bool updateHostAnswers(std::string_view host, int seconds);

void resetUpdateCheckRecords();
