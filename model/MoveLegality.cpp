/*
 * Decides whether men may be lifted and dropped, working on the global board, dice and turn
 * records. Pick-ups go through checkPickUp, with canPickUpPiece in front of it while a man is
 * already in hand. Drops go through isLegalMove, which settles set-up moves, returns and
 * take-backs itself and passes ordinary moves to checkDistance, where the dice are matched. A
 * refusal may leave a message number through refuse, and an accepted distance leaves its dice use
 * through accept. A plain false leaves both as they were, so old values can still be standing
 * there.
 */
#include "model/MoveLegality.h"

#include <algorithm>

#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/Places.h"
#include "model/Players.h"
#include "model/RunFlags.h"
#include "model/Services.h"
#include "model/Settings.h"

Flag gRuleViolated = kFalse;
std::int16_t gRuleError = 0;
std::int16_t gDiceUsedByMove = 0;
std::int16_t gSingleDieUsed = 0;

namespace {

constexpr int kBar = places::_secondBar;      // the bar of the side to move in the tests' orientation
constexpr int kTray = places::_tray0;         // its tray
constexpr int kOtherTray = places::_tray1;
constexpr int kLastSetupBin = 29;
constexpr int kHomeTop = 6;
// Men beyond the fifth are drawn in layers over the first five, so the hit area of such a stack
// ends at the fifth slot.
constexpr int kSlotsShown = 5;

// A value other than 1 counts as side 0, so the result can index the per-side arrays.
int sideToMove() { return gGame.sideToMove == 1 ? 1 : 0; }
int opponentSide() { return 1 - sideToMove(); }
int methodToMove() { return gPlayers[sideToMove()].moveMethod; }
bool inSetup() { return isSet(gBoardSetupMode); }
bool fiveMenRule() { return isSet(gRules.fiveMenPerPoint); }
// A played die counts as 0, so one test for 0 covers both a used die and an absent one.
int unplayed(int die) { return isSet(gDice[die].used) ? 0 : gDice[die].value; }
// Dice 2 and 3 are not needed here: a double is played from the highest index down, so dice 0 and
// 1 are the last to go.
int largerOfFirstTwo() { return std::max(unplayed(0), unplayed(1)); }
bool clickMethod(int method) { return method >= 4 && method <= 6; }

int movesLeft()
{
    const TurnRec& turn = gTurns[gGame.turnIndex];
    return turn.diceMovesAllowed - turn.diceMovesUsed;
}

// The entries that may hold men in hand during play. A man put down frees its entry while the men after
// it keep theirs, so every entry is looked at, not just the first gMenInHand.
int menInHandEntries() { return inSetup() ? record::_lastTurnStep : record::_menPerTurn; }
bool holdsMan(const TurnStepRec& entry) { return entry.piece >= 1 && entry.piece <= 30; }

// Only records the refusal; the caller still has to return false. The flag stays set until other
// code clears it, and a later refusal replaces the message.
void refuse(std::int16_t message)
{
    gRuleViolated = kTrue;
    gRuleError = message;
}

// Combined moves compute stops such as from - 3 * d, which can fall below 0. The range test keeps
// those from indexing gPoints.
bool onBoardPlace(int place) { return place >= 0 && place <= places::_tray1; }
bool ownedByOpponent(int place) { return onBoardPlace(place) && isOwnedBy(place, opponentSide()); }

bool inRect(platform::Point16 mouse, const BoardRect& r)
{
    return mouse.y >= r.top && mouse.y < r.bottom && mouse.x >= r.left && mouse.x < r.right;
}

// Is the man still stacked on the place (click-to-move tests it before it is lifted).
bool standsOn(int piece, int place)
{
    const PointRec& p = gPoints[place];
    // Slots are numbered from 1. Clamping keeps the loop inside the slot array even when the count
    // is out of range.
    const int count = std::clamp<int>(p.count, 0, places::_maxMenPerSide);
    for (int slot = 1; slot <= count; ++slot)
        if (p.slots[slot] == piece) return true;
    return false;
}

// Men of the side to move on the place, not counting the man being moved.
int ownMenExcept(int place, int piece)
{
    if (!isOwnedBy(place, sideToMove())) return 0;
    // A dragged man has already left the stack while a clicked one may still stand there, so the
    // man is subtracted only when it is found.
    return gPoints[place].count - (standsOn(piece, place) ? 1 : 0);
}

bool inHandFromAbove(int piece, int place)
{
    for (int k = 1; k <= menInHandEntries(); ++k)
        if (holdsMan(gTurnSteps[k]) && gTurnSteps[k].piece != piece && gTurnSteps[k].from > place) return true;
    return false;
}

// Every other man of the side to move is home and may bear off.
bool othersAllHome(int piece)
{
    for (int place = kHomeTop + 1; place <= kBar; ++place)
        if (ownMenExcept(place, piece) > 0) return false;
    // Men in hand are on no place, so the loop misses them; one lifted from beyond point 6 still
    // counts as outside.
    return !inHandFromAbove(piece, kHomeTop);
}

// The highest home point of the other men of the side to move, men in hand counted where they came from.
int highestOtherHomeMan(int piece)
{
    int high = 0;
    for (int place = kHomeTop; place >= 1 && high == 0; --place)
        if (ownMenExcept(place, piece) > 0) high = place;
    for (int k = 1; k <= menInHandEntries(); ++k) {
        const TurnStepRec& entry = gTurnSteps[k];
        if (holdsMan(entry) && entry.piece != piece && entry.from > high) high = entry.from;
    }
    return high;
}

// A point a combined move passes over: free of opposing men and, under the five-men rule, not full.
bool openStop(int place, int piece, int n)
{
    // The range test comes first because the helpers below index the board with the place.
    if (place < 1 || place > 24) return false;
    if (hasOpponentPieces(sideToMove(), place)) return false;
    return !(fiveMenRule() && isIntermediateBlocked(place, piece, n));
}

// Returns true so that callers can end with it. gSingleDieUsed changes only for a one-die move and
// is stale whenever gDiceUsedByMove is not 1.
bool accept(int diceUsed, int singleDie = 0)
{
    gDiceUsedByMove = static_cast<std::int16_t>(diceUsed);
    if (diceUsed == 1) gSingleDieUsed = static_cast<std::int16_t>(singleDie);
    return true;
}

// Bearing off with more than the exact count: the man must stay at least as high as every other man
// until its last die takes it off.
bool bearOffWithLargerDice(int from, int dist, int piece)
{
    const int d0 = unplayed(0), d1 = unplayed(1), d2 = unplayed(2), d3 = unplayed(3);
    const int high = highestOtherHomeMan(piece);
    // Exact dice were tried by checkDistance, so only a larger die matters here. With the highest
    // man on 4 and dice 6 and 5, die 1 (the 5) is used; with 6 and 3 it is die 0.
    if (from >= high) {
        if (d1 > from) return accept(1, 1);
        if (d0 > from) return accept(1, 0);
    }
    if (from < high) return false;
    if (d0 == 0 || d1 == 0) return false;
    // Either die may go first, provided its stop is open and not below the other men. From 5 with
    // dice 4 and 2, playing the 2 stops on 3 and the 4 then bears off; another man on 4 rules this
    // out.
    if (dist < d0 + d1) {
        auto viaFirst = [&](int die) { return openStop(from - die, piece, 2) && from - die >= high; };
        return (viaFirst(d0) || viaFirst(d1)) && accept(2);
    }
    const int d = d0;
    if (d2 == 0) return false;
    // For a double 2 from point 5 the stops are 3 and 1. The last stop must be no lower than the
    // highest other man, since the third die overshoots from there.
    if (dist < 3 * d) {
        return openStop(from - d, piece, 3) && openStop(from - 2 * d, piece, 3) && from - 2 * d >= high &&
               accept(3);
    }
    if (d3 == 0) return false;
    // The man itself may start outside the home points, as othersAllHome looks only at the others.
    // From 7 with a double 2 the stops are 5, 3 and 1.
    if (dist < 4 * d) {
        return openStop(from - d, piece, 4) && openStop(from - 2 * d, piece, 4) &&
               openStop(from - 3 * d, piece, 4) && from - 3 * d >= high && accept(4);
    }
    return false;
}

} // namespace

bool isMouseOnPoint(int place)
{
    if (place < 0 || place > places::_tray1) return false;
    if (place == kTray && !inSetup()) return false;
    const bool tray = place >= kTray;
    // A tray with its own slot for each man is measured up to 15 men; every other stack stops
    // growing at five.
    const int limit = !tray || hasPointSlots(place) ? kSlotsShown : places::_maxMenPerSide;
    const int n = std::min<int>(gPoints[place].count, limit);
    if (n <= 0) return false;
    const int direction = gMoving.playDirection == 0 ? 0 : 1;
    BoardRect r = tray ? services::trayAreaRect(traySideOf(place), direction) : services::pointHitRect(place);
    // The area is cut back to the nth man's slot, at the bottom edge for tray 27 and places from
    // 13 up, and at the top edge for tray 26 and the lower places.
    if (place == kOtherTray)
        r.bottom = gTraySlotRects[traySideOf(place)][direction][n].bottom;
    else if (place == kTray)
        r.top = gTraySlotRects[traySideOf(place)][direction][n].top;
    else if (place >= 13)
        r.bottom = gPieceSlotRects[place][n].bottom;
    else
        r.top = gPieceSlotRects[place][n].top;
    const platform::Point16 mouse = services::mouseLocation();
    bool on = inRect(mouse, r);
    BoardRect next{};
    nextPieceSlotRect(place, next);
    // The slot of the next man counts as free space, so pointing there means a drop and not the
    // stack. A tray with point slots during set-up is the exception.
    if (inRect(mouse, next)) on = tray && hasPointSlots(place) && inSetup();
    return on;
}

// Measures from the man's recorded place, which lifting it with takeTopMan leaves unchanged. With
// 3 and 5 unplayed, a man from 13 matches point 5, because 3 + 5 = 13 - 5; once the 3 is played
// only point 8 matches.
bool diceSumMatches(int piece, int target)
{
    int sum = 0;
    for (int die = 0; die <= 3; ++die) sum += unplayed(die);
    const int from = gPieces[piece].place;
    const int to = target == kTray ? 0 : target;
    return sum == from - to;
}

// The side's own tray has no limit. Elsewhere five men close the place, except that with move
// method 3 a mouse on the stack leaves it open unless the dice sum matches exactly.
bool isFivePointLimitHit(int target, int piece, int)
{
    if (target == trayPointOf(gPlayers[sideToMove()].direction)) return false;
    if (target < 0 || (target > kOtherTray && !inSetup()) || target > kLastSetupBin) return false;
    if (gPoints[target].count <= 4) return false;
    if (diceSumMatches(piece, target)) return true;
    return !(methodToMove() == 3 && isMouseOnPoint(target));
}

// A place with five men of either side is closed. When two or more dice are combined, a single
// opposing man closes it too.
bool isIntermediateBlocked(int place, int, int n)
{
    if (place < 0 || (place > kOtherTray && !inSetup()) || place > kLastSetupBin) return false;
    if (gPoints[place].count > 4) return true;
    return isOwnedBy(place, opponentSide()) && n > 1;
}

bool isPointBlocked(int side, int place)
{
    if ((side == 0 && place == kOtherTray) || (side == 1 && place == kTray)) return true;
    if (place < 0 || place > places::_lastPlace) return false;
    return gPoints[place].owner != side && gPoints[place].count > 1;
}

bool hasOpponentPieces(int side, int place)
{
    if (place < 0 || place > places::_lastPlace) return false;
    return gPoints[place].owner != side && gPoints[place].count >= 1;
}

bool isNonTargetPoint(int place) { return place == 0 || place >= kOtherTray; }

int countMovesFromBar()
{
    const int bar = barPointOf(sideToMove());
    int n = 0;
    for (int k = 1; k <= menInHandEntries(); ++k)
        if (holdsMan(gTurnSteps[k]) && gTurnSteps[k].from == bar) ++n;
    return n;
}

bool checkPickUp(int place, int side)
{
    if (inSetup()) {
        if (place < 0 || place > kOtherTray || gPoints[place].count <= 0) return false;
        if (gMenInHand == 0) return true;
        return gPoints[place].owner == side && isMouseOnPoint(place);
    }
    if (place < 0 || place > kBar || gPoints[place].count <= 0) return false;
    // Each man in hand will need a dice move, so no more men may be lifted than there are moves
    // left.
    if (gMenInHand >= movesLeft()) return false;
    const int bar = barPointOf(sideToMove());
    // Under the five-men rule a man lifted from the bar keeps the other places closed while it is
    // in hand, even when the bar itself is empty.
    const bool barFirst = gPoints[bar].count > 0 || (countMovesFromBar() > 0 && fiveMenRule());
    if (barFirst && place != bar) {
        refuse(legality::_errBarFirst);
        return false;
    }
    if (gPoints[place].owner == sideToMove()) return true;
    refuse(legality::_errNotYourMen);
    return false;
}

bool canPickUpPiece(int place, int piece)
{
    if (piece < 1 || piece > 30) return false;
    if (!inSetup()) {
        // Clicking a full stack can mean lifting a man from it or dropping on it. It is a lift
        // only when the mouse is on the stack and the dice sum does not lead there.
        if (fiveMenRule() && isFivePointLimitHit(place, piece) &&
            (!isMouseOnPoint(place) || diceSumMatches(piece, place)))
            return false;
        if (gMenInHand >= movesLeft()) return false;
    }
    return checkPickUp(place, gPieces[piece].side);
}

bool checkDrop(int target, int side)
{
    if (target < 0 || target > kOtherTray) return false;
    const PointRec& p = gPoints[target];
    if (p.count > 1 && p.owner != side) {
        refuse(legality::_errPointClosed);
        return false;
    }
    if (target == kOtherTray) {
        refuse(legality::_errOpponentTray);
        return false;
    }
    if (target == 0 || target == kBar) {
        refuse(legality::_errPointClosed);
        return false;
    }
    // With several men on the bar each needs a die of its own, so a combined entry is refused.
    // With dice 3 and 5 point 20 is within reach, but point 19 needs 6.
    if (gPoints[kBar].count > 1 && kBar - target > largerOfFirstTwo()) {
        refuse(legality::_errPointClosed);
        return false;
    }
    if (fiveMenRule() && target >= 1 && target <= 24 && p.count > 4) {
        refuse(legality::_errFiveMen);
        return false;
    }
    return true;
}

int lastTakeBackMoveIndex()
{
    const int last = gGame.moveIndex - 1;
    if (last < 1 || last > record::_lastMoveIndex) return -1;
    const TurnRec& turn = gTurns[gGame.turnIndex];
    // A record older than the turn's first move belongs to an earlier turn and cannot be taken
    // back.
    if (last < turn.firstMove) return -1;
    const MoveRec& move = gMoves[last];
    if (move.side != sideToMove() || move.turn != gGame.turnIndex || isSet(move.takenBack)) return -1;
    return last;
}

// True does not always mean that dice are used: set-up drops, returns to the same place and
// take-backs are accepted without touching gDiceUsedByMove.
bool isLegalMove(int from, int to, int piece)
{
    if (piece < 1 || piece > 30 || from < 0 || from > places::_lastPlace || to < 0) return false;
    const int pieceSide = gPieces[piece].side;
    if (inSetup()) {
        if (to > kOtherTray) return false;
        const PointRec& target = gPoints[to];
        if (target.count > 0 && target.owner != pieceSide) return false;
        if (pieceSide == 0 && (to == 0 || to == kOtherTray)) return false;
        if (pieceSide == 1 && (to == kBar || to == kTray)) return false;
        if (target.count == 0) return true;
    }
    const int method = methodToMove();
    if ((method == 1 || method == 2) && to == from) return true;
    if (to == from && gPoints[to].count == 0) return true;
    if (inSetup()) return !(method == 3 && isOwnedBy(to, pieceSide) && isMouseOnPoint(to));
    // Accepted before any distance test because the man simply goes back, so this true is not a
    // move and no dice result is set.
    if (isNonTargetPoint(to)) return true;

    // Method 3 skips this test; its backward moves reach checkDistance, which refuses them unless
    // the target holds the side's own men.
    if (method != 3) {
        const int dist = from - (to == kTray ? 0 : to);
        if (dist < 0) {
            // Only the man of the last move may go back, and only to where it came from: a take-back.
            const int last = lastTakeBackMoveIndex();
            int first = 0;
            for (int k = 1; k <= record::_lastTurnStep && first == 0; ++k)
                if (holdsMan(gTurnSteps[k])) first = k;
            if (last > 0 && first > 0 && gTurnSteps[first].piece == gMoves[last].piece &&
                to == gPieces[gMoves[last].piece].cameFrom)
                return true;
            refuse(legality::_errBackward);
            return false;
        }
    }
    if (isOwnedBy(to, opponentSide()) && gPoints[to].count > 1) {
        refuse(legality::_errPointClosed);
        return false;
    }
    if (fiveMenRule() && isFivePointLimitHit(to, piece)) {
        refuse(legality::_errFiveMen);
        return false;
    }
    if (to < 1 || to > kTray) return false;
    // While another man could still be lifted, a click on the side's own stack is not taken as a
    // drop. A lone man in hand whose distance equals all unplayed dice is still let through.
    if (method == 3 && isOwnedBy(to, sideToMove()) && gMenInHand < movesLeft() && isMouseOnPoint(to) &&
        !(gMenInHand == 1 && diceSumMatches(piece, to)))
        return false;
    if (to == from) return true;
    return checkDistance(from, to, piece);
}

bool checkDistance(int from, int to, int piece)
{
    if (gDice[0].value != 0 && gDice[0].value == gDice[1].value) gDoublesRolled = kTrue;
    const int target = to == kTray ? 0 : to;
    const int dist = from - target;
    const int method = methodToMove();
    if (method == 3 && dist < 0 && !isOwnedBy(to, sideToMove())) {
        refuse(legality::_errBackward);
        return false;
    }
    if (dist <= 0 || from > kBar) return false;

    // Counts the men that still have to enter apart from the one being tested, including those
    // already lifted from the bar.
    int stillToEnter = gPoints[kBar].count + countMovesFromBar();
    if (from == kBar) {
        --stillToEnter;
        if (clickMethod(method) || services::spokenMoveActive()) --stillToEnter;
    }
    // As long as others wait to enter, this man may use one die only. With dice 6 and 2 and
    // another man on the bar, going from 25 to 17 is refused.
    if (stillToEnter > 0 && dist > largerOfFirstTwo()) {
        refuse(legality::_errPointClosed);
        return false;
    }

    const bool bearingOff = target == 0;
    if (bearingOff && !othersAllHome(piece)) return false;

    // Searching from index 3 down spends the high dice of a double first, which keeps dice 0 and 1
    // available for the combined moves below.
    for (int die = 3; die >= 0; --die)
        if (unplayed(die) != 0 && unplayed(die) == dist) return accept(1, die);

    const int d0 = unplayed(0), d1 = unplayed(1), d2 = unplayed(2), d3 = unplayed(3);
    // With one of the first two dice gone nothing can be combined, and the exact single die has
    // just failed. Bearing off goes on because a larger die may still do.
    if ((d0 == 0 || d1 == 0) && !bearingOff) return false;
    if (d0 != 0 && d1 != 0 && dist == d0 + d1) {
        // One open order is enough. From 13 with dice 6 and 5 the stops are 7 and 8, and the move
        // fails here only when opposing men hold both; a single man is enough to hold a stop.
        if (ownedByOpponent(from - d0) && ownedByOpponent(from - d1)) return false;
        // This also catches the mixed case of one stop held by the opponent and the other full,
        // since isIntermediateBlocked covers both.
        if (fiveMenRule() && isIntermediateBlocked(from - d0, piece, 2) &&
            isIntermediateBlocked(from - d1, piece, 2))
            return false;
        if (gMoving.moveMethod == 3 && isMouseOnPoint(to)) return false;
        return accept(2);
    }
    if (d2 == 0 && !bearingOff) return false;
    const int d = gDice[0].value;
    // Equal dice give only one route, so every stop must be open: a double 3 from 20 to 11 passes
    // 17 and 14.
    if (d2 != 0 && dist == 3 * d) {
        if (d0 == 0 || d1 == 0) return false;
        if (ownedByOpponent(from - d) || ownedByOpponent(from - 2 * d)) return false;
        if (fiveMenRule() &&
            (isIntermediateBlocked(from - d, piece, 3) || isIntermediateBlocked(from - 2 * d, piece, 3)))
            return false;
        return accept(3);
    }
    if (d3 != 0 && dist == 4 * d) {
        if (d0 == 0 || d1 == 0 || d2 == 0) return false;
        if (ownedByOpponent(from - d) || ownedByOpponent(from - 2 * d) || ownedByOpponent(from - 3 * d))
            return false;
        if (fiveMenRule() && (isIntermediateBlocked(from - d, piece, 4) ||
                              isIntermediateBlocked(from - 2 * d, piece, 4) ||
                              isIntermediateBlocked(from - 3 * d, piece, 4)))
            return false;
        return accept(4);
    }
    if (!bearingOff) return false;
    return bearOffWithLargerDice(from, dist, piece);
}

void resetMoveLegalityRecords()
{
    gRuleViolated = kFalse;
    gRuleError = 0;
    gDiceUsedByMove = 0;
    gSingleDieUsed = 0;
}
