#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <set>
#include <vector>

#include "analysis/PositionFacts.h"
#include "engine/EngineRecords.h"
#include "engine/MoveSearch.h"
#include "model/Settings.h"
#include "tests/engine/ReferencePlays.h"
#include "tests/support/Reset.h"

using namespace bgtest;

namespace {

// ---- What the search admits to scoring ----

std::set<Position> gSeen;
std::vector<Position> gSeenOrder;
Position gStart;
bool gFiveMen = false;
bool gStepsReplayed = true;
int gExpectedPips = 0;

// Replays the checker moves the search reports for the play and checks that they lead to its board.
bool replayMatches()
{
    Position b = gStart;
    for (int k = 1; k <= gPlayDiceUsed; ++k) {
        int from = gMoveFrom[k] == 26 ? 0 : gMoveFrom[k];
        if (!referenceMove(b, from, gMoveDice[k], gFiveMen)) return false;
    }
    int pips = 0;
    for (int k = 1; k <= gPlayDiceUsed; ++k) pips += gMoveDice[k];
    return b == toPosition(gAnalysisBoard) && pips == gPlayPips && pips == gExpectedPips;
}

bool watch()
{
    Position p = toPosition(gAnalysisBoard);
    gSeen.insert(p);
    gSeenOrder.push_back(p);
    if (!replayMatches()) gStepsReplayed = false;
    return false;  // count it, do not score it
}

// Every position of the seeded series is drawn; a shard checks those whose number it owns
// (n % shards == shard), so that shards together check exactly the whole series.
void checkRandomPositions(Kind kind, unsigned seed, int count, bool fiveMen, int shard = 0, int shards = 1)
{
    bgtest::resetAllRecords();
    gRules.fiveMenPerPoint = fiveMen ? kTrue : kFalse;
    gFiveMen = fiveMen;
    gCandidateWatcher = watch;
    std::mt19937 rng(seed);
    int checked = 0;
    int owned = 0;
    for (int n = 0; n < count; ++n) {
        Position start = randomPosition(rng, kind);
        if (n % shards != shard) continue;
        ++owned;
        for (int d1 = 1; d1 <= 6; ++d1) {
            for (int d2 = d1; d2 <= 6; ++d2) {
                for (int i = 0; i <= 25; ++i) gEngineBoard[i] = static_cast<std::int16_t>(start[i]);
                gStart = start;
                gSeen.clear();
                gSeenOrder.clear();
                gStepsReplayed = true;
                std::set<Position> expected = referencePlays(start, d1, d2, fiveMen, gExpectedPips);
                // Either die may be listed first.
                const bool swap = (n + d1 + d2) % 2 == 1;
                chooseComputerMove(5, 0, static_cast<std::int16_t>(swap ? d2 : d1),
                                   static_cast<std::int16_t>(swap ? d1 : d2), 1, 2);
                ASSERT_EQ(gSeen, expected) << "position " << n << " roll " << d1 << "-" << d2;
                ASSERT_TRUE(gStepsReplayed) << "position " << n << " roll " << d1 << "-" << d2;
                ++checked;
            }
        }
    }
    EXPECT_EQ(checked, owned * 21);
    gCandidateWatcher = nullptr;
}

} // namespace

// The plays reaching the scoring pass, compared as resulting positions, are exactly the legal plays.
TEST(PlayGenerator, MatchesTheReferenceInMiddleGames) { checkRandomPositions(Kind::middleGame, 101, 1500, false); }
TEST(PlayGenerator, MatchesTheReferenceInMoreMiddleGames) { checkRandomPositions(Kind::middleGame, 102, 1500, false); }
TEST(PlayGenerator, MatchesTheReferenceWithMenOnTheBar) { checkRandomPositions(Kind::bar, 202, 2500, false); }
TEST(PlayGenerator, MatchesTheReferenceInBearOffs) { checkRandomPositions(Kind::bearOff, 303, 2500, false); }
TEST(PlayGenerator, MatchesTheReferenceInBlockedPositions) { checkRandomPositions(Kind::blocked, 404, 2500, false); }

// The slowest series runs in shards that ctest runs side by side.
constexpr int kShards = 6;
class PlayGeneratorShards : public ::testing::TestWithParam<int> {};
TEST_P(PlayGeneratorShards, MatchesTheReferenceUnderTheFiveMenRule)
{
    checkRandomPositions(Kind::middleGame, 505, 1500, true, GetParam(), kShards);
}
INSTANTIATE_TEST_SUITE_P(Shard, PlayGeneratorShards, ::testing::Range(0, kShards));

TEST(PlayGenerator, MatchesTheReferenceUnderTheFiveMenRuleWithMenOnTheBar)
{
    checkRandomPositions(Kind::bar, 606, 1000, true);
}

// Under the five-men rule a man may leave a full point and another refill it: 8/7 then 11/8 with five on
// the 8-point, with the 10-point closed so that the man on 11 cannot get there through 10 either. The
// odometer's order alone never produces that play.
TEST(PlayGenerator, FiveMenRuleKeepsPlaysThatVacateAndRefillAFullPoint)
{
    bgtest::resetAllRecords();
    gRules.fiveMenPerPoint = kTrue;
    gFiveMen = true;
    gCandidateWatcher = watch;
    Position start{};
    start[8] = -5;
    start[11] = -1;
    start[6] = -5;
    start[5] = -4;
    start[10] = 2;
    start[20] = 8;
    start[22] = 5;
    gStart = start;
    gSeen.clear();
    gStepsReplayed = true;
    std::set<Position> expected = referencePlays(start, 3, 1, true, gExpectedPips);
    gEngineBoard = toBoard(start);
    chooseComputerMove(5, 0, 3, 1, 1, 2);
    Position refilled = start;
    refilled[11] = 0;
    refilled[7] = -1;
    EXPECT_EQ(expected.count(refilled), 1u);
    EXPECT_EQ(gSeen.count(refilled), 1u);
    EXPECT_EQ(gSeen, expected);
    EXPECT_TRUE(gStepsReplayed);
    // Without the rule the odometer reaches it in its own order, 11/8 8/7.
    gRules.fiveMenPerPoint = kFalse;
    gFiveMen = false;
    gSeen.clear();
    gEngineBoard = toBoard(start);
    chooseComputerMove(5, 0, 3, 1, 1, 2);
    EXPECT_EQ(gSeen.count(refilled), 1u);
    gCandidateWatcher = nullptr;
}
