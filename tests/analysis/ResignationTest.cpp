#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "analysis/PositionFacts.h"
#include "analysis/ProjectWinner.h"
#include "analysis/Resignation.h"
#include "engine/EngineEntry.h"
#include "engine/EngineRecords.h"
#include "model/GameState.h"
#include "model/MessageTable.h"
#include "model/Places.h"
#include "model/Players.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "tests/analysis/AnalysisFixture.h"

using namespace bgtest;

namespace {

class ResignationTest : public AnalysisTest {
protected:
    void SetUp() override
    {
        AnalysisTest::SetUp();
        gRules.jacobyRule = kFalse;
        gRules.noBackgammons = kFalse;
        gCube.value = 1;
        gPlayers[0].direction = 0;
        gPlayers[1].direction = 1;
    }
    std::int16_t offer(const SignedBoard& b, int cube = 1, int player = 1)
    {
        EngineStateRec state;
        state.cubeValue = static_cast<std::int16_t>(cube);
        state.cubeOwner = 2;
        gGame.engineOffersConcession = kTrue;
        makeComputerDecision(engine::_engineOfferConcession, b, state, static_cast<std::int16_t>(player), 0, 5, 2);
        EXPECT_EQ(gGame.engineOffersConcession, gGame.concessionKind != 0 ? kTrue : kFalse);
        return gGame.concessionKind;
    }
    // The winner is the board's negative side, with `borneOff` men already off; the resigning side positive.
    std::int16_t accepted(const SignedBoard& b, int borneOff)
    {
        gPoints[27].count = static_cast<std::int16_t>(borneOff);
        gEngineBoard = b;
        analyzePosition(1, 5);
        return concedeAnalysis(0, gAnalysisBoard);
    }
};

TEST_F(ResignationTest, OfferOnlyInARace)
{
    EXPECT_EQ(offer(startingBoard()), resign::_none);
    // Far behind in a race, nothing borne off, but able to bring the men home: a single game.
    EXPECT_EQ(offer(position({{20, 15}}, {{3, 15}})), resign::_single);
    // So far behind that even getting home takes too long against an opponent about to finish: a gammon,
    // except at cube 1 under the Jacoby rule.
    const SignedBoard gammon = position({{20, 15}}, {{1, 15}});
    EXPECT_EQ(offer(gammon, 1), resign::_gammon);
    gRules.jacobyRule = kTrue;
    EXPECT_EQ(offer(gammon, 1), resign::_single);
    EXPECT_EQ(offer(gammon, 2), resign::_gammon);
}

// A side that rolls first and needs no more rolls than its opponent's best case cannot lose.
TEST_F(ResignationTest, NeverOffersAPositionItCannotLose)
{
    std::mt19937 rng(31);
    int checked = 0;
    for (int round = 0; round < 4000; ++round) {
        const int sideMen = std::uniform_int_distribution<int>(1, 15)(rng);
        const int otherMen = std::uniform_int_distribution<int>(1, 15)(rng);
        SignedBoard b;
        b.fill(0);
        b[1] = static_cast<std::int16_t>(-sideMen);
        int otherPips = 0;
        for (int k = 0; k < otherMen; ++k) {
            const int d = std::uniform_int_distribution<int>(1, 22)(rng);
            b[25 - d] = static_cast<std::int16_t>(b[25 - d] + 1);
            otherPips += d;
        }
        const int sideWorst = (sideMen + 1) / 2;
        const int otherBest = std::max((otherPips + 23) / 24, (otherMen + 3) / 4);
        if (otherBest < sideWorst) continue;
        ++checked;
        ASSERT_EQ(offer(b), resign::_none) << round;
    }
    EXPECT_GT(checked, 1000);
}

TEST_F(ResignationTest, SingleGameOfferNeedsAClearDeficit)
{
    // The opponent is two rolls from finishing; we have borne off a man.
    const auto opponent = std::initializer_list<std::pair<int, int>>{{1, 2}, {2, 2}};
    // 37 pips: more than three rolls behind but fewer than six, and less than 24 x 3 pips: withdrawn.
    const SignedBoard near = position({{5, 2}, {4, 3}, {3, 3}, {2, 2}, {1, 2}}, opponent);
    EXPECT_EQ(offer(near), resign::_none);
    ASSERT_GT(gRemainingRolls[1] - gRemainingRolls[0], 3 + gRemainingRolls[0] / 5);
    ASSERT_LT(gRemainingRolls[1] - gRemainingRolls[0], 6);
    // 75 pips: the offer stands.
    EXPECT_EQ(offer(position({{6, 7}, {5, 5}, {4, 2}}, opponent)), resign::_single);
}

// The same position seen from either side gives the same answers.
TEST_F(ResignationTest, MirroredPositionsGiveMirroredAnswers)
{
    std::mt19937 rng(5);
    for (int round = 0; round < 400; ++round) {
        SignedBoard b;
        b.fill(0);
        const int split = std::uniform_int_distribution<int>(6, 18)(rng);
        for (int k = 0; k < 15; ++k) {
            const int p = std::uniform_int_distribution<int>(1, split)(rng);
            b[p] = static_cast<std::int16_t>(b[p] - 1);
        }
        for (int k = 0; k < 15; ++k) {
            const int p = std::uniform_int_distribution<int>(split + 1, 24)(rng);
            b[p] = static_cast<std::int16_t>(b[p] + 1);
        }
        if (round % 3 == 0) b[std::uniform_int_distribution<int>(1, split)(rng)] = 0;  // some borne off
        const SignedBoard m = mirrored(b);
        ASSERT_EQ(offer(b, 2, 1), offer(m, 2, 0)) << round;

        EngineStateRec state;
        state.cubeValue = 2;
        gCube.value = 2;
        gPoints[26].count = 3;
        gPoints[27].count = 3;
        makeComputerDecision(engine::_engineConcede, b, state, 0, 0, 5, 2);
        const std::int16_t level = gGame.concessionKind;
        makeComputerDecision(engine::_engineConcede, m, state, 1, 0, 5, 2);
        ASSERT_EQ(gGame.concessionKind, level) << round;

        makeComputerDecision(engine::_engineProjectWinner, b, state, 0, 255, 5, 2);
        const std::int16_t projected = gProjectedWinner;
        makeComputerDecision(engine::_engineProjectWinner, m, state, 1, 255, 5, 2);
        ASSERT_EQ(gProjectedWinner, projected == projection::_open ? projected : 1 - projected) << round;
    }
}

TEST_F(ResignationTest, AcceptedLevels)
{
    // Cube at 1 under the Jacoby rule: a single game, whatever the position.
    const SignedBoard trapped = position({{1, 2}, {2, 2}}, {{24, 3}, {23, 2}, {1, 10}});
    gRules.jacobyRule = kTrue;
    EXPECT_EQ(accepted(trapped, 11), resign::_single);
    gRules.jacobyRule = kFalse;
    // Resigning men trapped in the winner's home board while the winner has four men left: a backgammon,
    // or a gammon when backgammons do not count.
    EXPECT_EQ(accepted(trapped, 11), resign::_backgammon);
    gRules.noBackgammons = kTrue;
    EXPECT_EQ(accepted(trapped, 11), resign::_gammon);
    gRules.noBackgammons = kFalse;

    // A race less than one roll behind: a single game.
    EXPECT_EQ(accepted(position({{6, 5}, {5, 5}, {4, 5}}, {{6, 5}, {5, 5}, {4, 4}, {7, 1}}), 0), resign::_single);
    // A race with the resigning side far from home against a winner about to finish: a gammon; with its
    // men still in the winner's home board, a backgammon (a gammon when backgammons do not count).
    EXPECT_EQ(accepted(position({{1, 3}}, {{18, 15}}), 12), resign::_gammon);
    EXPECT_EQ(accepted(position({{1, 3}}, {{20, 15}}), 12), resign::_backgammon);
    gRules.noBackgammons = kTrue;
    EXPECT_EQ(accepted(position({{1, 3}}, {{20, 15}}), 12), resign::_gammon);
}

TEST_F(ResignationTest, ContactSingleGameWhileTheWinnerIsFarFromHome)
{
    // The winner has 80 pips and leads by 39; two resigning men on its 3-point face no block of four.
    const SignedBoard lead39 = position({{13, 2}, {8, 4}, {6, 2}, {5, 2}}, {{22, 2}, {6, 10}, {5, 3}});
    EXPECT_EQ(accepted(lead39, 5), resign::_single);
    ASSERT_EQ(gMoverPips, 80);
    ASSERT_EQ(gOpponentPips - gMoverPips, 39);
    // A lead of 40: the two men need fewer rolls to escape than the winner needs: a gammon.
    const SignedBoard lead40 = position({{13, 2}, {8, 4}, {6, 2}, {5, 2}}, {{22, 2}, {6, 11}, {5, 2}});
    EXPECT_EQ(accepted(lead40, 5), resign::_gammon);
    ASSERT_EQ(gOpponentPips - gMoverPips, 40);
}

class ProjectWinnerTest : public AnalysisTest {
protected:
    std::string shown;
    bool spoken = false;
    void SetUp() override
    {
        AnalysisTest::SetUp();
        gMessages[169] = "I will win";
        gMessages[170] = "You will win";
        gMessages[171] = "Too early to tell";
        gMessages[223] = "will win";
        services::hooks().showStatusMessage = [this](std::string_view text, bool speak) {
            shown = text;
            spoken = speak;
        };
    }
    std::string project(const SignedBoard& b)
    {
        EngineStateRec state;
        state.cubeValue = 1;
        state.cubeOwner = 2;
        makeComputerDecision(engine::_engineProjectWinner, b, state, 0, 255, 5, 2);
        EXPECT_TRUE(spoken);
        return shown;
    }
};

TEST_F(ProjectWinnerTest, Verdicts)
{
    EXPECT_EQ(project(startingBoard()), "Too early to tell");
    EXPECT_EQ(gProjectedWinner, projection::_open);
    // Both sides need fewer than 1.7 rolls and the finishing counts leave it open: the analysed side.
    EXPECT_EQ(project(position({{6, 2}}, {{6, 2}})), "I will win");
    EXPECT_EQ(gProjectedWinner, 1);
    // A back game always projects the other side.
    EXPECT_EQ(project(position({{24, 2}, {22, 2}, {20, 1}, {13, 4}, {9, 2}, {8, 2}, {6, 2}},
                               {{6, 4}, {4, 4}, {2, 3}, {7, 2}, {8, 2}})),
              "You will win");
    EXPECT_EQ(gBackGameMode, kTrue);
    // Far behind in a race.
    EXPECT_EQ(project(position({{20, 15}}, {{3, 15}})), "You will win");
}

TEST_F(ProjectWinnerTest, RollOnTheBoardThatBearsOff)
{
    // Three men left and a roll showing that bears them all off, though the estimate is close.
    const SignedBoard b = position({{6, 1}, {5, 1}, {4, 1}}, {{2, 2}});
    EXPECT_EQ(project(b), "You will win");
    gGame.diceShowing = kTrue;
    for (int i = 0; i <= 3; ++i) gDice[i].value = 6;
    EXPECT_EQ(project(b), "I will win");
}

TEST_F(ProjectWinnerTest, TwoHumansNameThePlayer)
{
    gGame.twoHumans = kTrue;
    gGame.sideToMove = 0;
    gPlayers[0].name = "Ann";
    gPlayers[1].name = "Bob";
    EXPECT_EQ(project(position({{6, 2}}, {{6, 2}})), "Ann will win");
    EXPECT_EQ(project(position({{20, 15}}, {{3, 15}})), "Bob will win");
}

} // namespace
