#include "analysis/HitProbably.h"

#include <array>

#include "engine/BoardMasks.h"
#include "engine/EngineTables.h"

HitKindCounts gHitRollCounts;
HitKindCounts gHitRollWeights;
PerTargetCounts gPointOnRolls;
PerTargetFlags gTargetHasShot;
PerTargetFlags gTargetHasCombination;
platform::BoundedArray<std::int16_t, 1, 6> gDirectShotsByDie;
float gSafeBlotValue = 0.0f;
Flag gNoTargets = kFalse;
std::int16_t gShotTargetCount = 0;
std::int16_t gShooterBackPoint = 0;

SignedBoard gShotBoard;
ShotList gShotTargets;
ShotList gShotShooters;
std::int16_t gShotTarget = 0;
platform::BoundedArray<std::uint64_t, 1, 3> gHittingRolls;
platform::BoundedArray<std::int16_t, 1, hits::_maxShotRecords> gShotRecordDie;
platform::BoundedArray<std::int16_t, 1, hits::_maxShotRecords> gShotRecordSource;
platform::BoundedArray<std::int16_t, 1, hits::_maxShotRecords> gShotRecordSteps;
std::int16_t gShotRecordCount = 0;
std::int16_t gShotSteps = 0;
std::int16_t gTargetsWithShots = 0;

using scoring::countPoints;
using scoring::highestPoint;
using scoring::lowestPoint;
using scoring::pointSpan;

// The count runs once for every candidate play, so its inner loops reach the tables through raw
// pointers. Every index they use is proved in range by the entry test of computeHitProbabilities:
// targets lie on 1..24 and shooters on 0..24, so sources, intermediate points and record targets stay
// on 0..24, dice on 1..6, kinds on 1..3 and records on 1..60.
namespace {

// The shooter's men on its bar for the count under way.
int gBarMen = 0;
// Targets (bit = point) that already got a record in this count.
std::uint32_t gTargetRecorded = 0;
// The board of the count as bit masks (bit = point, the bar count standing at point 0): the points a
// direct shot can start from, those the shooter may not land on or pass, and the targets' blots.
std::uint32_t gSourcePoints = 0;
std::uint32_t gBlockedPoints = 0;
std::uint32_t gBlotPoints = 0;
// Points 19..24 holding exactly two of the shooter's men: never a source.
std::uint32_t gTwoMenHigh = 0;
// The shooter list as a set, and whether the list runs in ascending order: then the set, walked up or
// down, visits the shooters in the list's own order.
std::uint32_t gShooterPoints = 0;
bool gShootersAscending = false;

std::int16_t s16(int v) { return static_cast<std::int16_t>(v); }

const std::int16_t* board() { return gShotBoard.data(); }
// Entries of the tables numbered from 1, by their number.
std::int16_t& pointOnRolls(int target) { return gPointOnRolls.data()[target - 1]; }
std::int16_t& recordDie(int record) { return gShotRecordDie.data()[record - 1]; }
std::int16_t& recordSource(int record) { return gShotRecordSource.data()[record - 1]; }
std::int16_t& recordSteps(int record) { return gShotRecordSteps.data()[record - 1]; }
// The kept targets by number, for walks whose bounds were tested once (passRange, or the count's own).
int shotTarget(int n) { return gShotTargets.data()[n - 1]; }
// A pass walks the targets first..last: a range reaching outside the list raises the range alert once
// and the pass does nothing.
bool passRange(int first, int last)
{
    return first > last || (ShotList::checkIndex(first) && ShotList::checkIndex(last));
}

// A point the shooter may land on or pass: not made by the targets' side.
bool isOpen(int point) { return board()[point] >= -1; }
bool isBlot(int point) { return board()[point] == -1; }

constexpr std::uint64_t rollBit(int die1, int die2) { return std::uint64_t{1} << ((die1 - 1) * 6 + (die2 - 1)); }

// The rolls (d, e) and (e, d) for every e of the set `dice` (bit e - 1 for die e).
constexpr std::uint64_t rollsWithDie(int d, unsigned dice)
{
    std::uint64_t bits = 0;
    for (int e = 1; e <= 6; ++e)
        if (dice & (1u << (e - 1))) bits |= rollBit(d, e) | rollBit(e, d);
    return bits;
}

// Every roll that holds die d, by d.
constexpr auto kRollsWithDie = [] {
    std::array<std::uint64_t, 7> table{};
    for (int d = 1; d <= 6; ++d) table[static_cast<std::size_t>(d)] = rollsWithDie(d, 0x3F);
    return table;
}();

// For each set of open entry points (bit e - 1 for the point e), the rolls of each die d whose other
// die enters a man from the bar.
constexpr auto kEnteringRolls = [] {
    std::array<std::array<std::uint64_t, 7>, 64> table{};
    for (unsigned open = 0; open < 64; ++open)
        for (int d = 1; d <= 6; ++d) table[open][static_cast<std::size_t>(d)] = rollsWithDie(d, open);
    return table;
}();

// The rolls flagged in `bits`.
int countRolls(std::uint64_t bits) { return scoring::countBits<std::uint64_t>(bits); }

// For a combination of distance 2..12 and the open ones among its intermediate points (bit i for the
// split whose first die is the lowest possible plus i), the rolls that reach the target.
constexpr auto kCombinationRolls = [] {
    std::array<std::array<std::uint64_t, 64>, 13> table{};
    for (int distance = 2; distance <= 12; ++distance) {
        const int low = distance < 7 ? 1 : distance - 6;
        const int high = distance < 7 ? distance - 1 : 6;
        for (unsigned open = 0; open < 64; ++open) {
            std::uint64_t rolls = 0;
            for (int split = low; split <= high; ++split)
                if (open & (1u << (split - low)))
                    rolls |= rollBit(distance - split, split) | rollBit(split, distance - split);
            table[static_cast<std::size_t>(distance)][open] = rolls;
        }
    }
    return table;
}();

// The points a double of d passes on its way in `steps` moves, relative to its start: d, 2d, ...
constexpr auto kDoublesPath = [] {
    std::array<std::array<std::uint32_t, 6>, 7> table{};
    for (int d = 1; d <= 6; ++d)
        for (int steps = 1; steps <= 5; ++steps) {
            std::uint32_t path = 0;
            for (int step = 1; step < steps; ++step) path |= std::uint32_t{1} << (step * d);
            table[static_cast<std::size_t>(d)][static_cast<std::size_t>(steps)] = path;
        }
    return table;
}();

// Flags the rolls of `bits` for the kind; each roll not yet flagged counts once with the weight of
// the shot from `source`, in 16-bit sums as if counted one by one.
void markRolls(int source, int kind, std::uint64_t bits)
{
    std::uint64_t& flagged = gHittingRolls.data()[kind - 1];
    const std::uint64_t fresh = bits & ~flagged;
    if (fresh == 0) return;
    flagged |= fresh;
    const int rolls = countRolls(fresh);
    const int row = board()[source] == 2 ? 1 : 0;
    const int weight = gHitWeights.data()[row].data()[source] * (40 - source);
    std::int16_t& count = gHitRollCounts.data()[kind - 1];
    std::int16_t& weights = gHitRollWeights.data()[kind - 1];
    count = s16(count + rolls);
    weights = s16(weights + rolls * weight);
}

int recordTarget(int record)
{
    return recordDie(record) * recordSteps(record) + recordSource(record);
}

void countDoubleHits()
{
    if (gTargetsWithShots < 2) {
        gHitRollCounts[2] = 0;
        gHitRollWeights[2] = 0;
        return;
    }
    // The facts of each record taken once; the pairs then test them without short-circuit branches.
    // A pair does something only when both shots are direct or both use one die value, so each record
    // meets just those partners, in the order of the records as before (bit r stands for record r).
    const int records = gShotRecordCount;
    int target[hits::_maxShotRecords + 1], die[hits::_maxShotRecords + 1], source[hits::_maxShotRecords + 1];
    int steps[hits::_maxShotRecords + 1];
    unsigned direct[hits::_maxShotRecords + 1], fromBar[hits::_maxShotRecords + 1];
    static_assert(hits::_maxShotRecords < 63, "a record set fits in 64 bits");
    auto dieGroup = [](int d) { return d >= 1 && d <= 6 ? d : 0; };   // other values share group 0
    std::uint64_t directRecords = 0, recordsOfDie[7] = {};
    for (int r = 1; r <= records; ++r) {
        target[r] = recordTarget(r);
        die[r] = recordDie(r);
        source[r] = recordSource(r);
        steps[r] = recordSteps(r);
        direct[r] = steps[r] == 1 ? 1u : 0u;
        fromBar[r] = source[r] == 0 ? 1u : 0u;
        if (direct[r] != 0) directRecords |= std::uint64_t{1} << r;
        recordsOfDie[dieGroup(die[r])] |= std::uint64_t{1} << r;
    }
    for (int i = 1; i <= records; ++i) {
        const int ti = target[i];
        const int dieI = die[i];
        const int srcI = source[i];
        std::uint64_t partners = (recordsOfDie[dieGroup(dieI)] | (direct[i] != 0 ? directRecords : 0)) &
                                 (~std::uint64_t{0} << (i + 1));
        for (; partners != 0; partners &= partners - 1) {
            const int j = __builtin_ctzll(partners);
            const int dieJ = die[j];
            const int srcJ = source[j];
            const bool bothDirect = (direct[i] & direct[j]) != 0;
            // Moves the shooter needs to play both shots with one die value.
            const bool pairFits =
                dieI == dieJ && steps[i] + steps[j] + gBarMen - static_cast<int>(fromBar[i] | fromBar[j]) <= 4;
            if (target[j] == ti) {
                if (!PerTargetCounts::contains(ti)) continue;
                if (bothDirect)
                    pointOnRolls(ti) = s16(pointOnRolls(ti) + 2);
                else if (pairFits)
                    pointOnRolls(ti) = s16(pointOnRolls(ti) + 1);
                continue;
            }
            bool hitsBoth = false;
            if (bothDirect) {
                if (srcI == srcJ)
                    hitsBoth = board()[srcI] >= 2 && (srcI == 0 || gBarMen == 0);
                else
                    hitsBoth = gBarMen == 0 || (gBarMen == 1 && (fromBar[i] | fromBar[j]) != 0) ||
                               (gBarMen >= 2 && dieI == dieJ);
            } else {
                hitsBoth = pairFits;
            }
            if (hitsBoth) markRolls(srcJ, 2, rollBit(dieJ, dieI) | rollBit(dieI, dieJ));
        }
    }
}

void countTripleHits()
{
    if (gTargetsWithShots < 3) {
        gHitRollCounts[3] = 0;
        gHitRollWeights[3] = 0;
        return;
    }
    int listed[7][4] = {};
    int listedCount[7] = {};
    int moveTotal[7] = {};
    for (int r = 1; r <= gShotRecordCount; ++r) {
        const int d = recordDie(r);
        if (d < 1 || d > 6) continue;
        const int target = recordTarget(r);
        if (listedCount[d] >= 3 || moveTotal[d] + recordSteps(r) > 4) continue;
        bool already = false;
        for (int k = 1; k <= listedCount[d]; ++k)
            if (listed[d][k] == target) already = true;
        if (already) continue;
        ++listedCount[d];
        listed[d][listedCount[d]] = target;
        moveTotal[d] += recordSteps(r);
    }
    for (int d = 1; d <= 6; ++d)
        if (listedCount[d] == 3) markRolls(0, 3, rollBit(d, d));
}

} // namespace

int isTwoMenPoint(int point) { return gShotBoard[point] == 2 ? 1 : 0; }

void markHittingRoll(int source, int kind, int die1, int die2)
{
    if (!HitKindCounts::checkIndex(kind) || !gHitWeights[0].checkIndex(source) ||
        !gDirectShotsByDie.checkIndex(die1) || !gDirectShotsByDie.checkIndex(die2))
        return;
    markRolls(source, kind, rollBit(die1, die2) | rollBit(die2, die1));
}

void recordShot(int die, int source)
{
    if (PerTargetFlags::contains(gShotTarget) && (gTargetRecorded & (1u << gShotTarget)) == 0) {
        gTargetRecorded |= 1u << gShotTarget;
        gTargetHasShot.data()[gShotTarget - 1] = 1;
        ++gTargetsWithShots;
    }
    // The record table is full: the shot still counts for its blot but is not kept for the pairings.
    if (gShotRecordCount >= hits::_maxShotRecords) return;
    ++gShotRecordCount;
    recordDie(gShotRecordCount) = s16(die);
    recordSource(gShotRecordCount) = s16(source);
    recordSteps(gShotRecordCount) = gShotSteps;
}

void markCombinationTarget()
{
    if (PerTargetFlags::contains(gShotTarget)) gTargetHasCombination.data()[gShotTarget - 1] = 1;
}

void addPointOnDouble(int source)
{
    if (board()[source] >= 2 && PerTargetCounts::contains(gShotTarget))
        pointOnRolls(gShotTarget) = s16(pointOnRolls(gShotTarget) + 1);
}

void countDirectShots(int first, int last, int shooterBackPoint, int kind)
{
    gDirectShotsByDie.fill(0);
    if (!passRange(first, last)) return;
    std::int16_t* byDie = gDirectShotsByDie.data();   // die d at d - 1
    gShotSteps = 1;
    // With one man on the bar a roll hits from the board only when its other die enters him: the
    // rolls of each die whose other die is open.
    const std::uint64_t* enteringRolls =
        kEnteringRolls[gBarMen == 1 ? ~(gBlockedPoints >> 1) & 0x3Fu : 0x3Fu].data();
    for (int n = first; n <= last; ++n) {
        const int t = shotTarget(n);
        gShotTarget = s16(t);
        const int reach = t - shooterBackPoint < 6 ? t - shooterBackPoint : 6;
        if (reach < 1) continue;
        // The sources from the nearest (the smallest die) outward.
        for (std::uint32_t sources = gSourcePoints & pointSpan(t - reach, t - 1); sources != 0;) {
            const int s = highestPoint(sources);
            sources &= ~(std::uint32_t{1} << s);
            const int d = t - s;
            byDie[d - 1] = s16(byDie[d - 1] + 1);
            if (s == 0) {
                recordShot(d, 0);
                markRolls(0, kind, kRollsWithDie[static_cast<std::size_t>(d)]);
            } else if (gBarMen <= 1) {
                recordShot(d, s);
                markRolls(s, kind, enteringRolls[static_cast<std::size_t>(d)]);
            } else if (gBarMen <= 3 && isOpen(d)) {
                markRolls(s, kind, rollBit(d, d));
                if (gBarMen == 2 || isBlot(d)) recordShot(d, s);
            }
        }
    }
}

namespace {

// The combination shots from `source` at the target `distance` pips away.
void markCombinationsFrom(int source, int distance, int kind)
{
    if (distance < 2) return;
    const int low = distance < 7 ? 1 : distance - 6;
    const int high = distance < 7 ? distance - 1 : 6;
    // The splits of one source share its weight: their rolls are flagged together, kind by kind, just
    // as one split after the other would flag them.
    const unsigned window = (1u << (high - low + 1)) - 1;
    const unsigned open = (~gBlockedPoints >> (source + low)) & window;
    if (open == 0) return;
    const unsigned overBlot = (gBlotPoints >> (source + low)) & window;
    const auto& rolls = kCombinationRolls[static_cast<std::size_t>(distance)];
    markRolls(source, kind, rolls[open]);
    markCombinationTarget();
    markRolls(source, 2, rolls[overBlot]);
}

} // namespace

void countCombinationShots(int first, int last, int shooterBackPoint, int kind, int shooterCount)
{
    if (!passRange(first, last)) return;
    const std::int16_t* B = board();
    // A source other than the bar moves only while the shooter has no man there; a point on 19..24
    // holding two men is never a source.
    const std::uint32_t sources = (gBarMen > 0 ? std::uint32_t{1} : ~std::uint32_t{0}) & ~gTwoMenHigh;
    for (int n = first; n <= last; ++n) {
        const int t = shotTarget(n);
        gShotTarget = s16(t);
        const int reach = t - shooterBackPoint < 12 ? t - shooterBackPoint : 12;
        if (gShootersAscending) {
            for (std::uint32_t set = gShooterPoints & sources & pointSpan(t - reach, t - 1); set != 0; set &= set - 1) {
                const int s = lowestPoint(set);
                markCombinationsFrom(s, t - s, kind);
            }
            continue;
        }
        for (int k = 1; k <= shooterCount; ++k) {
            const int s = gShotShooters[k];
            const int distance = t - s;
            if (distance < 1 || distance > reach) continue;
            if (s != 0 && gBarMen > 0) continue;
            if (s >= 19 && B[s] == 2) continue;
            markCombinationsFrom(s, distance, kind);
        }
    }
}

namespace {

// For each distance 1..24 the dice, ascending, that can carry one man exactly that far as a double in
// at most five moves (the most a man may make), with the distance itself when it is a die; for each, the
// moves it takes and the points it passes on the way, relative to the start.
// The die equal to the distance, when there is one, comes last; it is kept apart, as a double of it
// only lands a second man there.
struct DoublesDice {
    int count = 0;      // every die listed
    int multiple = 0;   // those of two moves or more: the entries 0..multiple - 1
    bool single = false;
    int dice[6] = {};
    int steps[6] = {};
    std::uint32_t path[6] = {};
};
constexpr auto kDoublesDice = [] {
    std::array<DoublesDice, 25> table{};
    for (int distance = 1; distance <= 24; ++distance) {
        DoublesDice& entry = table[static_cast<std::size_t>(distance)];
        for (int d = 1; d <= 6; ++d)
            if (d < distance && distance % d == 0 && distance / d <= 5) {
                entry.dice[entry.multiple] = d;
                entry.steps[entry.multiple] = distance / d;
                entry.path[entry.multiple] = kDoublesPath[static_cast<std::size_t>(d)][static_cast<std::size_t>(distance / d)];
                ++entry.multiple;
            }
        entry.single = distance <= 6;
        entry.count = entry.multiple + (entry.single ? 1 : 0);
    }
    return table;
}();

// For each target point, the source points below it from which some double can reach it.
constexpr auto kDoublesSources = [] {
    std::array<std::uint32_t, 25> table{};
    for (int t = 1; t <= 24; ++t)
        for (int s = 0; s < t; ++s)
            if (kDoublesDice[static_cast<std::size_t>(t - s)].count > 0)
                table[static_cast<std::size_t>(t)] |= std::uint32_t{1} << s;
    return table;
}();

// How far a double of d may carry a man in the moves the shooter has left for it, from the bar ([0][d])
// and from a point ([1][d]); none when the shooter's men on the bar cannot enter with d.
using DoublesReach = std::array<std::array<int, 7>, 2>;
DoublesReach gDoublesReachWithBar{};
const DoublesReach* gDoublesReach = nullptr;

constexpr DoublesReach doublesReach(int barMen, unsigned stuckDice)
{
    DoublesReach reach{};
    for (int d = 1; d <= 6; ++d) {
        const bool stuck = (stuckDice >> d) & 1u;
        reach[0][static_cast<std::size_t>(d)] = stuck ? 0 : (5 - barMen) * d;
        reach[1][static_cast<std::size_t>(d)] = stuck ? 0 : (4 - barMen) * d;
    }
    return reach;
}
// Without men on the bar, as most counts are.
constexpr DoublesReach kDoublesReachFree = doublesReach(0, 0);

void takeDoublesReach()
{
    if (gBarMen == 0) {
        gDoublesReach = &kDoublesReachFree;
        return;
    }
    // Bit d: the entry point d is made.
    gDoublesReachWithBar = doublesReach(gBarMen, gBlockedPoints & pointSpan(1, 6));
    gDoublesReach = &gDoublesReachWithBar;
}

// The doubles of the dice listed for the distance from `source` to the target. It runs for every
// shooter and target a double can join, so it is built into its callers.
[[gnu::always_inline]] inline void markDoublesFrom(const DoublesDice& candidates, int distance, int source, int kind)
{
    const int* reach = (*gDoublesReach)[source == 0 ? 0 : 1].data();
    // The landings on the target add up, so the single die's may come first.
    if (candidates.single) addPointOnDouble(source);
    for (int c = 0; c < candidates.multiple; ++c) {
        const int d = candidates.dice[c];
        if (distance > reach[d]) continue;
        const std::uint32_t path = candidates.path[c] << source;
        if ((path & gBlockedPoints) != 0) continue;
        const int steps = candidates.steps[c];
        const int blotsPassed = countPoints(path & gBlotPoints);
        markRolls(source, kind, rollBit(d, d));
        gShotSteps = s16(steps);
        if (steps == 2) addPointOnDouble(source);
        recordShot(d, source);
        if (blotsPassed >= 1) markRolls(source, 2, rollBit(d, d));
        if (blotsPassed >= 2) markRolls(source, 3, rollBit(d, d));
    }
}

} // namespace

void markDoublesShots(int distance, int source, int kind)
{
    if (distance <= 0 || !gHitWeights[0].checkIndex(distance) || !gHitWeights[0].checkIndex(source) ||
        !HitKindCounts::checkIndex(kind))
        return;
    takeDoublesReach();
    markDoublesFrom(kDoublesDice[static_cast<std::size_t>(distance)], distance, source, kind);
}

void countDoublesShots(int shooterCount, int last, int first, int kind)
{
    takeDoublesReach();
    if (!passRange(first, last)) return;
    if (gShootersAscending) {
        for (int n = last; n >= first; --n) {
            const int t = shotTarget(n);
            gShotTarget = s16(t);
            for (std::uint32_t set = gShooterPoints & kDoublesSources[static_cast<std::size_t>(t)]; set != 0;) {
                const int s = highestPoint(set);
                set &= ~(std::uint32_t{1} << s);
                markDoublesFrom(kDoublesDice[static_cast<std::size_t>(t - s)], t - s, s, kind);
            }
        }
        return;
    }
    for (int n = last; n >= first; --n) {
        const int t = shotTarget(n);
        gShotTarget = s16(t);
        for (int k = shooterCount; k >= 1; --k) {
            const int s = gShotShooters.data()[k - 1];
            const int distance = t - s;
            if (distance <= 0) continue;
            const DoublesDice& candidates = kDoublesDice[static_cast<std::size_t>(distance)];
            if (candidates.count > 0) markDoublesFrom(candidates, distance, s, kind);
        }
    }
}

namespace {
// The count itself, on the board, lists and shooter set the entries have kept.
void countHits(const SignedBoard& board, std::int16_t shooterBackPoint, int targetsKept, int shootersKept,
               std::uint32_t shooterPoints, bool ascending, std::int16_t shooterHomePoints,
               const scoring::BoardMasks* masks);
// The sets' count, on the caller's masks of the board when it has them.
void countSets(const SignedBoard& board, const scoring::BoardMasks* masks, std::int16_t shooterBackPoint,
               std::uint32_t targets, std::uint32_t shooters, std::int16_t shooterHomePoints);
} // namespace

void computeHitProbabilities(const SignedBoard& board, std::int16_t shooterBackPoint, std::int16_t targetCount,
                             const std::int16_t* targets, std::int16_t shooterCount,
                             const std::int16_t* shooters, std::int16_t shooterHomePoints)
{
    const int targetsGiven = targetCount < 0 ? 0 : (targetCount > hits::_maxListEntries ? hits::_maxListEntries
                                                                                         : targetCount);
    const int shootersGiven = shooterCount < 0 ? 0 : (shooterCount > hits::_maxListEntries ? hits::_maxListEntries
                                                                                            : shooterCount);
    gShotBoard = board;
    gShotTargets.fill(0);
    gShotShooters.fill(0);
    // Blots lie on points 1..24 and shooters on 0..24: an entry outside raises the range alert and is
    // left out, which keeps every index of the count inside its table.
    int targetsKept = 0;
    for (int i = 0; i < targetsGiven; ++i)
        if (PerTargetCounts::checkIndex(targets[i])) gShotTargets.data()[targetsKept++] = targets[i];
    // The kept shooters also as a set, and whether they run in ascending order.
    int shootersKept = 0;
    std::uint32_t shooterPoints = 0;
    bool ascending = true;
    for (int i = 0, previous = -1; i < shootersGiven; ++i) {
        const int s = shooters[i];
        if (!gHitWeights[0].checkIndex(s)) continue;
        gShotShooters.data()[shootersKept++] = s16(s);
        ascending = ascending && s > previous;
        previous = s;
        shooterPoints |= std::uint32_t{1} << s;
    }
    countHits(board, shooterBackPoint, targetsKept, shootersKept, shooterPoints, ascending, shooterHomePoints, nullptr);
}

void computeHitProbabilitiesOfSets(const SignedBoard& board, std::int16_t shooterBackPoint, std::uint32_t targets,
                                   std::uint32_t shooters, std::int16_t shooterHomePoints)
{
    countSets(board, nullptr, shooterBackPoint, targets, shooters, shooterHomePoints);
}

void computeHitProbabilitiesOfSets(const SignedBoard& board, const scoring::BoardMasks& masks,
                                   std::int16_t shooterBackPoint, std::uint32_t targets, std::uint32_t shooters,
                                   std::int16_t shooterHomePoints)
{
    countSets(board, &masks, shooterBackPoint, targets, shooters, shooterHomePoints);
}

namespace {
void countSets(const SignedBoard& board, const scoring::BoardMasks* masks, std::int16_t shooterBackPoint,
               std::uint32_t targets, std::uint32_t shooters, std::int16_t shooterHomePoints)
{
    if ((targets & ~pointSpan(1, 24)) != 0 || (shooters & ~pointSpan(0, 24)) != 0 ||
        countPoints(targets) > hits::_maxListEntries || countPoints(shooters) > hits::_maxListEntries) {
        // Not sets a board of fifteen men gives: the lists take them, with their alerts and cuts.
        std::int16_t targetList[32], shooterList[32];
        int targetCount = 0, shooterCount = 0;
        for (int p = 0; p < 32; ++p) {
            if ((targets >> p) & 1u) targetList[targetCount++] = s16(p);
            if ((shooters >> p) & 1u) shooterList[shooterCount++] = s16(p);
        }
        computeHitProbabilities(board, shooterBackPoint, s16(targetCount), targetList, s16(shooterCount), shooterList,
                                shooterHomePoints);
        return;
    }
    gShotBoard = board;
    gShotTargets.fill(0);
    gShotShooters.fill(0);
    int targetsKept = 0;
    for (std::uint32_t set = targets; set != 0; set &= set - 1) gShotTargets.data()[targetsKept++] = s16(lowestPoint(set));
    // Shooters in ascending order are walked in their set: the list is left empty.
    countHits(board, shooterBackPoint, targetsKept, countPoints(shooters), shooters, true, shooterHomePoints, masks);
}
} // namespace

namespace {

void countHits(const SignedBoard& board, std::int16_t shooterBackPoint, int targetsKept, int shootersKept,
               std::uint32_t shooterPoints, bool ascending, std::int16_t shooterHomePoints,
               const scoring::BoardMasks* masks)
{
    gSafeBlotValue = 0.0f;

    if (targetsKept == 0) {
        gNoTargets = kTrue;
        return;
    }
    gNoTargets = kFalse;
    gShotTargetCount = s16(targetsKept);
    gShooterBackPoint = shooterBackPoint;
    gShotRecordCount = 0;
    gTargetsWithShots = 0;
    gTargetRecorded = 0;
    const std::int16_t savedPointZero = gShotBoard[0];
    gBarMen = board[25] > 0 ? board[25] : 0;
    gShotBoard[0] = board[25];
    // The masks of the count's board, taken from the board as given (the copy just written would make
    // the wide loads wait), or from the caller's masks of it, with point 0 set from the shooter's bar count.
    const scoring::BoardMasks m = masks != nullptr ? *masks : scoring::masksOf(board);
    const int bar = board[25];
    gTwoMenHigh = m.oppTwo & pointSpan(19, 24);
    gSourcePoints = ((m.opp & ~1u) | (bar > 0 ? 1u : 0u)) & ~gTwoMenHigh;
    gShooterPoints = shooterPoints;
    gShootersAscending = ascending;
    gBlockedPoints = (m.moverMade & ~1u) | (bar < -1 ? 1u : 0u);
    gBlotPoints = (m.moverBlot & ~1u) | (bar == -1 ? 1u : 0u);
    gHittingRolls.fill(0);
    gHitRollCounts.fill(0);
    gHitRollWeights.fill(0);

    // Blots every shooting man has already passed.
    for (int i = 1; i <= targetsKept && shotTarget(i) < shooterBackPoint; ++i)
        gSafeBlotValue = static_cast<float>(gSafeBlotValue + (40.0 - shotTarget(i)));

    // Deep blots count only against enough home points.
    int last = targetsKept;
    while (last >= 1 && shotTarget(last) >= 22 && shooterHomePoints + (25 - shotTarget(last)) <= 4) --last;

    countDirectShots(1, last, shooterBackPoint, 1);
    if (gBarMen < 2) countCombinationShots(1, last, shooterBackPoint, 1, shootersKept);
    countDoublesShots(shootersKept, last, 1, 1);
    countDoubleHits();
    countTripleHits();

    gShotBoard[0] = savedPointZero;
}

} // namespace

void resetHitProbabilityRecords()
{
    gHitRollCounts.fill(0);
    gHitRollWeights.fill(0);
    gPointOnRolls.fill(0);
    gTargetHasShot.fill(0);
    gTargetHasCombination.fill(0);
    gDirectShotsByDie.fill(0);
    gSafeBlotValue = 0.0f;
    gNoTargets = kFalse;
    gShotTargetCount = 0;
    gShooterBackPoint = 0;
    gShotBoard.fill(0);
    gShotTargets.fill(0);
    gShotShooters.fill(0);
    gShotTarget = 0;
    gHittingRolls.fill(0);
    gShotRecordDie.fill(0);
    gShotRecordSource.fill(0);
    gShotRecordSteps.fill(0);
    gShotRecordCount = 0;
    gShotSteps = 0;
    gTargetsWithShots = 0;
    gBarMen = 0;
    gTargetRecorded = 0;
}
