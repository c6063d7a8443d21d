/*
 * Grades a completed human move by rebuilding the position that each of the first six ranked plays
 * would give and comparing it with the board the human left. The matching rank and its score gap
 * become a verdict, which is drawn, and a kind, which tutorWantsReview reads later, so grading has
 * to run first.
 */
#include "flow/TutorGrade.h"

#include <string>

#include "flow/FlowHooks.h"
#include "flow/FlowRecords.h"
#include "model/EndOfGame.h"
#include "model/Settings.h"
#include "model/SignedBoard.h"
#include "model/Services.h"

using namespace flow;

// Compares final positions, not steps, so the same men moved in another order still match. Entry k
// stays in gChosenMove whether or not it matches.
bool matchesRankedMove(int k)
{
    SignedBoard board = gBoardBeforeMove;
    gChosenMove = bestMovesDisplay[k];
    for (int i = 1; i <= gChosenMove.diceUsed && i <= 4; ++i) {
        const BestMoveStepRec& step = gChosenMove.steps[i];
        board[step.fromPoint] = static_cast<std::int16_t>(board[step.fromPoint] - 1);
        if (step.toPoint < 26) board[step.toPoint] = static_cast<std::int16_t>(board[step.toPoint] + 1);
        // A hit turns the lone enemy man's -1 into 0 above, so the point is set to 1 and the hit
        // man is added at place 0 as a negative count.
        if (step.hit != 0 && step.toPoint < 26) {
            board[step.toPoint] = 1;
            board[0] = static_cast<std::int16_t>(board[0] - 1);
        }
    }
    for (int i = 0; i <= 25; ++i)
        if (board[i] != gBoardAfterMove[i]) return false;
    return true;
}

int gradeHumanMove()
{
    gTutor.verdict = tutor::_gradeNone;
    gTutor.gradeKind = 3;
    int found = -1;
    for (int k = 0; k <= 5; ++k)
        if (matchesRankedMove(k)) {
            found = k;
            break;
        }
    eraseTutorGrade();
    gTutor.graded = kFalse;
    if (found < 0) {
        gTutor.graded = kTrue;
        gTutor.verdict = tutor::_gradeBad;
        gTutor.gradeKind = 4;
    } else {
        const int n = found + 1;
        const float gap = bestMovesDisplay[0].totalScore - bestMovesDisplay[found].totalScore;
        // The allowed gap shrinks with rank: second place with a gap of 5.0 is good, while fourth
        // place with 3.5 is neither good nor, being under 6.0, bad, and keeps kind 3.
        if ((n < 3 && gap < 6.0f) || (n < 4 && gap < 4.0f) || (n < 5 && gap < 3.0f) || gap < 2.0f) {
            gTutor.verdict = tutor::_gradeGood;
            gTutor.graded = kTrue;
            gTutor.gradeKind = 2;
        }
        if (gTutor.graded != kTrue && gap >= 6.0f) {
            gTutor.verdict = tutor::_gradeBad;
            gTutor.graded = kTrue;
            gTutor.gradeKind = 4;
        }
        if (n == 1) gTutor.gradeKind = 1;
    }
    if ((gTutor.displayMode == 1 || gTutor.displayMode == 2) && gTutor.verdict != tutor::_gradeNone) drawTutorGrade();
    return gTutor.verdict;
}

void drawTutorGrade()
{
    call(hooks().drawTutorGrade, static_cast<int>(gTutor.verdict));
    gTutor.gradeShown = kTrue;
}

void eraseTutorGrade()
{
    if (gTutor.gradeShown != kTrue) return;
    gTutor.gradeShown = kFalse;
    call(hooks().eraseTutorGrade);
    services::flushWindowBuffer();
}

bool tutorWantsReview()
{
    // Kind 1 is the top play, 2 good, 3 no verdict, 4 bad or not ranked.
    const int level = gTutor.gradeKind;
    switch (gTutor.displayMode) {
    case 1:
    case 2: return false;
    case 3: return level == 4;
    case 4: return level == 3 || level == 4;
    case 5: return level >= 2 && level <= 4;
    default: showInformationMessage("something is wrong in fn madeGoodMove"); return false;
    }
}
