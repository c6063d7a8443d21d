/*
 * Turns the rules, the match state and the game counters into key-value lines, and applies the
 * match and counter lines back to the same globals. For writing, a vector of lines is filled and
 * settingsFileText makes it one text. For reading, readKeyValueFile passes the keys that the
 * preference handling did not take to applySessionLine, so one reader serves both kinds of file
 * and the prefix, SESSION or RUNNING, picks the statistics record. gPlayType must be right before
 * a session file is read or written, since it chooses the file name.
 */
#include "files/SessionFiles.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "files/FileLocations.h"
#include "model/MatchState.h"
#include "model/RunFlags.h"
#include "model/Settings.h"
#include "model/Stats.h"

namespace {

// The full key is prefix, stem and side digit: SESSIONPOINTSWON1 is counter 0 of side 1 in the
// session record.
struct CounterKey {
    const char* stem;
    int counter;         // index of statCounter
    // When false, applyCounterLine refuses the stem after SESSION but still takes it after
    // RUNNING.
    bool inSession;
};

// In the order of the running file; the session file writes declined before accepted.
constexpr CounterKey kCounterKeys[] = {
    {"POINTSWON", 0, true},      {"GAMESWON", 1, true},       {"MATCHESWON", 2, false},
    {"GAMMONSWON", 3, true},     {"BACKGAMMONSWON", 4, true}, {"GAMESCONCEDED", 5, true},
    {"GAMESABORTED", 6, true},   {"CUBESACCEPTED", 7, true},  {"CUBESDECLINED", 8, true},
    {"DICEDOUBLES", 9, true},    {"DICETOTALS", 10, true},    {"FIRSTROLLSWON", 11, true},
};

// Counter 2 is absent because its key is not accepted after SESSION. The order shapes the written
// file only, as the reader finds lines by key.
constexpr int kSessionOrder[] = {0, 1, 3, 4, 5, 6, 8, 7, 9, 10, 11};

const CounterKey& counterKey(int counter)
{
    for (const auto& key : kCounterKeys)
        if (key.counter == counter) return key;
    // The callers here pass 0 to 11, which are all in the table; any other index would get the
    // first entry.
    return kCounterKeys[0];
}

// Adds two lines, side 0 first. With RUNNING, counter 1 and a value of 12 for side 0, the first
// line is RUNNINGGAMESWON0, two blanks and 12.
void addCounterLines(std::vector<std::string>& lines, const char* prefix, const StatsRec& set, int counter)
{
    const StatPair* pair = statCounter(set, counter);
    for (int side = 0; side <= 1; ++side)
        lines.push_back(settingsNumberLine(std::string(prefix) + counterKey(counter).stem + char('0' + side),
                                           (*pair)[side]));
}

// SESSION or RUNNING, a counter stem and the side digit.
bool applyCounterLine(const SettingsLine& line)
{
    std::string_view key = line.key;
    StatsRec* set = nullptr;
    bool session = false;
    // A key shorter than seven characters is no problem: substr gives what there is, which matches
    // neither prefix.
    if (key.substr(0, 7) == "SESSION") {
        set = &gSessionStats;
        session = true;
        key.remove_prefix(7);
    } else if (key.substr(0, 7) == "RUNNING") {
        set = &gRunningStats;
        key.remove_prefix(7);
    } else {
        return false;
    }
    // At least one stem character and the side digit must be left, so back() never sees an empty
    // view.
    if (key.size() < 2) return false;
    char digit = key.back();
    if (digit != '0' && digit != '1') return false;
    key.remove_suffix(1);
    for (const auto& counter : kCounterKeys) {
        if (key != counter.stem || (session && !counter.inSession)) continue;
        // A count is never negative; one that does not fit its counter is refused like any bad value.
        std::optional<long long> value =
            wholePartIn(numberReading(line.value), 0, std::numeric_limits<std::int32_t>::max());
        // A refused value leaves the old count, but the key was known, so the result is true all
        // the same. A fraction is cut off: 3.7 stores 3.
        if (value) (*statCounter(*set, counter.counter))[digit - '0'] = static_cast<std::int32_t>(*value);
        return true;
    }
    return false;
}

// Takes off what runningStatsText added: with an offset of 27, a stored 30 gives a count of 3, and
// 26 gives -1, which is refused. A line without a number reads as 0 and is refused the same way.
void applyStyleCounter(const SettingsLine& line, int index, int offset)
{
    std::optional<double> value = numberReading(line.value);
    if (!value) return;
    std::optional<long long> count = wholePartIn(*value - offset, 0, std::numeric_limits<std::int16_t>::max());
    if (count) gAggressiveGames[index] = static_cast<std::int16_t>(*count);
}

// A value other than -1 or 0 leaves the target as it was. A line without digits reads as 0 and so
// clears the flag.
int storeSessionFlag(std::string_view value, Flag& target)
{
    if (std::optional<Flag> f = acceptFlag(value)) target = *f;
    return 0;
}

} // namespace

const char* sessionInfoFileName(int playType)
{
    if (playType == play::_matchPlay) return sessionfiles::_matchPlayInfo;
    if (playType == play::_moneyGame) return sessionfiles::_moneyPlayInfo;
    return sessionfiles::_singleGameInfo;
}

// Appends without clearing, so the caller can add its own lines after these. A key must be spelled
// as the reader matches it, or its line is passed over on reading.
void writeRulesSettings(std::vector<std::string>& lines)
{
    lines.push_back(settingsNumberLine("SKILLLEVEL", gRules.skillLevel));
    lines.push_back(settingsNumberLine("PERSONALITY", gRules.personality));
    lines.push_back(settingsFlagLine("CUBEUSED", gRules.cubeUsed));
    lines.push_back(settingsNumberLine("AUTODOUBLEMAX", gRules.autoDoublesMax));
    lines.push_back(settingsFlagLine("BEAVERSALLOWED", gRules.beaversAllowed));
    lines.push_back(settingsFlagLine("JACOBYRULE", gRules.jacobyRule));
    lines.push_back(settingsFlagLine("CRAWFORDRULE", gCrawfordRule));
    lines.push_back(settingsFlagLine("NOBACKGAMMON", gRules.noBackgammons));
    lines.push_back(settingsNumberLine("WHOROLLSFIRST", gRules.whoRollsFirst));
    lines.push_back(settingsFlagLine("OFFERCONCESSIONS", gRules.offerConcessions));
    lines.push_back(settingsFlagLine("FIVEMAXONROW", gRules.fiveMenPerPoint));
}

std::string sessionInfoText()
{
    std::vector<std::string> lines;
    writeRulesSettings(lines);
    if (gPlayType == play::_matchPlay) {
        lines.push_back(settingsFlagLine("MATCHFINISHED", gMatchOver));
        lines.push_back(settingsNumberLine("MATCHPOINTS", gMatchLength));
    }
    // The header field is part of the session record, so replacing the whole record replaces this
    // value too.
    lines.push_back(settingsNumberLine("PREVIOUSGAMEWINNER", gSessionStats.header));
    lines.push_back(settingsFlagLine("CRAWFORDGAME", gCrawfordGame));
    lines.push_back(settingsFlagLine("CRAWFORDGAMEOVER", gCrawfordGameOver));
    for (int counter : kSessionOrder) addCounterLines(lines, "SESSION", gSessionStats, counter);
    return settingsFileText(lines);
}

std::string runningStatsText()
{
    std::vector<std::string> lines;
    for (int counter = 0; counter <= 8; ++counter) addCounterLines(lines, "RUNNING", gRunningStats, counter);
    // The sum is made in int, so a count at the limit of 32767 goes out as 32794 and still reads
    // back as 32767.
    lines.push_back(settingsNumberLine("RUNNINGGAMESAGRESSIVE", gAggressiveGames[0] + sessionfiles::_aggressiveOffset));
    lines.push_back(
        settingsNumberLine("RUNNINGGAMESCONSERVATIVE", gAggressiveGames[1] + sessionfiles::_conservativeOffset));
    for (int counter = 9; counter <= 11; ++counter) addCounterLines(lines, "RUNNING", gRunningStats, counter);
    return settingsFileText(lines);
}

// Lines go straight into the globals, so a key the file lacks keeps its present value.
bool readSessionInfoFile()
{
    std::string path = findWithFallback(sessionInfoFileName(gPlayType), true);
    if (!path.empty() && readKeyValueFile(path)) return true;
    // Match play without its file: the counters of the kind of play just left do not carry over.
    if (gPlayType == play::_matchPlay) {
        gSessionStats = gEmptyStats;
        // Must follow the copy of gEmptyStats, which overwrites the header as well.
        gSessionStats.header = kNone;
    }
    return false;
}

int readSessionInfo()
{
    readSessionInfoFile();
    return 0;
}

// Returns 0 in each case: written, failed, or held back by a rollout.
int writeSessionInfo()
{
    // The rollout's games are not a session; writing now would overwrite the single-game session.
    if (gPlayType == play::_rolloutPlay || isSet(gRolloutRunning)) return 0;
    writeSettingsFile(sessionInfoFileName(gPlayType), sessionInfoText(), files::WriteNotice::oncePerQuit);
    return 0;
}

// Without a file the running counters stay as they are; nothing here clears them.
int readRunningStats()
{
    std::string path = findWithFallback(sessionfiles::_runningStats, false);
    if (!path.empty()) readKeyValueFile(path);
    return 0;
}

int writeRunningStats()
{
    writeSettingsFile(sessionfiles::_runningStats, runningStatsText(), files::WriteNotice::always);
    return 0;
}

int setFiveMaxOnRowPref(std::string_view value) { return storeSessionFlag(value, gRules.fiveMenPerPoint); }
int setCrawfordRulePref(std::string_view value) { return storeSessionFlag(value, gCrawfordRule); }
int setMatchFinishedPref(std::string_view value) { return storeSessionFlag(value, gMatchOver); }

// Only a set flag touches the other one. If 0 did so too, CRAWFORDGAME -1 followed by
// CRAWFORDGAMEOVER 0 would lose the first flag again.
int setCrawfordGamePref(std::string_view value)
{
    if (std::optional<Flag> f = acceptFlag(value)) {
        gCrawfordGame = *f;
        if (*f != kFalse) gCrawfordGameOver = kFalse;
    }
    return 0;
}

// sessionInfoText writes this key after CRAWFORDGAME, so if both lines hold -1 this one wins.
int setCrawfordGameOverPref(std::string_view value)
{
    if (std::optional<Flag> f = acceptFlag(value)) {
        gCrawfordGameOver = *f;
        if (*f != kFalse) gCrawfordGame = kFalse;
    }
    return 0;
}

// The result tells whether the key is known, not whether its value was accepted.
bool applySessionLine(const SettingsLine& line)
{
    const std::string_view key = line.key;
    if (key == "FIVEMAXONROW") {
        setFiveMaxOnRowPref(line.value);
    } else if (key == "CRAWFORDRULE") {
        setCrawfordRulePref(line.value);
    } else if (key == "CRAWFORDGAME") {
        setCrawfordGamePref(line.value);
    } else if (key == "CRAWFORDGAMEOVER") {
        setCrawfordGameOverPref(line.value);
    } else if (key == "MATCHFINISHED") {
        setMatchFinishedPref(line.value);
    } else if (key == "MATCHPOINTS") {
        std::optional<long long> length = wholePartIn(numberReading(line.value), std::numeric_limits<std::int16_t>::min(),
                                                      std::numeric_limits<std::int16_t>::max());
        if (length) gMatchLength = static_cast<std::int16_t>(*length);
    } else if (key == "RUNNINGGAMESAGRESSIVE") {
        // This key starts with RUNNING but has no side digit, so applyCounterLine would turn it
        // down.
        applyStyleCounter(line, 0, sessionfiles::_aggressiveOffset);
    } else if (key == "RUNNINGGAMESCONSERVATIVE") {
        applyStyleCounter(line, 1, sessionfiles::_conservativeOffset);
    } else {
        return applyCounterLine(line);
    }
    return true;
}
