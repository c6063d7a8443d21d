// What the status line under the end-of-game window says when the computer wins, in the running program:
// a win of the computer announces nothing, so no text of the turn that ended may stand there.
#include <string>

#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/MessageTable.h"

// After the game headers: Qt's keyword macros would clash with their field names.
#include "tests/support/ProgramFixture.h"

namespace bgtest {
namespace {

std::string msg(int n) { return std::string(messageText(n)); }

constexpr int kGameMenu = 3;
constexpr int kResignItem = 7;
constexpr int kResignWindow = 235;
constexpr int kEndOfGameWindow = 227;
constexpr int kRollButton = 3;
constexpr int kLevelWindow = 236;
constexpr int kOfferWindow = 246;
constexpr int kSingleGame = 116;
constexpr int kContinueGame = 121;

// The computer's last man on its last point: whatever it rolls, it bears off with one die and wins.
TEST_F(ProgramTest, TheComputersLastManOffLeavesNoWordOfDiceItCouldNotUse)
{
    startAsUsual({"CUBEUSED  0"});
    ASSERT_EQ(platform::frontWindow(), 1);
    playOnFrom({{1, 24, 1}, {0, 6, 5}}, 1);
    postPrivateEvent(100);  // the hand-over to the computer, as Done posts it
    settle();
    ASSERT_EQ(platform::frontWindow(), kEndOfGameWindow);
    ASSERT_EQ(gGame.winner, 1);
    keepPicture(1, "computer-bears-off-last-man");
    EXPECT_EQ(statusLine(), "");
}

// Ann rolls, asks for the pip count and then resigns: the count belongs to a game that is over.
TEST_F(ProgramTest, ResigningLeavesNoTextOfTheTurnUnderTheResult)
{
    startAsUsual({"CUBEUSED  0"});
    ASSERT_EQ(platform::frontWindow(), 1);
    playOnFromTheStart(0);
    clickControl(1, kRollButton);
    ASSERT_TRUE(isSet(gGame.diceShowing));
    pressKey(Qt::Key_P);
    ASSERT_EQ(statusLine().rfind(msg(8), 0), 0u) << statusLine();
    chooseMenuItem(kGameMenu, kResignItem);
    ASSERT_EQ(platform::frontWindow(), kResignWindow);
    clickControl(kResignWindow, 1);
    ASSERT_EQ(platform::frontWindow(), kEndOfGameWindow);
    ASSERT_TRUE(isSet(gGame.conceded));
    keepPicture(1, "resigned-board");
    EXPECT_EQ(statusLine(), "");
}

// Ada resigns to Ben, who accepts; they play the game on from the end-of-game window. Ben's win is
// announced under the result and taken back with it.
TEST_F(ProgramTest, AResignedGamePlayedOnNoLongerAnnouncesTheWinner)
{
    startAsUsual({"PLAYERNAME0  Ada", "CUBEUSED  0"});
    ASSERT_EQ(platform::frontWindow(), 1);
    shareTheBoardWith("Ben");
    playOnFromTheStart(0);
    chooseMenuItem(kGameMenu, kResignItem);
    ASSERT_EQ(platform::frontWindow(), kLevelWindow);
    clickControl(kLevelWindow, kSingleGame);
    ASSERT_EQ(platform::frontWindow(), kOfferWindow);
    clickControl(kOfferWindow, 1);
    ASSERT_EQ(platform::frontWindow(), kEndOfGameWindow);
    ASSERT_EQ(statusLine().rfind("Ben, ", 0), 0u) << statusLine();
    clickControl(kEndOfGameWindow, kContinueGame);
    ASSERT_EQ(platform::frontWindow(), 1);
    ASSERT_FALSE(isSet(gGame.gameOver));
    EXPECT_TRUE(platform::isControlShown(1, kRollButton));
    EXPECT_EQ(statusLine(), "");
}

} // namespace
} // namespace bgtest
