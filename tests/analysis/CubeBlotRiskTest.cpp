#include <gtest/gtest.h>

#include <random>
#include <string>

#include "analysis/CubeBlotRisk.h"
#include "analysis/PositionFacts.h"
#include "model/Services.h"
#include "tests/analysis/AnalysisFixture.h"

using namespace bgtest;

namespace {

class CubeBlotRiskTest : public AnalysisTest {};

// Side 1 measures the negative side's blots against the positive side's shooters.
TEST_F(CubeBlotRiskTest, DirectAndIndirectShots)
{
    struct Case {
        const char* what;
        SignedBoard board;
        double risk;
    };
    // Pip difference stays at 10 or less unless said; no home points: the factor is 4 x 0.15 = 0.6.
    const Case cases[] = {
        {"no blot", boardOf({{10, -2}, {4, 1}}), 0.0},
        // One shooter 6 behind: sum 16; the shooter's man is behind the blot: exposure (25 - 10) x 0.1.
        {"six away", boardOf({{10, -1}, {4, 1}, {20, -3}}), -0.2 * 16 * 0.6 - 0.8 * 1.5},
        // Shooters 6 and 3 behind: 16/1 + 13/2.
        {"two shooters", boardOf({{10, -1}, {4, 1}, {7, 1}, {20, -3}}), -0.2 * (16 + 6.5) * 0.6 - 0.8 * 1.5},
        // A blocked point between the nearest shooter and the blot costs one.
        {"blocked between", boardOf({{10, -1}, {4, 1}, {6, -2}, {20, -3}}), -0.2 * (16 - 1) * 0.6 - 0.8 * 1.5},
        // Blocked points count from the farthest shooter on, the one between two shooters too.
        {"blocked between shooters", boardOf({{10, -1}, {4, 1}, {5, -2}, {7, 1}, {20, -3}}),
         -0.2 * (16 + 6.5 - 1) * 0.6 - 0.8 * 1.5},
        // Twelve behind with q+3, q+4, q+6, q+8 open: 2 + 1 + 1.
        {"twelve away", boardOf({{14, -1}, {2, 1}, {20, -3}}), -0.2 * 4 * 0.6 - 0.8 * 1.1},
        // Eight from the shooter's bar, which no men on the bar hold back: 1 + 1 + 2 + 2 through the open
        // points; the bar stands behind the blot: exposure (25 - 8) x 0.1.
        {"from the bar", boardOf({{8, -1}, {25, 2}, {24, -2}}), -0.2 * 6 * 0.6 - 0.8 * 1.7},
        // Twelve away again, but two men on the shooter's bar leave only the pattern through 6.
        {"held by the bar", boardOf({{14, -1}, {2, 1}, {25, 2}, {20, -3}}), -0.2 * 1 * 0.6 - 0.8 * 1.1},
        // A blot on 23 against a block of 4: ignored.
        {"deep blot", boardOf({{23, -1}, {19, 2}, {20, 2}, {21, 2}, {22, 2}, {3, -3}}), 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(determineCubeBlotRisk(c.board, 1), c.risk, 1e-9);
    }
}

TEST_F(CubeBlotRiskTest, HomeBoardBlockAndRaceScaleTheRisk)
{
    // The shooter holds 19 and 20 (two home points, block 2) and trails by 27 pips: the risk grows by
    // 27 / (14 - 2). The blocked point 3 lies behind the shooter and costs nothing.
    const SignedBoard b = boardOf({{10, -1}, {4, 1}, {19, 2}, {20, 2}, {3, -2}});
    const double shots = -0.2 * 16;
    const double factor = (2 * 2 + 4) * 0.15;
    const int blotPips = 10 + 6;
    const int shooterPips = 21 + 2 * 6 + 2 * 5;
    const double expected = shots * factor * (shooterPips - blotPips) / (14 - 2) - 0.8 * 1.5;
    ASSERT_GT(shooterPips - blotPips, 10);
    EXPECT_NEAR(determineCubeBlotRisk(b, 1), expected, 1e-9);
}

TEST_F(CubeBlotRiskTest, EitherSideOfABoardMatchesTheMirror)
{
    std::mt19937 rng(99);
    for (int round = 0; round < 500; ++round) {
        SignedBoard b;
        b.fill(0);
        for (int side = 0; side <= 1; ++side)
            for (int man = 0; man < 15; ++man) {
                const int p = std::uniform_int_distribution<int>(1, 26)(rng);
                if (p > 24) continue;
                const int sign = side == 0 ? 1 : -1;
                if (b[p] * sign < 0) continue;
                b[p] = static_cast<std::int16_t>(b[p] + sign);
            }
        if (round % 5 == 0) b[0] = -1;
        if (round % 7 == 0) b[25] = 2;
        ASSERT_EQ(determineCubeBlotRisk(b, 0), determineCubeBlotRisk(mirrored(b), 1)) << round;
        ASSERT_LE(determineCubeBlotRisk(b, 1), 0.0);
    }
}

TEST_F(CubeBlotRiskTest, ReportShowsBothRisks)
{
    std::string shown;
    services::hooks().showInformationMessage = [&](std::string_view text) { shown = text; };
    gMoverBlotRisk = 3.2f;
    gOpponentBlotRisk = 0.0f;
    showBlotRiskReport();
    EXPECT_EQ(shown, "H blot risk: 3.2\rC blot risk: 0");
}

} // namespace
