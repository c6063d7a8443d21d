/*
 * Runs the position analysis on hand-built boards and checks the global facts it leaves behind,
 * from pip counts and blocks to race flags, back-game flags and shot risks. Boards use one signed
 * array in which negative men belong to side 1 and count their point number as pips, while
 * positive men count 25 minus it. The analysis turns the board so that the analysed side is the
 * negative one, then fills paired facts for that side and its opponent. As the results are
 * globals, each test must read or copy them before the next analysis overwrites them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "analysis/HitProbably.h"
#include "analysis/PositionFacts.h"
#include "engine/EngineEntry.h"
#include "engine/EngineRecords.h"
#include "engine/RemainingRolls.h"
#include "tests/analysis/AnalysisFixture.h"

using namespace bgtest;

namespace {

class PositionFactsTest : public AnalysisTest {
protected:
    void analyze(const SignedBoard& board, int player = 1, int skill = 5)
    {
        gEngineBoard = board;
        // Set on each run so that a test does not depend on what the previous analysis left in the
        // flag. With it clear, both blot risks come out as zero.
        gShotAnalysisWanted = kTrue;
        analyzePosition(player, skill);
    }
};

TEST_F(PositionFactsTest, StartingPositionForEitherSide)
{
    for (int player = 0; player <= 1; ++player) {
        SCOPED_TRACE(player);
        // Side 0 gets the mirrored start, so it sees from its own direction what side 1 sees on
        // the plain one. One list of expected values therefore serves both passes.
        analyze(player == 1 ? startingBoard() : mirrored(startingBoard()), player);
        EXPECT_EQ(gMoverPips, 167);
        EXPECT_EQ(gOpponentPips, 167);
        EXPECT_EQ(CpipAdvantageStart, 0);
        EXPECT_EQ(gMenLeft[0], 15);
        EXPECT_EQ(gMenLeft[1], 15);
        EXPECT_EQ(hblock, 2);
        EXPECT_EQ(gOpponentBlockLowPoint, 17);
        EXPECT_EQ(cblock, 2);
        EXPECT_EQ(gMoverBlockHighPoint, 8);
        EXPECT_EQ(gMoverDeepBackMen, 2);
        EXPECT_EQ(gOpponentDeepBackMen, 2);
        EXPECT_EQ(gMoverBehindBlock, kTrue);
        // A set flag is -1 here but kTrue for the mover's counterpart, so code that compares the
        // two must test for non-zero rather than for equality.
        EXPECT_EQ(gOpponentBehindBlock, -1);
        EXPECT_EQ(gOpponentPrimeValue, 0);
        EXPECT_EQ(gMoverPrimeValue, 0);
        EXPECT_EQ(gMoverTiming, 7.0f);
        EXPECT_EQ(gOpponentTiming, 7.0f);
        EXPECT_EQ(gMoverOpen56, 5);
        EXPECT_EQ(gOpponentOpen56, 5);
        EXPECT_EQ(gMoverGapsUnderMen, 5);
        EXPECT_EQ(gMoverHomeGaps, 4);
        EXPECT_EQ(gMoverFirstHomeGap, 5);
        EXPECT_EQ(gMoverMenAboveGap, 5);
        EXPECT_EQ(gOpponentGapsUnderMen, 5);
        EXPECT_EQ(gOpponentFirstHomeGap, 5);
        EXPECT_EQ(gOpponentMenAboveGap, 5);
        EXPECT_FLOAT_EQ(gPipDeltaMinBase, 47.4113f);
        EXPECT_NEAR(gPipDeltaMaxBase, 63.1993f, 1e-4);
        EXPECT_EQ(gRacePhase, kFalse);
        EXPECT_EQ(gPureRace, kFalse);
        EXPECT_EQ(gBearOffPhase, kFalse);
        EXPECT_EQ(gBackGameMode, kFalse);
        EXPECT_EQ(gBackGameTendency, kFalse);
        EXPECT_EQ(gCloseBoardWanted, 0);
        EXPECT_EQ(gGoForHits, kFalse);
        EXPECT_EQ(gMoverBackPoint, 24);
        EXPECT_EQ(gOpponentBackPoint, 1);
        EXPECT_EQ(gMoverContactMen, 15);
        EXPECT_EQ(gMoverMenNotHome, 10);
        EXPECT_EQ(gMoverPipsNotHome, 137);
        // Pips needed to bring the outside men just to the 6 point: 2 x 18 from 24, 5 x 7 from 13
        // and 3 x 2 from 8 make 36 + 35 + 6 = 77. The 137 above counts the same men all the way
        // off: 48 + 65 + 24.
        EXPECT_EQ(gMoverPipsToHome, 77);
        EXPECT_EQ(gMoverOutfieldPips, 89);
        EXPECT_EQ(gMoverInnerPoints, 1);
        EXPECT_EQ(gMoverInnerPointsValue, 6);
        EXPECT_EQ(gMoverAnchors, 1);
        EXPECT_EQ(gMoverPointsMade, 4.0f);
        EXPECT_EQ(gMoverPointValues, 0 + 2 + 3 + 8);  // points 24, 13, 8, 6
        EXPECT_EQ(gMoverBlotCount, 0);
        EXPECT_EQ(gMoverShooterCount, 4);
        EXPECT_EQ(gOpponentShooterCount, 4);
        // Four stacks of 2, 5, 3, 5: mean 3.75, deviations 1.75 + 1.25 + 0.75 + 1.25.
        EXPECT_FLOAT_EQ(gMoverDistribution, 3.75f + 5.0f / 4.0f);
        EXPECT_EQ(gMenLeftBeforePlay, gMenLeft);
        EXPECT_EQ(gBoardBeforePlay, gAnalysisBoard);
        // Holds for both passes because the analysis board is normalised to the mover's view. For
        // side 0 the mirrored input has been turned back into the plain start.
        EXPECT_EQ(gAnalysisBoard, startingBoard());
    }
}

TEST_F(PositionFactsTest, MirroredBoardIsTheOpponentsView)
{
    // Mirroring moves index i to 25 - i and flips the sign, so the bars swap as well: the two
    // opponent men on 25 become -2 on 0, and our pair on 3 becomes +2 on 22.
    analyze(boardOf({{0, -1}, {25, 2}, {3, -2}, {20, 1}}));
    EXPECT_EQ(gMirroredBoard[0], -2);
    EXPECT_EQ(gMirroredBoard[25], 1);
    EXPECT_EQ(gMirroredBoard[22], 2);
    EXPECT_EQ(gMirroredBoard[5], -1);
}

// The deep zones reach one point further once the other side has more than 155 pips.
TEST_F(PositionFactsTest, DeepZoneBoundaryAt155Pips)
{
    struct Case {
        int opponentPips;
        int moverDeepMen;
    };
    for (const Case c : {Case{155, 0}, Case{156, 1}}) {
        SCOPED_TRACE(c.opponentPips);
        // Comes to 35 or 36 and picks the last man's point: 144 + 11 = 155 with point 14, 144 + 12
        // = 156 with point 13. The mover's man on 20 counts as deep only in the second case.
        const int rest = c.opponentPips - 120;
        // Six men on point 1 are 144 pips; one more man 11 or 12 pips from home.
        const SignedBoard b = boardOf({{20, -1}, {10, -2}, {1, 6}, {rest == 35 ? 14 : 13, 1}});
        analyze(b);
        ASSERT_EQ(gOpponentPips, c.opponentPips);
        EXPECT_EQ(gMoverDeepBackMen, c.moverDeepMen);
        EXPECT_EQ(gMoverBehindBlock, c.moverDeepMen > 0 ? kTrue : kFalse);
    }
    // The same rule for the opponent's deep zone, set by the mover's pips.
    for (const int moverPips : {155, 156}) {
        SCOPED_TRACE(moverPips);
        // The mover's pips are 6 x 24 = 144 plus 11 or 12. The opponent's man on 5, 20 pips from
        // being off, is the one that the wider zone takes in.
        SignedBoard b = boardOf({{5, 1}, {24, -6}, {moverPips == 155 ? 11 : 12, -1}, {15, 2}});
        analyze(b);
        ASSERT_EQ(gMoverPips, moverPips);
        EXPECT_EQ(gOpponentDeepBackMen, moverPips == 156 ? 1 : 0);
    }
}

TEST_F(PositionFactsTest, BearOffPhaseWithOneStraggler)
{
    // The number of men outside home is 1 in both cases, so the phase must depend on how far away
    // the straggler is: 12 still passes and 13 does not.
    for (const int straggler : {12, 13}) {
        SCOPED_TRACE(straggler);
        analyze(boardOf({{straggler, -1}, {3, -4}, {1, -2}, {20, 3}}));
        EXPECT_EQ(gMoverMenNotHome, 1);
        EXPECT_EQ(gBearOffPhase, straggler == 12 ? kTrue : kFalse);
    }
    // No man of the analysed side on the board at all: back point 1, bear-off phase, distribution 0.
    analyze(boardOf({{20, 3}}));
    EXPECT_EQ(gMoverBackPoint, 1);
    EXPECT_EQ(gBearOffPhase, kTrue);
    EXPECT_EQ(gMoverDistribution, 0.0f);
}

TEST_F(PositionFactsTest, AnalysedSideOnTheBar)
{
    // Opponent men from 20 up: the race flag holds only while every point from its back man up is made.
    struct Case {
        SignedBoard board;
        Flag race;
    };
    // The last case makes every point from the back man up and still fails, because that man
    // stands on 19. Both conditions are needed: a back man on 20 or higher and no gap or blot
    // above him.
    const Case cases[] = {
        {boardOf({{0, -1}, {3, -4}, {20, 2}, {21, 2}, {22, 2}, {23, 2}, {24, 2}}), kTrue},
        {boardOf({{0, -1}, {3, -4}, {20, 2}, {21, 2}, {22, 1}, {23, 2}, {24, 2}}), kFalse},  // blot on 22
        {boardOf({{0, -1}, {3, -4}, {20, 2}, {22, 2}, {23, 2}, {24, 2}}), kFalse},          // 21 empty
        {boardOf({{0, -1}, {3, -4}, {19, 2}, {20, 2}, {21, 2}, {22, 2}, {23, 2}, {24, 2}}), kFalse},
    };
    for (const Case& c : cases) {
        analyze(c.board);
        EXPECT_EQ(gMoverBackPoint, 25);
        EXPECT_EQ(gRacePhase, c.race);
        EXPECT_EQ(gPureRace, c.race);
        EXPECT_EQ(gRacePhaseBeforePlay, c.race);
        // The one man in contact is on the bar, at distance 25, and the span counts both ends:
        // with the back man on 20 it is 25 - 20 + 1 = 6. The four men on 3 add nothing.
        EXPECT_EQ(gMoverContactPips, 26 - gOpponentBackPoint);
    }
}

TEST_F(PositionFactsTest, OpponentOnTheBarMakesEveryManContactAndEveryBlotExposed)
{
    analyze(boardOf({{25, 1}, {2, -1}, {5, -1}, {9, -3}, {20, 2}}));
    EXPECT_EQ(gOpponentBackPoint, 0);
    EXPECT_EQ(gOpponentBackDistance, 25);
    EXPECT_EQ(gMoverContactMen, 5);
    EXPECT_EQ(gMoverExposedBlots, 2);
    EXPECT_EQ(gMoverLowestBlot, 2);
    // The shooter list starts at index 1 and has one entry per occupied point, not per man. The
    // bar comes first as 0, then the pair on 20 as a single entry.
    EXPECT_EQ(gOpponentShooters[1], 0);
    EXPECT_EQ(gOpponentShooters[2], 20);
}

// Only the men and blots above the opponent's rearmost man are in contact, however the two sides' points
// interleave: the opponent's back man on 8 stands between the analysed side's points.
TEST_F(PositionFactsTest, MenAndBlotsAboveTheOpponentsBackManAreInContact)
{
    analyze(boardOf({{3, -2}, {5, -1}, {12, -3}, {20, -1}, {24, -8}, {8, 1}, {15, 2}, {10, 12}}));
    EXPECT_EQ(gOpponentBackPoint, 8);
    EXPECT_EQ(gMoverContactMen, 3 + 1 + 8);
    EXPECT_EQ(gMoverContactPips, 3 * (12 - 8 + 1) + 1 * (20 - 8 + 1) + 8 * (24 - 8 + 1));
    EXPECT_EQ(gMoverExposedBlots, 1);
    // The lowest blot is taken from all blots, in contact or not, so it is 5 here although the
    // exposed one is on 20.
    EXPECT_EQ(gMoverLowestBlot, 5);
    EXPECT_EQ(gMoverBlotCount, 2);
    EXPECT_EQ(gMoverBlotList[1], 5);
    EXPECT_EQ(gMoverBlotList[2], 20);
    EXPECT_EQ(gOpponentBlotCount, 1);
    // Opponent blots are listed in the opponent's own numbering, so the man on 8 appears as 17,
    // while the back point above stays in board numbering. Mixing the two would point at the wrong
    // place.
    EXPECT_EQ(gOpponentBlotList[1], 25 - 8);
}

// Level counts run neither check; a one-pip lead for either side runs the matching one.
TEST_F(PositionFactsTest, BackGameChecksFollowThePipLeadAndTheSkill)
{
    // The analysed side trails by 134 pips with five men on 24, 22 and 20 and plenty of timing.
    const SignedBoard backGame = boardOf({{24, -2}, {22, -2}, {20, -1}, {13, -4}, {9, -2}, {8, -2}, {6, -2},
                                          {19, 4}, {21, 4}, {23, 3}, {18, 2}, {17, 2}});
    // The lead is opponent pips minus mover pips, here 76 - 210 = -134, so a negative value means
    // that the analysed side trails.
    analyze(backGame, 1, 4);
    ASSERT_LT(CpipAdvantageStart, 0);
    EXPECT_EQ(gBackGameMode, kTrue);
    EXPECT_EQ(gNoBackGame, kFalse);
    // Same board, one skill level lower: the back-game results stay clear and the no-back-game
    // flag is raised instead.
    analyze(backGame, 1, 3);
    EXPECT_EQ(gBackGameMode, kFalse);
    EXPECT_EQ(gBackGameTendency, kFalse);
    EXPECT_EQ(gCloseBoardWanted, 0);
    EXPECT_EQ(gNoBackGame, kTrue);

    // Closed board wanted by a leader at skill 4 and not at skill 3.
    const SignedBoard leader = boardOf({{6, -5}, {5, -5}, {8, -5}, {1, 1}, {2, 1}, {3, 1}, {20, 12}});
    // The mover has 30 + 25 + 40 = 95 pips against 24 + 23 + 22 + 60 = 129, a lead of 34.
    analyze(leader, 1, 4);
    ASSERT_GT(CpipAdvantageStart, 17);
    EXPECT_EQ(gCloseBoardWanted, -1);
    analyze(leader, 1, 3);
    EXPECT_EQ(gCloseBoardWanted, 0);

    // Level pips: nothing set, even with a trapped look.
    analyze(startingBoard(), 1, 5);
    EXPECT_EQ(gGoForHits, kFalse);
    EXPECT_EQ(gNoBackGame, kFalse);
}

TEST_F(PositionFactsTest, WithoutShotAnalysisTheRisksAreZeroAndOnlyOurBlotEntriesAreCleared)
{
    // Marker values that show which entries a run without shot analysis touches. Our blot on 5 has
    // its entry cleared, while 9, which is not a blot of ours, and the hit count keep theirs.
    gPointOnRolls[5] = 7;
    gPointOnRolls[9] = 7;
    gHitRollCounts[1] = 11;
    gEngineBoard = boardOf({{5, -1}, {8, -3}, {2, 3}});
    gShotAnalysisWanted = kFalse;
    analyzePosition(1, 5);
    EXPECT_EQ(gMoverBlotRisk, 0.0f);
    EXPECT_EQ(gOpponentBlotRisk, 0.0f);
    EXPECT_EQ(gPointOnRolls[5], 0);
    EXPECT_EQ(gPointOnRolls[9], 7);
    EXPECT_EQ(gHitRollCounts[1], 11);
    // The analysis turns the flag back on, so a request to skip the shots lasts for one call.
    EXPECT_EQ(gShotAnalysisWanted, kTrue);
}

TEST_F(PositionFactsTest, BlotRisksWeighTheShooterHomeBoard)
{
    // One blot of ours 6 pips in front of one opponent man: 17 rolls; the opponent holds points 19 and 20.
    analyze(boardOf({{10, -1}, {4, 1}, {19, 2}, {20, 2}, {3, -3}}));
    // A direct 6 comes up in 11 rolls, and 5-1, 4-2, 3-3 and 2-2 add 2 + 2 + 1 + 1 with nothing in
    // the way, giving 17. Two home points then scale the risk by 1 + 4/9 and one point by 1 + 1/9,
    // which fits the number of points squared over nine.
    EXPECT_EQ(gHitRollCounts[1], 17);
    EXPECT_FLOAT_EQ(gMoverBlotRisk, 17.0f * (1.0f + 4.0f / 9.0f));
    // The shooting man is itself a blot 6 pips in front of our man on 10, seen on the mirrored board;
    // we hold one home point.
    EXPECT_FLOAT_EQ(gOpponentBlotRisk, 17.0f * (1.0f + 1.0f / 9.0f));
}

// At start-up the flag is clear: the engine's move request must still analyse the shots before its search.
TEST_F(PositionFactsTest, FirstMoveSearchAfterStartUpRunsTheShotAnalysis)
{
    ASSERT_EQ(gShotAnalysisWanted, kFalse);
    EngineStateRec state;
    state.cubeValue = 1;
    state.cubeOwner = 2;
    state.die1 = 3;
    state.die2 = 1;
    // Goes through the engine entry instead of the helper, because the helper would set the flag
    // itself and hide a start-up that skips the shots.
    makeComputerDecision(engine::_engineMove, boardOf({{10, -1}, {4, 1}, {19, 2}, {20, 2}, {3, -3}}), state, 1, 0,
                         5, 2);
    EXPECT_FLOAT_EQ(gMoverBlotRisk, 17.0f * (1.0f + 4.0f / 9.0f));
    EXPECT_FLOAT_EQ(gOpponentBlotRisk, 17.0f * (1.0f + 1.0f / 9.0f));
}

TEST_F(PositionFactsTest, RemainingRollsComeFromTheEstimator)
{
    const SignedBoard b = boardOf({{3, -4}, {9, -2}, {20, 3}, {23, 2}});
    analyze(b);
    // The estimator is fed the facts that the analysis has just stored, so this must follow the
    // run. Exact equality is fair because both sides use the same function and inputs; the test
    // checks the wiring, not the estimate's quality.
    const float own = estimateRemainingRolls(gMoverMenHome, gMoverPipsNotHome, gMoverGapsUnderMen,
                                             gMoverMenAboveGap, gMoverMenNotHome, gMoverPips, b, 1);
    const float other = estimateRemainingRolls(gOpponentMenHome, gOpponentPipsNotHome, gOpponentGapsUnderMen,
                                               gOpponentMenAboveGap, gOpponentMenNotHome, gOpponentPips, b, 0);
    EXPECT_EQ(gRemainingRolls[1], own);
    EXPECT_EQ(gRemainingRolls[0], other);
    // Positive when the analysed side needs fewer rolls than its opponent.
    EXPECT_EQ(RollsAheadStart, other - own);
    EXPECT_EQ(gPureRace, kTrue);
}

TEST_F(PositionFactsTest, MoreThanFifteenMenNeverWritePastTheLists)
{
    // Sixteen blots of each side: refused at their source, and here cut at the lists' size.
    SignedBoard b;
    b.fill(0);
    for (int p = 1; p <= 24; ++p) b[p] = static_cast<std::int16_t>(p % 2 == 0 ? -1 : 1);
    b[0] = -2;
    b[25] = 2;
    EXPECT_NO_THROW(analyze(b));
    // The twelve even points hold one man each. The two men on the bar are no blot but do form a
    // thirteenth shooter entry.
    EXPECT_EQ(gMoverBlotCount, 12);
    EXPECT_EQ(gMoverShooterCount, 13);
    EXPECT_EQ(gOpponentShooterCount, 13);
    // Now 24 single men plus the bar would make 24 blots and 25 shooter entries, so both counts
    // stop at 15.
    for (int p = 1; p <= 24; ++p) b[p] = -1;
    b[25] = 1;
    EXPECT_NO_THROW(analyze(b));
    EXPECT_EQ(gMoverBlotCount, 15);
    EXPECT_EQ(gMoverShooterCount, 15);
}

// Swapping the analysed side swaps every paired fact.
TEST_F(PositionFactsTest, TheOtherSidesViewSwapsThePairedFacts)
{
    // A fixed seed makes a failure repeatable, and the round number in the message tells which
    // board broke.
    std::mt19937 rng(20261219);
    for (int round = 0; round < 300; ++round) {
        SignedBoard b;
        b.fill(0);
        for (int side = 0; side <= 1; ++side) {
            for (int man = 0; man < 15; ++man) {
                // Draws until the man is placed or borne off. Points held by the other side are
                // refused, and the loop can end even on a crowded board because 26 and 27 take the
                // man off.
                for (;;) {
                    const int p = std::uniform_int_distribution<int>(0, 27)(rng);
                    if (p > 25) break;  // borne off
                    const int sign = side == 1 ? -1 : 1;
                    // Both bar numbers lead to the side's own bar, since a man cannot stand on the
                    // other one. The one-in-four test below keeps bars from filling up too often.
                    const int idx = (p == 0 || p == 25) ? (side == 1 ? 0 : 25) : p;
                    if (b[idx] * sign < 0) continue;
                    if ((idx == 0 || idx == 25) && std::uniform_int_distribution<int>(0, 3)(rng) != 0) continue;
                    b[idx] = static_cast<std::int16_t>(b[idx] + sign);
                    break;
                }
            }
        }
        struct Snapshot {
            std::vector<double> mover, opponent;
        };
        // Copies the globals into plain values, because the second call overwrites what the first
        // one computed.
        auto take = [&](int player) {
            analyze(b, player, 5);
            Snapshot s;
            s.mover = {double(gMoverPips), double(gMoverMenNotHome), double(gMoverMenHome),
                       double(gMoverPipsNotHome), double(gMoverBackMen), double(gMoverInnerPoints),
                       double(gMoverInnerPointsValue), double(gMoverAnchors), double(gMoverMenOutOfPlay),
                       double(gMoverOpen56), double(gMoverPointValues), gMoverDistribution,
                       double(gMoverDeepBackMen), double(gMoverGapsUnderMen), double(gMoverHomeGaps),
                       double(gMoverFirstHomeGap), double(gMoverMenAboveGap), gMoverTiming,
                       double(gMoverBlotCount), double(cblock), double(gMoverBlockHighPoint),
                       double(gMoverLowGap), gRemainingRolls[1], double(gMenLeft[1]), double(gMoverBehindBlock != 0)};
            // Must list the facts in the same order as the mover's vector, as they are compared by
            // position. Points kept in board numbering are turned with 25 - x, so the start's
            // block point 17 matches the mover's 8; a zero means no such point and must stay zero
            // instead of becoming 25.
            s.opponent = {double(gOpponentPips), double(gOpponentMenNotHome), double(gOpponentMenHome),
                          double(gOpponentPipsNotHome), double(gOpponentBackMen), double(gOpponentInnerPoints),
                          double(gOpponentInnerPointsValue), double(gOpponentAnchors), double(gOpponentMenOutOfPlay),
                          double(gOpponentOpen56), double(gOpponentPointValues), gOpponentDistribution,
                          double(gOpponentDeepBackMen), double(gOpponentGapsUnderMen), double(gOpponentHomeGaps),
                          double(gOpponentFirstHomeGap), double(gOpponentMenAboveGap), gOpponentTiming,
                          double(gOpponentBlotCount), double(hblock),
                          gOpponentBlockLowPoint == 0 ? 0.0 : double(25 - gOpponentBlockLowPoint),
                          gOpponentLowGap == 0 ? 0.0 : double(25 - gOpponentLowGap), gRemainingRolls[0],
                          double(gMenLeft[0]), double(gOpponentBehindBlock != 0)};
            return s;
        };
        const Snapshot one = take(1);
        const Snapshot zero = take(0);
        ASSERT_EQ(one.mover, zero.opponent) << "round " << round;
        ASSERT_EQ(one.opponent, zero.mover) << "round " << round;
        // Analysing a board for side 0 equals analysing its mirror for side 1.
        const SignedBoard facts0 = gAnalysisBoard;
        analyze(mirrored(b), 1, 5);
        ASSERT_EQ(gAnalysisBoard, facts0);
    }
}

} // namespace
