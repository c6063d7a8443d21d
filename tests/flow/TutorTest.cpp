// The tutor's grade of a completed move against the engine's ranked plays, and its hold on the turn.
#include "tests/flow/FlowDriver.h"

#include "flow/TutorGrade.h"
#include "model/EndOfGame.h"
#include "model/SignedBoard.h"

using namespace flowtest;

namespace {

class Tutor : public FlowGame {
protected:
    // Seven ranked plays, entry k moving one man from 24 to 24 - (k + 1), with the given scores.
    void rank(const std::vector<float>& scores)
    {
        gBoardBeforeMove.fill(0);
        gBoardBeforeMove[24] = 1;
        for (int k = 0; k <= 6; ++k) {
            BestMoveRec& e = bestMovesDisplay[k];
            e = BestMoveRec{};
            e.totalScore = k < static_cast<int>(scores.size()) ? scores[static_cast<std::size_t>(k)] : -999.0f;
            e.diceUsed = 1;
            e.steps[1].fromPoint = 24;
            e.steps[1].toPoint = static_cast<std::int16_t>(23 - k);
        }
    }
    // The human's move: the man went to the point of entry k (or nowhere listed for -1).
    static void humanPlayed(int k)
    {
        gBoardAfterMove.fill(0);
        gBoardAfterMove[k < 0 ? 10 : 23 - k] = 1;
    }
};

TEST_F(Tutor, TheRankAndTheGapToTheBestPlayGiveTheGrade)
{
    struct Case {
        int played;     // rank 0..6 of the play made, -1 none of them
        float gap;      // best score minus the score of the play made
        int verdict;
        int level;
    };
    const Case cases[] = {
        {0, 0.0f, tutor::_gradeGood, 1},     // the best play
        {1, 5.9f, tutor::_gradeGood, 2},     // second, gap below 6
        {1, 6.0f, tutor::_gradeBad, 4},      // second at exactly 6 is bad
        {2, 3.5f, tutor::_gradeGood, 2},     // third, gap below 4
        {4, 2.5f, tutor::_gradeNone, 3},     // fifth, neither good nor bad
        {4, 1.9f, tutor::_gradeGood, 2},     // any rank below 2
        {6, 0.5f, tutor::_gradeBad, 4},      // the seventh entry is never matched
        {-1, 0.0f, tutor::_gradeBad, 4},     // not among the plays
    };
    gTutor.displayMode = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rank " << c.played << " gap " << c.gap);
        std::vector<float> scores(7, 0.0f);
        for (int k = 0; k <= 6; ++k) scores[static_cast<std::size_t>(k)] = 10.0f - 0.001f * static_cast<float>(k);
        if (c.played >= 0) scores[static_cast<std::size_t>(c.played)] = 10.0f - c.gap;
        rank(scores);
        humanPlayed(c.played);
        EXPECT_EQ(gradeHumanMove(), c.verdict);
        EXPECT_EQ(gTutor.gradeKind, c.level);
    }
}

TEST_F(Tutor, TheDisplayModeDecidesWhetherDoneOpensTheReview)
{
    struct Case { int mode; int level; bool review; };
    const Case cases[] = {{1, 4, false}, {2, 4, false}, {3, 4, true}, {3, 3, false}, {4, 3, true},
                          {4, 2, false}, {5, 2, true},  {5, 1, false}};
    for (const Case& c : cases) {
        gTutor.displayMode = static_cast<std::int16_t>(c.mode);
        gTutor.gradeKind = static_cast<std::int16_t>(c.level);
        EXPECT_EQ(tutorWantsReview(), c.review) << c.mode << "/" << c.level;
    }
}

TEST_F(Tutor, AReviewHoldsTheTurnOnceAndOkThenHandsOver)
{
    gTutor.tutorActive = kTrue;
    gTutor.displayMode = 5;
    startMidGame();
    handleRollButton();
    runEvents();
    ASSERT_TRUE(playRankedMove(1) || playRankedMove(0));
    gTutor.gradeKind = 2;
    gMustUsePips = 1;
    madeGoodMove();
    EXPECT_EQ(seen.reviews, 1);
    EXPECT_EQ(gTutor.reviewShown, kTrue);
    EXPECT_EQ(platform::privateEvents().pending(), 0u);
    madeGoodMove();   // OK of the review
    EXPECT_EQ(seen.reviews, 1);
    EXPECT_EQ(gTutor.reviewShown, kFalse);
    platform::PrivateEvent event;
    ASSERT_TRUE(platform::privateEvents().take(event));
    EXPECT_EQ(event.kind, flow::_startComputerTurn);
}

TEST_F(Tutor, ABadMoveInModeTwoWaitsForDone)
{
    gTutor.tutorActive = kTrue;
    gTutor.displayMode = 2;
    startMidGame();
    handleRollButton();
    runEvents();
    // The worst listed play, marked bad as the grading would.
    int k = 6;
    while (k > 0 && !holdsPlay(bestMovesDisplay[k])) --k;
    ASSERT_TRUE(playRankedMove(k));
    gTutor.graded = kTrue;
    gTutor.verdict = tutor::_gradeBad;
    services::hooks().gradeHumanMove = nullptr;   // keep the verdict set above
    ASSERT_TRUE(checkEndOfMove(false));
    EXPECT_EQ(gConfirmMovePending, -1);
    EXPECT_TRUE(isButtonShown(flow::_doneButton));
    EXPECT_EQ(platform::privateEvents().pending(), 0u);
}

} // namespace
