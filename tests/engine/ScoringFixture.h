// Small positions for the scoring-term tests: boards in the engine's view (the mover negative, moving
// from 24 to 1, its bar at index 0, the opponent's bar at 25).
#pragma once

#include <initializer_list>

#include "model/SignedBoard.h"

namespace scoringtest {

struct Men {
    int point;
    int count;   // negative for the mover's men
};

inline SignedBoard boardOf(std::initializer_list<Men> men)
{
    SignedBoard board;
    board.fill(0);
    for (const Men& m : men) board[m.point] = static_cast<std::int16_t>(m.count);
    return board;
}

// Stands the play from `before` to `after` on the analysis boards and gathers the facts of the position
// after it, as the candidate evaluation does before its terms run.
void standPlay(const SignedBoard& before, const SignedBoard& after);

// The play's checker moves as the generator leaves them: from points (26 for the bar) and dice.
void setCheckerMoves(std::initializer_list<int> fromPoints, std::initializer_list<int> dice);

} // namespace scoringtest
