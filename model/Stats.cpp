/*
 * Keeps the counts of points, games, cubes and dice for the game, the session, all sessions and
 * rollouts. A call to updateStats turns its code into a counter index, then adds to the sets that
 * apply, through statCounter and a sum that cannot wrap. Resetting the running totals takes two
 * steps: a request only marks them, and they are zeroed when the mark is applied.
 */
#include "model/Stats.h"

#include <algorithm>
#include <limits>

#include "model/GameState.h"
#include "model/RunFlags.h"
#include "model/Services.h"
#include "platform/core/NumberText.h"

StatsRec gGameStats;
StatsRec gSessionStats;
StatsRec gRunningStats;
StatsRec gRolloutStats;
const StatsRec gEmptyStats{};
platform::BoundedArray<std::int16_t, 0, 1> gAggressiveGames;

namespace {

// The counter a code adds to, or -1 for a code outside the table.
int counterOfCode(int code)
{
    switch (code) {
    case stats::_statPointsWon: return 0;
    case stats::_statGamesWon: return 1;
    case stats::_statMatchesWon: return 2;
    case stats::_statGammonsWon: return 3;
    case stats::_statBackgammonsWon: return 4;
    case stats::_statGamesConceded: return 5;
    case stats::_statGamesAborted: return 6;
    case stats::_statCubesAccepted: return 7;
    case stats::_statCubesDeclined: return 8;
    case stats::_statDiceDoubles: return 9;
    case stats::_statDiceTotals: return 10;
    case stats::_statFirstRollsWon: return 11;
    default: return -1;
    }
}

bool countsInGameSet(int code)
{
    return code == stats::_statPointsWon || code == stats::_statGamesWon || code == stats::_statDiceDoubles ||
           code == stats::_statDiceTotals;
}

// A counter stops at the ends of its type rather than wrapping round.
void addTo(StatsRec& set, int counter, int side, std::int32_t growth)
{
    StatPair& pair = *statCounter(set, counter);
    pair[side] = saturatedSum(pair[side], growth);
}

} // namespace

std::int32_t saturatedSum(std::int32_t count, std::int32_t growth)
{
    // Adding in 64 bits keeps the sum exact before the clamp: 2147483647 + 1 comes back as
    // 2147483647.
    const std::int64_t sum = std::int64_t{count} + growth;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

StatPair* statCounter(StatsRec& set, int k)
{
    // The order here must match the indexes that counterOfCode returns.
    StatPair* const counters[stats::_counterCount] = {
        &set.pointsWon,     &set.gamesWon,      &set.matchesWon,    &set.gammonsWon,
        &set.backgammonsWon, &set.gamesConceded, &set.gamesAborted, &set.cubesAccepted,
        &set.cubesDeclined, &set.diceDoubles,   &set.diceTotals,    &set.firstRollsWon,
    };
    return k >= 0 && k < stats::_counterCount ? counters[k] : nullptr;
}

// The cast only lets the lookup be shared; nothing is written, and the result is const again.
const StatPair* statCounter(const StatsRec& set, int k) { return statCounter(const_cast<StatsRec&>(set), k); }

void updateStats(int side, int code, int amount)
{
    if (isSet(gGame.notCounted) || (side != 0 && side != 1)) return;
    const int counter = counterOfCode(code);
    if (counter < 0) return;
    const bool byAmount = code == stats::_statPointsWon || code == stats::_statDiceTotals;
    // Only points and dice totals use the amount, which must fit 16 bits; other codes add 1
    // whatever is passed.
    const std::int32_t growth = byAmount ? static_cast<std::int16_t>(amount) : 1;

    // Rollout games go to their own set alone, so they never touch the game, session or running
    // counts.
    if (isSet(gRolloutRunning)) {
        if (code == stats::_statMatchesWon) return;
        addTo(gRolloutStats, counter, side, growth);
        if (code == stats::_statPointsWon) refreshDrawer();
        return;
    }
    if (countsInGameSet(code)) addTo(gGameStats, counter, side, growth);
    // A match won skips the game and session sets and reaches only the running totals. For points
    // the drawer is refreshed after the addition, so that it can show the new score.
    if (code != stats::_statMatchesWon) {
        addTo(gSessionStats, counter, side, growth);
        if (code == stats::_statPointsWon) refreshDrawer();
    }
    // Play between two humans counts for the game and session but not for the running totals.
    if (isSet(gGame.twoHumans)) return;
    addTo(gRunningStats, counter, side, growth);
}

// Copying the whole empty record also clears resetPending, so a second OK does not reset again.
void resetRunningStats() { gRunningStats = gEmptyStats; }

void requestRunningStatsReset()
{
    clearStatsDialogFields();
    gRunningStats.resetPending = kTrue;
}

// Anything counted between the request and this call is zeroed too.
void applyPendingStatsReset()
{
    if (isSet(gRunningStats.resetPending)) resetRunningStats();
}

void dropPendingStatsReset() { gRunningStats.resetPending = kFalse; }

void clearStatsDialogFields()
{
    // Fields 29 to 50 are 22, and 53 and 54 bring them to 24: twelve counters for two sides.
    // Fields 51 and 52 are left alone.
    const std::string zero = platform::numToString(0);
    for (int field = 29; field <= 50; ++field) services::setDialogFieldText(field, zero);
    services::setDialogFieldText(53, zero);
    services::setDialogFieldText(54, zero);
}

void resetStatsRecords()
{
    gGameStats = gEmptyStats;
    gSessionStats = gEmptyStats;
    gRunningStats = gEmptyStats;
    gRolloutStats = gEmptyStats;
    gAggressiveGames.fill(0);
}
