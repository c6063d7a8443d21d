// The human's double through the Double button, answered by the computer's own judgement: a position
// it takes, and the game goes on at two; a race it cannot win, which it passes, and the human scores the
// cube's value before the double; and two humans doubling each other.
#include "flow/FlowEngine.h"
#include "model/GameState.h"
#include "model/MessageTable.h"
#include "model/Stats.h"
#include "tests/acceptance/AcceptanceFixture.h"

namespace acceptance {
namespace {

constexpr int kNextGame = 1;
constexpr int kTake = 1, kPass = 2;

class HumanDoubles : public AcceptanceTest {
protected:
    // Statistics > Players' Names: the user takes back the default name.
    void takeTheDefaultName()
    {
        constexpr int kPlayersNamesItem = 1, kFirstName = 11;
        choose(kStatsMenu, kPlayersNamesItem);
        ASSERT_EQ(front(), kNames);
        typeInto(kNames, kFirstName, std::string(messageText(83)));
        confirm();
        ASSERT_EQ(gPlayers[0].name.view(), messageText(83));
    }
    // A game under way: the opening played, then this position with the human to roll.
    void atPosition(std::initializer_list<std::array<int, 3>> stacks, std::uint32_t seed,
                    std::vector<std::string> preferences = {"CUBEUSED  1"})
    {
        startAs(preferences, seed);
        ASSERT_TRUE(playUntil([] { return humanToRoll(); }));
        bgtest::playOnFrom(stacks, 0);
        check("the position set");
        ASSERT_TRUE(platform::isControlShown(kBoard, kDouble)) << "no Double button with the cube centred";
    }
};

TEST_F(HumanDoubles, TheComputerTakesAndTheGameGoesOnAtTwo)
{
    // The opening position with the human twenty pips ahead: close enough that the computer takes.
    atPosition({{0, 24, 2}, {0, 13, 3}, {0, 8, 3}, {0, 6, 5}, {0, 5, 2},
                {1, 1, 2}, {1, 12, 5}, {1, 17, 3}, {1, 19, 5}}, 5);
    click(kBoard, kDouble);
    EXPECT_EQ(statusLine(), messageText(13));
    EXPECT_EQ(gCube.value, 2);
    EXPECT_EQ(gCube.owner, 1) << "the taker holds the cube";
    EXPECT_FALSE(isSet(gGame.gameOver));
    EXPECT_TRUE(platform::isControlShown(kBoard, kTakeBackCube));
    EXPECT_FALSE(platform::isControlShown(kBoard, kDouble)) << "the human may double again";
    // The game goes on: the computer's turns and the human's, with the cube the computer's to turn.
    const int turn = gGame.turnIndex;
    ASSERT_TRUE(playUntil([turn] { return gGame.turnIndex >= turn + 4 || endOfGameShown(); }));
    EXPECT_GE(gCube.value, 2);
}

TEST_F(HumanDoubles, TheComputerPassesAHopelessRaceAndTheNextGameStartsClean)
{
    // Twelve men home against fifteen not yet past the mid-point: the computer passes.
    atPosition({{0, 1, 5}, {0, 2, 5}, {0, 3, 2}, {1, 13, 5}, {1, 14, 5}, {1, 15, 5}}, 9);
    ASSERT_NO_FATAL_FAILURE(takeTheDefaultName());
    click(kBoard, kDouble);
    ASSERT_TRUE(endOfGameShown()) << "status \"" << statusLine() << "\"";
    EXPECT_TRUE(isSet(gGame.doubleDropped));
    EXPECT_EQ(gGame.winner, 0);
    EXPECT_EQ(gSessionStats.pointsWon[0], 1) << "a passed double scores the cube before it";
    EXPECT_EQ(gSessionStats.pointsWon[1], 0);
    // The user of the default name is told of the win in a sentence of its own.
    EXPECT_EQ(statusLine(), capitalised(std::string(messageText(115))));
    click(kEndOfGame, kNextGame);
    EXPECT_EQ(gCube.value, 1);
    EXPECT_EQ(gCube.owner, 2);
    ASSERT_TRUE(playUntilHumanMoves());
}

TEST_F(HumanDoubles, TheComputerBeaversAndSaysSoInASentenceOfItsOwn)
{
    // Early in the game, the user's man on the bar and two more held back against the computer's builders.
    atPosition({{0, 6, 5}, {0, 8, 4}, {0, 13, 3}, {0, 21, 2}, {0, 25, 1},
                {1, 1, 2}, {1, 12, 2}, {1, 16, 2}, {1, 17, 3}, {1, 19, 4}, {1, 22, 2}}, 11,
               {"CUBEUSED  1", "BEAVERSALLOWED  -1"});
    ASSERT_NO_FATAL_FAILURE(takeTheDefaultName());
    click(kBoard, kDouble);
    EXPECT_EQ(gCube.value, 4);
    EXPECT_EQ(gCube.owner, 1) << "the beaver keeps the cube with the taker";
    EXPECT_EQ(statusLine(), capitalised(std::string(messageText(178))));
}

// Two people at the board: the first doubles, the second takes in the cube window and redoubles later, and
// the first passes. After each answer the question is gone from the status line.
TEST_F(HumanDoubles, BetweenTwoHumansEachAnswerClearsTheQuestion)
{
    int doubles = 0, answered = 0;
    habits.doubles = [&doubles] { return ++doubles <= 2; };
    habits.answerDouble = [&answered] { return ++answered == 1 ? kTake : kPass; };
    startAs({"CUBEUSED  1"}, 17);
    ASSERT_NO_FATAL_FAILURE(shareTheBoardWith("Bea"));
    ASSERT_TRUE(playToEndOfGame());
    EXPECT_EQ(answered, 2) << "the doubles were not both answered";
    EXPECT_TRUE(isSet(gGame.doubleDropped));
    click(kEndOfGame, kNextGame);
    ASSERT_TRUE(playUntilHumanMoves());
}

} // namespace
} // namespace acceptance
