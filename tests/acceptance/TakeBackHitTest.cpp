// Taking back a play that hit: the computer's blot in reach of every roll, the human hits it by the
// mouse, then Take Back Move and Take Back Turn each put the hit man back on its point, empty the bar and
// leave the trays, the pip count and the drawer as they were before the hit.
#include "model/EndOfGame.h"
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/Places.h"
#include "tests/acceptance/AcceptanceFixture.h"

namespace acceptance {
namespace {

constexpr int kTakeBackTurnItem = 15;
constexpr int kDrawerPipCount = 18;
constexpr int kLastTurnLine1 = 27, kLastTurnLine2 = 28;
// The computer's blot; the human has a man on each of the six points behind it.
constexpr int kBlot = 10;

class TakeBackHit : public AcceptanceTest {
protected:
    struct Seen {
        boardinput::Snapshot men;
        std::string pips;
        std::string lastTurn;
    };

    // What the user sees of the position: the men, the drawer's pip count and its last turn.
    Seen seen()
    {
        click(kDrawer, kDrawerPipCount);
        return {boardinput::snapshot(), statusLine(),
                platform::getControlText(kDrawer, kLastTurnLine1) + "|" + platform::getControlText(kDrawer, kLastTurnLine2)};
    }

    void expectAsBefore(const Seen& before, const char* after)
    {
        SCOPED_TRACE(after);
        const Seen now = seen();
        EXPECT_EQ(boardinput::describe(now.men), boardinput::describe(before.men));
        EXPECT_EQ(gPoints[kBlot].owner, 1);
        EXPECT_EQ(gPoints[kBlot].count, 1) << "the hit man is not back on its point";
        EXPECT_EQ(gPoints[barPointOf(1)].count, 0) << "the hit man is still on the bar";
        EXPECT_EQ(now.pips, before.pips);
        EXPECT_EQ(now.lastTurn, before.lastTurn);
    }

    // The first of the engine's listed plays that hits the blot.
    static int hittingRank()
    {
        for (int rank = 0; rank < 7 && holdsPlay(bestMovesDisplay[rank]); ++rank)
            for (const boardinput::Step& s : boardinput::stepsOf(bestMovesDisplay[rank], 0))
                if (s.to == kBlot) return rank;
        ADD_FAILURE() << "no listed play hits";
        return 0;
    }

    // The hit by the mouse: the man as far behind the blot as the first die.
    void hit()
    {
        const int from = kBlot + gDice[0].value;
        ASSERT_EQ(gPoints[from].owner, 0);
        player.makeStep(habits.method, 0, {{from, kBlot}});
        stepDone("the hit " + std::to_string(from) + "/" + std::to_string(kBlot));
        ASSERT_EQ(gPoints[kBlot].owner, 0) << "the click did not hit:" << boardinput::describe(boardinput::snapshot());
        ASSERT_EQ(gPoints[barPointOf(1)].count, 1);
    }
};

TEST_F(TakeBackHit, TakeBackMoveAndTakeBackTurnPutTheHitManBack)
{
    startAs({"DRAWEROPEN  1"}, 131);
    ASSERT_TRUE(playUntil([] { return humanToRoll(); }));
    bgtest::playOnFrom({{0, 11, 1}, {0, 12, 1}, {0, 13, 2}, {0, 14, 1}, {0, 15, 1}, {0, 16, 1}, {0, 6, 5}, {0, 8, 3},
                        {1, kBlot, 1}, {1, 19, 4}, {1, 20, 4}, {1, 21, 3}, {1, 22, 3}}, 0);
    check("the position set");
    if (!isSet(gDrawerOpen)) click(kBoard, kInfo);
    ASSERT_TRUE(isSet(gDrawerOpen));
    const Seen atRoll = seen();

    ASSERT_TRUE(playUntilHumanMoves());
    const int dice[2] = {gDice[0].value, gDice[1].value};
    const Seen beforeHit = seen();
    hit();
    click(kBoard, kTakeBackMove);
    expectAsBefore(beforeHit, "Take Back Move");
    EXPECT_EQ(gPipsMovedThisTurn, 0);

    // A whole play that hits, the computer's answer from the bar; then the Board menu takes both turns
    // back and the same roll comes again.
    const int turn = gGame.turnIndex;
    moveMen(hittingRank());
    bool hitMade = false;
    for (int m = gTurns[turn].firstMove; m <= gTurns[turn].lastMove; ++m) hitMade = hitMade || isSet(gMoves[m].hit);
    ASSERT_TRUE(hitMade) << "the play did not hit";
    ASSERT_TRUE(playUntil([] { return humanToRoll(); }));
    choose(kBoardMenu, kTakeBackTurnItem);
    expectAsBefore(atRoll, "Take Back Turn");
    ASSERT_TRUE(playUntilHumanMoves());
    EXPECT_EQ(gDice[0].value, dice[0]);
    EXPECT_EQ(gDice[1].value, dice[1]);
    ASSERT_TRUE(playUntil([] { return humanToRoll(); }));
}

} // namespace
} // namespace acceptance
