/*
 * Checks the prime, shot, back-game and closed-board evaluation, which reads its input from global
 * records and leaves its results in other globals. Each test writes the globals it needs, calls
 * one function and compares what that call left behind. Several tests walk a table whose rows sit
 * on both sides of a limit. In the boards set here the analysed side's men are negative and the
 * opponent's positive, until a board is mirrored.
 */
#include <gtest/gtest.h>

#include "analysis/HitProbably.h"
#include "analysis/PositionFacts.h"
#include "analysis/ShotsAndTiming.h"
#include "engine/EngineRecords.h"
#include "engine/EvaluationFactors.h"
#include "tests/analysis/AnalysisFixture.h"

using namespace bgtest;

namespace {

class ShotsAndTimingTest : public AnalysisTest {
protected:
    // Both boards get the same position, whichever of the two the function under test reads; a
    // test that needs them to differ changes one afterwards.
    void useBoard(const SignedBoard& b)
    {
        gAnalysisBoard = b;
        gBoardBeforePlay = b;
    }
};

TEST_F(ShotsAndTimingTest, PrimeValueInFrontOfTheBackMen)
{
    struct Case {
        SignedBoard board;
        int point;
        int value;
    };
    // In these rows a man's 30 shrinks by the square of the gaps: one gap costs 1, five cost 25.
    // Two men behind five gaps give 2 x (30 - 25) = 10. The single man on 23 gives 29, since 12
    // closes 18, while 22 stays open without 16.
    const Case cases[] = {
        // Points 13 to 18 held: a full prime, 30 per man on 24.
        {boardOf({{24, -2}, {13, 2}, {14, 2}, {15, 2}, {16, 2}, {17, 2}, {18, 2}}), 24, 60},
        // Only point 18, six pips ahead: five gaps, 30 - 25 per man.
        {boardOf({{24, -2}, {18, 2}}), 24, 10},
        // Point 18 open: nothing, whatever else is held.
        {boardOf({{24, -2}, {13, 2}, {14, 2}, {15, 2}, {16, 2}, {17, 2}}), 24, 0},
        // Two men on the bar against points 14 to 19.
        {boardOf({{0, -2}, {14, 2}, {15, 2}, {16, 2}, {17, 2}, {18, 2}, {19, 2}}), 25, 60},
        // A gap closes when its owner holds it or the point six further on: only 22 (with 16) stays open.
        {boardOf({{23, -1}, {17, 2}, {12, 2}, {21, 2}, {19, 2}, {20, 2}}), 23, 30 - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        useBoard(c.board);
        gOpponentPrimeValue = 0;
        addOpponentPrimeValue(c.point);
        EXPECT_EQ(gOpponentPrimeValue, c.value);
        // The mirror measures the analysed side's prime against the opponent's men.
        useBoard(mirrored(c.board));
        gMoverPrimeValue = 0;
        // Mirroring turns point p into 25 - p, so men on 24 are passed as 1. Men on the bar,
        // passed as 25 before, are now passed as 0.
        addMoverPrimeValue(25 - c.point);
        EXPECT_EQ(gMoverPrimeValue, c.value);
    }
}

// The leftover 5 in gWeightedShots must vanish, so this case has to clear the sums and not merely
// skip the work. gSafeBlotValue keeps its 3 unscaled, unlike in a run with targets.
TEST_F(ShotsAndTimingTest, NoTargetsLeaveTheSumsAtZero)
{
    gNoTargets = kTrue;
    gHitRollCounts[1] = 12;
    gSafeBlotValue = 3.0f;
    gWeightedShots = 5.0f;
    countShotsAndTiming();
    EXPECT_EQ(gWeightedShots, 0.0f);
    EXPECT_EQ(gShotWeightSum, 0.0f);
    EXPECT_EQ(gUncoveredBlotValue, 0.0f);
    EXPECT_EQ(gPointOnValue, 0.0f);
    EXPECT_EQ(gSafeBlotValue, 3.0f);
}

TEST_F(ShotsAndTimingTest, ShotSumsWeighMultipleHitsBySquares)
{
    useBoard(boardOf({{5, -1}, {1, 1}}));
    gNoTargets = kFalse;
    // The count at index n is weighed by n squared: 2 x 1 + 1 x 4 + 1 x 9 = 15.
    gHitRollCounts[1] = 2;
    gHitRollCounts[2] = 1;
    gHitRollCounts[3] = 1;
    gHitRollWeights[1] = 72;
    gShotTargetCount = 1;
    gMoverBlotList[1] = 5;
    gShooterBackPoint = 1;
    gSafeBlotValue = 10.0f;
    // The blot on 5 has no shot and no combination, and no roll points on it.
    countShotsAndTiming();
    EXPECT_EQ(gWeightedShots, 2.0f + 4.0f + 9.0f);
    EXPECT_FLOAT_EQ(gShotWeightSum, 2.0f * Brfact10);
    EXPECT_FLOAT_EQ(gUncoveredBlotValue, 35.0f * Brfact12);
    EXPECT_EQ(gPointOnValue, 0.0f);
    // The value is scaled in place, so it is checked after the first call only.
    EXPECT_FLOAT_EQ(gSafeBlotValue, 10.0f * Brfact11);

    // Three rolls point on it, and with men on the bar the uncovered value is shared out.
    gAnalysisBoard[25] = 1;
    gPointOnRolls[5] = 3;
    gTargetHasShot[5] = 0;
    countShotsAndTiming();
    EXPECT_FLOAT_EQ(gPointOnValue, (3.0f / 36 * 35 + 3.0f / 36 * 20) * Brfact13);
    // One man on the bar halves the 35. The result is 17.5 times the factor and not 52.5, so the
    // sum starts afresh on each call.
    EXPECT_FLOAT_EQ(gUncoveredBlotValue, 35.0f / 2 * Brfact12);
    gTargetHasShot[5] = 1;
    countShotsAndTiming();
    EXPECT_EQ(gUncoveredBlotValue, 0.0f);
}

class BackGameTest : public ShotsAndTimingTest {
protected:
    // A trailing side with timing and five men back, against nothing made: the index is the pip deficit.
    void SetUp() override
    {
        ShotsAndTimingTest::SetUp();
        useBoard(boardOf({}));
        gMenLeftBeforePlay[1] = 15;
        gMoverOutfieldPips = 40;
        gOpponentPipsNotHome = 40;
        gMoverBackMen = 5;
        gMoverContactMen = 5;
        gOpponentContactMen = 6;
        gOpponentBackPoint = 10;
        gOpponentPips = 150;
        // With points and blots at zero the weighting of the index comes to 1 / 1, which leaves
        // the deficit itself: a CpipAdvantageStart of -24 gives an index of 24.
        gMoverPointsMade = 0.0f;
        gOpponentPointsMade = 0;
        gOpponentInnerPoints = 0;
        gMoverInnerPoints = 0;
        gOpponentBlotCount = 0;
        gBackGameMode = kFalse;
        gGoForHits = kFalse;
    }
};

TEST_F(BackGameTest, IndexThresholds)
{
    struct Case {
        int deficit;
        int contactMen;
        Flag mode;
        Flag tendency;
    };
    // From 24 the tendency is set, and from 28 the full mode takes its place. With 3 contact men
    // instead of 5, an index of 28 gives only the tendency.
    const Case cases[] = {{23, 5, kFalse, kFalse}, {24, 5, kFalse, kTrue}, {27, 5, kFalse, kTrue},
                          {28, 5, kTrue, kFalse}, {28, 3, kFalse, kTrue}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deficit * 10 + c.contactMen);
        gBackGameMode = kFalse;
        CpipAdvantageStart = static_cast<std::int16_t>(-c.deficit);
        gMoverContactMen = static_cast<std::int16_t>(c.contactMen);
        checkBackGame();
        EXPECT_EQ(gNoBackGame, kFalse);
        EXPECT_EQ(gBackGameMode, c.mode);
        EXPECT_EQ(gBackGameTendency, c.tendency);
    }
}

// Unweighted, a deficit of 40 would lie above the mode's 28, so the points and blots alone bring
// it under 24 here.
TEST_F(BackGameTest, IndexWeighsPointsAndBlots)
{
    // -(-40) x (2 x 0.14249 + 1 + 1) / (3 x 0.95 + 1 + 1 + 1) = 15.63: below the floor.
    CpipAdvantageStart = -40;
    gOpponentPointsMade = 2;
    gOpponentInnerPoints = 1;
    gMoverPointsMade = 3.0f;
    gOpponentBlotCount = 1;
    gMoverInnerPoints = 1;
    checkBackGame();
    EXPECT_EQ(gBackGameTendency, kFalse);
    CpipAdvantageStart = -62;  // 24.2
    checkBackGame();
    EXPECT_EQ(gBackGameTendency, kTrue);
}

// In the neutral state a deficit of 40 is enough for the full mode, so a row fails through the
// change it makes.
TEST_F(BackGameTest, RuledOut)
{
    CpipAdvantageStart = -40;
    struct Case {
        const char* why;
        void (*apply)();
    };
    const Case cases[] = {
        {"opponent holds 24 23 22", [] {
             gBoardBeforePlay[24] = 2;
             gBoardBeforePlay[23] = 2;
             gBoardBeforePlay[22] = 2;
         }},
        {"only one open point", [] {
             for (int p = 21; p <= 24; ++p) gBoardBeforePlay[p] = 3;
         }},
        {"fewer than 12 men", [] { gMenLeftBeforePlay[1] = 11; }},
        {"no outfield men", [] { gMoverOutfieldPips = 3; }},
        {"little outfield and few back men", [] {
             gMoverOutfieldPips = 29;
             gMoverBackMen = 3;
         }},
        {"trapped opponent man", [] {
             cblock = 5;
             gOpponentBehindBlock = -1;
         }},
        {"last opponent man in contact", [] {
             gOpponentContactMen = 1;
             gMoverBackMen = 2;
             gMoverOutfieldPips = 40;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Undoes the previous row's change; otherwise the exclusions would pile up and a later row
        // could pass because of an earlier one.
        SetUp();
        CpipAdvantageStart = -40;
        c.apply();
        checkBackGame();
        EXPECT_EQ(gNoBackGame, kTrue);
        EXPECT_EQ(gBackGameMode, kFalse);
        EXPECT_EQ(gBackGameTendency, kFalse);
    }
    // Enough outfield pips with few back men is timing enough.
    SetUp();
    CpipAdvantageStart = -40;
    gMoverOutfieldPips = 30;
    gMoverBackMen = 3;
    checkBackGame();
    EXPECT_EQ(gMoverPoorTiming, kFalse);
}

TEST_F(BackGameTest, GoForHits)
{
    CpipAdvantageStart = -10;
    struct Case {
        int backPoint, moverInner, opponentPips, contactMen;
        std::int16_t trailing;
        Flag hits;
    };
    // The first row stays just short of three triggers: back point 17, 4 inner points and 3
    // contact men. The low pip count of 69 matters only when gTrailingInRace is set, as the two
    // rows with it show.
    const Case cases[] = {{16, 3, 150, 4, 0, kFalse}, {17, 0, 150, 6, 0, kTrue}, {10, 4, 150, 6, 0, kTrue},
                          {10, 0, 69, 6, -1, kTrue},  {10, 0, 69, 6, 0, kFalse}, {10, 0, 150, 3, 0, kTrue}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.backPoint * 1000 + c.opponentPips);
        gGoForHits = kFalse;
        gOpponentBackPoint = static_cast<std::int16_t>(c.backPoint);
        gMoverInnerPoints = static_cast<std::int16_t>(c.moverInner);
        gOpponentPips = static_cast<std::int16_t>(c.opponentPips);
        gOpponentContactMen = static_cast<std::int16_t>(c.contactMen);
        gTrailingInRace = c.trailing;
        checkBackGame();
        EXPECT_EQ(gGoForHits, c.hits);
    }
}

TEST_F(ShotsAndTimingTest, ClosedBoardNeedsALeadOfMoreThan17)
{
    struct Case {
        int lead;
        int backMen;
        SignedBoard board;
        std::int16_t wanted;
    };
    const SignedBoard twoOpen = boardOf({{3, -2}, {4, -2}});
    const SignedBoard oneOpen = boardOf({{2, -2}, {3, -2}, {4, -2}});
    // Only the second row meets every condition: 18 pips ahead, 3 opponent back men and two held
    // points. One pip less, one back man less or a third held point leaves the request at 0.
    const Case cases[] = {{17, 3, twoOpen, 0}, {18, 3, twoOpen, -1}, {18, 2, twoOpen, 0}, {18, 3, oneOpen, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lead);
        useBoard(c.board);
        gCloseBoardWanted = 0;
        CpipAdvantageStart = static_cast<std::int16_t>(c.lead);
        gOpponentBackMen = static_cast<std::int16_t>(c.backMen);
        checkClosedBoard();
        EXPECT_EQ(gCloseBoardWanted, c.wanted);
    }
}

} // namespace
