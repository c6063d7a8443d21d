/*
 * Works out, for places 1 to 25 holding men of the moving side, where one man could land with the
 * unused dice. computePossibleMoves picks the side, its bar and the number of dice left;
 * computePlace then fills gCandidateMoves and passes the candidates that survive its tests to
 * addPointDestination. The results stay in the gPoints lists, which the mark functions read to
 * switch lights through the services. A list is emptied through clearPointDestinations, since its
 * entries tell which lights to put out.
 */
#include "model/PossibleMoves.h"

#include "model/DiceOnBoard.h"
#include "model/GameState.h"
#include "model/MoveLegality.h"
#include "model/Places.h"
#include "model/Players.h"
#include "model/Services.h"
#include "model/Settings.h"

platform::BoundedArray<CandidateMoveRec, 0, 5> gCandidateMoves;

namespace {

constexpr int kTray = places::_tray0;
constexpr int kLastCandidate = 5;

// A man held by the mouse still counts for the place he left, so a stack whose last man is lifted
// keeps its list.
bool ownsOrLifted(int place, int side) { return isOwnedBy(place, side) || gPoints[place].menLifted > 0; }
bool fullUnderFiveMen(int place) { return isSet(gRules.fiveMenPerPoint) && gPoints[place].count > 4; }
bool isPoint(int place) { return place >= 1 && place <= 24; }

// A man on 7 to 24 or on bar 25 forbids bearing off, and so does a man lifted from there.
bool mayBearOff(int side)
{
    for (int place = 7; place <= places::_secondBar; ++place)
        if (ownsOrLifted(place, side)) return false;
    return true;
}

// The lists of one place j, from the candidates of its start o.
void computePlace(int j, int side, int bar, bool entering, int unusedDice)
{
    const bool doubles = isSet(gDoublesRolled);
    const int barMen = gPoints[bar].count + gPoints[bar].menLifted;
    // A man on the bar counts from 25, so a 4 brings him to 21.
    const int o = j == bar ? places::_secondBar : j;
    int made = 0;
    auto makeCandidate = [&](int destination, int source, int die) {
        if (made >= kLastCandidate) return;
        CandidateMoveRec& c = gCandidateMoves[++made];
        c.destination = static_cast<std::int16_t>(destination);
        c.source = static_cast<std::int16_t>(source);
        c.dieValue = static_cast<std::int16_t>(die);
        c.offBoard = toFlag(!isPoint(destination));
    };

    for (int die = 0; die <= 1; ++die) {
        if (isSet(gDice[die].used) || gDice[die].value == 0) continue;
        // While a man waits on the bar, other places get no candidates and so an empty list.
        if (entering && j != bar) break;
        makeCandidate(o - gDice[die].value, j, gDice[die].value);
        if (doubles) break;
    }

    // With two men on the bar the second must enter before the first goes on, so only the first
    // step is listed. Otherwise each further step starts where the last one landed, and the chain
    // ends at the first blocked or full point. From 13 with four unused 3s the targets are 10, 7,
    // 4 and 1.
    if (doubles && barMen < 2 && made > 0) {
        made = 1;
        const int d = gDice[0].value;
        for (int s = 0; s <= unusedDice - 2; ++s) {
            const int w = gCandidateMoves[1].destination - s * d;
            if (!isPoint(w) || isPointBlocked(side, w) || fullUnderFiveMen(w)) break;
            makeCandidate(w - d, w, d);
        }
    } else if (!doubles && made == 2 && barMen < 2) {
        auto open = [&](const CandidateMoveRec& c) {
            return !isSet(c.offBoard) && !hasOpponentPieces(side, c.destination) && !fullUnderFiveMen(c.destination);
        };
        const CandidateMoveRec first = gCandidateMoves[1];
        const CandidateMoveRec second = gCandidateMoves[2];
        // One usable stop is enough to play both dice: from 13 with 5 and 3 the man stops on 8 or
        // 10 and ends on 5.
        if (open(first) || open(second)) {
            makeCandidate(o - first.dieValue - second.dieValue, j, 0);
            CandidateMoveRec& combined = gCandidateMoves[3];
            // The last step's source and die matter only to the bearing-off test below. From 6
            // with 4 and 2, both stops unblocked, the stop on 4 replaces the one on 2 and leaves
            // source 4 with die 4, an exact bear-off.
            if (first.destination > 0 && !isPointBlocked(side, first.destination)) {
                combined.source = first.destination;
                combined.dieValue = second.dieValue;
            }
            if (second.destination > 0 && !isPointBlocked(side, second.destination)) {
                combined.source = second.destination;
                combined.dieValue = first.dieValue;
            }
        }
    }

    bool trayAdded = false;
    for (int k = 1; k <= made; ++k) {
        const CandidateMoveRec& c = gCandidateMoves[k];
        if (isPoint(c.destination)) {
            const bool full = isSet(gRules.fiveMenPerPoint) && gPoints[c.destination].count >= 5;
            if (!isPointBlocked(side, c.destination) && !full) addPointDestination(j, c.destination);
            continue;
        }
        if (trayAdded || !mayBearOff(side)) continue;
        // A die larger than needed bears off only when no man stands further back: with source 3
        // and die 5, a man on 6 makes f 6 and rules the tray out.
        int f = c.source;
        for (int place = 6; place > c.source; --place) {
            if (ownsOrLifted(place, side)) {
                f = place;
                break;
            }
        }
        if (c.source == c.dieValue || f == c.source) {
            addPointDestination(j, trayPointOf(0));
            trayAdded = true;
        }
    }
}

} // namespace

void addPointDestination(int place, int destination)
{
    PointRec& p = gPoints[place];
    // A seventh target is dropped silently, because the array ends at index 5.
    if (p.destinationCount < 0 || p.destinationCount >= possible::_maxDestinations) return;
    p.destinations[p.destinationCount] = static_cast<std::int16_t>(destination);
    p.destinationCount = static_cast<std::int16_t>(p.destinationCount + 1);
}

void clearPointDestinations(int place)
{
    PointRec& p = gPoints[place];
    // The lights go out before the count is zeroed, since the count bounds this loop.
    for (int k = 0; k < p.destinationCount && k < possible::_maxDestinations; ++k)
        services::setPossibleMoveMark(p.destinations[k], kFalse);
    p.destinationCount = 0;
}

void clearPossibleMoves()
{
    for (int place = 0; place <= places::_tray1; ++place) clearPointDestinations(place);
}

void markPossibleMoves(int place)
{
    const PointRec& p = gPoints[place];
    for (int k = 0; k < p.destinationCount && k < possible::_maxDestinations; ++k)
        services::setPossibleMoveMark(p.destinations[k], kTrue);
}

// Keeps the list, so the same lights can be put on again later.
void unmarkPossibleMoves(int place)
{
    const PointRec& p = gPoints[place];
    for (int k = 0; k < p.destinationCount && k < possible::_maxDestinations; ++k)
        services::setPossibleMoveMark(p.destinations[k], kFalse);
}

void computePossibleMoves()
{
    // With the setting off, the old lists and gDoublesRolled stay as they were.
    if (!isSet(gMoving.showPossibleMoves)) return;
    gDoublesRolled = toFlag(gDice[0].value != 0 && gDice[0].value == gDice[1].value);
    // The lists serve the marks and the mouse: games not shown draw no marks and take no clicks.
    if (hiddenRolloutRuns()) return;
    // Unless two humans play, the lists are for side 0, whoever is to move.
    const int side = isSet(gGame.twoHumans) ? (gGame.sideToMove == 1 ? 1 : 0) : 0;
    const int bar = barPointOf(side);
    const bool entering = gPoints[bar].count > 0 || gPoints[bar].menLifted > 0;
    int unusedDice = 0;
    for (int die = 0; die <= 3; ++die)
        if (!isSet(gDice[die].used) && gDice[die].value != 0) ++unusedDice;

    services::clearPossibleMoveFlag(trayPointOf(gPlayers[side].direction));
    for (int j = 1; j <= places::_secondBar; ++j) {
        clearPointDestinations(j);
        services::clearPossibleMoveFlag(j);
        gCandidateMoves.fill({});
        if (!ownsOrLifted(j, side)) continue;
        computePlace(j, side, bar, entering, unusedDice);
    }
}

void resetPossibleMovesRecords() { gCandidateMoves.fill({}); }
