/*
 * Checks that the moves of one play are merged per man and that the terms reading those merged
 * entries add the right amounts to miscScore. The tests of the terms stand a before and an after
 * board, load the moves, call joinCheckerMoves and then run one term. Inputs and results travel
 * through engine globals, so a value set by hand goes in after standPlay and before the term, and
 * miscScore is zeroed where a term runs again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/EngineRecords.h"
#include "engine/EvaluationFactors.h"
#include "engine/Evaluate.h"
#include "analysis/Analysis.h"
#include "engine/ScoreCheckerMoves.h"
#include "tests/engine/ScoringFixture.h"
#include "tests/support/Reset.h"

using namespace scoringtest;

namespace {

class CheckerMoveTerms : public ::testing::Test {
protected:
    void SetUp() override { bgtest::resetAllRecords(); }
};

struct Joined {
    int from;
    int to;
    friend bool operator==(const Joined&, const Joined&) = default;
};

// Reads entries 1 to gPlayDiceUsed, one per die, so a merged play still yields as many entries as
// dice and the absorbed ones show up too.
std::vector<Joined> joinedMoves()
{
    std::vector<Joined> moves;
    for (int i = 1; i <= gPlayDiceUsed; ++i) moves.push_back({gJoinedFrom[i], gJoinedTo[i]});
    return moves;
}

TEST_F(CheckerMoveTerms, JoinsTheMovesOfOneManButOnlyOncePerEntry)
{
    struct Case {
        const char* play;
        std::vector<int> from, dice;
        std::vector<Joined> joined;
    };
    // An absorbed move keeps its target but gets 50 as its start. In the second case 20/16 goes
    // into 24/16, while 16/12 stays apart although it starts where the joined entry ends. A start
    // of 26 becomes 25, and a 6 played from 4 stops at 0 instead of -2.
    const std::vector<Case> cases = {
        {"13/8 8/5", {13, 8}, {5, 3}, {{13, 5}, {50, 5}}},
        {"24/20 20/16 16/12", {24, 20, 16}, {4, 4, 4}, {{24, 16}, {50, 16}, {16, 12}}},
        {"bar/22 13/11", {26, 13}, {3, 2}, {{25, 22}, {13, 11}}},
        {"4/off with a 6", {4, 3}, {6, 1}, {{4, 0}, {3, 2}}},
    };
    for (const Case& c : cases) {
        // The cases differ in length, so without clearing, a two-move case would still hold the
        // third move of the case before.
        gMoveFrom.fill(0);
        gMoveDice.fill(0);
        gPlayDiceUsed = static_cast<std::int16_t>(c.from.size());
        for (std::size_t i = 0; i < c.from.size(); ++i) {
            gMoveFrom[static_cast<int>(i) + 1] = static_cast<std::int16_t>(c.from[i]);
            gMoveDice[static_cast<int>(i) + 1] = static_cast<std::int16_t>(c.dice[i]);
        }
        joinCheckerMoves();
        EXPECT_EQ(joinedMoves(), c.joined) << c.play;
        // gStepFrom keeps the start of the unmerged step: after 13/8 8/5 it still says 8, where
        // the joined entry says 50.
        EXPECT_EQ(gStepFrom[static_cast<int>(c.from.size())], c.from.back() == 26 ? 25 : c.from.back()) << c.play;
    }
}

TEST_F(CheckerMoveTerms, ZoneProgressMultipliesByItsFactorOutsideABackGameOnly)
{
    const SignedBoard before = boardOf({{20, -1}, {1, 2}});
    const SignedBoard after = boardOf({{8, -1}, {1, 2}});
    standPlay(before, after);
    // One step of 12 pips takes the man from 20 to 8 in a single entry, so no merging is involved.
    setCheckerMoves({20}, {12});
    joinCheckerMoves();

    scoreZoneProgress();
    EXPECT_EQ(miscScore, 0.0f) << "the standard factor is 0";

    // With a factor of 1 the score is the bare zone difference, 4 - 1 = 3.
    OutFact3 = 1;
    miscScore = 0;
    scoreZoneProgress();
    EXPECT_EQ(miscScore, 3.0f) << "zone 4 to zone 1";

    miscScore = 0;
    gBackGameMode = kTrue;
    scoreZoneProgress();
    EXPECT_EQ(miscScore, 0.0f);
}

// One man moved in a position without contact: the quadrant and the near-quadrant bonus.
float movementOf(int from, int to)
{
    const SignedBoard before = boardOf({{from, -1}, {24, 2}});
    const SignedBoard after = boardOf({{to, -1}, {24, 2}});
    standPlay(before, after);
    setCheckerMoves({from}, {from - to});
    joinCheckerMoves();
    gRacePhase = kFalse;
    gBearOffPhase = kFalse;
    gMenLeft[1] = 1;
    miscScore = 0;
    scoreMovement();
    return miscScore;
}

TEST_F(CheckerMoveTerms, MovementCountsQuadrantsCrossedAndLandingsNearTheirStart)
{
    // Each man also earns MvFact5 for leaving the outfield while the lead is small.
    EXPECT_FLOAT_EQ(movementOf(19, 13), MvFact5 + MvFact4) << "one quadrant, lands on its last point";
    // The landing bonus halves with depth: with MvFact2 at 4.2 it is 2.1 on point 12, 1.05 on 11
    // and nothing on 10.
    EXPECT_FLOAT_EQ(movementOf(14, 12), MvFact5 + MvFact4 + MvFact2 / 2) << "first point of the next quadrant";
    EXPECT_FLOAT_EQ(movementOf(14, 11), MvFact5 + MvFact4 + MvFact2 / 4) << "its second point";
    EXPECT_FLOAT_EQ(movementOf(14, 10), MvFact5 + MvFact4) << "its third point gets no bonus";
}

TEST_F(CheckerMoveTerms, BackSplitBonusIsGivenOncePerPlay)
{
    // Both back men step out from behind the opponent's points 18 and 19 onto open points.
    const SignedBoard before = boardOf({{24, -1}, {23, -1}, {19, 2}, {18, 2}, {17, 2}, {6, -13}});
    const SignedBoard after = boardOf({{22, -1}, {21, -1}, {19, 2}, {18, 2}, {17, 2}, {6, -13}});
    standPlay(before, after);
    setCheckerMoves({24, 23}, {2, 2});
    joinCheckerMoves();
    hblock = 3;
    gRollsAhead = 1;
    gBackGameMode = kFalse;
    miscScore = 0;
    scoreBackSplits();
    // The two men make two splits, but hblock times BlkFact3 is expected once: 3 * 2.06013, about
    // 6.18. The product is formed in double and then rounded to float.
    EXPECT_FLOAT_EQ(miscScore, static_cast<float>(3 * static_cast<double>(BlkFact3)));
}

TEST_F(CheckerMoveTerms, PassingAnOpponentBlotCostsWhenTheManLeavesItsPlaceEmpty)
{
    // The opponent's highest blot is on 20; the mover enters from the bar on 19, past it. Entering
    // empties the mover's own bar (index 0) only when no other man waits there.
    struct Case {
        int barBefore;
        float expected;
    };
    const Case cases[] = {{-1, -MvFact13}, {-2, 0.0f}};
    for (const Case& c : cases) {
        // The stack on 6 makes up for the bar so that the mover has 15 men: 1 + 14 in the first
        // case, 2 + 13 in the second.
        const SignedBoard before = boardOf({{0, c.barBefore}, {6, -14 - (c.barBefore + 1)}, {20, 1}, {1, 14}});
        const SignedBoard after = boardOf({{0, c.barBefore + 1}, {19, -1}, {6, -14 - (c.barBefore + 1)}, {20, 1},
                                           {1, 14}});
        standPlay(before, after);
        // The bar is given as start 26 but counts as 25, so a 6 lands on 19 and passes the blot on
        // 20.
        setCheckerMoves({26}, {6});
        joinCheckerMoves();
        gOpponentHighestBlot = 20;
        gFirstHitPoint = 13;
        miscScore = 0;
        scoreCheckerMoves();
        EXPECT_FLOAT_EQ(miscScore, c.expected) << c.barBefore << " on the bar before";
    }
}

} // namespace
