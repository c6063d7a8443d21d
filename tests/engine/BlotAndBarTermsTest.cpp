/*
 * Checks single scoring terms of the engine against values worked out by hand. The tests that need
 * a position build boards before and after a play, in which the mover's men are negative, the
 * opponent's positive and entry 25 holds the opponent's men on the bar. standPlay takes the two
 * boards, the test then sets the globals the term reads, and one scoring function leaves its
 * result in globals such as blotScore, barScore or miscScore. Those globals are shared, so they
 * are set anew after every standPlay or reset.
 */
#include <gtest/gtest.h>

#include <vector>

#include "analysis/Analysis.h"
#include "engine/EngineRecords.h"
#include "engine/Evaluate.h"
#include "engine/EvaluationFactors.h"
#include "engine/ScoreBlocks.h"
#include "engine/ScoreBlots.h"
#include "engine/ScoreDistribution.h"
#include "engine/ScorePrimes.h"
#include "engine/ScoreRace.h"
#include "tests/engine/ScoringFixture.h"
#include "tests/support/Reset.h"

using namespace scoringtest;

namespace {

// The engine's records are global, so each test starts from a full reset. A loop inside a test
// gets no such reset between its rounds and has to prepare each one itself.
class BlotAndBarTerms : public ::testing::Test {
protected:
    void SetUp() override { bgtest::resetAllRecords(); }
};

// Two blots, on 4 (a direct shot, in the home board) and on 15 (no shot at all), with one opponent man on
// the bar: the four sums with their worked numbers.
TEST_F(BlotAndBarTerms, TheRiskSumsWeighShotsOpenBlotsAndDistanceFromHome)
{
    const SignedBoard after = boardOf({{15, -1}, {4, -1}, {6, -13}, {25, 1}, {19, 14}});
    standPlay(after, after);
    gNoTargets = kFalse;
    gShotTargetCount = 2;
    gShooterBackPoint = 0;
    // The second target weighs four times the first, in the counts and in the weights: 11 + 3 * 4
    // = 23 shots, and (600 + 800) / 36 * 0.02563, about 0.997.
    gHitRollCounts[1] = 11;
    gHitRollCounts[2] = 3;
    gHitRollWeights[1] = 600;
    gHitRollWeights[2] = 200;
    gPointOnRolls[4] = 9;
    gPointOnRolls[15] = 4;
    // Indexed by point, like gPointOnRolls. Only the blot on 4 has a shot, which leaves the one on
    // 15 for the uncovered sum: 12.5 * 0.00708 = 0.0885.
    gTargetHasShot[4] = 1;
    // Both input and result: the call scales it in place, from 30 to 0.1365.
    gSafeBlotValue = 30;
    sumBlotRisks();
    EXPECT_FLOAT_EQ(gWeightedShots, 11 + 3 * 4);
    EXPECT_NEAR(gShotWeightSum, (600 + 200 * 4) / 36.0 * 0.02563, 1e-6);
    EXPECT_NEAR(gUncoveredBlotValue, (40 - 15) / 2.0 * 0.00708, 1e-6) << "only the blot without a shot, halved by the bar man";
    // 36 and 25 are 40 less the points 4 and 15. The blot on 4 adds a second term of 20, so the
    // sum is (9 + 5 + 2.78) * 0.61136, about 10.257.
    EXPECT_NEAR(gPointOnValue, (9 / 36.0 * 36 + 9 / 36.0 * 20 + 4 / 36.0 * 25) * 0.61136, 1e-5);
    EXPECT_NEAR(gSafeBlotValue, 30 * 0.00455, 1e-6);

    // The second call must clear the four sums of the first, not just leave them alone.
    gNoTargets = kTrue;
    sumBlotRisks();
    EXPECT_EQ(gShotWeightSum + gUncoveredBlotValue + gPointOnValue + gWeightedShots, 0.0f);
}

TEST_F(BlotAndBarTerms, TheBlotPenaltyKeepsZeroSumsAtZeroAndAFullPrimeLeavesOnlyItsHomeBlots)
{
    // Home blots on 2 and 4 above the opponent's point on 1.
    const SignedBoard after = boardOf({{4, -1}, {2, -1}, {13, -13}, {1, 2}, {19, 13}});
    standPlay(after, after);
    // Two home blots are set, yet with all four sums at zero they must not add their own steps.
    gHomeBlotCount = 2;
    gMoverLowestBlot = 2;
    scoreBlots();
    EXPECT_EQ(blotScore, 0.0f) << "four sums of exactly 0";

    standPlay(after, after);
    gHomeBlotCount = 2;
    gMoverLowestBlot = 2;
    // Any sum above zero gets past the zero case. The 5 itself does not show in the result, 4 *
    // 0.933 + 0.32169 = 4.05369.
    gShotWeightSum = 5;
    gMoverBlockLength = 6;
    gOpponentBehindBlock = -1;
    scoreBlots();
    EXPECT_NEAR(blotScore, 2 * 2 * 0.933 + 0.32169, 1e-5) << "the home-blot square and the two-home-blots step";
}

TEST_F(BlotAndBarTerms, DuplicationLowersThePenaltyByTheDieThatHitsMostBlots)
{
    struct Case {
        int mostPairs;
        bool backGame;
        float expected;
    };
    // Pairs count beyond the first: three give 10 - 10 * 0.1 * 2 * 0.31559 = 9.36882, while none
    // and one both leave 10. In a back game three change nothing either.
    for (const Case& c : std::vector<Case>{{0, false, 10.0f},
                                           {1, false, 10.0f},
                                           {3, false, static_cast<float>(10 - 10 * 0.1 * 2 * 0.31559)},
                                           {3, true, 10.0f}}) {
        bgtest::resetAllRecords();
        gDirectShotsByDie.fill(0);
        gDirectShotsByDie[4] = static_cast<std::int16_t>(c.mostPairs);
        gBackGameMode = c.backGame ? kTrue : kFalse;
        // Set before the call, since scoreDuplication lowers the penalty already there.
        blotScore = 10;
        scoreDuplication();
        EXPECT_FLOAT_EQ(blotScore, c.expected) << c.mostPairs << " pairs, back game " << c.backGame;
    }
}

TEST_F(BlotAndBarTerms, TheHitBonusNeedsARuledOutBackGameAndAHit)
{
    const SignedBoard before = boardOf({{13, -5}, {8, -1}, {6, -9}, {3, 1}, {19, 14}});
    // The man from 8 lands on 3 and sends the single opponent man there to the bar. In the quiet
    // play he only moves to 7.
    const SignedBoard hit = boardOf({{13, -5}, {6, -9}, {3, -1}, {25, 1}, {19, 14}});
    const SignedBoard quiet = boardOf({{13, -5}, {7, -1}, {6, -9}, {3, 1}, {19, 14}});
    struct Case {
        bool ruledOut, backGame, hits;
    };
    // The first case meets all three conditions; each of the others breaks just one.
    for (const Case& c : std::vector<Case>{{true, false, true}, {false, false, true}, {true, true, true},
                                           {true, false, false}}) {
        standPlay(before, c.hits ? hit : quiet);
        gGoForHits = c.ruledOut ? kTrue : kFalse;
        gBackGameMode = c.backGame ? kTrue : kFalse;
        scoreHitBonus();
        const bool bonus = c.ruledOut && !c.backGame && c.hits;
        EXPECT_FLOAT_EQ(barScore, bonus ? Hitfact5 : 0.0f) << c.ruledOut << c.backGame << c.hits;
    }
}

// Hitting behind a full opponent block while the mover's men are deep: the bar component is wiped, the
// hit costs PrmFact5 per man, and the later step for a hit in the opponent's home board still counts.
TEST_F(BlotAndBarTerms, HittingWithDeepBackMenBehindAFullBlockWipesTheBarComponent)
{
    const SignedBoard before = boardOf({{24, -2}, {22, -1}, {13, -6}, {6, -6}, {20, 1}, {12, 4}, {2, 10}});
    const SignedBoard after = boardOf({{24, -2}, {20, -1}, {13, -6}, {6, -6}, {25, 1}, {12, 4}, {2, 10}});
    for (bool deep : {true, false}) {
        standPlay(before, after);
        // The opponent's count before the hit: 13 pips for each man on 12, 23 for each on 2 and 5
        // for the man on 20, 287 in all.
        gOpponentPips = 4 * 13 + 10 * 23 + 5;
        gMoverBackPoint = 24;
        gOpponentBackPoint = 2;
        hblock = 6;
        // The only input that differs between the two rounds.
        gMoverBehindBlock = deep ? kTrue : kFalse;
        scoreBar();
        if (deep) {
            EXPECT_FLOAT_EQ(barScore, BarFact8);
            EXPECT_FLOAT_EQ(miscScore, -PrmFact5);
        } else {
            EXPECT_GT(barScore, 1.0f);
            EXPECT_EQ(miscScore, 0.0f);
        }
    }
}

// A run of exactly six held points 2..9 before the play costs PrmFact2 once the mover primes and holds
// its 1- or 2-point; a run of seven or more does not.
TEST_F(BlotAndBarTerms, APrimeCostsOnlyARunOfExactlySixHeldPointsBefore)
{
    struct Case {
        std::vector<int> heldBefore;
        bool costs;
    };
    const SignedBoard after = boardOf({{1, -2}, {13, -13}, {20, 15}});
    // The last case holds seven points but in runs of four and three, so it is the length of the
    // run that costs, not the number of points.
    for (const Case& c : std::vector<Case>{{{2, 3, 4, 5, 6, 7}, true},
                                           {{2, 3, 4, 5, 6, 7, 8}, false},
                                           {{3, 4, 5, 6, 7, 8}, true},
                                           {{4, 5, 6, 7, 8, 9}, true},
                                           {{2, 3, 4, 5, 7, 8, 9}, false}}) {
        SignedBoard before = boardOf({{20, 15}});
        for (int p : c.heldBefore) before[p] = -2;
        standPlay(before, after);
        gMoverBlockLength = 6;
        gOpponentBehindBlock = 0;
        gAlmostRunning = kTrue;
        hblock = 6;
        scorePrimes();
        EXPECT_FLOAT_EQ(miscScore, c.costs ? -PrmFact2 : 0.0f) << c.heldBefore.size() << " from " << c.heldBefore[0];
    }
}

TEST_F(BlotAndBarTerms, BreakingAClosedBoardCostsOnlyWhileTheOpponentIsOnTheBar)
{
    SignedBoard before = boardOf({{13, -3}, {20, 14}});
    for (int p = 1; p <= 6; ++p) before[p] = -2;
    for (int bar : {1, 0}) {
        // One man moves from 6 to 5, which leaves a single man on 6 and opens the closed board.
        SignedBoard after = before;
        after[6] = -1;
        after[5] = -3;
        after[25] = static_cast<std::int16_t>(bar);
        standPlay(before, after);
        // Kept at six in both rounds, so only the man on the bar decides whether the break costs
        // GpFact12.
        gMoverInnerPoints = 6;
        scorePrimes();
        EXPECT_FLOAT_EQ(miscScore, bar ? -GpFact12 : 0.0f) << bar;
    }
}

} // namespace
