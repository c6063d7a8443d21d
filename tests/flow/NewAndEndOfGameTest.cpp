// Who begins a new game, and what the end of a game counts and shows.
#include "tests/flow/FlowDriver.h"

#include "flow/ConcedeCode.h"

using namespace flowtest;

namespace {

// These tests call the game-flow functions directly and read the outcome from the global game
// records, the texts the fixture's hooks collect and the queue of private events. Each one sets
// the rules or flags first, then starts a game or concedes one, since the starter is decided
// inside startNewGame. Posted events are taken off the queue and compared but not delivered, so a
// computer turn or a roll happens only where a test calls it itself.
class NewGame : public FlowGame {
protected:
    // Empties the queue as it reads it, unlike runEvents, which also acts on each event. A second
    // call therefore returns only what was posted since the first.
    std::vector<int> queued()
    {
        std::vector<int> kinds;
        platform::PrivateEvent event;
        while (platform::privateEvents().take(event)) kinds.push_back(event.kind);
        return kinds;
    }
};

TEST_F(NewGame, TheWhoRollsFirstRuleDecidesTheStartForOneOrTwoHumans)
{
    gPlayers[0].name = "Ann";
    gPlayers[1].name = "Bob";
    for (bool twoHumans : {false, true})
        for (int rule : {1, 2, 3})
            for (int previous : {int(kNone), 0, 1}) {
                SCOPED_TRACE(testing::Message() << (twoHumans ? "two humans" : "one human") << ", rule " << rule
                                                << ", previous winner " << previous);
                gGame.twoHumans = toFlag(twoHumans);
                // Set on every pass, because the kind chosen for the previous combination is still
                // in the record.
                gPlayers[1].kind = twoHumans ? players::_human : players::_computer;
                gGame.flipBoardForTwoHumans = kTrue;
                gRules.whoRollsFirst = static_cast<std::int16_t>(rule);
                // The previous winner is read from here: kNone for a session's first game,
                // otherwise side 0 or 1.
                gSessionStats.header = static_cast<std::int16_t>(previous);
                seen.status.clear();
                startNewGame(true);
                // Rule 2: the winner starts; rule 3: the loser; otherwise, or in a session's first game, the dice.
                const int starter = previous == kNone || rule == 1 ? -1 : rule == 2 ? previous : 1 - previous;
                // Draining here also keeps a computer turn posted by this start out of the later
                // checks and the next combination.
                const std::vector<int> kinds = queued();
                EXPECT_TRUE(isButtonShown(flow::_buttonHelpButton));
                if (starter < 0) {
                    EXPECT_EQ(gGame.openingRollPending, kTrue);
                    EXPECT_TRUE(kinds.empty());
                    continue;
                }
                EXPECT_EQ(gGame.openingRollPending, kFalse);
                EXPECT_EQ(gGame.sideToMove, starter);
                EXPECT_EQ(gTurns[1].side, starter);
                EXPECT_EQ(gMoves[gGame.moveIndex].side, starter);
                const bool computerStarts = !twoHumans && starter == 1;
                // For example, rule 3 with previous winner 0 gives starter 1 - 0 = 1: one event
                // against the computer, none when side 1 is human.
                EXPECT_EQ(kinds, computerStarts ? std::vector<int>{flow::_startComputerTurn} : std::vector<int>{});
                if (twoHumans) {
                    // The board turned for the starter, who is named.
                    EXPECT_EQ(gPlayers[starter].direction, 0);
                    ASSERT_FALSE(seen.status.empty());
                    EXPECT_EQ(seen.status.back(), (starter == 0 ? "Ann, " : "Bob, ") + std::string(messageText(213)));
                }
                if (!computerStarts) {
                    // The first Roll is an ordinary roll through event 102, and its turn record is the starter's.
                    handleRollButton();
                    // The button only queues the roll. Since queued() has removed that event, the
                    // roll is made by hand on the next line.
                    EXPECT_EQ(queued(), std::vector<int>{flow::_rollForHuman});
                    rollForHuman();
                    EXPECT_EQ(gTurns[1].side, starter);
                    EXPECT_EQ(gDice[0].side, starter);
                }
            }

    // With the cube in use the side that starts may double at once: Pass Cube takes the place Button help
    // would share with it.
    gGame.twoHumans = kFalse;
    gPlayers[1].kind = players::_computer;
    gRules.cubeUsed = kTrue;
    gRules.whoRollsFirst = 2;
    // With rule 2 this makes side 0, the human, the starter, so there is no opening roll to wait
    // for.
    gSessionStats.header = 0;
    startNewGame(true);
    EXPECT_TRUE(isButtonShown(flow::_passCubeButton));
    EXPECT_FALSE(isButtonShown(flow::_buttonHelpButton));
}

TEST_F(NewGame, TheSwapQuestionOnlyForDiceFromAFileAndTheOpeningRoll)
{
    gOptions.askToSwapDice = kTrue;
    gOptions.diceFromFile = kTrue;
    services::hooks().saveGameQuietly = nullptr;
    gRules.whoRollsFirst = 1;
    gSessionStats.header = 0;
    startNewGame(true);
    // Rule 1 leaves the start to the dice despite the recorded winner, so both conditions for the
    // question hold.
    EXPECT_EQ(queued(), std::vector<int>{flow::_askSwapDice});
    // Dice still come from the file, but side 0 now starts as previous winner and no opening roll
    // is due.
    gRules.whoRollsFirst = 2;
    startNewGame(true);
    EXPECT_TRUE(queued().empty());
    // The opening roll is back with rule 1; only the source of the dice differs from the first
    // case.
    gOptions.diceFromFile = kFalse;
    gRules.whoRollsFirst = 1;
    startNewGame(true);
    EXPECT_TRUE(queued().empty());
}

TEST_F(NewGame, TheHumansWinIsAnnouncedWithTheNameUnlessItIsTheDefault)
{
    startMidGame();
    // The side to move is the one that gives up, so side 1 here makes side 0 the winner.
    gGame.sideToMove = 1;
    sideToMoveConcedes();
    // Without a name before it, the message opens the sentence.
    EXPECT_EQ(seen.status.back(), capitalised(std::string(messageText(115))));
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
    // Whole copies are kept, so a change to any compared statistic shows, not just the last
    // winner.
    const StatsRec after = gSessionStats;
    const int finished = gGamesFinished;
    // Continue Game in the end-of-game window, then the other side wins it.
    gGame.notCounted = kTrue;
    gGame.gameOver = kFalse;
    gGame.conceded = kFalse;
    // Side 0 wins this time, so counting the game again would replace the 1 recorded as last
    // winner.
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
    // Raised only around the concession, so the start above runs as an ordinary game and the
    // global flag does not outlast the test.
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
    // Searched for rather than compared as a whole list, so neither the order nor other queued
    // events matter.
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), flow::_okBtn), kinds.end());
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), flow::_restartListening), kinds.end());
}

} // namespace
