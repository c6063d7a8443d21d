// The tutor's grading of the human's completed move against the engine's ranked plays.
#pragma once

namespace tutor {
inline constexpr int _gradeBad = 0;
inline constexpr int _gradeGood = 1;
inline constexpr int _gradeNone = 2;
} // namespace tutor

// Grades the completed move: 2 no verdict, 1 good, 0 bad.
int gradeHumanMove();
// True when the human's move gives the position of display entry k.
bool matchesRankedMove(int k);
void drawTutorGrade();
void eraseTutorGrade();
// Does the display mode ask for the review window now (the turn then stays).
bool tutorWantsReview();
