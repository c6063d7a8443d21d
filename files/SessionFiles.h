// The session-information file of each kind of play and the all-time "Running Stats" file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "files/SettingsFile.h"

namespace sessionfiles {
inline constexpr const char* _singleGameInfo = "Single Game Info";
inline constexpr const char* _matchPlayInfo = "Match Play Info";
inline constexpr const char* _moneyPlayInfo = "Money Play Info";
inline constexpr const char* _runningStats = "Running Stats";
// The style counters are stored with these added.
inline constexpr int _aggressiveOffset = 27;
inline constexpr int _conservativeOffset = 20;
} // namespace sessionfiles

// The session-information file of a kind of play (any other kind than 2 and 3: single games).
const char* sessionInfoFileName(int playType);

// Reads the current kind of play's file when one exists (settings folder, else info folder). In match play
// a missing or unreadable file starts the session's counters afresh.
int readSessionInfo();
// The same; true when a file was found and read.
bool readSessionInfoFile();
// Writes the current kind of play's file; nothing while a rollout runs.
int writeSessionInfo();
// The eleven rules lines of the session file.
void writeRulesSettings(std::vector<std::string>& lines);
int readRunningStats();
int writeRunningStats();

// The texts the two writers write.
std::string sessionInfoText();
std::string runningStatsText();

// The handlers of the match and rules keys only the session file writes; a set Crawford-game flag clears
// the post-Crawford flag and the other way round. They return 0.
int setFiveMaxOnRowPref(std::string_view value);
int setCrawfordRulePref(std::string_view value);
int setCrawfordGamePref(std::string_view value);
int setCrawfordGameOverPref(std::string_view value);
int setMatchFinishedPref(std::string_view value);

// The match, rules and counter keys of the session and running files; false for any other key.
bool applySessionLine(const SettingsLine& line);
