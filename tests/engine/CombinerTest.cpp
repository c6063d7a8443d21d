/*
 * Checks how recordMoveScore weights seven component scores, totals them and offers the play to
 * two tables. bestMovesDisplay receives the weighted values, bestMoves the same values after
 * scaling by skill and personality. The components are globals that the call overwrites in place,
 * so they are loaded again before each call. Totals are compared exactly, which makes the order of
 * the additions and the rounding to float part of what is tested.
 */
#include <gtest/gtest.h>

#include "engine/Combiner.h"
#include "engine/EngineRecords.h"
#include "engine/EngineTables.h"
#include "engine/Evaluate.h"
#include "tests/support/Reset.h"

namespace {

struct Components {
    float blot, block, distr, points, bar, outOfPlay, misc;
};

void load(const Components& c)
{
    blotScore = c.blot;
    blockScore = c.block;
    distrScore = c.distr;
    pointsScore = c.points;
    barScore = c.bar;
    menOutOfPlayScore = c.outOfPlay;
    miscScore = c.misc;
}

// The combiner's sums written out independently: single-precision steps in the fixed order.
float referenceTotal(float blot, float block, float distr, float points, float bar, float out, float misc)
{
    // volatile makes each partial sum go through a stored float, so the compiler can't keep extra
    // precision or regroup the additions. The blot score is the one component that is subtracted.
    volatile float t = block;
    t = t + misc;
    t = t - blot;
    t = t + bar;
    t = t + distr;
    t = t + points;
    t = t + out;
    return t;
}

// Sets the dice used equal to the most that can be used, which makes the play eligible for the
// tables. The steps 13/9 and 6/3 agree with the 7 pips and the search dice 4 and 3.
void preparePlay(int dice)
{
    gPlayDiceUsed = static_cast<std::int16_t>(dice);
    gMaxDiceUsed = static_cast<std::int16_t>(dice);
    gPlayPips = 7;
    gSearchDie1 = 4;
    gSearchDie2 = 3;
    gMoveFrom[1] = 13;
    gMoveDice[1] = 4;
    gMoveFrom[2] = 6;
    gMoveDice[2] = 3;
}

class CombinerTest : public ::testing::Test {
protected:
    void SetUp() override { bgtest::resetAllRecords(); }
};

// Uneven values of mixed size and sign, so that a changed addition order or a wrong weight can
// show in the last bits.
const Components kSample = {0.731f, 1.337f, -0.2291f, 0.4189f, 0.577f, -0.0123f, 2.0173f};

} // namespace

TEST_F(CombinerTest, TotalsBitForBitInTheFixedOrder)
{
    for (int skill = 1; skill <= 5; ++skill) {
        for (int personality = 1; personality <= 3; ++personality) {
            // With empty tables the play just recorded lands in slot 0, whatever the earlier
            // rounds scored.
            clearBestMoveTables();
            preparePlay(2);
            load(kSample);
            recordMoveScore(static_cast<std::int16_t>(skill), static_cast<std::int16_t>(personality));

            // These are the display values: each component times its weight, except points, which
            // is taken as it is.
            float blot = kSample.blot * 1.01f, block = kSample.block * 0.78923f;
            float distr = kSample.distr * 1.01f, bar = kSample.bar * 1.51672f, misc = kSample.misc * 1.01f;
            float out = kSample.outOfPlay * 1.025f, points = kSample.points;
            EXPECT_EQ(bestMovesDisplay[0].totalScore, referenceTotal(blot, block, distr, points, bar, out, misc));
            EXPECT_EQ(bestMovesDisplay[0].blotScore, blot);

            // The personality factor comes before the skill scaling and touches blot and bar
            // alone. Swapping the two steps could change the rounding.
            if (skill > 3) {
                blot = blot * gPersonalityFactors[personality][0];
                bar = bar * gPersonalityFactors[personality][1];
            }
            // Each scaling runs in double and is rounded once. Lower skill inflates blot and bar
            // and shrinks the rest: at skill 2 blot is multiplied by 2.5, block by 0.4 and misc by
            // 0.7, and the men-out-of-play score is dropped. At skill 5 the scale is 1 throughout.
            blot = static_cast<float>(double(blot) * 5 / skill);
            bar = static_cast<float>(double(bar) * 5 / skill);
            block = static_cast<float>(double(block) * skill / 5);
            distr = static_cast<float>(double(distr) * skill / 5);
            points = static_cast<float>(double(points) * skill / 5);
            misc = static_cast<float>(double(misc) * (skill + 5) / 10);
            out = skill < 3 ? 0.0f : static_cast<float>(double(out) * (skill + 5) / 10);
            SCOPED_TRACE(testing::Message() << "skill " << skill << " personality " << personality);
            EXPECT_EQ(bestMoves[0].totalScore, referenceTotal(blot, block, distr, points, bar, out, misc));
            EXPECT_EQ(bestMoves[0].menOutOfPlayScore, out);
            EXPECT_EQ(bestMoves[0].barScore, bar);
            EXPECT_EQ(bestMoves[0].pipsPlayed, 7);
            EXPECT_EQ(bestMoves[0].steps[1].fromPoint, 13);
            // Step 2 was played with the 3, which is gSearchDie2, and that die has index 1.
            EXPECT_EQ(bestMoves[0].steps[2].dieIndex, 1);
            // The accumulators are left scaled.
            EXPECT_EQ(blotScore, blot);
            // The score dropped from bestMoves below skill 3 must survive in the display table,
            // which is filled before the scaling.
            if (skill < 3) {
                EXPECT_NE(bestMovesDisplay[0].menOutOfPlayScore, 0.0f);
            }
        }
    }
}

// Skill 5 scales by 5/5 and 10/10, and personality 2 has factors of 1, so the scaled values equal
// the display values and both tables must rank the plays alike.
TEST_F(CombinerTest, SkillFivePersonalityTwoFillsBothTablesAlike)
{
    const Components plays[] = {kSample, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f}, {2.5f, 0, 0, 0, 0, 0, 1.0f}};
    int from = 20;
    for (const Components& c : plays) {
        preparePlay(2);
        // The plays start from 20, 19 and 18, which lets the comparison tell them apart as well as
        // their totals.
        gMoveFrom[1] = static_cast<std::int16_t>(from--);
        load(c);
        recordMoveScore(5, 2);
    }
    for (int k = 0; k <= 6; ++k) {
        EXPECT_EQ(bestMoves[k].totalScore, bestMovesDisplay[k].totalScore) << k;
        EXPECT_EQ(bestMoves[k].steps[1].fromPoint, bestMovesDisplay[k].steps[1].fromPoint) << k;
    }
}

TEST_F(CombinerTest, PersonalityCountsOnlyAboveSkillThree)
{
    auto total = [&](int skill, int personality) {
        clearBestMoveTables();
        preparePlay(2);
        load(kSample);
        recordMoveScore(static_cast<std::int16_t>(skill), static_cast<std::int16_t>(personality));
        return bestMoves[0].totalScore;
    };
    for (int skill = 1; skill <= 3; ++skill) {
        EXPECT_EQ(total(skill, 1), total(skill, 2));
        EXPECT_EQ(total(skill, 3), total(skill, 2));
    }
    // Personality 1 differs from 2 in the blot factor, 1.25 against 1; personality 3 differs in
    // both blot and bar.
    EXPECT_NE(total(4, 1), total(4, 2));
    EXPECT_NE(total(5, 3), total(5, 2));
}

TEST_F(CombinerTest, PlayWithFewerDiceThanTheMostIsOfferedToNeitherTable)
{
    preparePlay(1);
    // One die is played where two could be, so the play must not enter a table however good its
    // score is.
    gMaxDiceUsed = 2;
    load(kSample);
    recordMoveScore(5, 2);
    EXPECT_FALSE(holdsPlay(bestMoves[0]));
    EXPECT_FALSE(holdsPlay(bestMovesDisplay[0]));
    EXPECT_FALSE(holdsPlay(bestMoves[6]));
    EXPECT_EQ(blotScore, kSample.blot * 1.01f);  // still weighted and scaled in place
}

TEST_F(CombinerTest, ZeroComponentsStayZero)
{
    preparePlay(2);
    load({0, 0, 0, 0, 0, 0, 0});
    recordMoveScore(3, 1);
    EXPECT_EQ(bestMoves[0].totalScore, 0.0f);
    EXPECT_EQ(bestMovesDisplay[0].totalScore, 0.0f);
    // A total of 0 is a valid score, so an occupied slot can't be recognised by its total.
    EXPECT_TRUE(holdsPlay(bestMoves[0]));
}
