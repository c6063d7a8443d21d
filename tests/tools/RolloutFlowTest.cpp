// A rollout played by the real turn machine, the events delivered as the top-level loop delivers them.
#include "flow/FlowHooks.h"
#include "flow/FlowInstall.h"
#include "model/Dice.h"
#include "model/DiceTable.h"
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/MatchState.h"
#include "model/Places.h"
#include "model/ProgramConstants.h"
#include "model/Players.h"
#include "model/RunFlags.h"
#include "model/Settings.h"
#include "platform/core/PrivateEvents.h"
#include "platform/core/Random.h"
#include "platform/gui/Controls.h"
#include "shell/FlowConnection.h"
#include "shell/PrivateCommands.h"
#include "shell/ToolsConnection.h"
#include "tests/tools/ToolsFixture.h"
#include "tools/RolloutRecords.h"
#include "tools/RolloutSetup.h"
#include "tools/ToolsDialogs.h"

namespace {

// Plays whole rollouts with no user at the board: the tests send the dialog events that clicks
// would cause and then work through the private event queue themselves. SetUp puts a short race
// into the global game records. Each test seeds the random numbers, fills the dice pool, opens the
// set-up window 257 and sends its OK. After that, deliver passes the queued events to the turn
// machine until the games are over. The closing event to window 256 ends the rollout, so what must
// be given back to the real game is checked after it.
class RolloutFlowTest : public toolstest::ToolsTest {
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        installFlowServices();
        connectShellAndFlow();
        connectShellAndTools();
        setDefaultOptions();
        gPlayers[0].name = "Ann";
        gPlayers[1].name = "Computer";
        gPlayers[0].kind = 0;
        gPlayers[1].kind = 1;
        gPlayers[0].direction = 0;
        gPlayers[1].direction = 1;
        gPlayType = play::_singleGame;
        clearBoard();
        // Both sides have all fifteen men at home and past each other, side 1 mirroring side 0
        // (place 19 is 25 - 6), so games are short. The three men on place 6 also serve as the
        // mark that the real position came back.
        addPiecesToPoint(0, 1, 4);
        addPiecesToPoint(0, 2, 4);
        addPiecesToPoint(0, 4, 4);
        addPiecesToPoint(0, 6, 3);
        addPiecesToPoint(1, 19, 3);
        addPiecesToPoint(1, 21, 4);
        addPiecesToPoint(1, 23, 4);
        addPiecesToPoint(1, 24, 4);
        fillTraysWithMissingPieces();
        gGame.sideToMove = 0;
        gGame.turnIndex = 1;
        gGame.moveIndex = 1;
        gTurns[1].firstMove = 1;
        gTurns[1].side = 0;
    }

    // Runs the queue until the rollout stops running or has finished its games.
    void deliver(int limit)
    {
        platform::PrivateEvent event;
        // Handling one event may queue the next, so the loop ends when the queue is empty or the
        // limit is reached. The limit is tested before the take, so no event is removed without
        // being handled.
        for (int n = 0; n < limit && platform::privateEvents().take(event); ++n) handlePrivateCommand(event.kind);
    }
};

TEST_F(RolloutFlowTest, TheTurnMachinePlaysEveryGameAndTheTalliesRepeatWithTheSeed)
{
    std::array<std::int32_t, 4> first{};
    for (int run = 0; run < 2; ++run) {
        // The first run has moved the globals on; the second must start from the same position for
        // the tallies to compare.
        if (run == 1) SetUp();
        platform::seedRandom(21);
        fillDicePool();
        gRolloutSetup.type = rollout::_rolloutWhoIsAhead;
        openRolloutSetupDialog();
        ASSERT_TRUE(platform::windowExists(257));
        platform::setControlText(257, rollout::_setupGamesField, "12");
        platform::setControlText(257, rollout::_setupMinGamesField, "0");
        platform::setControlValue(257, rollout::_setupTypeGroup, rollout::_rolloutWhoIsAhead);
        handleToolsDialogEvent(257, 1, rollout::_setupOk);
        // OK starts the rollout inside the handler, before any queued event has been handled.
        ASSERT_TRUE(isSet(gRolloutRunning));
        deliver(200000);
        EXPECT_EQ(gRollout.gamesPlayed, 12);
        EXPECT_EQ(rolloutGamesCounted(), 12);
        // Four men at most leave in one roll, so bearing off fifteen takes at least four rolls;
        // with the loser's rolls added, 12 games must pass 48.
        EXPECT_GT(gRolloutRollsMade[0] + gRolloutRollsMade[1], 12 * 4.0);
        // The statistics of the games went to the rollout's set only.
        EXPECT_EQ(gRolloutStats.gamesWon[0] + gRolloutStats.gamesWon[1], 12);
        EXPECT_EQ(gRunningStats.gamesWon[0] + gRunningStats.gamesWon[1], 0);
        const std::array<std::int32_t, 4> now{gRollout.gamesWon[0], gRollout.gamesWon[1], gRollout.points[0],
                                               gRollout.points[1]};
        if (run == 0) first = now;
        else EXPECT_EQ(now, first);
        handleToolsDialogEvent(256, 1, 2);
        EXPECT_FALSE(isSet(gRolloutRunning));
        EXPECT_EQ(gPlayType, play::_singleGame);
        EXPECT_EQ(gPoints[6].count, 3);
    }
}

// The real game stands at the starting position with side 0 to roll and no opening roll pending: every
// game of the rollout starts so, not with an opening roll that either side may win.
TEST_F(RolloutFlowTest, EveryGameStartsAsTheRealGameStood)
{
    setupStartPosition();
    gGame.openingRollPending = kFalse;
    std::vector<int> firstRollers;
    auto tally = flow::hooks().tallyRolloutGame;
    // The wrapper notes who made turn 1 of the game just ended, then calls the saved hook, without
    // which the game would not be tallied.
    flow::hooks().tallyRolloutGame = [&] {
        firstRollers.push_back(gTurns[1].side);
        tally();
    };
    platform::seedRandom(5);
    fillDicePool();
    gRolloutSetup.type = rollout::_rolloutWhoIsAhead;
    openRolloutSetupDialog();
    platform::setControlText(257, rollout::_setupGamesField, "8");
    platform::setControlValue(257, rollout::_setupTypeGroup, rollout::_rolloutWhoIsAhead);
    handleToolsDialogEvent(257, 1, rollout::_setupOk);
    // Games from the starting position last far longer than the fixture's race, hence the higher
    // limit.
    deliver(1000000);
    EXPECT_EQ(firstRollers, std::vector<int>(8, 0));
    handleToolsDialogEvent(256, 1, 2);
}

// From a new game every rollout game begins with an opening roll; none of them counts as a game the user
// started, and none of their rolls goes into the user's roll statistics.
TEST_F(RolloutFlowTest, ARolloutFromANewGameLeavesTheUsersGameAndRollCountsAlone)
{
    setupStartPosition();
    gGame.openingRollPending = kTrue;
    gGamesStarted = 3;
    // One roll is counted beforehand, so clearing the user's counts would show up as well as
    // adding to them.
    countDiceRoll(0, 3, 1);
    const auto rollCounts = gDiceRollCounts;
    int openings = 0;
    auto tally = flow::hooks().tallyRolloutGame;
    flow::hooks().tallyRolloutGame = [&] {
        // An opening roll sets one die of each side against the other, so equal dice cannot stand
        // as one.
        if (gTurns[1].dice[0] != gTurns[1].dice[1]) ++openings;
        tally();
    };
    platform::seedRandom(4);
    fillDicePool();
    gRolloutSetup.type = rollout::_rolloutWhoIsAhead;
    openRolloutSetupDialog();
    platform::setControlText(257, rollout::_setupGamesField, "6");
    platform::setControlValue(257, rollout::_setupTypeGroup, rollout::_rolloutWhoIsAhead);
    handleToolsDialogEvent(257, 1, rollout::_setupOk);
    deliver(1000000);
    ASSERT_EQ(gRollout.gamesPlayed, 6);
    EXPECT_EQ(openings, 6) << "each game opened with unequal dice";
    EXPECT_GT(gRolloutRollsMade[0] + gRolloutRollsMade[1], 6 * 4.0) << "the rollout counts its own rolls";
    EXPECT_EQ(gGamesStarted, 3);
    EXPECT_TRUE(gDiceRollCounts == rollCounts);
    handleToolsDialogEvent(256, 1, 2);
    EXPECT_TRUE(isSet(gGame.openingRollPending)) << "the real game still waits for its opening roll";
}

TEST_F(RolloutFlowTest, ShouldYouDoubleRollsOutCubelessAndGivesTheCubeBack)
{
    // A cube at 2 makes points differ from plain wins, and the owner and value can be checked
    // again after the rollout.
    gCube.value = 2;
    gCube.owner = 0;
    gRules.cubeUsed = kTrue;
    platform::seedRandom(4);
    fillDicePool();
    gRolloutSetup.type = rollout::_rolloutShouldDouble;
    openRolloutSetupDialog();
    // The window takes its selected type from gRolloutSetup, so this test does not set the group
    // itself.
    EXPECT_EQ(platform::getControlValue(257, rollout::_setupTypeGroup), rollout::_rolloutShouldDouble);
    platform::setControlText(257, rollout::_setupGamesField, "6");
    handleToolsDialogEvent(257, 1, rollout::_setupOk);
    ASSERT_TRUE(isSet(gRolloutRunning));
    EXPECT_FALSE(isSet(gRules.cubeUsed));
    EXPECT_EQ(platform::getControlText(256, 73), "Cube is not used (Cubeless)");
    deliver(100000);
    EXPECT_EQ(gRollout.gamesPlayed, 6);
    // Gammons and backgammons are counted among the games won too. With the cube at 2, a plain win
    // gives 2 points, a gammon 2 * (1 + 1) = 4 and a backgammon 2 * (1 + 2) = 6.
    EXPECT_EQ(gRollout.points[0] + gRollout.points[1], 2 * (gRollout.gamesWon[0] + gRollout.gamesWon[1] +
                                                         gRollout.gammons[0] + gRollout.gammons[1] +
                                                         2 * (gRollout.backgammons[0] + gRollout.backgammons[1])))
        << "each game counts its result kind times the cube the position holds";
    handleToolsDialogEvent(256, 1, 2);
    EXPECT_EQ(gCube.value, 2);
    EXPECT_EQ(gCube.owner, 0);
    EXPECT_TRUE(isSet(gRules.cubeUsed));
}

} // namespace
