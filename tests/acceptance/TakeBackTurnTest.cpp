// Take Back Turn from the Board menu with the drawer open: after each take-back the drawer's last-turn
// line is the one it showed when the game last stood there, and at the start of the game it is empty.
#include <map>

#include "model/GameState.h"
#include "tests/acceptance/AcceptanceFixture.h"

namespace acceptance {
namespace {

constexpr int kTakeBackTurnItem = 15;
constexpr int kLastTurnLine1 = 27, kLastTurnLine2 = 28;

std::string lastTurnShown()
{
    return platform::getControlText(kDrawer, kLastTurnLine1) + "|" + platform::getControlText(kDrawer, kLastTurnLine2);
}

class TakeBackTurn : public AcceptanceTest {};

TEST_F(TakeBackTurn, TheDrawerShowsTheTurnBeforeTheOneTakenBack)
{
    startAs({"DRAWEROPEN  1"}, 111);
    ASSERT_TRUE(playUntil([] { return humanToRoll(); }));
    if (!isSet(gDrawerOpen)) click(kBoard, kInfo);
    ASSERT_TRUE(isSet(gDrawerOpen));
    std::map<int, std::string> shownAt;
    ASSERT_TRUE(playUntil([&] {
        if (humanToRoll()) shownAt[gGame.turnIndex] = lastTurnShown();
        return humanToRoll() && gGame.turnIndex >= 6;
    }));
    for (int back = 0; back < 6 && gGame.turnIndex > 1; ++back) {
        const int turn = gGame.turnIndex;
        choose(kBoardMenu, kTakeBackTurnItem);
        if (gGame.turnIndex >= turn) break;
        SCOPED_TRACE("back to turn " + std::to_string(gGame.turnIndex));
        if (gGame.turnIndex <= 1) {
            EXPECT_EQ(lastTurnShown(), "|") << "a turn is shown at the start of the game";
        } else if (shownAt.count(gGame.turnIndex)) {
            EXPECT_EQ(lastTurnShown(), shownAt[gGame.turnIndex]);
        }
        if (!humanToRoll()) break;
    }
    EXPECT_LT(gGame.turnIndex, 6) << "nothing was taken back";
    ASSERT_TRUE(playUntil([] { return gGame.turnIndex >= 5; }));
}

} // namespace
} // namespace acceptance
