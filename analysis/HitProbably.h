// The hit-probability count: with which of the 36 ordered rolls the shooter hits one, two or three of the
// other side's blots, what those hits weigh, and the per-blot facts the shot sums and the engine read.
// The board is oriented for the shooter: its men positive, moving from low to high points, its bar count
// at index 25; the targets' men negative.
#pragma once

#include <cstdint>

#include "model/Flags.h"
#include "model/SignedBoard.h"
#include "platform/core/BoundedArray.h"

namespace scoring {
struct BoardMasks;
} // namespace scoring

namespace hits {
inline constexpr int _maxShotRecords = 60;
inline constexpr int _maxListEntries = 15;
} // namespace hits

using HitKindCounts = platform::BoundedArray<std::int16_t, 1, 3>;
using PerTargetCounts = platform::BoundedArray<std::int16_t, 1, 24>;
using PerTargetFlags = platform::BoundedArray<std::uint8_t, 1, 24>;
using ShotList = platform::BoundedArray<std::int16_t, 1, 15>;

// Results.
extern HitKindCounts gHitRollCounts;      // ordered rolls of 36 that hit 1, 2, 3 blots
extern HitKindCounts gHitRollWeights;     // the same rolls, each weighted by the shot that first marked it
extern PerTargetCounts gPointOnRolls;     // rolls with which two shooters land on the blot together
extern PerTargetFlags gTargetHasShot;     // 1: a direct or doubles shot was recorded for the blot
extern PerTargetFlags gTargetHasCombination;  // 1: two dice reach the blot through an open point
extern platform::BoundedArray<std::int16_t, 1, 6> gDirectShotsByDie;  // (target, source) pairs per die
extern float gSafeBlotValue;              // sum of 40 - t over the blots every shooter has passed
extern Flag gNoTargets;                   // 255 when the target list was empty
extern std::int16_t gShotTargetCount;
extern std::int16_t gShooterBackPoint;

// Working state, reused by every count.
extern SignedBoard gShotBoard;            // the board, its point 0 holding the shooter's bar count
extern ShotList gShotTargets;
extern ShotList gShotShooters;            // left empty when the shooters come as a set, walked in it
extern std::int16_t gShotTarget;
// [kind 1..3]: one flag bit per ordered roll, bit (die1 - 1) * 6 + (die2 - 1).
extern platform::BoundedArray<std::uint64_t, 1, 3> gHittingRolls;
extern platform::BoundedArray<std::int16_t, 1, hits::_maxShotRecords> gShotRecordDie;
extern platform::BoundedArray<std::int16_t, 1, hits::_maxShotRecords> gShotRecordSource;
extern platform::BoundedArray<std::int16_t, 1, hits::_maxShotRecords> gShotRecordSteps;
extern std::int16_t gShotRecordCount;
extern std::int16_t gShotSteps;           // moves of the shot about to be recorded
extern std::int16_t gTargetsWithShots;

// The whole count for the targetCount ascending blot points at `targets` and the shooterCount points at
// `shooters` that hold the shooter's men (0 for its bar). The per-target results are not cleared here:
// the caller clears them for its targets first. Lists longer than 15 entries are cut at 15.
void computeHitProbabilities(const SignedBoard& board, std::int16_t shooterBackPoint, std::int16_t targetCount,
                             const std::int16_t* targets, std::int16_t shooterCount,
                             const std::int16_t* shooters, std::int16_t shooterHomePoints);

// The same with the targets and the shooters given as sets (bit = point, the shooter's bar at 0): a
// board's blots and occupied points, which come out ascending and at most fifteen of each.
void computeHitProbabilitiesOfSets(const SignedBoard& board, std::int16_t shooterBackPoint, std::uint32_t targets,
                                   std::uint32_t shooters, std::int16_t shooterHomePoints);
// The same on the masks the caller already holds of `board` (they must be the board's own).
void computeHitProbabilitiesOfSets(const SignedBoard& board, const scoring::BoardMasks& masks,
                                   std::int16_t shooterBackPoint, std::uint32_t targets, std::uint32_t shooters,
                                   std::int16_t shooterHomePoints);

// The lists as the analysis and the engine keep them (entries 1..count).
template <long long TL, long long TH, long long SL, long long SH>
void computeHitProbabilities(const SignedBoard& board, std::int16_t shooterBackPoint, std::int16_t targetCount,
                             const platform::BoundedArray<std::int16_t, TL, TH>& targets,
                             std::int16_t shooterCount,
                             const platform::BoundedArray<std::int16_t, SL, SH>& shooters,
                             std::int16_t shooterHomePoints)
{
    static_assert(TL == 1 && SL == 1, "point lists start at entry 1");
    const auto cut = [](std::int16_t count, long long high) {
        return static_cast<std::int16_t>(count < 0 ? 0 : (count > high ? high : count));
    };
    computeHitProbabilities(board, shooterBackPoint, cut(targetCount, TH), targets.data(),
                            cut(shooterCount, SH), shooters.data(), shooterHomePoints);
}

// The passes and helpers of the count (kind is always 1 from the count itself).
void countDirectShots(int first, int last, int shooterBackPoint, int kind);
void countCombinationShots(int first, int last, int shooterBackPoint, int kind, int shooterCount);
void countDoublesShots(int shooterCount, int last, int first, int kind);
void markDoublesShots(int distance, int source, int kind);
void markHittingRoll(int source, int kind, int die1, int die2);
void recordShot(int die, int source);
void markCombinationTarget();
void addPointOnDouble(int source);
int isTwoMenPoint(int point);

void resetHitProbabilityRecords();
