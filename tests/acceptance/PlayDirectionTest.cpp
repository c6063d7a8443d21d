// The direction of play changed from the Board menu while the human is part way through a move: the men
// stay on their points while the board is drawn the other way round, and the rest of the move and the
// game go on through the mouse at the places the men are now drawn.
#include "board/BoardGeometry.h"
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/Settings.h"
#include "tests/acceptance/AcceptanceFixture.h"

namespace acceptance {
namespace {

constexpr int kChangeDirectionItem = 4;
constexpr int kSwapColoursItem = 5;
constexpr int kMediumBoardItem = 4, kSmallBoardItem = 5;

class PlayDirection : public AcceptanceTest {};

TEST_F(PlayDirection, TurnedMidMoveTheMoveAndTheGameGoOn)
{
    habits.method = 1;
    startAs({"MOVEMETHOD  1"}, 91);
    for (int change = 0; change < 2; ++change) {
        SCOPED_TRACE("change " + std::to_string(change + 1));
        // One man of a two-man play moved by the mouse, then the board turned.
        ASSERT_TRUE(playUntil([] { return humanMoving() && gGame.turnIndex >= 2 && holdsPlay(bestMovesDisplay[0]) &&
                                          bestMovesDisplay[0].diceUsed >= 2; }));
        const std::vector<boardinput::Step> play = boardinput::stepsOf(bestMovesDisplay[0], gGame.sideToMove);
        player.makeStep(1, gGame.sideToMove, play);
        stepDone("the first man of the play");
        ASSERT_EQ(gTurns[gGame.turnIndex].movesMade, 1);
        const boardinput::Snapshot men = boardinput::snapshot();
        const int direction = gMoving.playDirection;
        const boardinput::Point pointOne = boardinput::centreOf(pieceSlotRect(1, 1));
        choose(kBoardMenu, kChangeDirectionItem);
        EXPECT_EQ(gMoving.playDirection, 1 - direction);
        EXPECT_EQ(boardinput::snapshot(), men) << "turning the board moved men";
        EXPECT_NE(boardinput::centreOf(pieceSlotRect(1, 1)).x, pointOne.x) << "point 1 is drawn where it was";
        // The rest of the play dragged on the turned board, man by man.
        const int side = gGame.sideToMove;
        for (std::size_t k = 1; k < play.size() && humanMoving(); ++k) {
            boardinput::Snapshot expected = boardinput::snapshot();
            boardinput::applyStep(expected, side, play[k].from, play[k].to);
            player.makeStep(1, side, {play.begin() + static_cast<std::ptrdiff_t>(k), play.end()});
            stepDone("a man dragged on the turned board");
            if (humanMoving()) {
                EXPECT_EQ(boardinput::snapshot(), expected) << boardinput::describe(boardinput::snapshot());
            }
        }
        ASSERT_TRUE(playUntil([] { return humanToRoll(); }));
    }
    // The colours swapped, then another board loaded and the first again: the human keeps the dark men.
    choose(kBoardMenu, kSwapColoursItem);
    EXPECT_EQ(gOptions.pieceColour, 1);
    const bool small = !platform::isMenuItemEnabled(kFileMenu, kSmallBoardItem);
    choose(kFileMenu, small ? kMediumBoardItem : kSmallBoardItem);
    choose(kFileMenu, small ? kSmallBoardItem : kMediumBoardItem);
    ASSERT_TRUE(playUntil([] { return gGame.turnIndex >= 12; }));
}

} // namespace
} // namespace acceptance
