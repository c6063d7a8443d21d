/*
 * Checks how a turn gets its dice and what a roll changes besides. The tests plant a situation in
 * the shared game globals, call rollDiceForTurn or rollIntoTurnRecord, then read back the dice,
 * turn record, statistics, cube and hook traces. A roll takes its dice from the turn record, the
 * manual window, the prepared table or the random pool, and an opening roll also decides who
 * starts. Because this state is global, it has to be reset before each case, including each pass
 * of a loop inside one test. The last tests exercise the pool and the doubling limits directly.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model/Dice.h"
#include "model/DiceTable.h"
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/MessageTable.h"
#include "model/Players.h"
#include "model/ProgramConstants.h"
#include "model/RunFlags.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "model/Stats.h"
#include "platform/core/PrivateEvents.h"
#include "platform/core/Random.h"
#include "tests/support/Reset.h"

namespace {

// Fixture that replaces the user-facing services with recorders, so a test can see which messages,
// pauses and board turns a roll caused, and in what order.
struct DiceRoll : ::testing::Test {
    std::vector<std::string> status;
    std::vector<std::string> information;
    std::vector<std::string> calls;
    int manualCalls = 0;
    std::array<std::int16_t, 2> manualChoice{0, 0};

    // Also called by hand at the top of the table-driven loops, since gtest runs it once per test
    // and not once per case. It therefore clears the fixture's own vectors and counter as well as
    // the globals.
    void SetUp() override
    {
        bgtest::resetAllRecords();
        status.clear();
        information.clear();
        calls.clear();
        manualCalls = 0;
        // The fixed seed has to be set before the pool is filled, so that tests falling back on
        // the pool see the same dice in each run.
        platform::seedRandom(7);
        fillDicePool();
        gPlayers[0].kind = 0;
        gPlayers[1].kind = 1;
        gPlayers[0].direction = 0;
        gPlayers[1].direction = 1;
        gCube.value = 1;
        // The automatic double takes its status text from this slot, and
        // AutomaticDoublesUpToTheLimit compares against the same words.
        gMessages[96] = "The cube is doubled automatically.";
        // The hooks are global but capture this fixture, and gtest builds a new fixture object for
        // each test, so they are bound again here. A test that wants a different hook must replace
        // it after this point.
        auto& h = services::hooks();
        h.showStatusMessage = [this](std::string_view t, bool) { status.emplace_back(t); };
        h.showInformationMessage = [this](std::string_view t) { information.emplace_back(t); };
        h.inputDiceRolls = [this] {
            ++manualCalls;
            gManualDice[0] = manualChoice[0];
            gManualDice[1] = manualChoice[1];
        };
        h.turnBoardForSideToMove = [this] { calls.push_back("turnBoard"); };
        h.discardQueuedInput = [this] { calls.push_back("discard"); };
        // The cast drops fractions, so a pause of 2.0 seconds is logged as "pause 2".
        h.pauseSeconds = [this](double s) { calls.push_back("pause " + std::to_string(static_cast<int>(s))); };
    }

    // A game in progress: turn `turn`, side to move `side`.
    void inPlay(int turn, int side)
    {
        gGame.turnIndex = static_cast<std::int16_t>(turn);
        gGame.sideToMove = static_cast<std::int16_t>(side);
        gGame.openingRollPending = kFalse;
    }
    void openingRoll()
    {
        gGame.turnIndex = 1;
        gGame.openingRollPending = kTrue;
    }
    // Entries start at 1 because a roll advances gDiceTableIndex before it reads: with the index
    // at 0, the first roll uses entry 1 and leaves the index at 1.
    void tableOf(std::initializer_list<DiceTableEntry> rolls)
    {
        int n = 1;
        for (const auto& r : rolls) gDiceTable[n++] = r;
        gDiceTableIndex = 0;
        gOptions.diceFromFile = kTrue;
    }
    // Empties the event queue while reading it, so a second call reports just what was posted
    // since the first.
    std::vector<int> posted()
    {
        std::vector<int> kinds;
        platform::PrivateEvent e;
        while (platform::privateEvents().take(e)) kinds.push_back(e.kind);
        return kinds;
    }
    static std::array<int, 4> turnDice(int t)
    {
        return {gTurns[t].dice[0], gTurns[t].dice[1], gTurns[t].dice[2], gTurns[t].dice[3]};
    }
};

// Each case switches on a set of sources and expects the highest ranking one to win: record,
// manual window, table, pool. The side effects are checked too, since a source that was passed
// over must not be consulted or advanced.
TEST_F(DiceRoll, SourcesAreAskedInTheirOrder)
{
    struct Case {
        const char* name;
        bool record, manual, file, replay;
        RollSource source;
        int die1, die2;
    };
    // Record 2-5, manual window 6-1, table 4-3; the pool gives whatever it holds.
    const Case cases[] = {
        {"record wins over all", true, true, true, true, RollSource::turnRecord, 2, 5},
        {"manual wins over the table", false, true, true, false, RollSource::manual, 6, 1},
        {"table from the option", false, false, true, false, RollSource::table, 4, 3},
        {"table for a replay with the option off", false, false, false, true, RollSource::table, 4, 3},
        {"pool otherwise", false, false, false, false, RollSource::pool, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        inPlay(4, 0);
        if (c.record) {
            gTurns[4].dice[0] = 2;
            gTurns[4].dice[1] = 5;
        }
        gOptions.manualDice = toFlag(c.manual);
        manualChoice = {6, 1};
        // Planted directly and not through tableOf, which would switch on diceFromFile and spoil
        // the case where the replay flag alone has to select the table.
        gDiceTable[1] = {4, 3};
        gOptions.diceFromFile = toFlag(c.file);
        gGame.replaySameDice = toFlag(c.replay);
        rollDiceForTurn();
        EXPECT_EQ(gLastRollSource, c.source);
        // Zero marks the pool case, whose dice are not known beforehand; the range checks below
        // still cover its first die.
        if (c.die1 != 0) {
            EXPECT_EQ(gDice[0].value, c.die1);
            EXPECT_EQ(gDice[1].value, c.die2);
        }
        EXPECT_EQ(manualCalls, c.source == RollSource::manual ? 1 : 0);
        EXPECT_EQ(gDiceTableIndex, c.source == RollSource::table ? 1 : 0);
        EXPECT_GE(gDice[0].value, 1);
        EXPECT_LE(gDice[0].value, 6);
    }
}

// The first roll finds an empty record, draws from the pool and stores the result. The second must
// read that record back, or repeating a roll would give the player new dice.
TEST_F(DiceRoll, RollingAgainInTheSameTurnReplaysTheRecordedDice)
{
    inPlay(3, 1);
    rollDiceForTurn();
    std::array<int, 4> first = turnDice(3);
    EXPECT_EQ(gTurns[3].undoKind, record::_undoKindRoll);
    rollDiceForTurn();
    EXPECT_EQ(gLastRollSource, RollSource::turnRecord);
    EXPECT_EQ(turnDice(3), first);
    EXPECT_EQ(gDice[0].value, first[0]);
    EXPECT_EQ(gDice[1].value, first[1]);
}

// Starting from the largest 32-bit value shows that the counter saturates; one more increment
// would be signed overflow, which is undefined in C++.
TEST_F(DiceRoll, TheCountOfGamesStartedStopsAtItsLargestValue)
{
    gGamesStarted = std::numeric_limits<std::int32_t>::max();
    openingRoll();
    tableOf({{5, 3}});
    rollDiceForTurn();
    EXPECT_EQ(gGamesStarted, std::numeric_limits<std::int32_t>::max());
}

TEST_F(DiceRoll, OpeningRollExchangesTheDrawnDiceAndItsReplayKeepsTheStarter)
{
    // Drawn 5-3 becomes 3-5 after the exchange. Die 0 belongs to side 0 and die 1 to side 1, so
    // side 1 has the higher die and starts.
    openingRoll();
    tableOf({{5, 3}});
    rollDiceForTurn();
    EXPECT_EQ(gDice[0].value, 3);
    EXPECT_EQ(gDice[1].value, 5);
    EXPECT_EQ(gGame.sideToMove, 1);
    EXPECT_EQ(gTurns[1].side, 1);
    EXPECT_EQ(turnDice(1), (std::array<int, 4>{3, 5, 0, 0}));
    EXPECT_EQ(gGamesStarted, 1);
    EXPECT_EQ(gSessionStats.firstRollsWon[1], 1);
    EXPECT_EQ(gDiceSlots[0][0].value, 3);
    EXPECT_EQ(gDiceSlots[1][0].value, 5);
    EXPECT_EQ(posted(), std::vector<int>{100});

    // The same turn rolled again comes from its record, without the exchange.
    gGame.sideToMove = 0;
    rollDiceForTurn();
    EXPECT_EQ(gLastRollSource, RollSource::turnRecord);
    EXPECT_EQ(gDice[0].value, 3);
    EXPECT_EQ(gDice[1].value, 5);
    EXPECT_EQ(gGame.sideToMove, 1);
}

// The flag cancels the usual exchange: 5-3 stays 5-3, so side 0 holds the higher die. It must be
// cleared after use, or the next opening roll would be affected as well.
TEST_F(DiceRoll, SwapOnceFlagGivesTheStartToTheOtherSideAndIsCleared)
{
    openingRoll();
    tableOf({{5, 3}});
    gGame.swapOpeningDiceOnce = kTrue;
    rollDiceForTurn();
    EXPECT_EQ(gDice[0].value, 5);
    EXPECT_EQ(gDice[1].value, 3);
    EXPECT_EQ(gGame.sideToMove, 0);
    EXPECT_EQ(gGame.swapOpeningDiceOnce, kFalse);
}

TEST_F(DiceRoll, HumanStarterInDirectionOneHasTheBoardTurnedBeforeItsRoll)
{
    openingRoll();
    gPlayers[1].kind = 0;  // two humans
    gPlayers[1].direction = 1;
    tableOf({{5, 3}});
    rollDiceForTurn();
    ASSERT_EQ(gGame.sideToMove, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"discard", "turnBoard"}));
    // The starter's kind changes the event posted: 102 here with kind 0, against 100 in the
    // exchange test, where player 1 has kind 1.
    EXPECT_EQ(posted(), std::vector<int>{102});
}

TEST_F(DiceRoll, EqualOpeningDiceAreDrawnAgainWithoutTheCube)
{
    openingRoll();
    gRules.cubeUsed = kFalse;
    // 2-2 and 6-6 decide nothing and are passed over within a single call, which moves the index
    // to 3. Then 1-4 is exchanged to 4-1 and side 0 starts.
    tableOf({{2, 2}, {6, 6}, {1, 4}});
    rollDiceForTurn();
    EXPECT_EQ(gDiceTableIndex, 3);
    EXPECT_EQ(turnDice(1), (std::array<int, 4>{4, 1, 0, 0}));
    EXPECT_EQ(gGame.sideToMove, 0);
    // The discarded doubles leave no trace in the statistics: the pips are 4 + 1 = 5 and one roll
    // is counted, filed under the exchanged order 4, 1.
    EXPECT_EQ(gSessionStats.diceDoubles[0] + gSessionStats.diceDoubles[1], 0);
    EXPECT_EQ(gSessionStats.diceTotals[0], 5);
    EXPECT_EQ(gDiceRollCounts[0][4][1], 1);
    EXPECT_EQ(diceRollTotal(0) + diceRollTotal(1), 1);
}

// An equal opening roll doubles the cube while it is below the level's limit, and the call then
// returns without a decision. At the limit the dice are drawn again in the same call, so 3-3 is
// skipped and 2-5 becomes 5-2.
TEST_F(DiceRoll, AutomaticDoublesUpToTheLimit)
{
    struct Case {
        int level;
        int cubeBefore;
        int cubeAfter;       // after one roll of the table below
        bool stillPending;   // the opening roll was not decided
    };
    // Table: 3-3, then 2-5.
    const Case cases[] = {
        {0, 1, 1, false},  // no automatic doubles: drawn again
        {1, 1, 1, false},  // limit 1: the cube never doubles
        {3, 1, 2, true},   // limit 4: doubled, the roll stays pending
        {3, 2, 4, true},   // reaches the limit exactly
        {3, 4, 4, false},  // at the limit: drawn again
        {7, 32, 64, true},
        {7, 64, 64, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " cube " + std::to_string(c.cubeBefore));
        SetUp();
        openingRoll();
        gRules.cubeUsed = kTrue;
        gRules.autoDoublesMax = static_cast<std::int16_t>(c.level);
        gCube.value = static_cast<std::int16_t>(c.cubeBefore);
        tableOf({{3, 3}, {2, 5}});
        rollDiceForTurn();
        EXPECT_EQ(gCube.value, c.cubeAfter);
        EXPECT_EQ(gCube.owner, game::_cubeCentred);
        if (c.stillPending) {
            EXPECT_EQ(status, std::vector<std::string>{"The cube is doubled automatically."});
            EXPECT_EQ(calls.back(), "pause 2");
            // A pending roll must leave the record empty; otherwise the next call would find dice
            // there instead of drawing new ones.
            EXPECT_EQ(turnDice(1), (std::array<int, 4>{0, 0, 0, 0}));
            EXPECT_EQ(gGamesStarted, 0);
            EXPECT_EQ(diceRollTotal(0) + diceRollTotal(1), 0);
            EXPECT_TRUE(posted().empty());
        } else {
            EXPECT_TRUE(status.empty());
            EXPECT_EQ(turnDice(1), (std::array<int, 4>{5, 2, 0, 0}));
            EXPECT_EQ(gGamesStarted, 1);
        }
        // The flag is still set in both outcomes, so it cannot tell them apart; the recorded dice
        // and gGamesStarted do.
        EXPECT_EQ(gGame.openingRollPending, kTrue);
    }
}

TEST_F(DiceRoll, ThreeEqualOpeningRollsAtLevelThree)
{
    openingRoll();
    gRules.cubeUsed = kTrue;
    gRules.autoDoublesMax = 3;
    // Level 3 has limit 4. 1-1 takes the cube from 1 to 2 and 4-4 from 2 to 4, each ending its
    // call. The third call skips 6-6 and turns 3-1 into 1-3, so side 1 starts.
    tableOf({{1, 1}, {4, 4}, {6, 6}, {3, 1}});
    rollDiceForTurn();
    rollDiceForTurn();
    EXPECT_EQ(gCube.value, 4);
    EXPECT_EQ(status.size(), 2u);
    rollDiceForTurn();  // 6-6 at the limit is drawn again silently
    EXPECT_EQ(gCube.value, 4);
    EXPECT_EQ(status.size(), 2u);
    EXPECT_EQ(turnDice(1), (std::array<int, 4>{1, 3, 0, 0}));
    EXPECT_EQ(gGame.sideToMove, 1);
}

TEST_F(DiceRoll, DoubleFillsFourDiceAndCountsItsPips)
{
    inPlay(6, 1);
    // Two dice are enough in the record; the roll itself recognises the double and fills the other
    // two. The pips then count all four: 4 x 4 = 16.
    gTurns[6].dice[0] = 4;
    gTurns[6].dice[1] = 4;
    rollDiceForTurn();
    for (int i = 0; i <= 3; ++i) EXPECT_EQ(gDice[i].value, 4);
    EXPECT_EQ(turnDice(6), (std::array<int, 4>{4, 4, 4, 4}));
    EXPECT_EQ(gTurns[6].diceMovesAllowed, 4);
    EXPECT_EQ(gDoublesRolled, kTrue);
    EXPECT_EQ(gSessionStats.diceTotals[1], 16);
    EXPECT_EQ(gGameStats.diceTotals[1], 16);
    EXPECT_EQ(gSessionStats.diceDoubles[1], 1);
    EXPECT_EQ(gDiceRollCounts[1][4][4], 1);
    EXPECT_EQ(gDiceSlots[1][0].value, 4);
    EXPECT_EQ(gDiceSlots[1][1].value, 4);
    EXPECT_EQ(gRolloutRollsMade[1], 1.0);
    EXPECT_EQ(gSessionStats.firstRollsWon[1], 0);
}

// 3-5 and 5-3 are separate cells of the count table. Dice planted in a record are still counted on
// that turn's first roll, so coming from the record is not by itself what prevents counting.
TEST_F(DiceRoll, RollCountsKeepTheOrderOfTheDice)
{
    inPlay(2, 0);
    gTurns[2].dice[0] = 3;
    gTurns[2].dice[1] = 5;
    rollDiceForTurn();
    inPlay(3, 0);
    gTurns[3].dice[0] = 5;
    gTurns[3].dice[1] = 3;
    rollDiceForTurn();
    // The same turn's roll made again (after Undo Roll) brings the same dice and is not counted again.
    rollDiceForTurn();
    EXPECT_EQ(gDiceRollCounts[0][3][5], 1);
    EXPECT_EQ(gDiceRollCounts[0][5][3], 1);
    EXPECT_EQ(gTurns[3].diceMovesAllowed, 2);
    EXPECT_EQ(gDoublesRolled, kFalse);
    EXPECT_EQ(gDice[2].value, 0);
    EXPECT_EQ(gDice[3].value, 0);
}

// Whatever the source delivers, the roll must end with two dice from 1 to 6 and write those same
// values to the record, counted as one roll. Only the table reports bad dice, one message per die,
// hence 2 for 0 and 7.
TEST_F(DiceRoll, DiceOutsideOneToSixNeverReachTheBoard)
{
    struct Case {
        const char* name;
        std::int16_t record1, record2;
        bool manual;
        std::array<std::int16_t, 2> manualDice;
        bool file;
        DiceTableEntry entry;
        int messages;  // the table's own report of a bad die
    };
    const Case cases[] = {
        {"recorded 7", 7, 2, false, {0, 0}, false, {}, 0},
        {"recorded -1", 3, -1, false, {0, 0}, false, {}, 0},
        {"manual window never opened", 0, 0, true, {0, 0}, false, {}, 0},
        {"manual window closed after one die", 0, 0, true, {4, 0}, false, {}, 0},
        {"table holds 0 and 7", 0, 0, false, {0, 0}, true, {0, 7}, 2},
        {"table never prepared", 0, 0, false, {0, 0}, true, {0, 0}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        inPlay(5, 0);
        gTurns[5].dice[0] = c.record1;
        gTurns[5].dice[1] = c.record2;
        gOptions.manualDice = toFlag(c.manual);
        manualChoice = c.manualDice;
        gOptions.diceFromFile = toFlag(c.file);
        gDiceTable[1] = c.entry;
        rollDiceForTurn();
        for (int i = 0; i <= 1; ++i) {
            EXPECT_GE(gDice[i].value, 1);
            EXPECT_LE(gDice[i].value, 6);
            EXPECT_EQ(gTurns[5].dice[i], gDice[i].value);
        }
        EXPECT_EQ(static_cast<int>(information.size()), c.messages);
        EXPECT_EQ(diceRollTotal(0), 1);
    }
}

// Equal dice cannot name a starter, so the stored 4-4 is ignored while the opening roll is
// pending, and the table's 2-6 is used, exchanged to 6-2.
TEST_F(DiceRoll, EqualDiceRecordedForAPendingOpeningRollCountAsNoRecord)
{
    openingRoll();
    for (int i = 0; i <= 3; ++i) gTurns[1].dice[i] = 4;
    tableOf({{2, 6}});
    rollDiceForTurn();
    EXPECT_EQ(gLastRollSource, RollSource::table);
    EXPECT_EQ(turnDice(1), (std::array<int, 4>{6, 2, 0, 0}));
    EXPECT_EQ(gGame.sideToMove, 0);
}

TEST_F(DiceRoll, ManualDiceStuckOnADoubleStillDecideTheOpeningRoll)
{
    // The window cannot open (another dialog is up) and the previous manual roll was 3-3.
    openingRoll();
    gOptions.manualDice = kTrue;
    // This hook leaves gManualDice untouched, so each request yields 3-3 again. The roll must stop
    // asking after some tries and find unequal dice elsewhere, or it would never return.
    services::hooks().inputDiceRolls = [this] { ++manualCalls; };
    gManualDice[0] = 3;
    gManualDice[1] = 3;
    rollDiceForTurn();
    EXPECT_NE(gDice[0].value, gDice[1].value);
    EXPECT_GT(manualCalls, 1);
    EXPECT_EQ(gGamesStarted, 1);
}

TEST_F(DiceRoll, QueuedInputIsDroppedExceptDuringAutoPlay)
{
    inPlay(2, 0);
    rollDiceForTurn();
    EXPECT_EQ(calls, std::vector<std::string>{"discard"});
    calls.clear();
    inPlay(3, 1);
    gAutoPlay = kTrue;
    rollDiceForTurn();
    EXPECT_TRUE(calls.empty());
}

// rollIntoTurnRecord goes straight to random dice. Both options are switched on to show that it
// ignores them, and the visible dice, counts and statistics must stay as they were.
TEST_F(DiceRoll, ClosedOutRollGoesIntoTheRecordOnly)
{
    inPlay(8, 1);
    gOptions.diceFromFile = kTrue;
    gOptions.manualDice = kTrue;
    rollIntoTurnRecord();
    std::array<int, 4> d = turnDice(8);
    EXPECT_GE(d[0], 1);
    EXPECT_LE(d[0], 6);
    EXPECT_GE(d[1], 1);
    EXPECT_LE(d[1], 6);
    if (d[0] == d[1]) EXPECT_EQ(d[2], d[0]);
    else EXPECT_EQ(d[2], 0);
    EXPECT_EQ(manualCalls, 0);
    EXPECT_EQ(gDiceTableIndex, 0);
    EXPECT_EQ(diceRollTotal(1), 0);
    EXPECT_EQ(gSessionStats.diceTotals[1], 0);
    EXPECT_EQ(gDice[0].value, 0);
}

// Uses no fixture, so it seeds and fills the pool itself. With a fixed seed the statistical checks
// give the same result in every run.
TEST(DicePool, DrawsAreUniformAndKeepTheEndsOfThePool)
{
    platform::seedRandom(20261219);
    fillDicePool();
    const std::int16_t first = gDicePool[0];
    std::array<int, 7> faces{};
    std::array<std::array<int, 7>, 7> pairs{};
    // Chosen for round expectations: 36000 / 36 = 1000 for each ordered pair, and 72000 / 6 =
    // 12000 for each face, where 5 % allows 600 either way.
    const int draws = 36000;
    for (int n = 0; n < draws; ++n) {
        int a = drawRandomDie();
        int b = drawRandomDie();
        ASSERT_GE(a, 1);
        ASSERT_LE(a, 6);
        ASSERT_GE(b, 1);
        ASSERT_LE(b, 6);
        ++faces[a];
        ++faces[b];
        ++pairs[a][b];
    }
    // Drawing must leave both end slots alone: slot 0 keeps its filled value and slot 31 stays
    // zero.
    EXPECT_EQ(gDicePool[0], first);
    EXPECT_EQ(gDicePool[31], 0);
    // Chi-square over the 36 ordered pairs: 35 degrees of freedom, far beyond 0.1 % only when skewed.
    double chi = 0;
    const double expected = draws / 36.0;
    for (int a = 1; a <= 6; ++a)
        for (int b = 1; b <= 6; ++b) chi += std::pow(pairs[a][b] - expected, 2) / expected;
    EXPECT_LT(chi, 66.6);
    for (int f = 1; f <= 6; ++f) EXPECT_NEAR(faces[f], 2 * draws / 6.0, 2 * draws / 6.0 * 0.05);
}

TEST(DicePool, AutomaticDoublesLimitByLevel)
{
    // Levels 1 to 7 give 2 to the power level - 1, so level 3 gives 4 and level 7 gives 64. Level
    // 0 gives 0, and levels outside 0 to 7 fall back to 1, which never lets the cube double.
    const int limits[] = {0, 1, 2, 4, 8, 16, 32, 64, 1, 1};
    for (int level = 0; level <= 9; ++level) EXPECT_EQ(automaticDoublesLimit(level), limits[level]) << level;
    EXPECT_EQ(automaticDoublesLimit(-1), 1);
}

} // namespace
