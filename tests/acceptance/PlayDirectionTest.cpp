// The direction of play changed from the Board menu in the middle of a session, as a user turns the
// board: the men stay on their points while the board is drawn the other way round, each side still
// bears off beside its own home board, and the mouse plays on at the places the men are now drawn.
#include "board/BoardGeometry.h"
#include "model/GameState.h"
#include "model/Settings.h"
#include "tests/acceptance/AcceptanceFixture.h"

namespace acceptance {
namespace {

constexpr int kChangeDirectionItem = 4;

class PlayDirection : public AcceptanceTest {};

TEST_F(PlayDirection, TurnedMidSessionTheGamePlaysOnTheOtherWayRound)
{
    habits.method = 1;
    startAs({"MOVEMETHOD  1"}, 91);
    const int firstDirection = gMoving.playDirection;
    // Turned before a roll, then again while a man is still to be moved.
    const std::function<bool()> moments[] = {[] { return humanToRoll() && gGame.turnIndex >= 2; },
                                             [] { return humanMoving() && gGame.turnIndex >= 6; }};
    for (int change = 0; change < 2; ++change) {
        SCOPED_TRACE("change " + std::to_string(change + 1));
        ASSERT_TRUE(playUntil(moments[change]));
        const boardinput::Snapshot men = boardinput::snapshot();
        const int direction = gMoving.playDirection;
        const boardinput::Point pointOne = boardinput::centreOf(pieceSlotRect(1, 1));
        choose(kBoardMenu, kChangeDirectionItem);
        EXPECT_EQ(gMoving.playDirection, 1 - direction);
        EXPECT_EQ(boardinput::snapshot(), men) << "turning the board moved men";
        const boardinput::Point turned = boardinput::centreOf(pieceSlotRect(1, 1));
        EXPECT_NE(pointOne.x, turned.x) << "point 1 is drawn where it was";
        ASSERT_TRUE(playUntil([] { return humanToRoll(); }));
    }
    EXPECT_EQ(gMoving.playDirection, firstDirection);
    ASSERT_TRUE(playUntil([] { return gGame.turnIndex >= 12; }));
}

} // namespace
} // namespace acceptance
