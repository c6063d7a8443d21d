#include <gtest/gtest.h>

#include <initializer_list>
#include <random>
#include <string>
#include <utility>

#include "analysis/BearOffAnalysis.h"
#include "analysis/DoubleDecision.h"
#include "analysis/DoublingValue.h"
#include "analysis/PipCount.h"
#include "analysis/PositionFacts.h"
#include "analysis/TakeDecision.h"
#include "engine/EngineEntry.h"
#include "engine/EngineRecords.h"
#include "model/GameState.h"
#include "model/MatchState.h"
#include "model/Settings.h"
#include "model/Stats.h"
#include "tests/analysis/AnalysisFixture.h"

using namespace bgtest;

namespace {

using Men = std::initializer_list<std::pair<int, int>>;

// Races with every man past the other side's: far ahead, far behind.
SignedBoard farAheadRace() { return position({{3, 15}}, {{20, 15}}); }
SignedBoard farBehindRace() { return position({{20, 15}}, {{3, 15}}); }

class CubeDecisionTest : public AnalysisTest {
protected:
    void SetUp() override
    {
        AnalysisTest::SetUp();
        gPlayType = play::_singleGame;
        gRules.jacobyRule = kFalse;
        gEngineCubeOwner = 2;
    }
    bool doubles(const SignedBoard& b, int cube = 1, int personality = 2, int skill = 5, int decidingSide = 1)
    {
        gEngineBoard = b;
        gShotAnalysisWanted = kTrue;
        checkToDouble(skill, cube, personality, 0, decidingSide);
        return gGame.engineDoubles == -1;
    }
    bool takes(const SignedBoard& b, int cube = 2, int personality = 2, int skill = 5, int decidingSide = 1)
    {
        gEngineBoard = b;
        gShotAnalysisWanted = kTrue;
        checkAcceptDouble(skill, cube, personality, 0, decidingSide);
        return gTakeDecision == kTrue;
    }
    void match(int length, int sideScore, int otherScore, bool crawford = false)
    {
        gPlayType = play::_matchPlay;
        gMatchLength = static_cast<std::int16_t>(length);
        gSessionStats.pointsWon[1] = sideScore;
        gSessionStats.pointsWon[0] = otherScore;
        gCrawfordGame = crawford ? kTrue : kFalse;
    }
};

TEST_F(CubeDecisionTest, HandicapGrowsWithTheCube)
{
    struct Case {
        int cube, personality, beaver;
        float rolls;
        int pips;
    };
    const Case cases[] = {{1, 2, 0, 0.0f, 0},    {1, 2, 9, 0.0f, 9},     {2, 2, 0, 0.5625f, 4},
                          {2, 1, 0, 1.1625f, 4}, {4, 2, 0, 0.625f, 5},   {8, 2, 0, 0.75f, 6},
                          {64, 2, 0, 2.5f, 20},  {2, 2, 9, 0.5625f, 13}, {1, 1, 0, 0.6f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cube * 100 + c.personality * 10 + c.beaver);
        gBeaverPoints = static_cast<std::int16_t>(c.beaver);
        float rolls = -1.0f;
        int pips = -1;
        doublingHandicap(c.cube, c.personality, rolls, pips);
        EXPECT_FLOAT_EQ(rolls, c.rolls);
        EXPECT_EQ(pips, c.pips);
    }
}

// The beaver handicap of 13 pips at cube 2 turns a clear race double into none.
TEST_F(CubeDecisionTest, BeaverHandicapInARace)
{
    const SignedBoard race = position({{8, 3}, {6, 3}, {5, 3}, {4, 2}, {3, 2}, {2, 2}},
                                      {{8, 3}, {6, 3}, {5, 3}, {4, 2}, {3, 2}, {2, 2}, {5, 0}});
    SignedBoard ahead = race;
    // The other side carries 14 more pips: two men from its 2-point to its 9-point.
    ahead[23] = 0;
    ahead[16] = 2;
    EXPECT_TRUE(doubles(ahead, 2));
    const float lead = RollsAheadStart;
    ASSERT_GT(lead - 4 / 8.1666666, gMoverPips / 170.0);
    ASSERT_LT(lead - 13 / 8.1666666, gMoverPips / 170.0);
    gBeaverPoints = 9;
    EXPECT_FALSE(doubles(ahead, 2));
    EXPECT_EQ(gBeaverPoints, 9);
    gBeaverPoints = 0;
    EXPECT_FALSE(doubles(race, 1));  // level race: no double
}

TEST_F(CubeDecisionTest, MatchPlayGuards)
{
    const SignedBoard start = startingBoard();
    // Crawford game: never, even far ahead in a race.
    const SignedBoard farAhead = farAheadRace();
    match(5, 2, 4, true);
    EXPECT_FALSE(doubles(farAhead));
    // The opponent needs only the present cube, cube at 1: double at once, whatever the position.
    match(5, 0, 4);
    EXPECT_TRUE(doubles(start, 1));
    // Cube at 2 (a handicap): the double is set and stands through the stops of the blocked tests.
    match(7, 0, 5);
    EXPECT_TRUE(doubles(start, 2));
    // We win the match by winning this game at the present value: no double.
    match(5, 4, 0);
    EXPECT_FALSE(doubles(farAhead));
}

// The cube advice decides for the human: its own score is side 0's.
TEST_F(CubeDecisionTest, CubeAdviceReadsTheDecidingSidesScore)
{
    const SignedBoard start = startingBoard();
    // The human (side 0) leads 4 to 0 in a 5-point match: winning this game at 1 wins the match.
    match(5, 0, 4);
    EXPECT_FALSE(doubles(start, 1, 2, 5, 0));
    // For the computer the same scores mean the human needs only the cube: double at once.
    EXPECT_TRUE(doubles(start, 1, 2, 5, 1));

    // Take advice: the computer doubles (side 1, at 4 of 5) and the human decides: a free take.
    match(5, 4, 0);
    EXPECT_TRUE(takes(farBehindRace(), 2, 2, 5, 0));
}

// Loose contact: our last man on 8 against the opponent's last on our 7; the opponent still has to
// bring fourteen men home, so a gammon is in reach.
SignedBoard gammonishContact()
{
    return position({{8, 1}, {6, 4}, {5, 4}, {4, 3}, {3, 3}}, {{18, 1}, {16, 4}, {15, 4}, {14, 3}, {13, 3}});
}

TEST_F(CubeDecisionTest, JacobyRuleLiftsTheGammonVetoExceptInLongRaces)
{
    struct Case {
        const char* what;
        SignedBoard board;
        bool jacoby;
        bool doubles;
    };
    const Case cases[] = {
        {"loose contact", gammonishContact(), false, false},
        {"loose contact, Jacoby", gammonishContact(), true, true},
        // A short race (under 60 pips) against fifteen men far from home.
        {"short race", position({{4, 4}, {3, 4}, {2, 4}, {1, 3}}, {{15, 5}, {14, 5}, {13, 5}}), false, false},
        {"short race, Jacoby", position({{4, 4}, {3, 4}, {2, 4}, {1, 3}}, {{15, 5}, {14, 5}, {13, 5}}), true,
         true},
        // A race of 60 pips or more: the veto holds under the Jacoby rule too.
        {"long race, Jacoby", position({{6, 5}, {5, 5}, {4, 5}}, {{15, 5}, {14, 5}, {13, 5}}), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gRules.jacobyRule = c.jacoby ? kTrue : kFalse;
        EXPECT_EQ(doubles(c.board, 1), c.doubles);
    }
    // Above cube 1 the Jacoby rule does not lift the veto.
    gRules.jacobyRule = kTrue;
    EXPECT_FALSE(doubles(gammonishContact(), 2));
}

// Short races are decided by the finishing rolls of both sides.
TEST_F(CubeDecisionTest, ShortRaceFromFinishingRolls)
{
    struct Case {
        const char* what;
        SignedBoard board;
        bool doubles;
    };
    const Case cases[] = {
        // 27 rolls of 36 finish for us (one man on 6): double.
        {"we finish often", position({{6, 1}}, {{12, 2}}), true},
        // The opponent finishes with 27 rolls and we with only 4: no double.
        {"they finish often", position({{6, 2}}, {{6, 1}}), false},
        // Their last man is close and we still have three or more: no double.
        {"their last man is close", position({{3, 2}, {2, 2}}, {{8, 1}}), false},
        // Otherwise the expected rolls decide: we need far fewer.
        {"rolls decide", position({{3, 3}, {2, 2}}, {{6, 4}, {5, 4}}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(doubles(c.board), c.doubles);
        EXPECT_EQ(gPureRace, kTrue);
    }
}

TEST_F(CubeDecisionTest, RaceThresholdInRolls)
{
    // 120 pips against more: a double needs a lead above 120 / 170 rolls.
    const SignedBoard level = position({{11, 3}, {9, 3}, {8, 3}, {7, 3}, {6, 3}}, {{11, 3}, {9, 3}, {8, 3}, {7, 3}, {6, 3}});
    EXPECT_FALSE(doubles(level));
    ASSERT_EQ(gMoverPips, 123);
    SignedBoard ahead = level;
    ahead[25 - 6] = 0;  // three of the other side's men from its 6-point to its 12-point: 18 pips
    ahead[25 - 12] = 3;
    EXPECT_TRUE(doubles(ahead));
    EXPECT_GT(RollsAheadStart, gMoverPips / 170.0);
}

TEST_F(CubeDecisionTest, ManOnTheBarStopsTheBlockedPositionTests)
{
    // Two opponent men held deep in our board send the decision to the blocked tests.
    const SignedBoard strong =
        position({{6, 3}, {5, 3}, {4, 3}, {3, 2}, {8, 2}, {13, 2}}, {{24, 2}, {6, 4}, {5, 4}, {4, 3}, {3, 2}});
    EXPECT_TRUE(doubles(strong));
    SignedBoard onBar = strong;
    onBar[13] = -1;
    onBar[0] = -1;
    EXPECT_FALSE(doubles(onBar));
}

TEST_F(CubeDecisionTest, TakesAndPasses)
{
    struct Case {
        const char* what;
        SignedBoard board;
        bool takes;
    };
    const Case cases[] = {
        {"hopeless race", farBehindRace(), false},
        // The doubler has eight or more men more to bear off than we have.
        {"lopsided men", position({{20, 6}}, {{3, 15}}), true},
        // A race in which we have thirteen men more than the doubler: passed before any race test.
        {"we have 13 more", position({{1, 15}}, {{1, 2}}), false},
        // A sound back game is taken whatever the lead.
        {"back game", position({{24, 2}, {22, 2}, {18, 3}, {13, 3}, {8, 2}, {6, 3}},
                               {{20, 2}, {21, 2}, {22, 3}, {6, 3}, {5, 3}, {4, 2}}),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(takes(c.board), c.takes);
    }
}

TEST_F(CubeDecisionTest, MatchTakes)
{
    // Doubler at 4 of 5, cube offered at 2: the old value wins it the match anyway.
    match(5, 0, 4);
    EXPECT_TRUE(takes(farBehindRace(), 2));
    // Doubler at 3 of 5: the doubled cube decides the match; the short bear-off threshold rises to 0.5.
    match(5, 0, 3);
    takes(farBehindRace(), 2);
    EXPECT_EQ(gDoubleDecidesMatch, kTrue);
}

// The doubler has two men that bear off with every roll and rolls next: never take, however many pips
// the board shows.
TEST_F(CubeDecisionTest, NoTakeAgainstACertainFinish)
{
    const SignedBoard b = position({{6, 2}, {5, 1}}, {{1, 2}});
    for (const int shown : {20, 41, 90}) {
        SCOPED_TRACE(shown);
        gPipCounts[0] = static_cast<std::int16_t>(shown);
        gPipCounts[1] = 0;
        EXPECT_FALSE(takes(b));
        EXPECT_EQ(gOtherFinishingRolls, 36);
    }
    // Two doubler men that miss with some rolls: the pip term of the shown counts can make it a take.
    const SignedBoard miss = position({{2, 1}}, {{6, 2}});
    gPipCounts[0] = 41;
    EXPECT_TRUE(takes(miss));
}

// Where the answer is plain, the decision must give it.
TEST_F(CubeDecisionTest, ClearCutRaceTakes)
{
    // We lead a no-contact race by 1 to 3 pips with 10 or more men each: always a take.
    struct Case {
        Men side;
        Men other;
    };
    const Case cases[] = {
        {{{6, 3}, {5, 3}, {4, 3}, {3, 2}, {2, 2}, {1, 2}}, {{6, 3}, {5, 3}, {4, 3}, {3, 2}, {2, 3}, {1, 1}}},
        {{{6, 3}, {5, 3}, {4, 3}, {3, 2}, {2, 2}, {1, 2}}, {{6, 3}, {5, 3}, {4, 3}, {3, 3}, {2, 2}, {1, 1}}},
        {{{6, 3}, {5, 3}, {4, 3}, {3, 2}, {2, 2}, {1, 2}}, {{6, 3}, {5, 3}, {4, 4}, {3, 2}, {2, 2}, {1, 1}}},
        {{{4, 2}, {3, 3}, {2, 3}, {1, 2}}, {{4, 2}, {3, 3}, {2, 4}, {1, 1}}},
        {{{4, 2}, {3, 3}, {2, 3}, {1, 2}}, {{4, 3}, {3, 3}, {2, 3}, {1, 1}}},
        {{{9, 2}, {8, 3}, {7, 3}, {6, 3}, {5, 2}}, {{9, 2}, {8, 3}, {7, 3}, {6, 4}, {5, 1}}},
        {{{9, 2}, {8, 3}, {7, 3}, {6, 3}, {5, 2}}, {{10, 2}, {8, 3}, {7, 3}, {6, 3}, {5, 1}, {4, 1}}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n++);
        const SignedBoard b = position(c.side, c.other);
        const bool taken = takes(b);
        ASSERT_EQ(gPureRace, kTrue);
        ASSERT_GE(CpipAdvantageStart, 1);
        ASSERT_LE(CpipAdvantageStart, 3);
        ASSERT_GE(gMenLeft[0], 10);
        EXPECT_TRUE(taken);
    }
    // A pip lead is no race lead with five men more to bear off: fifteen men on our 2-point need eight rolls
    // without doubles, the doubler's ten men five. A pass.
    const SignedBoard moreMen = position({{2, 15}}, {{5, 1}, {4, 3}, {3, 4}, {2, 2}});
    EXPECT_FALSE(takes(moreMen));
    ASSERT_EQ(CpipAdvantageStart, 3);
}

TEST_F(CubeDecisionTest, RandomRacesLedByAFewPipsAreTaken)
{
    std::mt19937 rng(1717);
    int checked = 0;
    for (int round = 0; round < 20000 && checked < 400; ++round) {
        SignedBoard b;
        b.fill(0);
        const int sideMen = std::uniform_int_distribution<int>(10, 15)(rng);
        const int otherMen = std::uniform_int_distribution<int>(10, 15)(rng);
        const int reach = std::uniform_int_distribution<int>(3, 12)(rng);
        for (int k = 0; k < sideMen; ++k) {
            const int d = std::uniform_int_distribution<int>(1, reach)(rng);
            b[d] = static_cast<std::int16_t>(b[d] - 1);
        }
        for (int k = 0; k < otherMen; ++k) {
            const int d = std::uniform_int_distribution<int>(1, reach)(rng);
            b[25 - d] = static_cast<std::int16_t>(b[25 - d] + 1);
        }
        gEngineBoard = b;
        analyzePosition(1, 5);
        if (CpipAdvantageStart < 1 || CpipAdvantageStart > 3 || gMenLeft[1] > gMenLeft[0]) continue;
        ++checked;
        ASSERT_TRUE(takes(b)) << "round " << round << " lead " << CpipAdvantageStart << " pips " << gMoverPips;
    }
    EXPECT_GT(checked, 100);
}

// Decisions always judge the board's negative side: the player argument of the entry does not matter.
TEST_F(CubeDecisionTest, EntryAnswersTheSameForEitherPlayer)
{
    const SignedBoard boards[] = {startingBoard(), farAheadRace(), farBehindRace(), gammonishContact()};
    EngineStateRec state;
    state.cubeValue = 1;
    state.cubeOwner = 2;
    for (const SignedBoard& b : boards) {
        makeComputerDecision(engine::_engineDouble, b, state, 0, 0, 5, 2);
        const std::int16_t double0 = gGame.engineDoubles;
        makeComputerDecision(engine::_engineDouble, b, state, 1, 0, 5, 2);
        EXPECT_EQ(gGame.engineDoubles, double0);
        state.cubeValue = 2;
        makeComputerDecision(engine::_engineTake, b, state, 0, 0, 5, 2);
        const Flag take0 = gGame.engineTakes;
        makeComputerDecision(engine::_engineTake, b, state, 1, 0, 5, 2);
        EXPECT_EQ(gGame.engineTakes, take0);
        EXPECT_EQ(gGame.engineTakes, gTakeDecision);
        state.cubeValue = 1;
    }
    makeComputerDecision(engine::_engineDouble, farAheadRace(), state, 1, 0, 5, 2);
    EXPECT_EQ(gGame.engineDoubles, 0);  // too good: a gammon is in reach
    makeComputerDecision(engine::_engineTake, farBehindRace(), state, 1, 0, 5, 2);
    EXPECT_EQ(gGame.engineTakes, kFalse);
}

} // namespace
