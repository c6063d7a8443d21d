#include <gtest/gtest.h>

#include "analysis/PipCount.h"
#include "model/Places.h"
#include "model/Players.h"
#include "model/Services.h"
#include "tests/analysis/AnalysisFixture.h"

using namespace bgtest;

namespace {

class PipCountTest : public AnalysisTest {
protected:
    void put(int place, int side, int count)
    {
        gPoints[place].count = static_cast<std::int16_t>(count);
        gPoints[place].owner = static_cast<std::int16_t>(side);
    }
    void SetUp() override
    {
        AnalysisTest::SetUp();
        for (int p = 0; p <= 30; ++p) {
            gPoints[p].count = 0;
            gPoints[p].owner = 99;
            gPoints[p].position = static_cast<std::int16_t>(p);
        }
        gPlayers[0].direction = 0;  // bar 25, home 1..6
        gPlayers[1].direction = 1;  // bar 0, home 19..24
    }
};

TEST_F(PipCountTest, PlainSumWithBarsAndTrays)
{
    put(25, 0, 1);   // side 0's bar: 25 pips
    put(6, 0, 5);    // 30
    put(13, 0, 2);   // 26
    put(26, 0, 7);   // borne off: nothing
    put(0, 1, 2);    // side 1's bar: 50
    put(19, 1, 3);   // 18
    put(12, 1, 1);   // 13
    put(27, 1, 9);
    countPips();
    EXPECT_EQ(gPipCounts[0], 25 + 30 + 26);
    EXPECT_EQ(gPipCounts[1], 50 + 18 + 13);
}

// The adjusted count is ready for the Command-held readout without asking for the keys: the count runs at
// every step of every rollout game, and each question goes to the display and back.
TEST_F(PipCountTest, AdjustedCountIsKeptWithoutAskingForTheKeys)
{
    // Side 0: 2 men on its last point (1), 13 elsewhere on four home points in all.
    put(1, 0, 2);
    put(2, 0, 3);
    put(4, 0, 4);
    put(6, 0, 4);
    put(8, 0, 2);
    // Side 1 mirrors it: last point 24.
    put(24, 1, 2);
    put(23, 1, 3);
    put(21, 1, 4);
    put(19, 1, 4);
    put(17, 1, 2);
    const int pips = 2 + 6 + 16 + 24 + 16;
    gAdjustedPipCounts.fill(0);
    int asked = 0;
    services::hooks().isModifierKeyDown = [&asked](services::Modifier) {
        ++asked;
        return false;
    };
    countPips();
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(gPipCounts[0], pips);
    EXPECT_EQ(gPipCounts[1], pips);
    EXPECT_EQ(gAdjustedPipCounts[0], pips + 30 + 2 - 4);
    EXPECT_EQ(gAdjustedPipCounts[1], pips + 30 + 2 - 4);
}

TEST_F(PipCountTest, DoPipCountStoresAndDraws)
{
    put(6, 0, 1);
    put(20, 1, 2);
    int draws = 0;
    services::hooks().drawPipCounts = [&] {
        ++draws;
        EXPECT_EQ(gPlayers[0].pipCount, 6);
        EXPECT_EQ(gPlayers[1].pipCount, 10);
    };
    doPipCount();
    EXPECT_EQ(draws, 1);
}

} // namespace
