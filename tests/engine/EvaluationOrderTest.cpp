/*
 * Checks which scoring terms evaluateCandidatePlay runs for a candidate, and in what order, in
 * contact, back game, bear-off and race. A hook collects the name of each term as it runs, and the
 * tests compare the whole list. Later tests cover state that outlives a candidate: flags changed
 * while scoring one play decide how the next is scored, so the order of the calls matters there.
 * The last test checks the facts derived from a board.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineRecords.h"
#include "engine/Evaluate.h"
#include "engine/EvaluationFactors.h"
#include "analysis/Analysis.h"
#include "engine/ScoreBlocks.h"
#include "tests/engine/ScoringFixture.h"
#include "tests/support/Reset.h"

using namespace scoringtest;

namespace {

// The trace is global because the hook is a plain function, which has no access to the fixture.
std::vector<std::string> gTrace;
void record(const char* term) { gTrace.emplace_back(term); }

class EvaluationOrder : public ::testing::Test {
protected:
    void SetUp() override
    {
        bgtest::resetAllRecords();
        gTrace.clear();
        gScoringTrace = record;
        gSearchDie1 = 3;
        gSearchDie2 = 1;
        gMaxDiceUsed = 2;
    }

    // Scores one candidate from `before` to `after` and returns the terms in the order they ran.
    std::vector<std::string> evaluate(const SignedBoard& before, const SignedBoard& after)
    {
        // Sets the boards and men counts but leaves the phase and mode flags alone. A test can
        // therefore set them beforehand, and whatever one candidate changes is still there for the
        // next.
        gBoardBeforePlay = before;
        gAnalysisBoard = after;
        gMenLeft[1] = gMenLeftBeforePlay[1] = 15;
        gMenLeft[0] = gMenLeftBeforePlay[0] = 15;
        // Without this a second call would return the terms of both candidates.
        gTrace.clear();
        evaluateCandidatePlay(1, 5, 2, 1);
        return gTrace;
    }
};

using Terms = std::vector<std::string>;

// Contact positions: the opponent's men on 1, 12, 17 and 19 face the mover's men from 24 down.
const SignedBoard kContactBefore = boardOf({{24, -2}, {13, -5}, {8, -3}, {6, -5}, {1, 2}, {12, 5}, {17, 3},
                                            {19, 5}});
// 8/5 6/5 leaves no blot.
const SignedBoard kContactAfter = boardOf({{24, -2}, {13, -5}, {8, -2}, {6, -4}, {5, -2}, {1, 2}, {12, 5},
                                           {17, 3}, {19, 5}});

TEST_F(EvaluationOrder, ContactRunsEveryTermInTheFixedOrder)
{
    // evaluate doesn't run the position analysis, so the rearmost points are given by hand. The
    // mover's 24 lies behind the opponent's 1, which makes this a contact position.
    setCheckerMoves({8, 6}, {3, 1});
    gMoverBackPoint = 24;
    gOpponentBackPoint = 1;
    // joinCheckerMoves has to run before scoreZoneProgress and the other terms that read the
    // joined entries. recordMoveScore comes last because it totals what the terms have added up.
    const Terms expected = {"scoreMenOutOfPlay", "scoreDistribution", "scoreAlmostRunningGame", "scoreBlocks",
                            "scoreAnchors", "scoreBar", "joinCheckerMoves", "scoreZoneProgress", "scoreBlots",
                            "scoreCheckerMoves", "scoreBackSplits", "scoreHitBonus", "scoreBlockade",
                            "scorePrimes", "scoreBuilders", "scoreTrappedBackMen", "scoreBlockedBackMen",
                            "scoreBackGameWhenActive", "scaleDistrScore", "scoreRaceCloseness",
                            "scoreHoldBackMen", "scorePoints", "recordMoveScore"};
    EXPECT_EQ(evaluate(kContactBefore, kContactAfter), expected);
}

TEST_F(EvaluationOrder, ABackGameSkipsTheMenOutOfPlayAndRunsTheBackGameTerm)
{
    setCheckerMoves({8, 6}, {3, 1});
    gMoverBackPoint = 24;
    gOpponentBackPoint = 1;
    // This flag is the one difference from the contact test. It removes scoreMenOutOfPlay and
    // scoreHoldBackMen and adds scoreBackGame right after scoreBackGameWhenActive.
    gBackGameMode = kTrue;
    const Terms expected = {"scoreDistribution", "scoreAlmostRunningGame", "scoreBlocks", "scoreAnchors",
                            "scoreBar", "joinCheckerMoves", "scoreZoneProgress", "scoreBlots",
                            "scoreCheckerMoves", "scoreBackSplits", "scoreHitBonus", "scoreBlockade", "scorePrimes",
                            "scoreBuilders", "scoreTrappedBackMen", "scoreBlockedBackMen",
                            "scoreBackGameWhenActive", "scoreBackGame", "scaleDistrScore",
                            "scoreRaceCloseness", "scorePoints", "recordMoveScore"};
    EXPECT_EQ(evaluate(kContactBefore, kContactAfter), expected);
}

TEST_F(EvaluationOrder, ABearOffWithContactScansTheHomeBoardOnce)
{
    const SignedBoard before = boardOf({{6, -4}, {5, -4}, {4, -4}, {3, -3}, {2, 2}, {20, 13}});
    const SignedBoard after = boardOf({{6, -2}, {5, -4}, {4, -5}, {3, -4}, {2, 2}, {20, 13}});
    setCheckerMoves({6, 6}, {3, 2});
    gMoverBackPoint = 6;
    gOpponentBackPoint = 2;
    // The opponent's two men on 2 still face the men on 3 to 6, so this is no race.
    // scoreBearOffContact takes the place of the terms from scoreHitBonus to
    // scoreBackGameWhenActive.
    gBearOffPhase = kTrue;
    const Terms expected = {"scanHomeBoard", "scoreMenOutOfPlay", "scoreDistribution",
                            "scoreAlmostRunningGame", "scoreAnchors", "scoreBar", "joinCheckerMoves",
                            "scoreZoneProgress", "scoreBlots", "scoreCheckerMoves", "scoreBackSplits",
                            "scoreBearOffContact", "scaleDistrScore", "scoreRaceCloseness", "scorePoints",
                            "recordMoveScore"};
    EXPECT_EQ(evaluate(before, after), expected) << "no block term without an opponent man on the bar";
}

TEST_F(EvaluationOrder, ARaceRunsOnlyTheRaceTerms)
{
    const SignedBoard before = boardOf({{13, -5}, {8, -5}, {6, -5}, {20, 15}});
    const SignedBoard after = boardOf({{13, -4}, {10, -1}, {8, -5}, {6, -5}, {20, 15}});
    setCheckerMoves({13, 13}, {3, 0});
    // The second move is a filler with die 0, and a count of 1 keeps it out of the play.
    gPlayDiceUsed = 1;
    gRacePhaseBeforePlay = kTrue;
    gMoverBackPoint = 13;
    gOpponentBackPoint = 20;
    const Terms expected = {"joinCheckerMoves", "scoreZoneProgress", "scoreMovement", "scoreRace",
                            "scoreRaceCloseness", "scoreHoldBackMen", "recordMoveScore"};
    EXPECT_EQ(evaluate(before, after), expected);
    // scoreDistribution isn't in the list, so its component must still be zero.
    EXPECT_EQ(distrScore, 0.0f);

    // With the mover's rearmost man at home only the distribution and bear-off race terms run.
    const SignedBoard home = boardOf({{6, -5}, {5, -5}, {4, -5}, {20, 15}});
    const SignedBoard homeAfter = boardOf({{6, -4}, {5, -5}, {4, -5}, {1, -1}, {20, 15}});
    // gRacePhaseBeforePlay is still set from the first half. The two flags together select the
    // short bear-off list, which has no joined moves and no movement term.
    gBearOffPhase = kTrue;
    const Terms bearOff = {"scanHomeBoard", "scoreDistribution", "scoreBearOffRace", "recordMoveScore"};
    EXPECT_EQ(evaluate(home, homeAfter), bearOff);
}

TEST_F(EvaluationOrder, BreakingContactIsARaceOnlyWhenTheRaceIsWanted)
{
    // The mover's last man behind the opponent's rearmost man (on 12) runs past it.
    const SignedBoard before = boardOf({{14, -1}, {6, -14}, {12, 2}, {20, 13}});
    // 14/9 with a 5 passes the opponent's men on 12, and no men face each other afterwards.
    const SignedBoard after = boardOf({{9, -1}, {6, -14}, {12, 2}, {20, 13}});
    setCheckerMoves({14, 11}, {3, 2});
    gMoverBackPoint = 14;
    gOpponentBackPoint = 12;

    gRaceWanted = kTrue;
    const Terms race = {"joinCheckerMoves", "scoreZoneProgress", "scoreMovement", "scoreRace",
                        "scoreRaceCloseness", "scoreHoldBackMen", "recordMoveScore"};
    EXPECT_EQ(evaluate(before, after), race);
    EXPECT_EQ(gRacePhase, kTrue);

    gRaceWanted = kFalse;
    // The movement and race terms still run, but the men-out-of-play, distribution and points
    // terms of a contact position are added around them.
    const Terms contact = {"scoreMenOutOfPlay", "scoreDistribution", "joinCheckerMoves", "scoreZoneProgress",
                           "scoreMovement", "scoreRace", "scoreRaceCloseness", "scoreHoldBackMen",
                           "scorePoints", "recordMoveScore"};
    EXPECT_EQ(evaluate(before, after), contact);
    // The first call left the flag true, so this shows that it is set anew for each candidate and
    // not just raised.
    EXPECT_EQ(gRacePhase, kFalse);
}

TEST_F(EvaluationOrder, APrimeThatEndsTheBackGameCarriesOverToTheNextCandidate)
{
    // The first candidate completes a six-point prime in front of a trapped opponent man: back-game mode
    // ends for the rest of the move choice, so the second candidate runs the men-out-of-play term.
    const SignedBoard before = boardOf({{9, -1}, {8, -2}, {7, -2}, {6, -2}, {5, -3}, {4, -2}, {24, -3}, {2, 1},
                                        {20, 14}});
    // 9/3 and 5/3 make the 3-point, so points 3 to 8 are held by two men each and the opponent's
    // man on 2 has six points in front of him.
    const SignedBoard prime = boardOf({{3, -2}, {8, -2}, {7, -2}, {6, -2}, {5, -2}, {4, -2}, {24, -3}, {2, 1},
                                       {20, 14}});
    setCheckerMoves({9, 5}, {6, 2});
    gMoverBackPoint = 24;
    gOpponentBackPoint = 2;
    gMoverMenNotHome = 5;
    // Set once and not again before the second call, because the carry-over is what is being
    // tested.
    gBackGameMode = kTrue;
    const Terms first = evaluate(before, prime);
    // The choice to skip the men-out-of-play term falls at the start, before the prime is found,
    // so the first candidate is still scored as a back game.
    EXPECT_EQ(first.front(), "scoreDistribution");
    EXPECT_EQ(gMoverBlockLength, 6);
    EXPECT_EQ(gBackGameMode, kFalse);
    // Boards and moves are the same as before, so the different first term comes from the mode the
    // first call left behind.
    const Terms second = evaluate(before, prime);
    EXPECT_EQ(second.front(), "scoreMenOutOfPlay");
}

TEST_F(EvaluationOrder, TheDeepBackMenOfOneCandidateAreWhatTheNextCandidatesBarTermSees)
{
    // Behind a full prime of the opponent's, a hit while the mover keeps men deep costs PrmFact5 per man
    // hit and wipes the bar component. The analysis found deep back men; the first candidate runs them
    // out, so for the second candidate (the same hit, men still deep) the flag left by the first
    // candidate holds and the bar term keeps its value.
    const SignedBoard before = boardOf({{24, -2}, {8, -2}, {6, -11}, {5, 1}, {16, 2}, {17, 2}, {18, 2}, {19, 2},
                                        {20, 2}, {21, 2}, {22, 2}});
    const SignedBoard runOut = boardOf({{12, -2}, {8, -2}, {6, -11}, {5, 1}, {16, 2}, {17, 2}, {18, 2}, {19, 2},
                                        {20, 2}, {21, 2}, {22, 2}});
    const SignedBoard hit = boardOf({{24, -2}, {8, -1}, {5, -1}, {6, -11}, {25, 1}, {16, 2}, {17, 2}, {18, 2},
                                     {19, 2}, {20, 2}, {21, 2}, {22, 2}});
    gBoardBeforePlay = before;
    gEngineBoard = before;
    // The analysis supplies the starting flag. hblock comes out as 6 although the opponent holds
    // seven points in a row, 16 to 22.
    analyzePosition(1, 5);
    ASSERT_EQ(hblock, 6);
    ASSERT_EQ(gMoverBehindBlock, kTrue);

    // The moves stay the same for all three calls. Just the board after the play changes, so the
    // two hits differ in nothing but the state left by the call before.
    setCheckerMoves({24, 24}, {6, 6});
    gTrace.clear();
    gBoardBeforePlay = before;
    gAnalysisBoard = hit;
    evaluateCandidatePlay(1, 5, 2, 1);
    // Slot 6 is read straight after each call to get the candidate just scored, whatever its rank
    // in the table.
    const float hitWithDeepMen = bestMovesDisplay[6].barScore;
    EXPECT_EQ(hitWithDeepMen, 0.0f) << "the analysis' deep back men wipe the bar component";

    gAnalysisBoard = runOut;
    evaluateCandidatePlay(1, 5, 2, 1);
    // The flag is brought up to date after the bar term has read it. Were it refreshed earlier,
    // the last hit, with two men still on 24, would raise it again and lose its bar score.
    EXPECT_EQ(gMoverBehindBlock, kFalse);

    gAnalysisBoard = hit;
    evaluateCandidatePlay(1, 5, 2, 1);
    EXPECT_GT(bestMovesDisplay[6].barScore, 0.0f) << "the flag of the previous candidate holds";
}

TEST_F(EvaluationOrder, TheFactsAfterThePlayCountTheMoversBarAndTheOpponentsBarFirst)
{
    const SignedBoard board = boardOf({{0, -1}, {20, -1}, {16, -2}, {4, -3}, {3, -1}, {25, 2}, {5, 1},
                                       {18, 1}, {22, 3}});
    // The same board on both sides means no move is involved, and the facts come from the position
    // alone.
    standPlay(board, board);
    EXPECT_EQ(gMoverRearPoint, 25);
    // A man counts his point number and a man on the bar 25, which gives 92. The opponent's men
    // count 25 minus their point: two on the bar make 50, and the three on 22 make 9.
    EXPECT_EQ(gMoverPipsAfter, 25 + 20 + 32 + 12 + 3);
    EXPECT_EQ(gOppRearPoint, 0);
    // Shooters are counted by place, not by man: the bar, 5, 18 and 22 make four, though seven men
    // stand there. The bar is listed first, as point 0.
    ASSERT_EQ(gOpponentShooterCount, 4);
    EXPECT_EQ(gOpponentShooters[1], 0);
    EXPECT_EQ(gOpponentShooters[2], 5);
    EXPECT_EQ(gOppPipsAfter, 50 + 20 + 7 + 9);
    EXPECT_EQ(gOppBlotCount, 2);
    EXPECT_EQ(gBlotHitters, 1) << "the mover's single man on 20 is within six points above the blot on 18";
    // The men on 20 and 3 count. The single man on the bar is not a blot.
    EXPECT_EQ(gMoverBlotCount, 2);
    EXPECT_EQ(gMoverMenInOppHome, 2) << "the bar man counts";
    EXPECT_EQ(gMoverMenOutside, 4);
    // The widest step between neighbouring places is from 16 to 4. Inside the home board it is
    // from 4 to 3.
    EXPECT_EQ(gMaxGap, 12);
    EXPECT_EQ(gMaxHomeGap, 1);
}

} // namespace
