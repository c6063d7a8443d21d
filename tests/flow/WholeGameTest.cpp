// Whole games through the turn machine: the human plays the engine's legal plays, the computer its own.
#include "tests/flow/FlowDriver.h"

#include "model/MatchPlay.h"
#include "model/MatchState.h"

using namespace flowtest;

namespace {

class WholeGame : public FlowGame {
protected:
    // A match to three points with the Crawford rule and the cube.
    static void matchToThree()
    {
        gPlayType = play::_matchPlay;
        gMatchLength = 3;
        gCrawfordRule = kTrue;
        gRules.cubeUsed = kTrue;
    }
};

// The same games with the doubling cube off and on.
class WholeGameCube : public FlowGame, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        FlowGame::SetUp();
        gRules.cubeUsed = toFlag(GetParam());
    }
    // The points of the game follow the cube: its value, or the value before a refused double.
    static void expectPointsFollowTheCube()
    {
        const int counted = gGame.doubleDropped == kTrue ? gCube.value / 2 : gCube.value;
        EXPECT_EQ(gGame.cubeValueCounted, GetParam() ? counted : 1);
        EXPECT_EQ(gGame.pointsWon, gGame.resultKind * gGame.cubeValueCounted);
    }
};

INSTANTIATE_TEST_SUITE_P(CubeOffAndOn, WholeGameCube, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "cube" : "noCube"; });

TEST_P(WholeGameCube, OneHumanAgainstTheComputerPlaysToTheEndAndTheNextGameStarts)
{
    startNewGame(true);
    ASSERT_EQ(gGame.openingRollPending, kTrue);
    EXPECT_TRUE(isButtonShown(flow::_buttonHelpButton));
    ASSERT_TRUE(playToEnd());

    EXPECT_TRUE(positionFault().empty()) << positionFault();
    ASSERT_EQ(seen.endGameTexts.size(), 1u);
    const int winner = gGame.winner;
    EXPECT_EQ(gPoints[winner == gPlayers[0].direction ? 26 : 27].count, 15);
    EXPECT_EQ(gSessionStats.header, winner);
    EXPECT_EQ(gSessionStats.gamesWon[winner], 1);
    EXPECT_EQ(gSessionStats.pointsWon[winner], gGame.pointsWon);
    EXPECT_EQ(gGamesFinished, 1);
    EXPECT_EQ(gTurns[gGame.turnIndex].finished, kTrue);
    // Every turn of the record is closed and its men are counted in it.
    int men = 0;
    for (int t = 1; t <= gGame.turnIndex; ++t) men += gTurns[t].movesMade;
    EXPECT_EQ(men, gGame.moveIndex - 1);
    EXPECT_EQ(sawStatus(115), winner == 0);
    expectPointsFollowTheCube();

    // The end-of-game window's new game: a fresh board and record, the opening roll pending again.
    startNewGame(true);
    EXPECT_EQ(gGame.gameOver, kFalse);
    EXPECT_EQ(gGame.turnIndex, 1);
    EXPECT_EQ(gGame.moveIndex, 1);
    EXPECT_EQ(gGame.openingRollPending, kTrue);
    EXPECT_TRUE(positionFault().empty());
    ASSERT_TRUE(playToEnd());
    EXPECT_EQ(gGamesFinished, 2);
}

TEST_P(WholeGameCube, HumanPlayingLowerRankedPlaysAndDoublingAtTimesStillMovesLegallyToTheEnd)
{
    int n = 0;
    pickPlay = [&n] { return (n++) % 3; };
    int offers = 0;
    wantsToDouble = [&offers] { return ++offers % 4 == 0; };
    for (int game = 0; game < 3; ++game) {
        SCOPED_TRACE(game);
        startNewGame(true);
        ASSERT_TRUE(playToEnd());
        EXPECT_TRUE(positionFault().empty()) << positionFault();
        expectPointsFollowTheCube();
    }
    EXPECT_EQ(offers > 0, GetParam()) << "Pass Cube is offered exactly when the cube is in use";
}

TEST_P(WholeGameCube, TwoHumansHandTheTurnToEachOtherAndTheBoardTurnsForTheSideToMove)
{
    gGame.twoHumans = kTrue;
    gPlayers[1].kind = players::_human;
    gPlayers[0].name = "Ann";
    gPlayers[1].name = "Bob";
    startNewGame(true);
    int directionFaults = 0;
    int handOvers = 0;
    int lastSide = -1;
    for (int step = 0; step < 4000 && gGame.gameOver != kTrue; ++step) {
        if (runEvents()) continue;
        ASSERT_TRUE(positionFault().empty()) << positionFault();
        if (gGame.diceShowing == kTrue && gPlayers[gGame.sideToMove].direction != 0) ++directionFaults;
        if (gGame.sideToMove != lastSide) {
            ++handOvers;
            lastSide = gGame.sideToMove;
        }
        humanActs();
    }
    runEvents();
    ASSERT_EQ(gGame.gameOver, kTrue);
    EXPECT_EQ(directionFaults, 0);
    EXPECT_GT(handOvers, 10);
    // No event of the computer's turn was ever posted.
    for (int kind : seen.events) EXPECT_NE(kind, flow::_startComputerTurn);
    EXPECT_TRUE(sawStatus(115));
    EXPECT_TRUE(sawStatus(213));
}

TEST_F(WholeGame, AMatchToThreeWithTheCrawfordRuleIsPlayedOut)
{
    matchToThree();
    // Equal opening dice double the cube up to 4, except in the Crawford game.
    gRules.autoDoublesMax = 3;
    gSessionStats.header = kNone;
    bool crawfordSeen = false;
    bool doubledInCrawford = false;
    // The human would double in the Crawford game whenever Pass Cube were offered.
    wantsToDouble = [] { return isCrawfordGame(); };
    takeDouble = [] { return true; };
    for (int game = 0; game < 12 && gMatchOver != kTrue; ++game) {
        startNewGame(true);
        const bool crawford = isCrawfordGame();
        crawfordSeen = crawfordSeen || crawford;
        for (int step = 0; step < 4000 && gGame.gameOver != kTrue; ++step) {
            if (runEvents()) continue;
            if (crawford && (isButtonShown(flow::_passCubeButton) || gTurns[gGame.turnIndex].doubleOffered == kTrue ||
                             gCube.value != 1))
                doubledInCrawford = true;
            humanActs();
            ASSERT_FALSE(HasFatalFailure());
        }
        runEvents();
        ASSERT_EQ(gGame.gameOver, kTrue);
    }
    EXPECT_EQ(gMatchOver, kTrue);
    EXPECT_GE(gSessionStats.pointsWon[gMatchWinner], 3);
    EXPECT_TRUE(crawfordSeen);
    EXPECT_FALSE(doubledInCrawford);
}

TEST_F(WholeGame, EqualOpeningDiceLeaveTheCubeAloneInTheCrawfordGame)
{
    matchToThree();
    gRules.autoDoublesMax = 7;
    for (bool crawford : {false, true}) {
        SCOPED_TRACE(crawford ? "Crawford game" : "other game");
        gCrawfordGame = toFlag(crawford);
        int equalRolls = 0;
        // Enough opening rolls that equal dice come up (one roll in six).
        for (int game = 0; game < 30; ++game) {
            startNewGame(true);
            seen.status.clear();
            // Until the opening is decided and the winner's turn posted.
            for (int roll = 0; roll < 50 && platform::privateEvents().pending() == 0; ++roll) {
                handleRollButton();
                if (sawStatus(96)) {
                    ++equalRolls;
                    seen.status.clear();
                }
            }
            if (crawford) {
                EXPECT_EQ(gCube.value, 1);
            }
            platform::privateEvents().clear();
        }
        EXPECT_EQ(equalRolls > 0, !crawford);
    }
}

TEST_F(WholeGame, TheCrawfordGameRefusesTheHumansDouble)
{
    matchToThree();
    gCrawfordGame = kTrue;
    startNewGame(true);
    gGame.openingRollPending = kFalse;
    ASSERT_TRUE(mayDouble(0));
    setButtonsForTurn();
    EXPECT_FALSE(isButtonShown(flow::_passCubeButton));
    EXPECT_FALSE(humanMayDouble());
    EXPECT_TRUE(sawStatus(300));
}

TEST_P(WholeGameCube, AutoPlayPlaysBothSidesWithoutTheHuman)
{
    gAutoPlay = kTrue;
    startNewGame(true);
    for (int step = 0; step < 4000 && gGame.gameOver != kTrue; ++step)
        if (!runEvents()) break;
    runEvents();
    ASSERT_EQ(gGame.gameOver, kTrue);
    EXPECT_TRUE(positionFault().empty());
    // Every human turn was played for the human and flagged so.
    int human = 0;
    for (int t = 1; t <= gGame.turnIndex; ++t)
        if (gTurns[t].side == 0 && gTurns[t].movesMade > 0) {
            ++human;
            EXPECT_EQ(gTurns[t].playedAutomatically, kTrue) << "turn " << t;
        }
    EXPECT_GT(human, 0);
}

} // namespace
