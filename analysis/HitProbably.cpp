#include "analysis/HitProbably.h"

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
platform::BoundedArray<platform::BoundedArray<platform::BoundedArray<Flag, 1, 6>, 1, 6>, 1, 3> gHittingRolls;
platform::BoundedArray<std::int16_t, 1, hits::_maxShotRecords> gShotRecordDie;
platform::BoundedArray<std::int16_t, 1, hits::_maxShotRecords> gShotRecordSource;
platform::BoundedArray<std::int16_t, 1, hits::_maxShotRecords> gShotRecordSteps;
std::int16_t gShotRecordCount = 0;
std::int16_t gShotSteps = 0;
std::int16_t gTargetsWithShots = 0;

namespace {

// The shooter's men on its bar for the count under way.
int gBarMen = 0;
// Targets that already got a record in this count.
platform::BoundedArray<Flag, 0, 25> gTargetRecorded;

std::int16_t s16(int v) { return static_cast<std::int16_t>(v); }

// A point the shooter may land on or pass: not made by the targets' side.
bool isOpen(int point) { return gShotBoard[point] >= -1; }
bool isBlot(int point) { return gShotBoard[point] == -1; }

int recordTarget(int record)
{
    return gShotRecordDie[record] * gShotRecordSteps[record] + gShotRecordSource[record];
}

// Moves the shooter needs to play both shots with one die value.
int movesForPair(int i, int j)
{
    int moves = gShotRecordSteps[i] + gShotRecordSteps[j] + gBarMen;
    if (gShotRecordSource[i] == 0 || gShotRecordSource[j] == 0) --moves;
    return moves;
}

void countDoubleHits()
{
    if (gTargetsWithShots < 2) {
        gHitRollCounts[2] = 0;
        gHitRollWeights[2] = 0;
        return;
    }
    for (int i = 1; i <= gShotRecordCount; ++i) {
        for (int j = i + 1; j <= gShotRecordCount; ++j) {
            const int ti = recordTarget(i);
            const int tj = recordTarget(j);
            const int dieI = gShotRecordDie[i];
            const int dieJ = gShotRecordDie[j];
            const int srcI = gShotRecordSource[i];
            const int srcJ = gShotRecordSource[j];
            const bool bothDirect = gShotRecordSteps[i] == 1 && gShotRecordSteps[j] == 1;
            if (ti == tj) {
                if (!PerTargetCounts::contains(ti)) continue;
                if (bothDirect)
                    gPointOnRolls[ti] = s16(gPointOnRolls[ti] + 2);
                else if (dieI == dieJ && movesForPair(i, j) <= 4)
                    gPointOnRolls[ti] = s16(gPointOnRolls[ti] + 1);
                continue;
            }
            bool hitsBoth = false;
            if (bothDirect) {
                if (srcI == srcJ)
                    hitsBoth = gShotBoard[srcI] >= 2 && (srcI == 0 || gBarMen == 0);
                else
                    hitsBoth = gBarMen == 0 || (gBarMen == 1 && (srcI == 0 || srcJ == 0)) ||
                               (gBarMen >= 2 && dieI == dieJ);
            } else {
                hitsBoth = dieI == dieJ && movesForPair(i, j) <= 4;
            }
            if (hitsBoth) markHittingRoll(srcJ, 2, dieJ, dieI);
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
    platform::BoundedArray<platform::BoundedArray<int, 1, 3>, 1, 6> listed;
    platform::BoundedArray<int, 1, 6> listedCount;
    platform::BoundedArray<int, 1, 6> moveTotal;
    for (int r = 1; r <= gShotRecordCount; ++r) {
        const int d = gShotRecordDie[r];
        if (d < 1 || d > 6) continue;
        const int target = recordTarget(r);
        if (listedCount[d] >= 3 || moveTotal[d] + gShotRecordSteps[r] > 4) continue;
        bool already = false;
        for (int k = 1; k <= listedCount[d]; ++k)
            if (listed[d][k] == target) already = true;
        if (already) continue;
        ++listedCount[d];
        listed[d][listedCount[d]] = target;
        moveTotal[d] += gShotRecordSteps[r];
    }
    for (int d = 1; d <= 6; ++d)
        if (listedCount[d] == 3) markHittingRoll(0, 3, d, d);
}

} // namespace

int isTwoMenPoint(int point) { return gShotBoard[point] == 2 ? 1 : 0; }

void markHittingRoll(int source, int kind, int die1, int die2)
{
    const int row = isTwoMenPoint(source);
    const int weight = gHitWeights[row][source] * (40 - source);
    auto mark = [&](int a, int b) {
        Flag& flag = gHittingRolls[kind][a][b];
        if (flag != 0) return;
        flag = kTrue;
        gHitRollCounts[kind] = s16(gHitRollCounts[kind] + 1);
        gHitRollWeights[kind] = s16(gHitRollWeights[kind] + weight);
    };
    mark(die1, die2);
    mark(die2, die1);
}

void recordShot(int die, int source)
{
    if (PerTargetFlags::contains(gShotTarget) && gTargetRecorded[gShotTarget] == 0) {
        gTargetRecorded[gShotTarget] = kTrue;
        gTargetHasShot[gShotTarget] = 1;
        ++gTargetsWithShots;
    }
    // The record table is full: the shot still counts for its blot but is not kept for the pairings.
    if (gShotRecordCount >= hits::_maxShotRecords) return;
    ++gShotRecordCount;
    gShotRecordDie[gShotRecordCount] = s16(die);
    gShotRecordSource[gShotRecordCount] = s16(source);
    gShotRecordSteps[gShotRecordCount] = gShotSteps;
}

void markCombinationTarget()
{
    if (PerTargetFlags::contains(gShotTarget)) gTargetHasCombination[gShotTarget] = 1;
}

void addPointOnDouble(int source)
{
    if (gShotBoard[source] >= 2 && PerTargetCounts::contains(gShotTarget))
        gPointOnRolls[gShotTarget] = s16(gPointOnRolls[gShotTarget] + 1);
}

void countDirectShots(int first, int last, int shooterBackPoint, int kind)
{
    gDirectShotsByDie.fill(0);
    gShotSteps = 1;
    for (int n = first; n <= last; ++n) {
        const int t = gShotTargets[n];
        gShotTarget = s16(t);
        const int reach = t - shooterBackPoint < 6 ? t - shooterBackPoint : 6;
        for (int d = 1; d <= reach; ++d) {
            const int s = t - d;
            if (s < 0 || gShotBoard[s] <= 0) continue;
            if (s >= 19 && gShotBoard[s] == 2) continue;
            gDirectShotsByDie[d] = s16(gDirectShotsByDie[d] + 1);
            if (s == 0) {
                recordShot(d, 0);
                for (int e = 1; e <= 6; ++e) markHittingRoll(0, kind, d, e);
            } else if (gBarMen <= 1) {
                recordShot(d, s);
                for (int e = 1; e <= 6; ++e)
                    if (gBarMen == 0 || isOpen(e)) markHittingRoll(s, kind, d, e);
            } else if (gBarMen <= 3 && isOpen(d)) {
                markHittingRoll(s, kind, d, d);
                if (gBarMen == 2 || isBlot(d)) recordShot(d, s);
            }
        }
    }
}

void countCombinationShots(int first, int last, int shooterBackPoint, int kind, int shooterCount)
{
    for (int n = first; n <= last; ++n) {
        const int t = gShotTargets[n];
        gShotTarget = s16(t);
        const int reach = t - shooterBackPoint < 12 ? t - shooterBackPoint : 12;
        for (int k = 1; k <= shooterCount; ++k) {
            const int s = gShotShooters[k];
            const int distance = t - s;
            if (distance < 1 || distance > reach) continue;
            if (s != 0 && gBarMen > 0) continue;
            if (s >= 19 && gShotBoard[s] == 2) continue;
            const int low = distance < 7 ? 1 : distance - 6;
            const int high = distance < 7 ? distance - 1 : 6;
            for (int split = low; split <= high; ++split) {
                const int via = s + split;
                if (!isOpen(via)) continue;
                markHittingRoll(s, kind, distance - split, split);
                markCombinationTarget();
                if (isBlot(via)) markHittingRoll(s, 2, distance - split, split);
            }
        }
    }
}

void markDoublesShots(int distance, int source, int kind)
{
    for (int d = 1; d <= 6; ++d) {
        if (d == distance) {
            addPointOnDouble(source);
            continue;
        }
        if (d > distance) continue;
        int moves = source == 0 ? 5 - gBarMen : 4 - gBarMen;
        if (gBarMen > 0 && !isOpen(d)) moves = 0;
        if (distance % d != 0 || distance > moves * d) continue;
        const int steps = distance / d;
        bool open = true;
        int blotsPassed = 0;
        for (int step = 1; step < steps; ++step) {
            const int via = source + step * d;
            if (!isOpen(via)) {
                open = false;
                break;
            }
            if (isBlot(via)) ++blotsPassed;
        }
        if (!open) continue;
        markHittingRoll(source, kind, d, d);
        gShotSteps = s16(steps);
        if (steps == 2) addPointOnDouble(source);
        recordShot(d, source);
        if (blotsPassed >= 1) markHittingRoll(source, 2, d, d);
        if (blotsPassed >= 2) markHittingRoll(source, 3, d, d);
    }
}

void countDoublesShots(int shooterCount, int last, int first, int kind)
{
    for (int n = last; n >= first; --n) {
        const int t = gShotTargets[n];
        gShotTarget = s16(t);
        for (int k = shooterCount; k >= 1; --k) {
            const int s = gShotShooters[k];
            const int distance = t - s;
            if (distance > 0) markDoublesShots(distance, s, kind);
        }
    }
}

void computeHitProbabilities(const SignedBoard& board, std::int16_t shooterBackPoint, std::int16_t targetCount,
                             const std::int16_t* targets, std::int16_t shooterCount,
                             const std::int16_t* shooters, std::int16_t shooterHomePoints)
{
    const int targetsKept = targetCount < 0 ? 0 : (targetCount > hits::_maxListEntries ? hits::_maxListEntries
                                                                                        : targetCount);
    const int shootersKept = shooterCount < 0 ? 0 : (shooterCount > hits::_maxListEntries ? hits::_maxListEntries
                                                                                           : shooterCount);
    gShotBoard = board;
    gShotTargets.fill(0);
    gShotShooters.fill(0);
    for (int i = 1; i <= targetsKept; ++i) gShotTargets[i] = targets[i - 1];
    for (int i = 1; i <= shootersKept; ++i) gShotShooters[i] = shooters[i - 1];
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
    gTargetRecorded.fill(kFalse);
    const std::int16_t savedPointZero = gShotBoard[0];
    gBarMen = board[25] > 0 ? board[25] : 0;
    gShotBoard[0] = board[25];
    for (auto& byDie1 : gHittingRolls)
        for (auto& byDie2 : byDie1) byDie2.fill(kFalse);
    gHitRollCounts.fill(0);
    gHitRollWeights.fill(0);

    // Blots every shooting man has already passed.
    for (int i = 1; i <= targetsKept && gShotTargets[i] < shooterBackPoint; ++i)
        gSafeBlotValue = static_cast<float>(gSafeBlotValue + (40.0 - gShotTargets[i]));

    // Deep blots count only against enough home points.
    int last = targetsKept;
    while (last >= 1 && gShotTargets[last] >= 22 && shooterHomePoints + (25 - gShotTargets[last]) <= 4) --last;

    countDirectShots(1, last, shooterBackPoint, 1);
    if (gBarMen < 2) countCombinationShots(1, last, shooterBackPoint, 1, shootersKept);
    countDoublesShots(shootersKept, last, 1, 1);
    countDoubleHits();
    countTripleHits();

    gShotBoard[0] = savedPointZero;
}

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
    for (auto& byDie1 : gHittingRolls)
        for (auto& byDie2 : byDie1) byDie2.fill(kFalse);
    gShotRecordDie.fill(0);
    gShotRecordSource.fill(0);
    gShotRecordSteps.fill(0);
    gShotRecordCount = 0;
    gShotSteps = 0;
    gTargetsWithShots = 0;
    gBarMen = 0;
    gTargetRecorded.fill(kFalse);
}
