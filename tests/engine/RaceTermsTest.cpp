#include <gtest/gtest.h>

#include <cmath>

#include "engine/EngineEntry.h"
#include "engine/EngineRecords.h"
#include "engine/EngineTables.h"
#include "engine/Evaluate.h"
#include "engine/EvaluationFactors.h"
#include "analysis/Analysis.h"
#include "engine/ScoreBackGame.h"
#include "engine/ScoreBlocks.h"
#include "engine/ScoreBlots.h"
#include "engine/ScoreDistribution.h"
#include "engine/ScoreRace.h"
#include "engine/ScoreRaceCloseness.h"
#include "model/MatchState.h"
#include "model/Stats.h"
#include "tests/engine/ScoringFixture.h"
#include "tests/support/Reset.h"

using namespace scoringtest;

namespace {

class RaceTerms : public ::testing::Test {
protected:
    void SetUp() override { bgtest::resetAllRecords(); }
};

double d(float x) { return static_cast<double>(x); }

// The mover's rearmost man has come down from 13 to 8, with nothing else for the closeness term to
// weigh: only its close-race penalty can change miscScore.
void standCloseRace()
{
    const SignedBoard before = boardOf({{13, -2}, {6, -13}, {1, 2}, {23, 13}});
    const SignedBoard after = boardOf({{8, -2}, {6, -13}, {1, 2}, {23, 13}});
    standPlay(before, after);
    gMoverBackPoint = 13;
    gMenLeftBeforePlay[0] = gMenLeftBeforePlay[1] = 15;
    gMoverMenNotHome = 2;
    PipDeltaAdj = -1;   // the race is not safe
    gRemainingRolls[0] = gRemainingRolls[1] = 8;
    miscScore = 0;
}

TEST_F(RaceTerms, TheClosenessPenaltyScalesWithThePersonality)
{
    float penalty[4] = {};
    for (int personality = 1; personality <= 3; ++personality) {
        standCloseRace();
        scoreRaceCloseness(1, static_cast<std::int16_t>(personality));
        penalty[personality] = -miscScore;
    }
    EXPECT_GT(penalty[2], 0.0f);
    EXPECT_FLOAT_EQ(penalty[1], penalty[2] * 0.75f);
    EXPECT_FLOAT_EQ(penalty[3], penalty[2]);
    EXPECT_FLOAT_EQ(penalty[2], static_cast<float>(d(StFact1) * (1 + (14.0 - gPipLeadAfter) / 14)));
}

TEST_F(RaceTerms, InMatchPlayTheMoversOwnScoreDecidesWhetherTheRaceMatters)
{
    gPlayType = play::_matchPlay;
    gMatchLength = 5;
    gSessionStats.pointsWon[0] = 0;
    gSessionStats.pointsWon[1] = 4;

    // The mover (side 1) wins the match with this game: the race no longer matters.
    gEngineMoverSide = 1;
    standCloseRace();
    scoreRaceCloseness(1, 2);
    EXPECT_EQ(miscScore, 0.0f);
    EXPECT_EQ(gRemainingRolls[0], 8.0f) << "the estimates are kept";

    // The same position for side 0, which is far from winning the match.
    gEngineMoverSide = 0;
    standCloseRace();
    scoreRaceCloseness(1, 2);
    EXPECT_LT(miscScore, 0.0f);
    EXPECT_NE(gRemainingRolls[0], 8.0f) << "re-estimated for the position after the play";
}

TEST_F(RaceTerms, TheEngineEntryHandsOnTheSideWhosePlayItChooses)
{
    EngineStateRec state;
    state.cubeValue = 1;
    state.cubeOwner = 2;
    state.die1 = 3;
    state.die2 = 1;
    const SignedBoard start = boardOf({{24, -2}, {13, -5}, {8, -3}, {6, -5}, {1, 2}, {12, 5}, {17, 3}, {19, 5}});
    for (std::int16_t player : {0, 1}) {
        makeComputerDecision(engine::_engineMove, start, state, player, 0, 3, 2);
        EXPECT_EQ(gEngineMoverSide, player);
    }
}

TEST_F(RaceTerms, EnteringFromTheBarIsAMoveOffTheRearmostPoint)
{
    // The mover's man on the bar (index 0) enters without hitting while the mover runs well ahead.
    const SignedBoard before = boardOf({{0, -1}, {6, -14}, {10, 4}, {19, 11}});
    const SignedBoard after = boardOf({{22, -1}, {6, -14}, {10, 4}, {19, 11}});
    standPlay(before, after);
    gMoverBackPoint = 25;
    RollsAheadStart = 3;
    PipDeltaAdj = 1;
    gOpponentMenNotHome = 4;
    gMenLeftBeforePlay[0] = 15;
    gMenLeftBeforePlay[1] = 14;
    gPlayType = play::_matchPlay;   // stops before the close-race step
    gMatchLength = 1;
    gRollsAhead = 3;
    miscScore = 0;
    scoreRaceCloseness(1, 2);
    EXPECT_EQ(gRunningAhead, kTrue);
    EXPECT_FLOAT_EQ(miscScore, MBfact1);
}

TEST_F(RaceTerms, AHeavyAcePointCostsPerExtraMan)
{
    const SignedBoard board = boardOf({{24, -3}, {6, -12}, {1, 2}, {19, 13}});
    standPlay(board, board);
    gBearOffPhase = kTrue;   // only the back-men and ace-point checks run
    scoreRaceCloseness(1, 2);
    EXPECT_FLOAT_EQ(miscScore, -GoFact1);
    EXPECT_EQ(gRunningAhead, kFalse);
}

TEST_F(RaceTerms, BearingOffTheLastManEarnsFiftyMore)
{
    // The mover takes its last man off while the opponent still has many men: compare with a play of
    // the same roll that leaves one man.
    const SignedBoard before = boardOf({{2, -1}, {20, 15}});
    const SignedBoard off = boardOf({{20, 15}});
    const SignedBoard left = boardOf({{1, -1}, {20, 15}});
    gMenLeftBeforePlay[1] = 1;
    gMenLeftBeforePlay[0] = 15;
    gRemainingRolls[0] = 9;
    gRemainingRolls[1] = 1;

    standPlay(before, off);
    gMenLeft[1] = 0;
    scanHomeBoard();
    scoreBearOffRace();
    const float finished = miscScore;

    standPlay(before, left);
    gMenLeft[1] = 1;
    scanHomeBoard();
    scoreBearOffRace();
    EXPECT_GE(finished - miscScore, 50.0f);
}

TEST_F(RaceTerms, NearTheEndTheBearOffTermIsTheChanceToFinishNextTurn)
{
    // Four men a side before the roll; 6-5 takes two off. What counts is the rolls of 36 that finish
    // from the men left, plus a tenth per man borne off.
    struct Case {
        SignedBoard after;
        float expected;
    };
    const Case cases[] = {
        {boardOf({{3, -1}, {1, -1}, {20, 4}}), 34.2f},   // every roll but the two orders of 2-1
        {boardOf({{2, -2}, {20, 4}}), 26.2f},
        {boardOf({{6, -2}, {20, 4}}), 4.2f},             // 6-6, 5-5, 4-4 and 3-3
    };
    for (const Case& c : cases) {
        const SignedBoard before = boardOf({{6, -1}, {5, -1}, {20, 4}});
        standPlay(before, c.after);
        gMenLeftBeforePlay[0] = gMenLeftBeforePlay[1] = 4;
        gMenLeft[1] = 2;
        scanHomeBoard();
        miscScore = 123;   // whatever ran before is replaced
        scoreBearOffRace();
        EXPECT_FLOAT_EQ(miscScore, c.expected);
    }
}

TEST_F(RaceTerms, ARaceLeadOfTwoToFiveRollsWeighsMenOffLessAndHomePointsMore)
{
    // One man borne off, men on four home points; the opponent far from the end.
    const SignedBoard before = boardOf({{6, -3}, {5, -3}, {4, -4}, {3, -3}, {20, 15}});
    const SignedBoard after = boardOf({{6, -3}, {5, -3}, {4, -3}, {3, -3}, {20, 15}});
    auto scoreWithLead = [&](float lead) {
        standPlay(before, after);
        gMenLeftBeforePlay[0] = 15;
        gMenLeftBeforePlay[1] = 13;
        gMenLeft[1] = 12;
        gRemainingRolls[1] = 4;
        gRemainingRolls[0] = 4 + lead;
        scanHomeBoard();
        scoreBearOffRace();
        return miscScore;
    };
    const float below = scoreWithLead(1.99f), atTwo = scoreWithLead(2), atFive = scoreWithLead(5),
                above = scoreWithLead(5.01f);
    EXPECT_EQ(atTwo, atFive);
    EXPECT_EQ(below, above);
    // 12 per man off and 4 points / 4 outside the band; 6 per man and 4 points / 4 x 2 inside it.
    EXPECT_NEAR(below - atTwo, (12 + 1) - (6 + 2), 1e-5);
}

TEST_F(RaceTerms, AlmostRunningNeedsFewMenBehind)
{
    const SignedBoard board = boardOf({{14, -4}, {6, -11}, {12, 2}, {20, 13}});
    standPlay(board, board);
    gMoverBackPoint = 14;
    gMoverContactMen = 4;
    scoreAlmostRunningGame();
    EXPECT_EQ(gAlmostRunning, kFalse) << "four men behind the opponent's rearmost man";
    gMoverContactMen = 3;
    scoreAlmostRunningGame();
    EXPECT_EQ(gAlmostRunning, kTrue);
}

// A race already on, behind: the pip ratio, the men still outside and the man borne off. A play that
// just broke contact with the pips ahead: the last man past, and the lead weighed by RgFact.
TEST_F(RaceTerms, TheRaceTermWeighsThePipRatioMenOutsideAndTheLead)
{
    const SignedBoard behind = boardOf({{9, -1}, {8, -1}, {6, -12}, {20, 15}});
    RollsAheadStart = -1;
    standPlay(behind, behind);
    gRacePhase = kTrue;
    gMenLeftBeforePlay[1] = 15;
    gMenLeft[1] = 14;
    scoreRace();
    EXPECT_NEAR(miscScore, -(2 * 89 + 30) / 105.0 * 9.42548 - 1.14 * 2 + 4.24, 1e-4);

    const SignedBoard ahead = boardOf({{9, -1}, {8, -1}, {6, -13}, {15, 15}});
    RollsAheadStart = 2;
    standPlay(ahead, ahead);
    gRacePhase = kFalse;
    gMoverContactMen = 1;
    gMenLeft[1] = 15;
    scoreRace();
    EXPECT_NEAR(miscScore, 24 + (150 - 95) * 0.2814, 1e-4);
}

TEST_F(RaceTerms, TheBackGameTermPunishesLeavingTheDeepPointsAndRewardsTwoAnchors)
{
    gBackGameMode = kTrue;
    gGoForHits = kTrue;
    hblock = 3;
    gOpponentBackPoint = 10;
    const SignedBoard before = boardOf({{23, -1}, {22, -1}, {21, -1}, {24, -2}, {6, -10}, {10, 5}, {16, 10}});
    // 21/19 leaves the deep points; 21/20 stays on them.
    const SignedBoard out = boardOf({{23, -1}, {22, -1}, {19, -1}, {24, -2}, {6, -10}, {10, 5}, {16, 10}});
    const SignedBoard in = boardOf({{23, -1}, {22, -1}, {20, -1}, {24, -2}, {6, -10}, {10, 5}, {16, 10}});
    standPlay(before, out);
    setCheckerMoves({21}, {2});
    scoreBackGame(5);
    const float leaving = miscScore;
    standPlay(before, in);
    setCheckerMoves({21}, {1});
    scoreBackGame(5);
    EXPECT_NEAR(miscScore - leaving, BkFact4, 1e-5);

    miscScore = 0;
    scoreBackGame(3);
    EXPECT_EQ(miscScore, 0.0f) << "below skill 4 the term adds nothing";

    // Making the 23 and 22 anchors when neither pair was held before earns BGFact14 over the same
    // position reached with the pair already held.
    const SignedBoard anchors = boardOf({{23, -2}, {22, -2}, {24, -1}, {6, -10}, {10, 5}, {16, 10}});
    const SignedBoard split = boardOf({{23, -1}, {22, -1}, {24, -3}, {6, -10}, {10, 5}, {16, 10}});
    const SignedBoard held = boardOf({{23, -2}, {22, -2}, {24, -1}, {8, -2}, {6, -8}, {10, 5}, {16, 10}});
    standPlay(split, anchors);
    setCheckerMoves({24, 24}, {1, 2});
    scoreBackGame(5);
    const float made = miscScore;
    standPlay(held, anchors);
    scoreBackGame(5);
    EXPECT_NEAR(made - miscScore, BGFact14, 1e-5);
}

TEST_F(RaceTerms, BlotsScoreNothingWithoutABlotAndTurnIntoABonusInABackGame)
{
    const SignedBoard board = boardOf({{24, -2}, {13, -5}, {6, -8}, {1, 2}, {19, 13}});
    standPlay(board, board);
    gShotWeightSum = 5;
    scoreBlots();
    EXPECT_EQ(blotScore, 0.0f);

    const SignedBoard blots = boardOf({{24, -2}, {11, -1}, {9, -1}, {13, -3}, {6, -8}, {1, 2}, {19, 13}});
    standPlay(blots, blots);
    gShotWeightSum = 5;
    gBackGameMode = kTrue;
    gExposedBlotCount = 2;
    scoreBlots();
    EXPECT_FLOAT_EQ(blotScore, static_cast<float>(-(2 * d(BGFact6))));
}

TEST_F(RaceTerms, ThePrimeDistanceOfTheBarTermNeverDividesByZero)
{
    // A set-up position in which the opponent has no man left on the board: its rearmost point defaults
    // to 24, the mover's too.
    const SignedBoard board = boardOf({{24, -1}, {6, -14}, {25, 1}});
    standPlay(board, board);
    gMoverBackPoint = 24;
    gOpponentBackPoint = 24;
    gOppMenInContact = 1;
    gRollsAhead = 0;
    scoreBar();
    EXPECT_TRUE(std::isfinite(barScore));
}

} // namespace
