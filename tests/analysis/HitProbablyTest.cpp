#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "analysis/HitProbably.h"
#include "engine/BoardMasks.h"
#include "engine/EngineTables.h"
#include "tests/analysis/AnalysisFixture.h"

using namespace bgtest;

namespace {

// The shooter's men are positive on `board` and move up; its bar count is at index 25.
struct HitInput {
    SignedBoard board;
    std::vector<std::int16_t> targets;   // ascending blot points
    std::vector<std::int16_t> shooters;  // 0 first for the bar, then ascending points
    int backPoint = 0;
    int homePoints = 0;
};

HitInput inputFor(const SignedBoard& board)
{
    HitInput in;
    in.board = board;
    if (board[25] > 0) in.shooters.push_back(0);
    in.backPoint = board[25] > 0 ? 0 : 24;
    for (int p = 1; p <= 24; ++p) {
        if (board[p] == -1) in.targets.push_back(static_cast<std::int16_t>(p));
        if (board[p] > 0) {
            in.shooters.push_back(static_cast<std::int16_t>(p));
            if (p < in.backPoint) in.backPoint = p;
        }
        if (p >= 19 && board[p] >= 2) ++in.homePoints;
    }
    return in;
}

void count(const HitInput& in)
{
    for (std::int16_t t : in.targets) {
        gPointOnRolls[t] = 0;
        gTargetHasShot[t] = 0;
        gTargetHasCombination[t] = 0;
    }
    computeHitProbabilities(in.board, static_cast<std::int16_t>(in.backPoint),
                            static_cast<std::int16_t>(in.targets.size()), in.targets.data(),
                            static_cast<std::int16_t>(in.shooters.size()), in.shooters.data(),
                            static_cast<std::int16_t>(in.homePoints));
}

// The same count with the targets and shooters handed over as sets, as the engine hands them, with or
// without the board masks the engine already holds.
void countSets(const HitInput& in, bool onMasks = false)
{
    std::uint32_t targets = 0, shooters = 0;
    for (std::int16_t t : in.targets) {
        gPointOnRolls[t] = 0;
        gTargetHasShot[t] = 0;
        gTargetHasCombination[t] = 0;
        targets |= std::uint32_t{1} << t;
    }
    for (std::int16_t s : in.shooters) shooters |= std::uint32_t{1} << s;
    if (onMasks)
        computeHitProbabilitiesOfSets(in.board, scoring::masksOf(in.board), static_cast<std::int16_t>(in.backPoint),
                                      targets, shooters, static_cast<std::int16_t>(in.homePoints));
    else
        computeHitProbabilitiesOfSets(in.board, static_cast<std::int16_t>(in.backPoint), targets, shooters,
                                      static_cast<std::int16_t>(in.homePoints));
}

// Everything the count leaves for its readers.
struct CountResults {
    HitKindCounts counts = gHitRollCounts, weights = gHitRollWeights;
    PerTargetCounts pointOnRolls = gPointOnRolls;
    PerTargetFlags hasShot = gTargetHasShot, hasCombination = gTargetHasCombination;
    platform::BoundedArray<std::int16_t, 1, 6> byDie = gDirectShotsByDie;
    float safeValue = gSafeBlotValue;
    Flag noTargets = gNoTargets;
    std::int16_t targetCount = gShotTargetCount, backPoint = gShooterBackPoint, records = gShotRecordCount;
    std::int16_t withShots = gTargetsWithShots;
    decltype(gShotRecordDie) recordDie = gShotRecordDie, recordSource = gShotRecordSource;
    decltype(gShotRecordSteps) recordSteps = gShotRecordSteps;
    SignedBoard board = gShotBoard;
    bool operator==(const CountResults&) const = default;
};

// Fifteen men a side dropped on random points; a man falling off the points or on the other side's is left out.
SignedBoard randomBoard(std::mt19937& rng)
{
    SignedBoard b;
    b.fill(0);
    for (int side = 0; side <= 1; ++side)
        for (int man = 0; man < 15; ++man) {
            const int p = std::uniform_int_distribution<int>(1, 30)(rng);
            if (p > 24) continue;
            const int sign = side == 0 ? 1 : -1;
            if (b[p] * sign < 0) continue;
            b[p] = static_cast<std::int16_t>(b[p] + sign);
        }
    return b;
}

// Independent reference: a roll hits when one man of the shooter reaches a blot along an open path
// (every point it touches before the blot not made by the other side). Nothing on the bar.
int bruteForceHittingRolls(const SignedBoard& b)
{
    int rolls = 0;
    for (int d1 = 1; d1 <= 6; ++d1)
        for (int d2 = 1; d2 <= 6; ++d2) {
            std::vector<std::vector<int>> paths;
            if (d1 == d2)
                paths = {{d1, d1, d1, d1}};
            else
                paths = {{d1, d2}, {d2, d1}};
            bool hit = false;
            for (int s = 1; s <= 24 && !hit; ++s) {
                if (b[s] <= 0) continue;
                for (const auto& path : paths) {
                    int at = s;
                    for (int step : path) {
                        at += step;
                        if (at > 24 || b[at] <= -2) break;
                        if (b[at] == -1) {
                            hit = true;
                            break;
                        }
                    }
                    if (hit) break;
                }
            }
            if (hit) ++rolls;
        }
    return rolls;
}

class HitProbablyTest : public AnalysisTest {};

TEST_F(HitProbablyTest, SingleBlotTextbookCounts)
{
    const int expected[] = {11, 12, 14, 15, 15, 17, 6, 6, 5, 3, 2, 3};
    for (int distance = 1; distance <= 12; ++distance) {
        SCOPED_TRACE(distance);
        const int source = 3;
        count(inputFor(boardOf({{source, 1}, {source + distance, -1}})));
        EXPECT_EQ(gHitRollCounts[1], expected[distance - 1]);
        EXPECT_EQ(gHitRollCounts[2], 0);
        EXPECT_EQ(gNoTargets, kFalse);
    }
}

TEST_F(HitProbablyTest, SixAwayWeightsEveryRollByItsSource)
{
    const int s = 5;
    count(inputFor(boardOf({{s, 1}, {s + 6, -1}})));
    EXPECT_EQ(gHitRollCounts[1], 17);
    EXPECT_EQ(gHitRollWeights[1], 17 * 6 * (40 - s));
    EXPECT_EQ(gDirectShotsByDie[6], 1);
    EXPECT_EQ(gTargetHasShot[s + 6], 1);
    EXPECT_EQ(gTargetHasCombination[s + 6], 1);
}

TEST_F(HitProbablyTest, CountsEqualABruteForceEnumeration)
{
    std::mt19937 rng(7);
    int checked = 0;
    for (int round = 0; round < 3000; ++round) {
        SignedBoard b = randomBoard(rng);
        // Outside the count's deliberate heuristics: no blot on 22 to 24, no two-man point from 19 up.
        for (int p = 22; p <= 24; ++p)
            if (b[p] == -1) b[p] = -2;
        for (int p = 19; p <= 24; ++p)
            if (b[p] == 2) b[p] = 3;
        const HitInput in = inputFor(b);
        if (in.targets.empty()) continue;
        count(in);
        ASSERT_EQ(gHitRollCounts[1], bruteForceHittingRolls(b)) << "round " << round;
        ++checked;
    }
    EXPECT_GT(checked, 1000);
}

TEST_F(HitProbablyTest, EmptyTargetListChangesNoCount)
{
    gHitRollCounts[1] = 9;
    gDirectShotsByDie[2] = 4;
    count(inputFor(boardOf({{3, 2}, {8, -2}})));
    EXPECT_EQ(gNoTargets, kTrue);
    EXPECT_EQ(gHitRollCounts[1], 9);
    EXPECT_EQ(gDirectShotsByDie[2], 4);
}

TEST_F(HitProbablyTest, DeepBlotCountsOnlyAgainstEnoughHomePoints)
{
    struct Case {
        int blot;
        int homePoints;
        bool counted;
    };
    for (const Case c : {Case{24, 3, false}, Case{24, 4, true}, Case{23, 2, false}, Case{23, 3, true},
                         Case{22, 1, false}, Case{22, 2, true}}) {
        SCOPED_TRACE(c.blot);
        SignedBoard b = boardOf({{c.blot - 3, 1}, {c.blot, -1}});
        HitInput in = inputFor(b);
        in.homePoints = c.homePoints;
        count(in);
        EXPECT_EQ(gHitRollCounts[1] > 0, c.counted) << c.homePoints;
    }
}

TEST_F(HitProbablyTest, MenOnTheBarLimitTheShotsFromTheBoard)
{
    // Blot on 10 four pips in front of a man on 6.
    struct Case {
        int barMen;
        int blockedEntry;  // a point of 1..6 the other side holds, 0 none
        int rolls;
    };
    // One on the bar: a 4 hits when the other die enters (not on a blocked 2-point), and the bar man itself
    // hits with 5-5, or enters with a 2 before the man on 6 plays 2-2. Two on the bar: only doubles whose
    // entry point is open (4-4, 2-2, 5-5). Four on the bar: nothing.
    const Case cases[] = {{1, 0, 13}, {1, 2, 10}, {2, 0, 3}, {2, 4, 2}, {4, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.barMen * 10 + c.blockedEntry);
        SignedBoard b = boardOf({{25, c.barMen}, {6, 1}, {10, -1}});
        if (c.blockedEntry != 0) b[c.blockedEntry] = -2;
        count(inputFor(b));
        EXPECT_EQ(gHitRollCounts[1], c.rolls);
    }
}

TEST_F(HitProbablyTest, DoubleHitsNeedTwoBlotsWithShots)
{
    // A combination 6-1 over a blot on 7 to the blot on 12, from a man on 6: kind 2 counts it.
    count(inputFor(boardOf({{6, 1}, {7, -1}, {12, -1}})));
    EXPECT_GT(gHitRollCounts[2], 0);
    EXPECT_LE(gHitRollCounts[2], gHitRollCounts[1]);
    // The blot on 13 is reached only by 6-1 over the blot on 7, with no shot recorded for it: one blot
    // with shots, so no double hit is counted even though the combination passed over a blot.
    count(inputFor(boardOf({{6, 1}, {7, -1}, {13, -1}})));
    EXPECT_EQ(gTargetsWithShots, 1);
    EXPECT_EQ(gTargetHasCombination[13], 1);
    EXPECT_EQ(gTargetHasShot[13], 0);
    EXPECT_EQ(gHitRollCounts[2], 0);
    EXPECT_EQ(gHitRollWeights[2], 0);
}

TEST_F(HitProbablyTest, PassedBlotsAddToTheSafeValue)
{
    HitInput in = inputFor(boardOf({{2, -1}, {4, -1}, {6, 2}, {9, -1}}));
    count(in);
    EXPECT_FLOAT_EQ(gSafeBlotValue, (40 - 2) + (40 - 4));
    EXPECT_EQ(gShooterBackPoint, 6);
    EXPECT_EQ(gShotTargetCount, 3);
}

TEST_F(HitProbablyTest, TwoMenLandingTogetherPointOnTheBlot)
{
    // Two men on 4 and a blot on 6: 2-2 and 1-1 bring both.
    count(inputFor(boardOf({{4, 2}, {6, -1}})));
    EXPECT_EQ(gPointOnRolls[6], 2);
    // Men on 3 and 4 reach the blot on 6 together with 3-2 (two ordered rolls); the pairing needs a second
    // blot with shots, here on 15.
    count(inputFor(boardOf({{3, 1}, {4, 1}, {10, 1}, {6, -1}, {15, -1}})));
    EXPECT_EQ(gPointOnRolls[6], 2);
}

// The engine's sets, given alone or with the board's masks, count exactly as the lists of the same
// points: on random boards with men on the bar, and on boards with more blots or shooters than a list
// holds, which the lists cut; a point no list may hold raises the alert either way.
TEST_F(HitProbablyTest, SetsCountAsTheListsOfTheirPoints)
{
    std::mt19937 rng(41);
    std::vector<SignedBoard> boards;
    for (int round = 0; round < 1500; ++round) {
        SignedBoard b = randomBoard(rng);
        b[25] = static_cast<std::int16_t>(std::uniform_int_distribution<int>(0, 9)(rng) / 3);
        boards.push_back(b);
    }
    SignedBoard manyBlots, manyShooters;
    manyBlots.fill(0);
    manyShooters.fill(0);
    for (int p = 1; p <= 24; ++p) {
        manyBlots[p] = static_cast<std::int16_t>(p <= 17 ? -1 : 2);
        manyShooters[p] = static_cast<std::int16_t>(p <= 17 ? 1 : -1);
    }
    manyShooters[25] = 1;
    boards.push_back(manyShooters);
    boards.push_back(manyBlots);
    for (std::size_t n = 0; n < boards.size(); ++n) {
        const HitInput in = inputFor(boards[n]);
        resetAllRecords();
        count(in);
        const CountResults fromLists;
        resetAllRecords();
        countSets(in);
        ASSERT_TRUE(CountResults() == fromLists) << "board " << n;
        resetAllRecords();
        countSets(in, true);
        ASSERT_TRUE(CountResults() == fromLists) << "board " << n << " on its masks";
    }
    EXPECT_EQ(gShotTargetCount, hits::_maxListEntries);   // the last board's seventeen blots, cut

    HitInput offTheBoard = inputFor(boardOf({{3, 1}, {8, -1}}));
    offTheBoard.shooters.push_back(25);
    EXPECT_THROW(count(offTheBoard), platform::RangeAlertError);
    EXPECT_THROW(countSets(offTheBoard), platform::RangeAlertError);
}

TEST_F(HitProbablyTest, ManyShotsNeverOverflowTheRecordTable)
{
    // Shooters on 1 to 6 and fifteen blots from 7 to 21: far more than 60 shots.
    SignedBoard b;
    b.fill(0);
    for (int p = 1; p <= 21; ++p) b[p] = static_cast<std::int16_t>(p <= 6 ? 3 : -1);
    const HitInput in = inputFor(b);
    ASSERT_GT(in.targets.size(), 9u);
    EXPECT_NO_THROW(count(in));
    EXPECT_EQ(gShotRecordCount, hits::_maxShotRecords);
    EXPECT_EQ(gTargetsWithShots, static_cast<int>(in.targets.size()));
    EXPECT_EQ(gHitRollCounts[1], bruteForceHittingRolls(b));
}

} // namespace
