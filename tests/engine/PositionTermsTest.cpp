#include <gtest/gtest.h>

#include "engine/EvaluationFactors.h"
#include "engine/Evaluate.h"
#include "analysis/Analysis.h"
#include "engine/ScoreBlocks.h"
#include "engine/ScoreDistribution.h"
#include "engine/ScorePoints.h"
#include "engine/ScorePrimes.h"
#include "engine/ScoreRace.h"
#include "tests/engine/ScoringFixture.h"
#include "tests/support/Reset.h"

using namespace scoringtest;

namespace {

class PositionTerms : public ::testing::Test {
protected:
    void SetUp() override { bgtest::resetAllRecords(); }
};

double d(float x) { return static_cast<double>(x); }

TEST_F(PositionTerms, AFourthManOnTheTwoPointWeighs280BeforeTheFactors)
{
    // Points 3..6 are all open; the play adds one man to a stack of three on point 2.
    const SignedBoard before = boardOf({{2, -3}, {8, -1}, {13, -5}, {24, -6}, {1, 2}});
    const SignedBoard after = boardOf({{2, -4}, {13, -5}, {24, -6}, {1, 2}});
    standPlay(before, after);
    gMoverBackPoint = 24;
    gMoverMenNotHome = 12;
    scoreMenOutOfPlay();
    EXPECT_EQ(gMoverBlockLength, 0) << "none of points 4..9 is held";
    // The walk of points 1, 2, 3 stops at the open point 1, so the four men on 2 cost nothing more.
    EXPECT_FLOAT_EQ(menOutOfPlayScore, static_cast<float>(-(280.0 / 3) * d(OPFact6)));
}

TEST_F(PositionTerms, CoveringALowBlotIsNotAMenOutOfPlay)
{
    const SignedBoard before = boardOf({{2, -1}, {8, -1}, {13, -5}, {24, -8}, {1, 2}});
    const SignedBoard after = boardOf({{2, -2}, {13, -5}, {24, -8}, {1, 2}});
    standPlay(before, after);
    gMoverBackPoint = 24;
    gMoverMenNotHome = 14;
    scoreMenOutOfPlay();
    EXPECT_EQ(menOutOfPlayScore, 0.0f);
}

TEST_F(PositionTerms, BlockWindowsPreferTheLowestOnATieAndWidenAbove155Pips)
{
    // Held: 2, 3 and 7, 8. Windows 1..6 and 2..7 hold two, 3..8 three; with 5 starts 5..10 holds two.
    const SignedBoard board = boardOf({{2, -2}, {3, -2}, {7, -2}, {8, -2}, {13, -7}, {24, 2}});
    standPlay(board, board);
    gMoverPips = 155;
    scoreBlocks();
    EXPECT_EQ(gMoverBlockLength, 3);
    EXPECT_EQ(gBlockStart, 2) << "2..7 and 3..8 both hold three; the lower wins";
    EXPECT_EQ(gBlockEnd, 8);

    const SignedBoard tie = boardOf({{1, -2}, {2, -2}, {7, -2}, {8, -2}, {13, -7}, {24, 2}});
    standPlay(tie, tie);
    gMoverPips = 156;
    scoreBlocks();
    EXPECT_EQ(gMoverBlockLength, 2);
    EXPECT_EQ(gBlockStart, 1) << "windows 1..6, 2..7 and 3..8 all hold two";

    // Only the window starting at 5 reaches the points 9 and 10.
    const SignedBoard high = boardOf({{9, -2}, {10, -2}, {13, -11}, {24, 2}});
    standPlay(high, high);
    gMoverPips = 155;
    scoreBlocks();
    EXPECT_EQ(gMoverBlockLength, 1);
    gMoverPips = 156;
    scoreBlocks();
    EXPECT_EQ(gMoverBlockLength, 2);
    EXPECT_EQ(gBlockStart, 5);
}

TEST_F(PositionTerms, AFullPrimeAboveATrappedManCountsAsTrapping)
{
    // The opponent on the bar and on 2; the mover holds 3..8.
    const SignedBoard board = boardOf({{3, -2}, {4, -2}, {5, -2}, {6, -2}, {7, -2}, {8, -2}, {9, -3},
                                       {2, 1}, {25, 1}});
    standPlay(board, board);
    gMoverPips = 120;
    gMoverBackPoint = 9;
    gMoverInnerPoints = gHomePointsAfter;
    scoreBlocks();
    EXPECT_EQ(gOpponentBehindBlock, -1);
    EXPECT_EQ(gBlockStart, 3);
    const float expected = static_cast<float>(static_cast<float>(36 * d(BlFact1)) * d(blFact6));
    EXPECT_FLOAT_EQ(blockScore, expected);

    // A block of two points traps nothing, whatever stands behind it.
    const SignedBoard shortBlock = boardOf({{3, -2}, {4, -2}, {13, -11}, {1, 1}, {25, 1}});
    standPlay(shortBlock, shortBlock);
    scoreBlocks();
    EXPECT_EQ(gOpponentBehindBlock, 0);
}

TEST_F(PositionTerms, TheHomePointWalkStopsAtPointOne)
{
    const SignedBoard board = boardOf({{1, -2}, {2, -2}, {3, -2}, {4, -2}, {5, -2}, {6, -2}, {13, -3},
                                       {20, 2}});
    standPlay(board, board);
    gMoverPips = 90;
    gBearOffPhase = kFalse;
    CpipAdvantageStart = -100;   // far behind: no gap term
    scoreBlockade();
    EXPECT_FLOAT_EQ(blockScore, static_cast<float>(21 * 0.05));
}

TEST_F(PositionTerms, TrappedBackMenCostByTheirDepthBehindAStrongBlock)
{
    hblock = 4;
    gBackGameMode = kFalse;
    // A point on 24 behind the opponent's 23 and 22 is safe; with 23 open it costs the full weight.
    const SignedBoard safe = boardOf({{24, -2}, {23, 2}, {22, 2}, {13, -13}});
    standPlay(safe, safe);
    scoreTrappedBackMen();
    EXPECT_EQ(miscScore, 0.0f);
    EXPECT_EQ(gMoverDeepBackMen, 2);
    EXPECT_EQ(gMoverBehindBlock, kTrue);

    const SignedBoard open = boardOf({{24, -2}, {22, 2}, {21, 2}, {13, -13}});
    standPlay(open, open);
    scoreTrappedBackMen();
    EXPECT_FLOAT_EQ(miscScore, static_cast<float>(-(d(PrmFact4) * 16 * 5)));

    // A weak block changes nothing, not even the deep-back-men facts.
    hblock = 3;
    gMoverDeepBackMen = 7;
    miscScore = 0;
    scoreTrappedBackMen();
    scoreBlockedBackMen(1);
    EXPECT_EQ(miscScore, 0.0f);
    EXPECT_EQ(gMoverDeepBackMen, 7);

    // Men on 20 and 21 alone are not deep.
    hblock = 5;
    const SignedBoard shallow = boardOf({{21, -2}, {20, -2}, {13, -11}, {19, 2}});
    standPlay(shallow, shallow);
    scoreTrappedBackMen();
    EXPECT_EQ(gMoverBehindBlock, kFalse);
    miscScore = 0;
    scoreBlockedBackMen(1);
    EXPECT_EQ(miscScore, 0.0f);
}

TEST_F(PositionTerms, DistributionWeighsTheMenOnEachHeldPoint)
{
    // Five men on 4: 1 - 0.5; three men on 8: 1.5; two men on 13: 1; point 2 does not count.
    const SignedBoard board = boardOf({{4, -5}, {8, -3}, {13, -2}, {2, -2}, {24, -3}, {20, 2}});
    standPlay(board, board);
    gBackGameMode = kFalse;
    gBearOffPhase = kFalse;
    scoreDistribution();
    EXPECT_FLOAT_EQ(distrScore, 0.5f + 1.5f + 1.0f + 1.0f);
    EXPECT_EQ(gHomeRunLowPoint, 7) << "point 6 is not held";
    EXPECT_EQ(gMoverLowestBlot, 0);
    EXPECT_EQ(gHighestBlot, 0);

    const SignedBoard closed = boardOf({{1, -2}, {2, -2}, {3, -2}, {4, -2}, {5, -2}, {6, -3}, {7, -1},
                                        {13, -1}, {25, 1}});
    standPlay(closed, closed);
    scoreDistribution();
    EXPECT_EQ(gHomeRunLowPoint, 1);
    EXPECT_EQ(gMoverLowestBlot, 7);
    EXPECT_EQ(gHighestBlot, 13);
}

TEST_F(PositionTerms, APureRaceCountsNoPointsButStillItsHomeBlots)
{
    // A blot on 2 below the held 3-point, no contact left.
    const SignedBoard board = boardOf({{2, -1}, {3, -4}, {6, -10}, {20, 15}});
    standPlay(board, board);
    ASSERT_EQ(gPureRace, kTrue);
    gNoTargets = 0;
    gHitRollCounts[1] = 7;
    scoreDistribution();
    EXPECT_EQ(distrScore, 0.0f);
    EXPECT_EQ(gMoverPointValues, 0);
    EXPECT_FLOAT_EQ(miscScore, IFact2) << "the opponent's rearmost man is above the blot";
    EXPECT_EQ(gHomeBlotCount, 1);
    EXPECT_EQ(gHitRollCounts[1], 7) << "no hit search in a pure race";
}

TEST_F(PositionTerms, ThePointsComponentIsZeroInTheBearOff)
{
    const SignedBoard board = boardOf({{1, -3}, {2, -3}, {3, -3}, {4, -3}, {5, -3}, {24, 2}});
    standPlay(board, board);
    gMoverPointValues = 19;
    gBearOffPhase = kTrue;
    scorePoints();
    EXPECT_EQ(pointsScore, 0.0f);
    gBearOffPhase = kFalse;
    scorePoints();
    EXPECT_FLOAT_EQ(pointsScore, static_cast<float>(19 * d(PFactStart)));
}

TEST_F(PositionTerms, TheTwentyPointAnchorOutranksTheOthers)
{
    const SignedBoard board = boardOf({{20, -2}, {24, -2}, {13, -11}, {5, 2}});
    standPlay(board, board);
    gRollsAhead = -4;
    scoreAnchors();
    EXPECT_FLOAT_EQ(miscScore, static_cast<float>(7 * d(AnFact1))) << "5 + 2 with the opponent on 5";
}

} // namespace
