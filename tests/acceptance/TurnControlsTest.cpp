// The controls of a turn, used by their buttons as a user uses them: Undo Roll, Take Back Move, the
// drawer's Instant Replay and Take Back Turn; and two humans sharing the board, each side moving its men
// by the mouse on a board turned towards it.
#include <set>

#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/Players.h"
#include "tests/acceptance/AcceptanceFixture.h"

namespace acceptance {
namespace {

constexpr int kTakeBackTurnItem = 15;

class TurnControls : public AcceptanceTest {};

TEST_F(TurnControls, UndoRollTakeBackMoveReplayAndTakeBackTurnPutTheGameBack)
{
    habits.method = 1;
    startAs({"MOVEMETHOD  1"}, 23);
    ASSERT_TRUE(playUntilHumanMoves());

    // Undo Roll: the dice go and the roll is offered again.
    const boardinput::Snapshot atRoll = boardinput::snapshot();
    click(kBoard, kUndoRoll);
    EXPECT_FALSE(isSet(gGame.diceShowing));
    EXPECT_TRUE(platform::isControlShown(kBoard, kRoll));
    ASSERT_TRUE(playUntilHumanMoves());
    EXPECT_EQ(boardinput::snapshot(), atRoll);

    // Take Back Move: one man dragged, then put back by the button.
    const std::vector<boardinput::Step> play = boardinput::stepsOf(bestMovesDisplay[0], gGame.sideToMove);
    ASSERT_FALSE(play.empty());
    player.makeStep(1, gGame.sideToMove, play);
    stepDone("one man dragged");
    ASSERT_NE(boardinput::snapshot(), atRoll) << "the drag moved no man";
    click(kBoard, kTakeBackMove);
    EXPECT_EQ(boardinput::snapshot(), atRoll) << boardinput::describe(boardinput::snapshot());

    // The whole move, the computer's answer, then its replay from the drawer before the next roll leaves
    // the board as it was.
    moveMen();
    ASSERT_TRUE(playUntil([] { return humanToRoll(); }));
    click(kBoard, kInfo);
    const boardinput::Snapshot beforeReplay = boardinput::snapshot();
    ASSERT_TRUE(platform::isControlEnabled(kDrawer, kDrawerReplay));
    click(kDrawer, kDrawerReplay);
    EXPECT_EQ(boardinput::snapshot(), beforeReplay) << boardinput::describe(boardinput::snapshot());
    click(kDrawer, kDrawerPipCount);
    click(kDrawer, kDrawerRollsLeft);

    // Take Back Turn before the roll: the Board menu takes the last turn back.
    const int turn = gGame.turnIndex;
    choose(kBoardMenu, kTakeBackTurnItem);
    EXPECT_LT(gGame.turnIndex, turn);
    ASSERT_TRUE(playUntil([] { return gGame.turnIndex >= 12; }));
}

TEST_F(TurnControls, TwoHumansShareTheBoardTurnedForEachSide)
{
    habits.method = 2;
    startAs({"MOVEMETHOD  2"}, 31);
    ASSERT_NO_FATAL_FAILURE(shareTheBoardWith("Bea"));
    // The board is turned towards the side to move: each side moves its men the same way on its turn.
    std::set<int> directions[2];
    ASSERT_TRUE(playUntil([&] {
        const int side = gGame.sideToMove == 1 ? 1 : 0;
        if (isSet(gGame.diceShowing)) directions[side].insert(gPlayers[side].direction);
        return gGame.turnIndex >= 16;
    }));
    EXPECT_EQ(directions[0].size(), 1u);
    EXPECT_EQ(directions[0], directions[1]) << "the board is not turned for side 1";

    // Each side's pip count and rolls left from the drawer, on either side's turn.
    click(kBoard, kInfo);
    for (int side : {1, 0}) {
        ASSERT_TRUE(playUntil([side] { return humanToRoll() && gGame.sideToMove == side; }));
        click(kDrawer, kDrawerPipCount);
        click(kDrawer, kDrawerRollsLeft);
    }
}

} // namespace
} // namespace acceptance
