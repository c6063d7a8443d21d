// A whole game with the cube in play, a take-back on the way, then a resignation and the next game.
#include "tests/flow/FlowDriver.h"

#include "flow/ConcedeCode.h"
#include "flow/TakeBack.h"

using namespace flowtest;

namespace {

class CubeGame : public FlowGame {};

TEST_F(CubeGame, DoublesAreOfferedAndAnsweredTakeBacksUndoAndAResignationEndsTheNextGame)
{
    gRules.cubeUsed = kTrue;
    int humanDoubles = 0;
    wantsToDouble = [&humanDoubles] { return humanDoubles++ < 1; };   // the human doubles once
    takeDouble = [] { return true; };
    startNewGame(true);
    bool tookBack = false;
    for (int step = 0; step < 6000 && gGame.gameOver != kTrue; ++step) {
        if (runEvents()) continue;
        // Once, in the middle of the game, a move is made and taken back before the real one.
        if (!tookBack && gGame.turnIndex > 6 && humanToMove() && gGame.diceShowing == kTrue &&
            !isButtonShown(flow::_doneButton) && gTurns[gGame.turnIndex].movesMade == 0) {
            const int moveIndex = gGame.moveIndex;
            if (playRankedMove(0)) {
                undoAllMoves();
                EXPECT_EQ(gGame.moveIndex, moveIndex);
                EXPECT_TRUE(noDieUsed());
                tookBack = true;
            }
        }
        ASSERT_TRUE(positionFault().empty()) << positionFault();
        humanActs();
        ASSERT_FALSE(HasFatalFailure());
    }
    runEvents();
    ASSERT_EQ(gGame.gameOver, kTrue);
    EXPECT_TRUE(tookBack);
    EXPECT_EQ(humanDoubles >= 1, true);
    int offered = 0;
    for (int t = 1; t <= gGame.turnIndex; ++t)
        if (gTurns[t].doubleOffered == kTrue) ++offered;
    if (gGame.doubleDropped != kTrue) {
        EXPECT_GE(offered, 1);
        EXPECT_GE(gCube.value, 2);
        EXPECT_EQ(gGame.pointsWon, gGame.resultKind * gCube.value);
    }
    ASSERT_EQ(seen.endGameTexts.size(), 1u);

    // The next game: a few turns, then the human resigns at the level the engine accepts.
    startNewGame(true);
    for (int step = 0; step < 400 && gGame.turnIndex < 5 && gGame.gameOver != kTrue; ++step) {
        if (runEvents()) continue;
        humanActs();
    }
    runEvents();
    if (gGame.gameOver == kTrue) GTEST_SKIP() << "the game ended early";
    while (!humanToMove() || gGame.diceShowing == kTrue) {
        if (!runEvents()) humanActs();
        ASSERT_EQ(gGame.gameOver, kFalse);
    }
    answerConcession(0);
    const int level = gGame.concessionKind;
    gGame.resultKind = static_cast<std::int16_t>(level == 0 ? 1 : level);
    concedeToComputer();
    EXPECT_EQ(gGame.winner, 1);
    EXPECT_EQ(gGame.conceded, kTrue);
    EXPECT_EQ(seen.endGameTexts.size(), 2u);
    EXPECT_EQ(gSessionStats.gamesConceded[0], 1);
}

} // namespace
