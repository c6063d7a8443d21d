// The statistics counters: four sets of twelve counters per side, and their only writer.
#pragma once

#include <cstdint>

#include "model/Flags.h"
#include "platform/core/BoundedArray.h"

namespace stats {
inline constexpr std::int16_t _statPointsWon = 16;
inline constexpr std::int16_t _statGamesWon = 17;
inline constexpr std::int16_t _statMatchesWon = 18;
inline constexpr std::int16_t _statGammonsWon = 19;
inline constexpr std::int16_t _statBackgammonsWon = 20;
inline constexpr std::int16_t _statGamesConceded = 21;
inline constexpr std::int16_t _statGamesAborted = 22;
inline constexpr std::int16_t _statCubesDeclined = 23;
inline constexpr std::int16_t _statCubesAccepted = 24;
inline constexpr std::int16_t _statDiceDoubles = 25;
inline constexpr std::int16_t _statDiceTotals = 26;
inline constexpr std::int16_t _statFirstRollsWon = 28;
inline constexpr int _counterCount = 12;
} // namespace stats

using StatPair = platform::BoundedArray<std::int32_t, 0, 1>;   // [side]

struct StatsRec {
    std::int32_t header = 0;             // gSessionStats: side that won the last counted game, 99 none
    StatPair pointsWon;
    StatPair gamesWon;
    StatPair matchesWon;
    StatPair gammonsWon;
    StatPair backgammonsWon;
    StatPair gamesConceded;
    StatPair gamesAborted;
    StatPair cubesAccepted;
    StatPair cubesDeclined;
    StatPair diceDoubles;
    StatPair diceTotals;
    StatPair firstRollsWon;
    Flag resetPending = kFalse;          // gRunningStats: a reset waits for the window's OK

    friend bool operator==(const StatsRec&, const StatsRec&) = default;
};

// Counter k (0..11) of a set, in the order of the fields above; nullptr outside 0..11.
StatPair* statCounter(StatsRec& set, int k);
const StatPair* statCounter(const StatsRec& set, int k);

extern StatsRec gGameStats;       // the current game (points, games, doubles, pips only)
extern StatsRec gSessionStats;    // the session; its points are the match score in match play
extern StatsRec gRunningStats;    // totals over all sessions
extern StatsRec gRolloutStats;    // the current rollout
extern const StatsRec gEmptyStats;

// Games counted by style of play: [0] aggressive, [1] conservative.
extern platform::BoundedArray<std::int16_t, 0, 1> gAggressiveGames;

// count + growth, held at the ends of the 32-bit range.
std::int32_t saturatedSum(std::int32_t count, std::int32_t growth);

// The only writer of the counters (side 0/1, code 16..28, amount).
void updateStats(int side, int code, int amount);
void resetRunningStats();
// The Reset button of the running-statistics window: zeroes the fields shown and marks the reset pending.
void requestRunningStatsReset();
// OK of a statistics window: a pending reset zeroes the running counters.
void applyPendingStatsReset();
// Cancel or close of the window: a pending reset is dropped, so no later OK zeroes the counters.
void dropPendingStatsReset();
// Shows 0 in the 24 counter fields of the statistics window in front; the counters are not touched.
void clearStatsDialogFields();

void resetStatsRecords();
