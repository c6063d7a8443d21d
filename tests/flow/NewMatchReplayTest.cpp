// The score drawer offers Instant Replay only when there is a turn to replay: a new match starts a game
// with none, whatever the game it replaced had played.
#include <string>

#include "model/GameState.h"
#include "model/MatchState.h"

// After the game headers: Qt's keyword macros would clash with their field names.
#include "tests/support/ProgramFixture.h"

namespace bgtest {
namespace {

constexpr int kGameMenu = 3;
constexpr int kNewMatchItem = 4;
constexpr int kNewMatchWindow = 254;
constexpr int kMatchLengthField = 125;
constexpr int kDrawer = 6;
constexpr int kInstantReplay = 17;

TEST_F(ProgramTest, ANewMatchOffersNoInstantReplay)
{
    startAsUsual({"DRAWEROPEN  -1"});
    playOnFromTheStart(1);
    postPrivateEvent(100);   // the computer's turn
    settle();
    ASSERT_EQ(gGame.sideToMove, 0);
    ASSERT_TRUE(platform::isControlEnabled(kDrawer, kInstantReplay)) << "the computer's turn can be replayed";

    chooseMenuItem(kGameMenu, kNewMatchItem);
    ASSERT_EQ(platform::frontWindow(), kNewMatchWindow);
    typeInto(kNewMatchWindow, kMatchLengthField, "5");
    clickControl(kNewMatchWindow, 1);
    ASSERT_EQ(gMatchLength, 5);
    ASSERT_TRUE(isSet(gGame.openingRollPending)) << "the match's first game waits for its opening roll";
    EXPECT_FALSE(platform::isControlEnabled(kDrawer, kInstantReplay));
    keepPicture(kDrawer, "new-match-drawer");
}

} // namespace
} // namespace bgtest
