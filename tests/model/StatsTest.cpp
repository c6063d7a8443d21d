/*
 * Checks which sets of counters an event reaches, how the counters add up, and how the running set
 * is shown and reset. A table gives, for each code and kind of play, the sets that must change
 * among game, session, running and rollout, and one test walks through all its combinations from
 * freshly reset records. The later tests cover rejected input, the upper limit, and the two-step
 * reset in which a request is noted first and carried out on a later call.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>

#include "model/GameState.h"
#include "model/RunFlags.h"
#include "model/Services.h"
#include "model/Stats.h"
#include "tests/support/Reset.h"

namespace {

// The order matters: these values index the four columns of the table below, so a new or moved
// mode needs the same change in every row.
enum Mode { normal, twoHumans, notCounted, rollout };

// One flag for each of the four sets, true where the counter is expected to change.
struct Reached { bool game, session, running, rollout; };

// Which sets a code reaches in each mode; one row per code.
struct Row { int code; int counter; bool byAmount; Reached modes[4]; };

constexpr Reached G_S_R{true, true, true, false};
constexpr Reached G_S{true, true, false, false};
constexpr Reached S_R{false, true, true, false};
constexpr Reached S{false, true, false, false};
constexpr Reached R{false, false, true, false};
constexpr Reached NONE{false, false, false, false};
constexpr Reached RO{false, false, false, true};

// Read across, play between two humans drops the running set, uncounted games reach nothing, and
// rollouts touch just their own set. Matches won stand apart: they go to the running set in normal
// play and nowhere in the other modes.
const Row kRows[] = {
    {stats::_statPointsWon, 0, true, {G_S_R, G_S, NONE, RO}},
    {stats::_statGamesWon, 1, false, {G_S_R, G_S, NONE, RO}},
    {stats::_statMatchesWon, 2, false, {R, NONE, NONE, NONE}},
    {stats::_statGammonsWon, 3, false, {S_R, S, NONE, RO}},
    {stats::_statBackgammonsWon, 4, false, {S_R, S, NONE, RO}},
    {stats::_statGamesConceded, 5, false, {S_R, S, NONE, RO}},
    {stats::_statGamesAborted, 6, false, {S_R, S, NONE, RO}},
    {stats::_statCubesAccepted, 7, false, {S_R, S, NONE, RO}},
    {stats::_statCubesDeclined, 8, false, {S_R, S, NONE, RO}},
    {stats::_statDiceDoubles, 9, false, {G_S_R, G_S, NONE, RO}},
    {stats::_statDiceTotals, 10, true, {G_S_R, G_S, NONE, RO}},
    {stats::_statFirstRollsWon, 11, false, {S_R, S, NONE, RO}},
};

// The reset must come first, because it would otherwise undo the flags that select the mode. At
// most one of the three flags is on, and in normal mode none is.
void enterMode(Mode mode)
{
    bgtest::resetAllRecords();
    gGame.twoHumans = toFlag(mode == twoHumans);
    gGame.notCounted = toFlag(mode == notCounted);
    gRolloutRunning = toFlag(mode == rollout);
    // Games shown on the board: the drawer follows their points (hidden ones leave it to the rollout's end).
    services::hooks().rolloutShowsGames = [] { return true; };
}

TEST(UpdateStats, EachCodeReachesItsSetsInEachKindOfPlay)
{
    for (const Row& row : kRows) {
        for (Mode mode : {normal, twoHumans, notCounted, rollout}) {
            SCOPED_TRACE(testing::Message() << "code " << row.code << " mode " << mode);
            enterMode(mode);
            int refreshes = 0;
            services::hooks().refreshDrawer = [&] { ++refreshes; };
            updateStats(1, row.code, 7);
            // The amount passed is 7 throughout, but codes that count events must ignore it and
            // add 1.
            const int expected = row.byAmount ? 7 : 1;
            const Reached& r = row.modes[mode];
            EXPECT_EQ((*statCounter(gGameStats, row.counter))[1], r.game ? expected : 0);
            EXPECT_EQ((*statCounter(gSessionStats, row.counter))[1], r.session ? expected : 0);
            EXPECT_EQ((*statCounter(gRunningStats, row.counter))[1], r.running ? expected : 0);
            EXPECT_EQ((*statCounter(gRolloutStats, row.counter))[1], r.rollout ? expected : 0);
            // The update was for side 1, so side 0 has to stay at zero.
            EXPECT_EQ((*statCounter(gSessionStats, row.counter))[0], 0);
            // A refresh is due once when points were really counted, and not when the mode rejects
            // them or when another code is used.
            const bool pointsCounted = row.code == stats::_statPointsWon && (r.session || r.rollout);
            EXPECT_EQ(refreshes, pointsCounted ? 1 : 0);
        }
    }
}

TEST(UpdateStats, BadSidesAndCodesCountNothing)
{
    enterMode(normal);
    // The first two pairs have a side outside 0 and 1, and the other three use side 0 with a code
    // that is not counted.
    for (auto [side, code] : {std::pair{2, 16}, {-1, 17}, {0, 27}, {0, 15}, {0, 29}}) updateStats(side, code, 5);
    EXPECT_EQ(gGameStats, gEmptyStats);
    EXPECT_EQ(gSessionStats, gEmptyStats);
    EXPECT_EQ(gRunningStats, gEmptyStats);
}

TEST(UpdateStats, CountersStopAtTheirLargestValue)
{
    enterMode(normal);
    const std::int32_t most = std::numeric_limits<std::int32_t>::max();
    gSessionStats.gamesWon[0] = most;
    // Adding 64 to a value 2 below the largest would overflow a signed 32-bit number, so the sum
    // has to stop at the limit. The session counter starts at zero and takes the full 64, which
    // shows that the limit works on each counter by itself.
    gRunningStats.pointsWon[1] = most - 2;
    gRunningStats.diceTotals[1] = most - 1;
    updateStats(0, stats::_statGamesWon, 1);
    updateStats(1, stats::_statPointsWon, 64);
    updateStats(1, stats::_statDiceTotals, 12);
    EXPECT_EQ(gSessionStats.gamesWon[0], most);
    EXPECT_EQ(gRunningStats.pointsWon[1], most);
    EXPECT_EQ(gRunningStats.diceTotals[1], most);
    EXPECT_EQ(gSessionStats.pointsWon[1], 64);
}

TEST(UpdateStats, AmountsAddAsSignedAndResetClearsEverything)
{
    enterMode(normal);
    updateStats(0, stats::_statPointsWon, 4);
    // A negative amount takes points back: 4 and then -1 leave 3.
    updateStats(0, stats::_statPointsWon, -1);
    EXPECT_EQ(gSessionStats.pointsWon[0], 3);
    // The pending flag and header are set as well, so that the comparison with the empty record
    // proves they are cleared along with the counters.
    gRunningStats.resetPending = kTrue;
    gRunningStats.header = 1;
    resetRunningStats();
    EXPECT_EQ(gRunningStats, gEmptyStats);
    EXPECT_EQ(gSessionStats.pointsWon[0], 3);
}

} // namespace

namespace {

TEST(StatsWindow, ClearingTheFieldsShowsZeroAndKeepsTheCounters)
{
    bgtest::resetAllRecords();
    std::map<int, std::string> fields;
    services::hooks().setDialogFieldText = [&](int field, std::string_view text) { fields[field] = text; };
    gRunningStats.gamesWon[0] = 4;
    clearStatsDialogFields();
    // The map is keyed by field, so this counts different fields. It has to come before the
    // lookups below, because the index operator would add a missing field.
    EXPECT_EQ(fields.size(), 24u);
    for (int field : {29, 50, 53, 54}) EXPECT_EQ(fields[field], " 0") << field;
    // These two fields must not be written at all; count is used since it looks without inserting.
    EXPECT_EQ(fields.count(51) + fields.count(52), 0u);
    EXPECT_EQ(gRunningStats.gamesWon[0], 4);
}

} // namespace

namespace {

TEST(StatsWindow, OnlyTheOkOfTheResettingWindowZeroesTheRunningCounters)
{
    // The last member is what the counter should hold at the end, starting from 9.
    struct Case { const char* name; bool cancelFirst; std::int32_t after; };
    for (const Case& c : {Case{"reset then OK", false, 0}, Case{"reset, cancel, later OK", true, 9}}) {
        SCOPED_TRACE(c.name);
        bgtest::resetAllRecords();
        gRunningStats.pointsWon[1] = 9;
        requestRunningStatsReset();
        // Asking for the reset changes no counter yet; the zeroing waits for the apply call.
        EXPECT_EQ(gRunningStats.pointsWon[1], 9);
        // Once the request is dropped, the same apply call finds nothing pending and leaves the 9
        // in place.
        if (c.cancelFirst) dropPendingStatsReset();
        applyPendingStatsReset();
        EXPECT_EQ(gRunningStats.pointsWon[1], c.after);
        EXPECT_EQ(gRunningStats.resetPending, kFalse);
    }
}

} // namespace
