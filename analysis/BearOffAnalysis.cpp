/*
 * Finds how many of the 36 ordered rolls let a side with few men bear off all of them in that one
 * roll, by trying start points for each die on a scratch board. calcOdds sets the inputs for a
 * side, countFinishingRolls runs through the dice, and analyzeBearOffMoves repeats
 * tryBearOffSequence until a sequence finishes or gBearOffDone is set. An attempt replays the
 * source board from the start points in gBearOffFrom, which then move on like the digits of a
 * counter. Everything passes through shared globals, so the inputs must be set and
 * gBearOffFinished cleared before each roll.
 */
#include "analysis/BearOffAnalysis.h"

#include "analysis/PositionFacts.h"

platform::BoundedArray<std::int16_t, 0, 3> gBearOffDice;
std::int16_t gBearOffMaxPoint = 0;
std::int16_t gBearOffMenCount = 0;
Flag gBearOffUseMirror = kFalse;
Flag gBearOffFinished = kFalse;

SignedBoard gBearOffBoard;
platform::BoundedArray<std::int16_t, 1, 4> gBearOffMoveDie;
platform::BoundedArray<std::int16_t, 1, 4> gBearOffFrom;
std::int16_t gBearOffMoves = 0;
// 1 while the two dice are played in reverse order. It also serves as an offset for the start
// points: two men leaving the same point land alike in either order, so the reversed pass skips
// that case.
std::int16_t gBearOffSwapped = 0;
Flag gBearOffAdvance = kFalse;
Flag gBearOffDone = kFalse;
std::int16_t gBearOffPips = 0;
std::int16_t gBearOffLastPips = 0;
std::int16_t gBearOffMenLeft = 0;
Flag gBearOffMoved = kFalse;
Flag gBearOffIllegal = kFalse;

std::int16_t gOwnFinishingRolls = 0;
std::int16_t gOtherFinishingRolls = 0;

namespace {

std::int16_t s16(int v) { return static_cast<std::int16_t>(v); }

const SignedBoard& sourceBoard() { return gBearOffUseMirror != 0 ? gMirroredBoard : gAnalysisBoard; }

bool isDouble() { return gBearOffDice[0] == gBearOffDice[1]; }

// The scan never looks above the bar's far end.
int maxPoint() { return gBearOffMaxPoint < 0 ? 0 : (gBearOffMaxPoint > 25 ? 25 : gBearOffMaxPoint); }

// A range whose low end lies above its high end is empty and gives false; bearOffMan relies on
// this for a man on the rearmost point.
bool sideHasManOn(int low, int high)
{
    for (int p = low; p <= high; ++p)
        if (gBearOffBoard[p] < 0) return true;
    return false;
}

// Step 1 of an attempt: move the last move's scan one point down, carrying when it runs out.
void advanceBearOffScan()
{
    gBearOffAdvance = kFalse;
    const int last = gBearOffMoves;
    gBearOffFrom[last] = s16(gBearOffFrom[last] - 1);
    if (gBearOffFrom[last] > 0) return;
    carryBearOffScan(last);
}

} // namespace

void bearOffMan(int move, int destination)
{
    const int top = maxPoint();
    const int from = gBearOffFrom[move];
    // No man may leave while one stands beyond point 6. gBearOffIllegal also ends the scan for
    // this move, so no lower start point is tried with it.
    if (top > 6 && sideHasManOn(7, top)) {
        gBearOffIllegal = kTrue;
        return;
    }
    // A die larger than the point needs the points behind it empty: a 6 from point 4 gives
    // destination -2 and is refused while a man stands on 5 or 6. An exact roll gives 0 and
    // passes.
    if (destination < 0 && sideHasManOn(from + 1, top)) {
        gBearOffIllegal = kTrue;
        return;
    }
    gBearOffBoard[from] = s16(gBearOffBoard[from] + 1);
    gBearOffMenLeft = s16(gBearOffMenLeft - 1);
    gBearOffMoved = kTrue;
}

void playBearOffMove(int move)
{
    const int from = gBearOffFrom[move];
    const int destination = from - gBearOffMoveDie[move];
    if (destination < 1) {
        bearOffMan(move, destination);
        return;
    }
    // A blocked landing leaves gBearOffMoved clear, so the scan goes on to the next lower start
    // point.
    if (gBearOffBoard[destination] >= 2) return;
    if (gBearOffBoard[destination] == 1) {
        gBearOffBoard[25] = s16(gBearOffBoard[25] + 1);
        gBearOffBoard[destination] = 0;
    }
    gBearOffBoard[destination] = s16(gBearOffBoard[destination] - 1);
    gBearOffBoard[from] = s16(gBearOffBoard[from] + 1);
    gBearOffMoved = kTrue;
}

// An unequal roll is tried in both orders with the same number of moves, a double in one. After
// that one move fewer is tried, but only if gBearOffLastPips is zero.
void nextBearOffDiceOrder()
{
    if (!isDouble()) {
        if (gBearOffSwapped == 0) {
            gBearOffSwapped = 1;
            gBearOffMoveDie[1] = gBearOffDice[1];
            gBearOffMoveDie[2] = gBearOffDice[0];
            return;
        }
        gBearOffSwapped = 0;
        gBearOffMoveDie[1] = gBearOffDice[0];
        gBearOffMoveDie[2] = gBearOffDice[1];
    }
    gBearOffMoves = s16(gBearOffMoves - 1);
    if (gBearOffMoves <= 0 || gBearOffLastPips != 0) gBearOffDone = kTrue;
}

// With a rearmost point of 6 and start points 5 and 1, running out of move 2 sets it back to 6 and
// lowers move 1 to 4. When no earlier move can go lower, the next dice order is due.
void carryBearOffScan(int move)
{
    int n = move;
    for (;;) {
        for (int k = n; k >= 1 && k <= gBearOffMoves; ++k) gBearOffFrom[k] = s16(maxPoint());
        --n;
        if (n <= 0) {
            nextBearOffDiceOrder();
            return;
        }
        if (gBearOffFrom[n] > 1) {
            gBearOffFrom[n] = s16(gBearOffFrom[n] - 1);
            return;
        }
    }
}

void tryBearOffSequence()
{
    if (gBearOffAdvance != 0) {
        advanceBearOffScan();
        return;
    }
    const SignedBoard& source = sourceBoard();
    const int top = maxPoint();
    for (int p = 0; p <= top; ++p) gBearOffBoard[p] = source[p];
    gBearOffPips = 0;

    for (int i = 1; i <= gBearOffMoves; ++i) {
        // With every man off, the remaining dice are not needed and add no pips. A side that
        // starts with a count of zero therefore finishes at once.
        if (gBearOffMenLeft == 0) continue;
        gBearOffMoved = kFalse;
        gBearOffIllegal = kFalse;
        while (gBearOffFrom[i] > 0 && gBearOffMoved == 0 && gBearOffIllegal == 0) {
            // In the given order each move starts at or below the previous one, swapped strictly below.
            if (i > 1 && gBearOffFrom[i - 1] < gBearOffFrom[i] + gBearOffSwapped)
                gBearOffFrom[i] = s16(gBearOffFrom[i - 1] - gBearOffSwapped);
            if (gBearOffFrom[i] < 1) break;
            if (gBearOffBoard[gBearOffFrom[i]] < 0) playBearOffMove(i);
            if (gBearOffMoved == 0 && gBearOffIllegal == 0) gBearOffFrom[i] = s16(gBearOffFrom[i] - 1);
        }
        if (gBearOffMoved == 0) {
            carryBearOffScan(i);
            return;
        }
        gBearOffPips = s16(gBearOffPips + gBearOffMoveDie[i]);
    }

    if (gBearOffPips < gBearOffLastPips) {
        nextBearOffDiceOrder();
        return;
    }
    gBearOffAdvance = kTrue;
    gBearOffLastPips = gBearOffPips;
    if (gBearOffMenLeft == 0) gBearOffFinished = kTrue;
    advanceBearOffScan();
}

// The scan state is cleared here but gBearOffFinished is not: if it is still set, the loop does
// not run and the old answer stands.
void analyzeBearOffMoves()
{
    gBearOffSwapped = 0;
    gBearOffLastPips = 0;
    for (int i = 1; i <= 4; ++i) gBearOffMoveDie[i] = gBearOffDice[i - 1];
    gBearOffAdvance = kFalse;
    gBearOffDone = kFalse;
    gBearOffFrom.fill(s16(maxPoint()));
    gBearOffMoves = isDouble() ? 4 : 2;

    // The other side's view of the analysed position (the position before the play).
    gMirroredBoard[0] = s16(-gBoardBeforePlay[25]);
    gMirroredBoard[25] = s16(-gBoardBeforePlay[0]);
    for (int p = 1; p <= 24; ++p) gMirroredBoard[p] = s16(-gBoardBeforePlay[25 - p]);

    // A man on the bar must enter before anything is borne off: no roll finishes.
    if (sourceBoard()[0] < 0) return;

    while (gBearOffDone == 0 && gBearOffFinished == 0) {
        // An attempt counts this down as men leave, so it is restored before the next one.
        gBearOffMenLeft = gBearOffMenCount;
        tryBearOffSequence();
        gBearOffLastPips = gBearOffPips;
    }
}

// Unequal dice count twice, once in each order. A lone man on point 6 gives 27: only 1-1, 2-1,
// 3-1, 4-1 and 3-2 fail, which are 9 ordered rolls.
int countFinishingRolls()
{
    int finishing = 0;
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 6; ++j) {
            gBearOffDice[0] = s16(i);
            gBearOffDice[1] = s16(j);
            gBearOffDice[2] = s16(i == j ? i : 0);
            gBearOffDice[3] = s16(i == j ? i : 0);
            gBearOffFinished = kFalse;
            analyzeBearOffMoves();
            if (gBearOffFinished != 0) ++finishing;
        }
    return finishing;
}

void calcOdds()
{
    // The marker of 100 lies above the 36 possible rolls, so a side that was not enumerated
    // differs from one that cannot finish, whose count is 0.
    std::int16_t other = bearoff::_notCounted;
    std::int16_t own = bearoff::_notCounted;
    if (gMenLeft[0] <= bearoff::_maxMenCounted) {
        gBearOffMaxPoint = s16(25 - gOpponentBackPoint);
        gBearOffMenCount = s16(gMenLeft[0] - (gAnalysisBoard[25] > 0 ? gAnalysisBoard[25] : 0));
        gBearOffUseMirror = kTrue;
        other = s16(countFinishingRolls());
        // The own side is read from gAnalysisBoard, so the mirror must be off again before its
        // count starts.
        gBearOffUseMirror = kFalse;
    }
    if (gMenLeft[1] <= bearoff::_maxMenCounted) {
        gBearOffMaxPoint = gMoverBackPoint;
        gBearOffMenCount = s16(gMenLeft[1] - (gAnalysisBoard[0] < 0 ? -gAnalysisBoard[0] : 0));
        own = s16(countFinishingRolls());
    }
    gOwnFinishingRolls = own;
    gOtherFinishingRolls = other;
}

void resetBearOffRecords()
{
    gBearOffDice.fill(0);
    gBearOffMaxPoint = 0;
    gBearOffMenCount = 0;
    gBearOffUseMirror = kFalse;
    gBearOffFinished = kFalse;
    gBearOffBoard.fill(0);
    gBearOffMoveDie.fill(0);
    gBearOffFrom.fill(0);
    gBearOffMoves = 0;
    gBearOffSwapped = 0;
    gBearOffAdvance = kFalse;
    gBearOffDone = kFalse;
    gBearOffPips = 0;
    gBearOffLastPips = 0;
    gBearOffMenLeft = 0;
    gBearOffMoved = kFalse;
    gBearOffIllegal = kFalse;
    gOwnFinishingRolls = 0;
    gOtherFinishingRolls = 0;
}
