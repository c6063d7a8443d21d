// A match, the cube and resignations, played as a user plays them: the New Match window filled in by
// keys, doubles offered by the Double button and answered in the cube window, a resignation chosen
// from the Game menu and confirmed in its window.
#include "model/GameState.h"
#include "model/MatchState.h"
#include "model/Stats.h"
#include "tests/acceptance/AcceptanceFixture.h"

namespace acceptance {
namespace {

constexpr int kNewMatchItem = 4;
constexpr int kResignItem = 7;
constexpr int kMatchLengthField = 125;
constexpr int kNextGame = 1;

class MatchAndCube : public AcceptanceTest {
protected:
    int chances = 0;
    int answered = 0;

    // Doubles once, at the third chance; answers the computer's doubles by turns with pass, take and
    // beaver, so that the score climbs by small steps and the Crawford game comes.
    void doubleByTurns()
    {
        habits.doubles = [this] { return ++chances == 3; };
        habits.answerDouble = [this] {
            static constexpr int kAnswers[] = {2, 1, 16};
            int answer = kAnswers[answered++ % 3];
            // Beaver is offered only where the window has it.
            if (answer == 16 && !platform::controlWidget(kDoubleOffered, 16)) answer = 1;
            return answer;
        };
    }
};

TEST_F(MatchAndCube, AMatchToThreeWithTheCubeBothWaysToItsEnd)
{
    doubleByTurns();
    startAs({"CUBEUSED  -1", "BEAVERSALLOWED  -1"}, 7);
    choose(kGameMenu, kNewMatchItem);
    ASSERT_EQ(front(), kNewMatch);
    typeInto(kNewMatch, kMatchLengthField, "3");
    click(kNewMatch, 1);
    ASSERT_EQ(gMatchLength, 3);
    bool crawford = false;
    for (int game = 1; game <= 15 && !isSet(gMatchOver); ++game) {
        ASSERT_TRUE(playUntil([&] {
            crawford = crawford || isSet(gCrawfordGame);
            return endOfGameShown();
        })) << "game " << game;
        if (isSet(gMatchOver)) break;
        click(kEndOfGame, kNextGame);
    }
    ASSERT_TRUE(isSet(gMatchOver));
    EXPECT_GE(std::max(gSessionStats.pointsWon[0], gSessionStats.pointsWon[1]), 3);
    EXPECT_GT(chances, 0) << "the human never had the cube";
    EXPECT_GT(answered, 0) << "the computer never doubled";
    EXPECT_TRUE(crawford) << "no Crawford game in this match";
}

TEST_F(MatchAndCube, TheHumanResignsUntilTheComputerAccepts)
{
    startAs({}, 11);
    int offers = 0;
    for (int turn = 0; turn < 400 && !isSet(gGame.gameOver); ++turn) {
        ASSERT_TRUE(playUntilHumanMoves());
        if (gGame.turnIndex < 12) {
            moveMen();
            continue;
        }
        choose(kGameMenu, kResignItem);
        ++offers;
        // The first choice of how much to resign, where the window asks.
        if (front() == kConcedeHowMuch) click(kConcedeHowMuch, 116);
        ASSERT_EQ(front(), kConcede);
        if (gGame.concessionKind > 0) {
            click(kConcede, 1);
            break;
        }
        click(kConcede, 2);
        moveMen();
    }
    ASSERT_TRUE(waitFor([] { return endOfGameShown(); }, 20000));
    EXPECT_TRUE(isSet(gGame.conceded));
    EXPECT_EQ(gGame.winner, 1);
    EXPECT_GT(offers, 0);
}

} // namespace
} // namespace acceptance
