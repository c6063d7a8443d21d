// Resignations and abandoned games.
#include "tests/flow/FlowDriver.h"

using namespace flowtest;

namespace {

class Resign : public FlowGame {
protected:
    int confirmations = 0;
    int levelChoices = 0;
    void SetUp() override
    {
        FlowGame::SetUp();
        flow::hooks().concedeDialog = [this] { ++confirmations; };
        flow::hooks().concedeSelectionDialog = [this] { ++levelChoices; };
        startMidGame();
    }
};

TEST_F(Resign, ConcedeAsksTheRightWindowAndNothingWhileSideOneMoves)
{
    gGame.sideToMove = 1;
    concedeGame();
    gGame.twoHumans = kTrue;
    concedeGame();
    EXPECT_EQ(confirmations + levelChoices, 0);
    gGame.sideToMove = 0;
    concedeGame();
    EXPECT_EQ(levelChoices, 1);
    gGame.twoHumans = kFalse;
    concedeGame();
    EXPECT_EQ(confirmations, 1);
}

TEST_F(Resign, AManBorneOffMakesTheResignationASingleGameWithoutTheEngine)
{
    setPosition({{0, 3, 14}, {1, 1, 15}});   // one of side 0's men is in tray 26
    gGame.concessionKind = 3;
    answerConcession(0);
    EXPECT_EQ(gGame.concessionKind, 1);
}

TEST_F(Resign, TheHumanResignsAndTheComputerWinsAtTheLevelConfirmed)
{
    gGame.resultKind = game::_resultGammon;
    concedeToComputer();
    EXPECT_EQ(gGame.gameOver, kTrue);
    EXPECT_EQ(gGame.winner, 1);
    EXPECT_EQ(gGame.pointsWon, 2);
    EXPECT_EQ(gSessionStats.gamesConceded[0], 1);
    EXPECT_EQ(seen.endGameTexts.size(), 1u);
    EXPECT_FALSE(sawStatus(115));   // the computer's win is not announced on the status line
}

TEST_F(Resign, TheComputerOffersAtEveryTurnUntilItsFirstOfferThenAtEveryThird)
{
    // The computer hopelessly behind in a race: the human has two men left, the computer all fifteen.
    setPosition({{0, 1, 1}, {0, 2, 1}, {1, 7, 5}, {1, 8, 5}, {1, 9, 5}});
    gRules.offerConcessions = kTrue;
    gGame.sideToMove = 1;
    considerOfferingConcession();
    ASSERT_EQ(seen.concedeOffers, 1) << "the engine did not offer in a lost position";
    EXPECT_EQ(gGame.offeredOnce, kTrue);
    EXPECT_EQ(gGame.offerCounter, 0);
    std::vector<int> offeredAt;
    for (int turn = 1; turn <= 6; ++turn) {
        const int before = seen.concedeOffers;
        considerOfferingConcession();
        if (seen.concedeOffers > before) offeredAt.push_back(turn);
    }
    EXPECT_EQ(offeredAt, (std::vector<int>{3, 6}));

    // Declined with never-again: no more questions in this game; a new game allows them again.
    gGame.sideToMove = 0;   // declining lets the computer play on; keep its turn out of this test
    gGame.concessionOffersAllowed = kFalse;
    const int before = seen.concedeOffers;
    for (int turn = 0; turn < 6; ++turn) considerOfferingConcession();
    EXPECT_EQ(seen.concedeOffers, before);
    startNewGame(true);
    EXPECT_EQ(gGame.concessionOffersAllowed, kTrue);
    EXPECT_EQ(gGame.offeredOnce, kFalse);

    gAutoFinish = kTrue;
    considerOfferingConcession();
    EXPECT_EQ(gGame.offerCounter, 0);
}

TEST_F(Resign, AcceptingTheOfferGivesTheGameToTheOtherSide)
{
    gGame.sideToMove = 1;
    gGame.resultKind = game::_resultSingle;
    sideToMoveConcedes();
    EXPECT_EQ(gGame.winner, 0);
    EXPECT_EQ(gGame.conceded, kTrue);
    EXPECT_TRUE(sawStatus(115));
}

TEST_F(Resign, AnAbandonedGameCountsForTheSideNotToMoveAndTheNextGameStartsAtOnce)
{
    presetDice(3, 1);
    handleRollButton();   // the opening roll after a new game... here the human's ordinary roll
    runEvents();
    ASSERT_EQ(gGame.diceShowing, kTrue);
    abandonGame();
    EXPECT_TRUE(seen.endGameTexts.empty());
    EXPECT_EQ(gSessionStats.gamesWon[1], 1);
    EXPECT_EQ(gSessionStats.gamesAborted[0], 1);
    EXPECT_EQ(gSessionStats.header, 1);
    // The new game.
    EXPECT_EQ(gGame.gameOver, kFalse);
    EXPECT_EQ(gGame.abandoned, kFalse);
    EXPECT_EQ(gGame.turnIndex, 1);
    EXPECT_EQ(gGame.diceShowing, kFalse);
}

} // namespace
