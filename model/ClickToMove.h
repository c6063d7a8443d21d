// The searches between a click (or a spoken move) and the legality tests: which man in hand may go to a
// place, and, for a click on a target, which place the man comes from by the unplayed dice.
#pragma once

// Index (1..4; 1..15 in set-up mode) of the first man in hand that may go to the place; 0 when none.
int findListedMoveForPoint(int place);
// The place holding the side's man that the unplayed dice take to the target; 99 when none.
int findSourceForTarget(int target, int side);
// The home point from which the side to move bears off with a larger die or several dice; 99 when none.
int findBearOffSource();
