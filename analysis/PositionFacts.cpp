/*
 * Turns the engine's board into one orientation, with the side to move negative, and derives from
 * it the counts, point lists, flags and timing figures of both sides, kept in globals.
 * analyzePosition clears the scan facts, fills the boards, walks the home zones and the point
 * sets, and then works out race, shot, timing and back-game facts. The order matters: the scan
 * reads the opponent's final back point, the race test needs the finished back points, and the
 * checks called near the end take their input from these globals. Shot sums are made when
 * gShotAnalysisWanted is set, and each analysis sets it again for the next one.
 */
#include "analysis/PositionFacts.h"

#include <array>
#include <cstdlib>

#include "analysis/HitProbably.h"
#include "analysis/ShotsAndTiming.h"
#include "engine/BoardMasks.h"
#include "engine/EngineRecords.h"
#include "engine/EngineTables.h"
#include "engine/MoveSearch.h"
#include "engine/RemainingRolls.h"

// The mover's men are negative with its bar at 0, the opponent's positive with its bar at 25. A
// mover's man on point p has p pips to go, an opponent's man 25 - p.
SignedBoard gAnalysisBoard;
SignedBoard gBoardBeforePlay;
// The same position seen by the other side: signs flipped and point p moved to 25 - p, so a
// mover's pair on 5 (-2) stands as +2 on 20.
SignedBoard gMirroredBoard;

// Tested once per analysis and then set to true, so a caller that wants to skip the shot sums has
// to clear it before every call.
Flag gShotAnalysisWanted = kFalse;

// Entry 1 is the mover and entry 0 the opponent, whatever the player number passed in; men on the
// bar are included.
SideCounts gMenLeft;
SideCounts gMenLeftBeforePlay;
std::int16_t gMoverPips = 0;
std::int16_t gOpponentPips = 0;
std::int16_t CpipAdvantageStart = 0;
std::int16_t gMoverMenNotHome = 0;
std::int16_t gOpponentMenNotHome = 0;
std::int16_t gMoverMenHome = 0;
std::int16_t gOpponentMenHome = 0;
std::int16_t gMoverPipsNotHome = 0;
std::int16_t gOpponentPipsNotHome = 0;
std::int16_t gMoverPipsToHome = 0;
std::int16_t gMoverOutfieldPips = 0;
std::int16_t gOpponentOutfieldPips = 0;
std::int16_t gMoverBackMen = 0;
std::int16_t gOpponentBackMen = 0;
std::int16_t gMoverBackBlots = 0;
// Highest point the mover holds: 25 with a man on the bar, 1 when it has no men on the board.
std::int16_t gMoverBackPoint = 0;
// Lowest point the opponent holds, in the mover's numbering: 0 with a man on the bar, 24 when it
// has no men on the board.
std::int16_t gOpponentBackPoint = 0;
std::int16_t gOpponentBackDistance = 0;
std::int16_t gMoverContactMen = 0;
std::int16_t gOpponentContactMen = 0;
std::int16_t gMoverContactPips = 0;

float gMoverPointsMade = 0.0f;
std::int16_t gOpponentPointsMade = 0;
std::int16_t gMoverPointValues = 0;
std::int16_t gOpponentPointValues = 0;
std::int16_t gMoverInnerPoints = 0;
std::int16_t gOpponentInnerPoints = 0;
std::int16_t gMoverInnerPointsSqr = 0;
std::int16_t gOpponentInnerPointsSqr = 0;
std::int16_t gMoverInnerPointsValue = 0;
std::int16_t gOpponentInnerPointsValue = 0;
std::int16_t gMoverAnchors = 0;
std::int16_t gOpponentAnchors = 0;
std::int16_t gMoverMenOutOfPlay = 0;
std::int16_t gOpponentMenOutOfPlay = 0;
// Sum of the numbers of the 5 and 6 points not made, so the value is 0, 5, 6 or 11 and tells which
// of the two are open.
std::uint8_t gMoverOpen56 = 0;
std::uint8_t gOpponentOpen56 = 0;
float gMoverDistribution = 0.0f;
float gOpponentDistribution = 0.0f;

// Most points the opponent has made within six neighbouring points, over the windows tried in step
// 5; cblock is the mover's counterpart from step 7.
std::int16_t hblock = 0;
std::uint8_t gOpponentBlockLowPoint = 0;
std::int16_t cblock = 0;
std::int16_t gMoverBlockHighPoint = 0;
std::int16_t gOpponentLowGap = 0;
std::int16_t gMoverLowGap = 0;
std::int16_t gMoverDeepBackMen = 0;
Flag gMoverBehindBlock = kFalse;
std::int16_t gOpponentDeepBackMen = 0;
std::int16_t gOpponentBehindBlock = 0;
std::int16_t gOpponentPrimeValue = 0;
std::int16_t gMoverPrimeValue = 0;
float gMoverTiming = 0.0f;
float gOpponentTiming = 0.0f;

std::int16_t gMoverGapsUnderMen = 0;
std::int16_t gOpponentGapsUnderMen = 0;
std::int16_t gMoverHomeGaps = 0;
std::int16_t gOpponentHomeGaps = 0;
std::int16_t gMoverFirstHomeGap = 0;
std::int16_t gOpponentFirstHomeGap = 0;
std::int16_t gMoverMenAboveGap = 0;
std::int16_t gOpponentMenAboveGap = 0;

std::int16_t gMoverBlotCount = 0;
MoverPointList gMoverBlotList;
std::int16_t gMoverLowestBlot = 0;
std::int16_t gMoverExposedBlots = 0;
std::int16_t gOpponentBlotCount = 0;
// Holds 25 - p, the opponent's own numbering. The scan fills it in descending order, and it is
// turned round only when the shot analysis runs.
OpponentPointList gOpponentBlotList;
std::int16_t gOpponentHighestBlot = 0;
MoverPointList gOpponentShooters;
std::int16_t gOpponentShooterCount = 0;
MoverPointList gMoverShooters;
std::int16_t gMoverShooterCount = 0;
float gMoverBlotRisk = 0.0f;
float gOpponentBlotRisk = 0.0f;

Flag gRacePhase = kFalse;
Flag gPureRace = kFalse;
Flag gRacePhaseBeforePlay = kFalse;
Flag gBearOffPhase = kFalse;
Flag gBackGameMode = kFalse;
Flag gNoBackGame = kFalse;
Flag gBackGameTendency = kFalse;
Flag gGoForHits = kFalse;
Flag gMoverPoorTiming = kFalse;
std::int16_t gCloseBoardWanted = 0;

SideFloats gRemainingRolls;
float RollsAheadStart = 0.0f;
float gPipDeltaMinBase = 0.0f;
float gPipDeltaMaxBase = 0.0f;

namespace {

constexpr float kNoBlockTiming = 7.0f;
// Pip count above which a side's deep zone reaches one point further.
constexpr int kDeepZonePips = 155;

int moverMen(const SignedBoard& b, int p) { return b[p] < 0 ? -b[p] : 0; }
int opponentMen(const SignedBoard& b, int p) { return b[p] > 0 ? b[p] : 0; }
bool moverMade(const SignedBoard& b, int p) { return b[p] <= -2; }
bool opponentMade(const SignedBoard& b, int p) { return b[p] >= 2; }

// Sums of 16-bit values are computed as int, so each store narrows on purpose; the value has to
// fit.
std::int16_t s16(int v) { return static_cast<std::int16_t>(v); }

// Per entry of a board, for the men and pip sums over the points 1..24: one per man, and the pips of
// a mover's man (p) and of an opponent's man (25 - p) on the point p.
constexpr std::array<std::int16_t, 32> pointWeights(int base, int step)
{
    // Entries 0 and 25 to 31 stay zero, so men on the bars add nothing to a weighted sum and are
    // added separately afterwards.
    std::array<std::int16_t, 32> weights{};
    for (int p = 1; p <= 24; ++p) weights[static_cast<std::size_t>(p)] = static_cast<std::int16_t>(base + step * p);
    return weights;
}
alignas(16) constexpr auto kOnePerMan = pointWeights(1, 0);
alignas(16) constexpr auto kMoverPipsOnPoint = pointWeights(0, 1);
alignas(16) constexpr auto kOpponentPipsOnPoint = pointWeights(25, -1);

// Appends to a list of entries 1..High; a list that is full takes nothing more.
template <long long High>
void appendPoint(platform::BoundedArray<std::int16_t, 1, High>& list, std::int16_t& count, int point)
{
    // The count stops with the list, so it can be used as the number of valid entries.
    if (count >= High) return;
    ++count;
    list[count] = s16(point);
}

template <long long High>
void reverseList(platform::BoundedArray<std::int16_t, 1, High>& list, int count)
{
    // Swaps from both ends inwards; a count of 0 or 1 leaves the list as it is.
    for (int i = 1, j = count; i < j; ++i, --j) {
        const std::int16_t t = list[i];
        list[i] = list[j];
        list[j] = t;
    }
}

void clearHitEntries(int point)
{
    // The hit count does not clear its per-target results, so this must run for each blot before
    // that blot is used as a target. Numbers outside 1 to 24 are ignored.
    if (!PerTargetCounts::contains(point)) return;
    gPointOnRolls[point] = 0;
    gTargetHasShot[point] = 0;
    gTargetHasCombination[point] = 0;
}

// Every count, sum, list length, flag and point number of the block back to 0 before a scan.
void clearScanFacts()
{
    // The back points, boards, timings, race and plan flags and remaining rolls are not touched
    // here, because analyzePosition assigns them outright on every call.
    gMenLeft.fill(0);
    gMoverPips = gOpponentPips = 0;
    gMoverMenNotHome = gOpponentMenNotHome = 0;
    gMoverMenHome = gOpponentMenHome = 0;
    gMoverPipsNotHome = gOpponentPipsNotHome = 0;
    gMoverPipsToHome = 0;
    gMoverOutfieldPips = gOpponentOutfieldPips = 0;
    gMoverBackMen = gOpponentBackMen = 0;
    gMoverBackBlots = 0;
    gMoverContactMen = gOpponentContactMen = 0;
    gMoverContactPips = 0;
    gMoverPointsMade = 0.0f;
    gOpponentPointsMade = 0;
    gMoverPointValues = gOpponentPointValues = 0;
    gMoverInnerPoints = gOpponentInnerPoints = 0;
    gMoverInnerPointsSqr = gOpponentInnerPointsSqr = 0;
    gMoverInnerPointsValue = gOpponentInnerPointsValue = 0;
    gMoverAnchors = gOpponentAnchors = 0;
    gMoverMenOutOfPlay = gOpponentMenOutOfPlay = 0;
    gMoverOpen56 = gOpponentOpen56 = 0;
    gMoverDistribution = gOpponentDistribution = 0.0f;
    hblock = cblock = 0;
    gOpponentBlockLowPoint = 0;
    gMoverBlockHighPoint = 0;
    gOpponentLowGap = gMoverLowGap = 0;
    gMoverDeepBackMen = gOpponentDeepBackMen = 0;
    gMoverBehindBlock = kFalse;
    gOpponentBehindBlock = 0;
    gOpponentPrimeValue = gMoverPrimeValue = 0;
    gMoverGapsUnderMen = gOpponentGapsUnderMen = 0;
    gMoverHomeGaps = gOpponentHomeGaps = 0;
    gMoverFirstHomeGap = gOpponentFirstHomeGap = 0;
    gMoverMenAboveGap = gOpponentMenAboveGap = 0;
    gMoverBlotCount = gOpponentBlotCount = 0;
    gMoverBlotList.fill(0);
    gOpponentBlotList.fill(0);
    gMoverLowestBlot = 0;
    gMoverExposedBlots = 0;
    gOpponentHighestBlot = 0;
    gOpponentShooters.fill(0);
    gMoverShooters.fill(0);
    gOpponentShooterCount = gMoverShooterCount = 0;
    gMoverBlotRisk = gOpponentBlotRisk = 0.0f;
}

} // namespace

// Player 1 is analysed on the engine's board as it stands, any other player on the turned one. A
// skill below 4 cancels the back-game and closed-board plans at the end. The return value is
// always 0; the results are in the globals.
int analyzePosition(int player, int skill)
{
    clearScanFacts();
    SignedBoard& b = gAnalysisBoard;

    // 1. Normalise, count men and pips on the points.
    for (int i = 0; i <= 25; ++i) {
        // For the other player both the sign and the index are turned, so +2 on engine point 6
        // becomes -2 on point 19 and the rest of the code needs one orientation only.
        const int v = player == 1 ? gEngineBoard[i] : -gEngineBoard[i];
        const int t = player == 1 ? i : 25 - i;
        b[t] = s16(v);
        gBoardBeforePlay[t] = s16(v);
    }
    // The points of each side as sets, walked in ascending order below: a scan of all 24 points would
    // branch on who holds each one, which no processor foresees.
    const scoring::BoardMasks m = scoring::masksOf(b);
    // Leaves out entries 0 and 25: the bars have their own steps and must not be counted as
    // points.
    const std::uint32_t points = scoring::pointSpan(1, 24);
    const std::uint32_t moverPoints = m.mover & points;
    const std::uint32_t opponentPoints = m.opp & points;
    const scoring::SideMen moverSide(b, scoring::SideMen::Side::mover);
    const scoring::SideMen opponentSide(b, scoring::SideMen::Side::opponent);
    int moverOccupied = scoring::countPoints(moverPoints);
    int opponentOccupied = scoring::countPoints(opponentPoints);
    gMenLeft[1] = s16(moverSide.weighted(kOnePerMan.data()));
    gMoverPips = s16(moverSide.weighted(kMoverPipsOnPoint.data()));
    gMenLeft[0] = s16(opponentSide.weighted(kOnePerMan.data()));
    // An opponent's pair on point 6 adds 2 * 19 = 38 pips.
    gOpponentPips = s16(opponentSide.weighted(kOpponentPipsOnPoint.data()));

    // 2. Bars.
    const int aBar = b[0] < 0 ? -b[0] : 0;
    const int oBar = b[25] > 0 ? b[25] : 0;
    // A man on the bar has the whole board before it, 25 pips for either side.
    gMoverPips = s16(gMoverPips + 25 * aBar);
    gOpponentPips = s16(gOpponentPips + 25 * oBar);
    gMenLeft[1] = s16(gMenLeft[1] + aBar);
    gMenLeft[0] = s16(gMenLeft[0] + oBar);
    // Copied after the bars are added, so the kept totals include them.
    gMenLeftBeforePlay = gMenLeft;

    // 3. Start values.
    gMoverMenNotHome = s16(aBar);
    gMoverContactMen = s16(aBar);
    gOpponentMenNotHome = s16(oBar);
    // Start values for a minimum and a maximum search. With a man on the bar the opponent's value
    // is 0, which no point can go below.
    gOpponentBackPoint = oBar > 0 ? 0 : 24;
    gMoverBackPoint = 1;

    // 4. Mean stack heights.
    if (moverOccupied == 0) moverOccupied = 1;
    if (opponentOccupied == 0) opponentOccupied = 1;
    // Bar men are left out because they stand on no point: 15 men on 5 points give a mean height
    // of 3.0.
    const double meanOpponent = static_cast<double>(gMenLeft[0] - oBar) / opponentOccupied;
    const double meanMover = static_cast<double>(gMenLeft[1] - aBar) / moverOccupied;
    double deviationOpponent = 0.0;
    double deviationMover = 0.0;

    // The points each side has made, for the block windows.
    const std::uint32_t opponentMadePoints = m.oppMade & points;
    const std::uint32_t moverMadePoints = m.moverMade & points;

    // The deep zone is 21 to 24, and takes in 20 as well while the opponent has more than 155 pips
    // left. The mover's pips set the opposite zone, 1 to 4 or 1 to 5, in the same way.
    const int moverDeepLow = gOpponentPips > kDeepZonePips ? 20 : 21;
    const int opponentDeepHigh = gMoverPips > kDeepZonePips ? 5 : 4;

    // 5. The opponent's home zone, from 24 down.
    int gapRun = 0;
    for (int p = 24; p >= 19; --p) {
        // Points 20 and 19 are the opponent's own 5 and 6, hence 25 - p.
        if (p < 21 && !opponentMade(b, p)) gOpponentOpen56 = static_cast<std::uint8_t>(gOpponentOpen56 + (25 - p));
        if (p >= moverDeepLow) {
            // Overwritten on the way down, so it ends as the lowest unmade point of the zone, or 0
            // if the zone is fully made.
            if (!opponentMade(b, p)) gOpponentLowGap = s16(p);
            const int a = moverMen(b, p);
            if (a > 0) {
                gMoverDeepBackMen = s16(gMoverDeepBackMen + a);
                gMoverBehindBlock = kTrue;
                if (p > 22) addOpponentPrimeValue(p);
            }
            // Six points ending at p, as the span of a six-point block; p = 22 looks at 17 to 22.
            // The strict comparison below keeps the first window found when two are equally full.
            const std::uint32_t window = opponentMadePoints & scoring::pointSpan(p - 5, p);
            const int count = scoring::countPoints(window);
            const int lowest = window != 0 ? scoring::lowestPoint(window) : 0;
            if (count > hblock) {
                hblock = s16(count);
                gOpponentBlockLowPoint = static_cast<std::uint8_t>(lowest);
            }
        }
        const int o = opponentMen(b, p);
        // Empty points are counted into a run that is booked only when men are met beyond it, so a
        // run with no men behind it in the home zone is dropped. With 23 and 21 empty and the
        // other points held, the gaps come to 2, the first gap is 24 - 22 = 2 in the opponent's
        // own numbering, and the men on 22, 20 and 19 count as above it.
        if (o == 0) {
            ++gapRun;
        } else if (p < 24) {
            gOpponentGapsUnderMen = s16(gOpponentGapsUnderMen + gapRun);
            if (gOpponentFirstHomeGap == 0 && gapRun > 0) gOpponentFirstHomeGap = s16(24 - p);
            if (gOpponentFirstHomeGap > 0) gOpponentMenAboveGap = s16(gOpponentMenAboveGap + o);
            gapRun = 0;
        }
    }

    // 6. The opponent's view.
    gMirroredBoard[0] = s16(-b[25]);
    gMirroredBoard[25] = s16(-b[0]);
    for (int p = 1; p <= 24; ++p) gMirroredBoard[p] = s16(-b[25 - p]);

    // 7. Main scan, from 1 up: the deep zone and the home board point by point, then each side's
    // points and blots in their sets. The opponent's back point is final before the mover's points are
    // walked: a mover's point lies above it exactly when it lies above the lowest opponent's point
    // seen so far, and then the two are the same.
    gapRun = 0;
    for (int p = 1; p <= 6; ++p) {
        const int a = moverMen(b, p);
        const int o = opponentMen(b, p);

        // Men on points 1 and 2 count as out of play when they form a made point; a lone man there
        // does not.
        if (moverMade(b, p) && p < 3) gMoverMenOutOfPlay = s16(gMoverMenOutOfPlay + a);

        if (p <= opponentDeepHigh) {
            // Overwritten on the way up, so the highest unmade point of the zone remains, or 0 if
            // there is none.
            if (!moverMade(b, p)) gMoverLowGap = s16(p);
            if (o > 0) {
                gOpponentDeepBackMen = s16(gOpponentDeepBackMen + o);
                gOpponentBehindBlock = -1;
                if (p < 3) addMoverPrimeValue(p);
            }
            // The window runs upwards from p here, because the opponent's men behind the block
            // move towards higher points.
            const std::uint32_t window = moverMadePoints & scoring::pointSpan(p, p + 5);
            const int count = scoring::countPoints(window);
            const int highest = window != 0 ? scoring::highestPoint(window) : 0;
            if (count > cblock) {
                cblock = s16(count);
                gMoverBlockHighPoint = s16(highest);
            }
        }

        if (p > 4 && !moverMade(b, p)) gMoverOpen56 = static_cast<std::uint8_t>(gMoverOpen56 + p);
        // The same run counting from point 1 up. With men on 4 and 6 only, the run 1 to 3 is
        // booked at 4 (first gap 3) and point 5 at 6, giving 4 gaps, with the men on both points
        // above the first.
        if (a == 0) {
            ++gapRun;
        } else if (p > 1) {
            gMoverGapsUnderMen = s16(gMoverGapsUnderMen + gapRun);
            if (gMoverFirstHomeGap == 0 && gapRun > 0) gMoverFirstHomeGap = s16(p - 1);
            if (gMoverFirstHomeGap > 0) gMoverMenAboveGap = s16(gMoverMenAboveGap + a);
            gapRun = 0;
        }
    }

    // Clearing the lowest set bit on every turn walks the points upwards, so the last blot
    // assigned below is the highest one.
    for (std::uint32_t set = m.oppBlot & points; set != 0; set &= set - 1) {
        const int p = scoring::lowestPoint(set);
        // Counts on past the capacity of the list, unlike the mover's blot count; readers of the
        // list must cap it, as step 12 does.
        ++gOpponentBlotCount;
        gOpponentHighestBlot = s16(p);
        if (gOpponentBlotCount <= OpponentPointList::high) gOpponentBlotList[gOpponentBlotCount] = s16(25 - p);
    }

    for (std::uint32_t set = opponentPoints; set != 0; set &= set - 1) {
        const int p = scoring::lowestPoint(set);
        const int o = b[p];
        // This loop must finish before the mover's loops, which compare their points with the
        // final value.
        if (p < gOpponentBackPoint) gOpponentBackPoint = s16(p);
        if (p <= 18) {
            gOpponentMenNotHome = s16(gOpponentMenNotHome + o);
            gOpponentPipsNotHome = s16(gOpponentPipsNotHome + o * (25 - p));
        }
        if (p >= 7 && p <= 18) gOpponentOutfieldPips = s16(gOpponentOutfieldPips + o * (25 - p));
        if (p <= 6) gOpponentBackMen = s16(gOpponentBackMen + o);
        if (o >= 2) {
            ++gOpponentPointsMade;
            gOpponentPointValues = s16(gOpponentPointValues + gPointValues[25 - p]);
            if (p >= 19) {
                ++gOpponentInnerPoints;
                gOpponentInnerPointsValue = s16(gOpponentInnerPointsValue + (25 - p));
            }
            if (p >= 23) gOpponentMenOutOfPlay = s16(gOpponentMenOutOfPlay + o);
            if (p <= 6) ++gOpponentAnchors;
        }
        deviationOpponent += std::abs(o - meanOpponent);
    }

    for (std::uint32_t set = m.moverBlot & points; set != 0; set &= set - 1) {
        const int p = scoring::lowestPoint(set);
        if (gMoverLowestBlot == 0) gMoverLowestBlot = s16(p);
        // Exposed means that at least one opponent's man, on a lower point or on the bar, has not
        // yet passed the blot.
        if (p > gOpponentBackPoint) ++gMoverExposedBlots;
        appendPoint(gMoverBlotList, gMoverBlotCount, p);
        clearHitEntries(p);
    }

    for (std::uint32_t set = moverPoints; set != 0; set &= set - 1) {
        const int p = scoring::lowestPoint(set);
        const int a = -b[p];
        if (p > gMoverBackPoint) gMoverBackPoint = s16(p);
        if (p > gOpponentBackPoint) {
            gMoverContactMen = s16(gMoverContactMen + a);
            // The distance counts both ends: two men on 10 with the opponent's back point at 4 add
            // 2 * (10 - 4 + 1) = 14.
            gMoverContactPips = s16(gMoverContactPips + a * (p - gOpponentBackPoint + 1));
        }
        if (p >= 7) {
            gMoverMenNotHome = s16(gMoverMenNotHome + a);
            gMoverPipsNotHome = s16(gMoverPipsNotHome + a * p);
            gMoverPipsToHome = s16(gMoverPipsToHome + a * (p - 6));
        }
        if (p >= 7 && p <= 18) gMoverOutfieldPips = s16(gMoverOutfieldPips + a * p);
        if (p >= 19) {
            gMoverBackMen = s16(gMoverBackMen + a);
            if (a == 1) ++gMoverBackBlots;
        }
        if (a >= 2) {
            gMoverPointsMade = gMoverPointsMade + 1.0f;
            gMoverPointValues = s16(gMoverPointValues + gPointValues[p]);
            if (p <= 6) {
                ++gMoverInnerPoints;
                gMoverInnerPointsValue = s16(gMoverInnerPointsValue + p);
            }
            if (p >= 19) ++gMoverAnchors;
        }
        deviationMover += std::abs(a - meanMover);
    }

    // 8. The bars after the scan.
    gMoverContactPips = s16(gMoverContactPips + aBar * (26 - gOpponentBackPoint));
    // Bar men join the deep men when the zone still has an unmade point or when all six home
    // points are made.
    if (oBar > 0 && (gMoverLowGap != 0 || gMoverInnerPoints == 6)) {
        gOpponentDeepBackMen = s16(gOpponentDeepBackMen + oBar);
        gOpponentBehindBlock = -1;
        addMoverPrimeValue(0);
    }
    if (aBar > 0) {
        addOpponentPrimeValue(25);
        if (gOpponentLowGap != 0 || gOpponentInnerPoints == 6) {
            gMoverDeepBackMen = s16(gMoverDeepBackMen + aBar);
            gMoverBehindBlock = kTrue;
        }
    }

    // 9. Derived values.
    gOpponentHomeGaps = s16(gOpponentGapsUnderMen - (opponentMen(b, 24) == 0 ? 1 : 0));
    gMoverHomeGaps = s16(gMoverGapsUnderMen - (moverMen(b, 1) == 0 ? 1 : 0));
    // Mean stack height plus mean absolute deviation, so uneven stacks score higher. Stacks of 5,
    // 3, 5 and 2 have mean 3.75 and deviation 5 / 4 = 1.25, which gives 5.0.
    gOpponentDistribution = static_cast<float>(meanOpponent + deviationOpponent / opponentOccupied);
    gMoverDistribution = static_cast<float>(meanMover + deviationMover / moverOccupied);
    gMoverInnerPointsSqr = s16(gMoverInnerPoints * gMoverInnerPoints);
    gOpponentInnerPointsSqr = s16(gOpponentInnerPoints * gOpponentInnerPoints);
    gMoverBackMen = s16(gMoverBackMen + aBar);
    gOpponentBackMen = s16(gOpponentBackMen + oBar);
    // Taken as the remainder, which works because the men not at home already include those on the
    // bar.
    gOpponentMenHome = s16(gMenLeft[0] - gOpponentMenNotHome);
    gMoverMenHome = s16(gMenLeft[1] - gMoverMenNotHome);
    gOpponentPipsNotHome = s16(gOpponentPipsNotHome + 25 * oBar);
    gMoverPipsNotHome = s16(gMoverPipsNotHome + 25 * aBar);
    // From the bar it is 25 - 6 = 19 pips to the 6 point.
    gMoverPipsToHome = s16(gMoverPipsToHome + 19 * aBar);
    // Positive when the mover is ahead, that is, has fewer pips to go.
    CpipAdvantageStart = s16(gOpponentPips - gMoverPips);
    // The smaller pip count is squared: at 100 pips the lower base is 17.0 and the upper about
    // 22.7.
    const double leader = CpipAdvantageStart > 0 ? gMoverPips : gOpponentPips;
    gPipDeltaMinBase = static_cast<float>(0.0017 * leader * leader);
    gPipDeltaMaxBase = static_cast<float>(static_cast<double>(gPipDeltaMinBase) * 1.333);
    gOpponentBackDistance = s16(25 - gOpponentBackPoint);

    // 10. Race flags.
    gRacePhase = kFalse;
    gPureRace = kFalse;
    // Set after the scan, since 25 would have spoiled the maximum's use as a point held. It also
    // rules out the plain race test below, as the opponent's back point is at most 24.
    if (aBar > 0) gMoverBackPoint = 25;
    if (gMoverBackPoint < gOpponentBackPoint) {
        gRacePhase = kTrue;
        gPureRace = kTrue;
    }
    gMoverBlotRisk = 0.0f;
    gOpponentBlotRisk = 0.0f;
    // With the opponent's men all on 20 or higher, a bar man can still be in a race, but step 11
    // takes the flag back unless every point from the opponent's back point to 24 is made. With
    // 22, 23 and 24 made and nothing behind them, for example, any entering man lands on 19 to 21,
    // already past them.
    if (aBar > 0 && gOpponentBackPoint > 19) gRacePhase = kTrue;

    // 11. Shooter lists and the closing race test.
    if (oBar > 0) appendPoint(gOpponentShooters, gOpponentShooterCount, 0);
    if (aBar > 0) appendPoint(gMoverShooters, gMoverShooterCount, 0);
    gOpponentContactMen = s16(oBar);
    // The mover shoots on the mirrored board, so its points are listed as 25 - p, which makes them
    // descend here.
    for (std::uint32_t set = moverPoints; set != 0; set &= set - 1)
        appendPoint(gMoverShooters, gMoverShooterCount, 25 - scoring::lowestPoint(set));
    for (std::uint32_t set = opponentPoints; set != 0; set &= set - 1) {
        const int p = scoring::lowestPoint(set);
        appendPoint(gOpponentShooters, gOpponentShooterCount, p);
        // Relies on the back point being 25 with a mover's man on the bar; then all the opponent's
        // men count as in contact.
        if (p < gMoverBackPoint) gOpponentContactMen = s16(gOpponentContactMen + b[p]);
    }
    // Men on the bar against a closed stretch from the opponent's back point up are not yet in a race.
    if (aBar > 0 && gOpponentBackPoint > 19 &&
        (scoring::pointSpan(gOpponentBackPoint > 20 ? gOpponentBackPoint : 20, 24) & ~opponentMadePoints) != 0)
        gRacePhase = kFalse;
    gRacePhaseBeforePlay = gRacePhase;
    // From here on both flags agree, including the bar case that step 10 marked in gRacePhase
    // alone.
    gPureRace = gRacePhase;

    // 12. Shot analysis: the opponent shooting at our blots, then we at its blots on its own board.
    if (gShotAnalysisWanted != 0) {
        // The hit count wants the shooter's men positive, which the opponent's are on this board;
        // for the second count the mirrored board makes the mover's men positive.
        computeHitProbabilities(gAnalysisBoard, gOpponentBackPoint, gMoverBlotCount, gMoverBlotList,
                                gOpponentShooterCount, gOpponentShooters, gOpponentInnerPoints);
        countShotsAndTiming();
        // Saved at once, because the second countShotsAndTiming leaves its own sum in the same
        // variable.
        gMoverBlotRisk = gWeightedShots;
        const int opponentListed = gOpponentBlotCount < OpponentPointList::high ? gOpponentBlotCount
                                                                                 : OpponentPointList::high;
        // The per-target tables are shared by both counts and indexed by point number, so what the
        // first count left under these numbers has to go before the second.
        for (int i = 1; i <= opponentListed; ++i) clearHitEntries(gOpponentBlotList[i]);
        // Targets must be passed in ascending order, and the scan stored them descending.
        reverseList(gOpponentBlotList, opponentListed);
        reverseList(gMoverShooters, gMoverShooterCount);
        computeHitProbabilities(gMirroredBoard, s16(25 - gMoverBackPoint), s16(opponentListed), gOpponentBlotList,
                                gMoverShooterCount, gMoverShooters, gMoverInnerPoints);
        gShotTargetCount = 0;
        countShotsAndTiming();
        // The more home points the hitter has made, the more a hit weighs: none gives a factor of
        // 1, three give 2 and six give 5.
        gOpponentBlotRisk = static_cast<float>(gWeightedShots * (gMoverInnerPointsSqr / 9.0 + 1.0));
        gMoverBlotRisk = static_cast<float>(gMoverBlotRisk * (1.0 + gOpponentInnerPointsSqr / 9.0));
    }

    // 13. Timing in front of a block.
    gShotAnalysisWanted = kTrue;
    gMoverTiming = kNoBlockTiming;
    // Applies to men held behind a block of at least four points, with none on the bar and the
    // board not closed. The outfield pips are shared out over the length of the block and capped:
    // 20 pips against 4 points give 5.0, 36 pips would give 9 and are cut to 7.
    if (aBar == 0 && gOpponentInnerPoints < 6 && hblock > 3 && gMoverBehindBlock != 0) {
        const double t = static_cast<double>(gMoverOutfieldPips) / hblock;
        gMoverTiming = static_cast<float>(t < kNoBlockTiming ? t : kNoBlockTiming);
    }
    gOpponentTiming = kNoBlockTiming;
    if (oBar == 0 && gMoverInnerPoints < 6 && cblock > 3 && gOpponentBehindBlock != 0) {
        const double t = static_cast<double>(gOpponentOutfieldPips) / cblock;
        gOpponentTiming = static_cast<float>(t < kNoBlockTiming ? t : kNoBlockTiming);
    }

    // Remaining rolls, worked out ahead of the back-game check: it reads the race standing they give.
    gRemainingRolls[1] = estimateRemainingRolls(gMoverMenHome, gMoverPipsNotHome, gMoverGapsUnderMen,
                                                gMoverMenAboveGap, gMoverMenNotHome, gMoverPips, gAnalysisBoard, 1);
    gRemainingRolls[0] = estimateRemainingRolls(gOpponentMenHome, gOpponentPipsNotHome, gOpponentGapsUnderMen,
                                                gOpponentMenAboveGap, gOpponentMenNotHome, gOpponentPips,
                                                gAnalysisBoard, 0);
    // Positive when the opponent needs more rolls than the mover.
    RollsAheadStart = gRemainingRolls[0] - gRemainingRolls[1];
    assessTrailingInRace();

    // 14. Back game and closed board.
    gMoverPoorTiming = kFalse;
    gNoBackGame = kFalse;
    gBackGameMode = kFalse;
    gCloseBoardWanted = 0;
    gGoForHits = kFalse;
    gBackGameTendency = kFalse;
    if (gPureRace == 0) {
        if (CpipAdvantageStart < 0)
            checkBackGame();
        else if (CpipAdvantageStart > 0)
            checkClosedBoard();
    }
    // Has to follow the checks, since it overrides what they may have decided.
    if (skill < 4) {
        gBackGameMode = kFalse;
        gCloseBoardWanted = 0;
        gBackGameTendency = kFalse;
        gNoBackGame = kTrue;
    }

    // 15. Bear-off phase.
    gBearOffPhase = (gMoverBackPoint < 7 || (gMoverBackPoint < 13 && gMoverMenNotHome == 1)) ? kTrue : kFalse;
    return 0;
}

void resetPositionFacts()
{
    // Clears the scan facts first and then the values analyzePosition normally assigns itself. The
    // shot analysis flag ends up off, so the next analysis skips the shot sums unless a caller
    // sets it.
    clearScanFacts();
    gAnalysisBoard.fill(0);
    gBoardBeforePlay.fill(0);
    gMirroredBoard.fill(0);
    gShotAnalysisWanted = kFalse;
    gMenLeftBeforePlay.fill(0);
    gMoverBackPoint = 0;
    gOpponentBackPoint = 0;
    gOpponentBackDistance = 0;
    gMoverTiming = gOpponentTiming = 0.0f;
    gRacePhase = gPureRace = gRacePhaseBeforePlay = kFalse;
    gBearOffPhase = gBackGameMode = gNoBackGame = gBackGameTendency = kFalse;
    gGoForHits = gMoverPoorTiming = kFalse;
    gCloseBoardWanted = 0;
    gRemainingRolls.fill(0.0f);
    RollsAheadStart = 0.0f;
    gPipDeltaMinBase = gPipDeltaMaxBase = 0.0f;
}
