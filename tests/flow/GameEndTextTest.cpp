// What the status line under the end-of-game window says when the computer wins, in the running program:
// a win of the computer announces nothing, so no text of the turn that ended may stand there.
#include <string>

#include "model/GameRecord.h"
#include "model/GameState.h"

// After the game headers: Qt's keyword macros would clash with their field names.
#include "tests/support/ProgramFixture.h"

namespace bgtest {
namespace {

constexpr int kEndOfGameWindow = 227;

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

} // namespace
} // namespace bgtest
