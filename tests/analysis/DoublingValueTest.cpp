#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "analysis/DoublingValue.h"
#include "analysis/PositionFacts.h"
#include "engine/EngineRecords.h"
#include "engine/EvaluationFactors.h"
#include "tests/analysis/AnalysisFixture.h"

using namespace bgtest;

namespace {

class DoublingValueTest : public AnalysisTest {
protected:
    void analyze(const SignedBoard& board, int skill = 5)
    {
        gEngineBoard = board;
        gShotAnalysisWanted = kTrue;
        analyzePosition(1, skill);
    }
};

TEST_F(DoublingValueTest, StartingPositionCancelsEveryAdjustment)
{
    analyze(startingBoard());
    computePipDeltaAdj(5, 0, doubling::_doublerView);
    EXPECT_FLOAT_EQ(PipCountFactor, 1.0f);
    EXPECT_FLOAT_EQ(PipDeltaAdj, 0.0f);
    // Advice for the human counts as full skill; skill 3 scales the factor by 20 / 22.
    computePipDeltaAdj(3, 255, doubling::_doublerView);
    EXPECT_FLOAT_EQ(PipCountFactor, 1.0f);
    computePipDeltaAdj(3, 0, doubling::_doublerView);
    EXPECT_FLOAT_EQ(PipCountFactor, 20.0f / 22.0f);
    const float pd = 167.0f - 167.0f / PipCountFactor;
    EXPECT_NEAR(PipDeltaAdj, pd + 3.0 / 167 * pd, 1e-4);
    EXPECT_LT(PipDeltaAdj, 0.0f);
}

TEST_F(DoublingValueTest, PureRaceUsesTheDistributionAloneWhateverTheSkill)
{
    analyze(boardOf({{6, -3}, {5, -2}, {3, -4}, {1, -1}, {22, 4}, {20, 3}, {19, 5}}), 1);
    ASSERT_EQ(gPureRace, kTrue);
    evaluateDoublerPosition(1, 0);
    const float atSkill1 = PipDeltaAdj;
    const double f = 1.0 / (1.0 - (static_cast<double>(gOpponentDistribution) - gMoverDistribution) / Dblfact32);
    EXPECT_FLOAT_EQ(PipCountFactor, static_cast<float>(f));
    EXPECT_FLOAT_EQ(PipDeltaAdj, static_cast<float>(gOpponentPips - gMoverPips / f));
    evaluateDoublerPosition(5, 0);
    EXPECT_EQ(PipDeltaAdj, atSkill1);
}

TEST_F(DoublingValueTest, SoundBackGameIsRecognisedInTheTakersViewWithTheLeadOfThisPosition)
{
    // Anchors on 24 and 22, four rows of men in front, a made 6-point, nothing wasted on 1 and 2.
    const SignedBoard backGame = boardOf({{24, -2}, {22, -2}, {18, -3}, {13, -3}, {8, -2}, {6, -3},
                                          {5, 2}, {4, 2}, {3, 3}, {19, 3}, {20, 3}, {21, 2}});
    analyze(backGame);
    PipDeltaAdj = 12.5f;
    computePipDeltaAdj(5, 0, doubling::_takerView);
    EXPECT_EQ(gGoodBackGame, kTrue);
    EXPECT_EQ(testOpponentHighPoints(), -1);
    // The lead is this position's, not whatever an earlier position left.
    const float pd = static_cast<float>(gOpponentPips - gMoverPips / static_cast<double>(PipCountFactor));
    EXPECT_EQ(PipDeltaAdj, static_cast<float>(pd + 3.0 / gMoverPips * (pd - (gOpponentPips - gMoverPips))));
    const float lead = PipDeltaAdj;
    PipDeltaAdj = -40.0f;
    computePipDeltaAdj(5, 0, doubling::_takerView);
    EXPECT_EQ(PipDeltaAdj, lead);

    // The doubler's view never recognises it.
    computePipDeltaAdj(5, 0, doubling::_doublerView);
    EXPECT_EQ(gGoodBackGame, kFalse);

    // Three men wasted on the made 1- and 2-points spoil it.
    SignedBoard wasted = backGame;
    wasted[13] = -1;
    wasted[1] = -2;
    analyze(wasted);
    computePipDeltaAdj(5, 0, doubling::_takerView);
    EXPECT_EQ(gGoodBackGame, kTrue);  // two men: still sound
    wasted[8] = -1;
    wasted[2] = -1;
    wasted[1] = -3;
    analyze(wasted);
    computePipDeltaAdj(5, 0, doubling::_takerView);
    EXPECT_EQ(gGoodBackGame, kFalse);
}

// The rerun of the back-game check must not hand back-game flags to a skill the analysis kept them from.
TEST_F(DoublingValueTest, BackGameFlagsStayClearBelowSkill4)
{
    const SignedBoard trailing = boardOf({{24, -2}, {22, -2}, {20, -1}, {13, -4}, {9, -2}, {8, -2}, {6, -2},
                                          {19, 4}, {21, 4}, {23, 3}, {18, 2}, {17, 2}});
    for (const int skill : {3, 4}) {
        SCOPED_TRACE(skill);
        analyze(trailing, skill);
        const Flag before = gBackGameMode;
        computePipDeltaAdj(skill, 0, doubling::_doublerView);
        EXPECT_EQ(gBackGameMode, skill >= 4 ? kTrue : kFalse);
        EXPECT_EQ(gNoBackGame, skill >= 4 ? kFalse : kTrue);
        EXPECT_EQ(before, gBackGameMode);
    }
}

// Two opposing men moved from our 1-point to our 2-point change only the blocked-men step: its pip scale
// must stay a real number below 170 pips (as an integer it would be 0 there).
TEST_F(DoublingValueTest, BlockedMenScaleWithTheOpponentsPips)
{
    auto factorWithBackMenOn = [&](int point, double& divisor) {
        SignedBoard b = boardOf({{3, -3}, {4, -3}, {6, -3}, {9, -3}, {13, -3}, {5, 2}, {18, 4}, {17, 3}, {19, 4}});
        b[point] = 2;
        analyze(b);
        // Our made points 3, 4, 6 and 9 in front of the two men; the anchor on 5 adds nothing.
        const int xo = point == 1 ? 32 / 6 : 32 / 7;
        divisor = 1.0 - xo / ((gOpponentPips + 100) / 270.0 * Dblfact8);
        computePipDeltaAdj(5, 0, doubling::_doublerView);
        return static_cast<double>(PipCountFactor);
    };
    double onOne = 0.0;
    double onTwo = 0.0;
    const double f1 = factorWithBackMenOn(1, onOne);
    ASSERT_LT(gOpponentPips, 170);
    const double f2 = factorWithBackMenOn(2, onTwo);
    EXPECT_NEAR(f1 / f2, onTwo / onOne, 1e-5);
    EXPECT_GT(f1, f2);
}

TEST_F(DoublingValueTest, FactorStaysPositiveAndFinite)
{
    // Two of the opponent's men on the bar against our five-point board.
    analyze(boardOf({{25, 2}, {1, -2}, {2, -2}, {3, -2}, {4, -2}, {5, -2}, {6, -2}, {13, -3}, {12, 3}, {17, 5},
                     {19, 5}}));
    for (const std::uint8_t view : {doubling::_doublerView, doubling::_takerView}) {
        computePipDeltaAdj(5, 0, view);
        EXPECT_GT(PipCountFactor, 0.0f);
        EXPECT_TRUE(std::isfinite(PipCountFactor));
        EXPECT_TRUE(std::isfinite(PipDeltaAdj));
        EXPECT_GT(PipDeltaAdj, 0.0f);  // the side is far better placed
    }

    // Random positions, both views, every skill.
    std::mt19937 rng(4242);
    for (int round = 0; round < 1500; ++round) {
        SignedBoard b;
        b.fill(0);
        for (int side = 0; side <= 1; ++side)
            for (int man = 0; man < 15; ++man) {
                const int p = std::uniform_int_distribution<int>(0, 25)(rng);
                const int sign = side == 1 ? -1 : 1;
                const int idx = (p == 0 || p == 25) ? (side == 1 ? 0 : 25) : p;
                if (b[idx] * sign < 0) continue;
                b[idx] = static_cast<std::int16_t>(b[idx] + sign);
            }
        const int skill = 1 + round % 5;
        analyze(b, skill);
        if (gMoverPips == 0) continue;
        computePipDeltaAdj(skill, 0, round % 2 == 0 ? doubling::_doublerView : doubling::_takerView);
        ASSERT_GT(PipCountFactor, 0.0f) << round;
        ASSERT_TRUE(std::isfinite(PipCountFactor)) << round;
        ASSERT_TRUE(std::isfinite(PipDeltaAdj)) << round;
        if (skill < 4) {
            ASSERT_EQ(gBackGameMode, kFalse) << round;
        }
    }
}

} // namespace
