// Who begins a new game, and what the end of a game counts and shows.
#include "tests/flow/FlowDriver.h"

#include "flow/ConcedeCode.h"

using namespace flowtest;

namespace {

class NewGame : public FlowGame {
protected:
    std::vector<int> queued()
    {
        std::vector<int> kinds;
        platform::PrivateEvent event;
        while (platform::privateEvents().take(event)) kinds.push_back(event.kind);
        return kinds;
    }
};

TEST_F(NewGame, TheWhoRollsFirstRuleDecidesTheStart)
{
    struct Case {
        int rule;
        int previousWinner;
        bool opening;
        bool computerStarts;
    };
    const Case cases[] = {
        {1, 1, true, false},  {1, kNone, true, false}, {2, 1, false, true}, {2, 0, false, false},
        {3, 0, false, true},  {3, 1, false, false},    {2, kNone, true, false}, {3, kNone, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rule " << c.rule << " previous " << c.previousWinner);
        gRules.whoRollsFirst = static_cast<std::int16_t>(c.rule);
        gSessionStats.header = c.previousWinner;
        startNewGame(true);
        EXPECT_EQ(gGame.openingRollPending, toFlag(c.opening));
        const std::vector<int> kinds = queued();
        EXPECT_EQ(kinds, c.computerStarts ? std::vector<int>{flow::_startComputerTurn} : std::vector<int>{});
        if (!c.opening && !c.computerStarts) {
            // The human's first Roll is an ordinary roll through event 102.
            handleRollButton();
            EXPECT_EQ(queued(), std::vector<int>{flow::_rollForHuman});
        }
    }
}

TEST_F(NewGame, TheSwapQuestionOnlyForDiceFromAFileAndTheOpeningRoll)
{
    gOptions.askToSwapDice = kTrue;
    gOptions.diceFromFile = kTrue;
    services::hooks().saveGameQuietly = nullptr;
    gRules.whoRollsFirst = 1;
    gSessionStats.header = 0;
    startNewGame(true);
    EXPECT_EQ(queued(), std::vector<int>{flow::_askSwapDice});
    gRules.whoRollsFirst = 2;
    startNewGame(true);
    EXPECT_TRUE(queued().empty());
    gOptions.diceFromFile = kFalse;
    gRules.whoRollsFirst = 1;
    startNewGame(true);
    EXPECT_TRUE(queued().empty());
}

TEST_F(NewGame, TheHumansWinIsAnnouncedWithTheNameUnlessItIsTheDefault)
{
    startMidGame();
    gGame.sideToMove = 1;
    sideToMoveConcedes();
    EXPECT_EQ(seen.status.back(), messageText(115));
    startMidGame();
    gPlayers[0].name = "Ann";
    gGame.sideToMove = 1;
    sideToMoveConcedes();
    EXPECT_EQ(seen.status.back(), "Ann, " + std::string(messageText(115)));
}

TEST_F(NewGame, AGameContinuedAfterItsEndIsNotCountedAgain)
{
    startMidGame();
    concedeToComputer();
    ASSERT_EQ(gSessionStats.header, 1);
    const StatsRec after = gSessionStats;
    const int finished = gGamesFinished;
    // Continue Game in the end-of-game window, then the other side wins it.
    gGame.notCounted = kTrue;
    gGame.gameOver = kFalse;
    gGame.conceded = kFalse;
    gGame.sideToMove = 1;
    sideToMoveConcedes();
    EXPECT_EQ(gSessionStats, after);
    EXPECT_EQ(gGamesFinished, finished);
    EXPECT_EQ(gGame.gameOver, kTrue);
}

TEST_F(NewGame, DuringARolloutTheGameIsTalliedAndTheNextBeginsWithoutAWindow)
{
    int tallied = 0;
    int next = 0;
    flow::hooks().tallyRolloutGame = [&tallied] { ++tallied; };
    flow::hooks().nextRolloutGame = [&next] { ++next; };
    startMidGame();
    gRolloutRunning = kTrue;
    concedeToComputer();
    gRolloutRunning = kFalse;
    EXPECT_EQ(tallied, 1);
    EXPECT_EQ(next, 1);
    EXPECT_TRUE(seen.endGameTexts.empty());
}

TEST_F(NewGame, UnderAutoPlayTheEndOfGameWindowIsAnsweredWithItsDefault)
{
    startMidGame();
    gAutoPlay = kTrue;
    concedeToComputer();
    gAutoPlay = kFalse;
    const std::vector<int> kinds = queued();
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), flow::_okBtn), kinds.end());
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), flow::_restartListening), kinds.end());
}

} // namespace
