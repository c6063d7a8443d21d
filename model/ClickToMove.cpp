/*
 * Works out which man a click means. For men already in hand it finds the first that may go to the
 * clicked place; for a bare target it counts back by the unplayed dice to a place the man can come
 * from. Men travel towards lower numbers, so a source is the target plus pips. The count back does
 * not test the points passed on the way.
 */
#include "model/ClickToMove.h"

#include <utility>

#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/MoveLegality.h"
#include "model/Places.h"
#include "model/RunFlags.h"
#include "model/Services.h"

namespace {

constexpr int kTray = places::_tray0;
constexpr int kLastPlayEntry = record::_menPerTurn;

bool holdsMan(const TurnStepRec& entry) { return entry.piece >= 1 && entry.piece <= 30; }
int sideToMove() { return gGame.sideToMove == 1 ? 1 : 0; }
// A roll leaves dice 2 and 3 at 0 unless it is a double, so a zero value counts as no die.
bool unplayedDie(int die) { return !isSet(gDice[die].used) && gDice[die].value != 0; }

// While the side to move has men on its bar, only that bar is a source.
bool isSource(int place, int side)
{
    if (place < 0 || place >= kTray) return false;
    const int bar = barPointOf(sideToMove());
    if (gPoints[bar].count > 0 && place != bar) return false;
    return isOwnedBy(place, side);
}

} // namespace

int findListedMoveForPoint(int place)
{
    const bool setup = isSet(gBoardSetupMode);
    if (!setup) {
        // A man may go back to the place it came from without a legality test, but not while the
        // mouse is on that point.
        for (int k = 1; k <= kLastPlayEntry; ++k)
            if (holdsMan(gTurnSteps[k]) && gTurnSteps[k].from == place && !isMouseOnPoint(place)) return k;
    }
    const int last = setup ? record::_lastTurnStep : kLastPlayEntry;
    for (int k = 1; k <= last; ++k) {
        const TurnStepRec& entry = gTurnSteps[k];
        if (holdsMan(entry) && isLegalMove(entry.from, place, entry.piece)) return k;
    }
    return 0;
}

int findSourceForTarget(int target, int side)
{
    if (target >= places::_tray1 || target < 0) return kNone;
    const int t = target == kTray ? 0 : target;

    // Shift and Control each flip which die is tried first, so both together cancel out.
    int first = isSet(gGame.openingRollPending) ? 1 : 0;
    if (isModifierKeyDown(services::Modifier::shift)) first = 1 - first;
    if (isModifierKeyDown(services::Modifier::control)) first = 1 - first;
    const int second = 1 - first;

    if (!isModifierKeyDown(services::Modifier::command)) {
        for (int die : {first, second}) {
            if (!unplayedDie(die)) continue;
            const int s = t + gDice[die].value;
            if (isSource(s, side)) return s;
            if (t == 0) {
                const int bearOff = findBearOffSource();
                if (bearOff != kNone) return bearOff;
            }
        }
    }
    if (unplayedDie(0) && unplayedDie(1)) {
        const int s = t + gDice[0].value + gDice[1].value;
        if (isSource(s, side)) return s;
    }
    // markDiceUsed takes doubles from the last die down, so die 2 unplayed means at least three
    // dice are left, and die 3 unplayed means all four.
    if (gDice[2].value != 0 && unplayedDie(2)) {
        const int d = gDice[2].value;
        if (isSource(t + 3 * d, side)) return t + 3 * d;
        if (unplayedDie(3) && isSource(t + 4 * d, side)) return t + 4 * d;
    }
    return kNone;
}

int findBearOffSource()
{
    const int side = sideToMove();
    const int bar = barPointOf(side);
    for (int place = 7; place <= 24; ++place)
        if (isOwnedBy(place, side)) return kNone;
    if (isOwnedBy(bar, side)) return kNone;

    int high = 0, second = 0;
    for (int place = 6; place >= 1; --place) {
        if (!isOwnedBy(place, side)) continue;
        if (high == 0)
            high = place;
        else if (second == 0)
            second = place;
    }
    if (high == 0) return kNone;

    const int d0 = unplayedDie(0) ? gDice[0].value : 0;
    const int d1 = unplayedDie(1) ? gDice[1].value : 0;
    if (d0 > high || d1 > high) return high;
    if (d0 != 0 && d1 != 0 && d0 + d1 > high) {
        // One die must leave the man on or above the next occupied place, so that the other can
        // bear it off as a larger die. With one man on 6, the next on 2 and dice 4 and 3, the 4
        // plays 6 to 2 and the 3 bears off from 2.
        const bool staysHighest = second > 0 && (d0 <= high - second || d1 <= high - second);
        return staysHighest ? high : kNone;
    }
    if (gDice[2].value != 0 && unplayedDie(2)) {
        const int d = gDice[2].value;
        // With double 2s, one man on 5 and the next on 1, two dice bring the man to 1 and the
        // third bears it off.
        if (3 * d > high) return second > 0 && 2 * d <= high - second ? high : kNone;
        if (unplayedDie(3) && 4 * d > high && second > 0 && 3 * d <= high - second) return high;
    }
    return kNone;
}
