#include <gtest/gtest.h>

#include "engine/EvaluationFactors.h"
#include "engine/Evaluate.h"
#include "analysis/Analysis.h"
#include "engine/ScoreBuilders.h"
#include "engine/ScoreDistribution.h"
#include "tests/engine/ScoringFixture.h"
#include "tests/support/Reset.h"

using namespace scoringtest;

namespace {

class BuilderTerms : public ::testing::Test {
protected:
    void SetUp() override { bgtest::resetAllRecords(); }
};

TEST_F(BuilderTerms, ACompleteHomeBoardHasNoTarget)
{
    const SignedBoard board = boardOf({{1, -2}, {2, -2}, {3, -2}, {4, -2}, {5, -2}, {6, -3}, {24, 2}});
    gHomeBlotPoint = 9;
    gEmptyHomePoint = 9;
    gHomeBlotExposed = kTrue;
    EXPECT_EQ(countCoverRolls(board), 0);
    EXPECT_EQ(gHomeBlotPoint, 0);
    EXPECT_EQ(gEmptyHomePoint, 0);
    EXPECT_EQ(gHomeBlotExposed, kFalse);
}

TEST_F(BuilderTerms, ACombinedRollCoversOnlyTheMoversOwnBlot)
{
    // A lone spare man eleven points above the target: only 6-5 (both orders) can bring it, through an
    // open intermediate point, and only onto a blot.
    const SignedBoard blotTarget = boardOf({{4, -1}, {15, -1}, {5, -2}, {6, -2}, {24, 2}});
    EXPECT_EQ(countCoverRolls(blotTarget), 2);
    EXPECT_EQ(gHomeBlotPoint, 4);
    EXPECT_EQ(gHomeBlotExposed, kFalse) << "no opponent man on the bar or below the blot";

    const SignedBoard emptyTarget = boardOf({{4, 0}, {15, -1}, {5, -2}, {6, -2}, {1, -2}, {2, -2}, {3, -2},
                                             {24, 2}});
    EXPECT_EQ(countCoverRolls(emptyTarget), 0);
    EXPECT_EQ(gEmptyHomePoint, 4);
}

TEST_F(BuilderTerms, DoublesMayPassOneOpponentBlotButNotAPoint)
{
    // Target: the empty 4-point; a spare man on 10 comes in with 3-3 through 7, and with 2-2 through 6
    // and 8 only while those hold no opponent man.
    SignedBoard board = boardOf({{10, -3}, {6, -2}, {5, -2}, {3, -2}, {2, -2}, {1, -2}, {24, 2}});
    const int open = countCoverRolls(board);
    board[7] = 1;   // a single opponent man one step away still lets 3-3 through
    EXPECT_EQ(countCoverRolls(board), open);
    board[7] = 0;
    board[8] = 1;   // two steps away it stops 2-2
    EXPECT_EQ(countCoverRolls(board), open - 1);
}

TEST_F(BuilderTerms, AnExposedBlotWithoutCoverCostsPerMissingPoint)
{
    // An opponent man on the bar exposes the mover's blot on 1; points 2 and 3 hold spares, 4..7 nothing.
    const SignedBoard before = boardOf({{1, -1}, {2, -3}, {3, -3}, {13, -8}, {25, 1}, {24, 2}});
    standPlay(before, before);
    miscScore = 0;
    gBlotHitters = 0;
    gOuterBuilders = 0;
    gHomeSpareCount = 0;
    const int coverRolls = countCoverRolls(gAnalysisBoard);
    ASSERT_EQ(gHomeBlotExposed, kTrue);
    miscScore = 0;
    scoreBuilders();
    const float expected = static_cast<float>(
        static_cast<float>(0 + coverRolls * static_cast<double>(BldFact6)) - static_cast<double>(BldFact5));
    EXPECT_FLOAT_EQ(miscScore, expected);
}

} // namespace
