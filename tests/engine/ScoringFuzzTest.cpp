/*
 * Puts 2000 seeded random positions through the engine's decision entry and compares each answer
 * with the brute-force reference plays. The scoring trace hook only tallies candidates and
 * non-finite components while the engine runs; the test body reads both tallies after the loop.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string_view>

#include "engine/EngineEntry.h"
#include "engine/EngineRecords.h"
#include "engine/Evaluate.h"
#include "model/MatchState.h"
#include "tests/engine/ReferencePlays.h"
#include "tests/support/Reset.h"

namespace {

int gScored = 0;
int gNonFinite = 0;

void checkComponents(const char* term)
{
    // The hook is called with term names, so filtering on this one counts a candidate once, not
    // once per term.
    if (std::string_view(term) != "recordMoveScore") return;
    ++gScored;
    for (float v : {blotScore, blockScore, distrScore, pointsScore, barScore, menOutOfPlayScore, miscScore})
        if (!std::isfinite(v)) ++gNonFinite;
}

// Random positions of every kind, every skill and personality: no score ever becomes infinite or NaN,
// and every roll that can be played gets a play.
TEST(ScoringFuzz, EveryCandidateOfRandomPositionsScoresFinite)
{
    bgtest::resetAllRecords();
    gScoringTrace = checkComponents;
    std::mt19937 rng(77);
    const bgtest::Kind kinds[] = {bgtest::Kind::middleGame, bgtest::Kind::bar, bgtest::Kind::bearOff,
                                  bgtest::Kind::blocked};
    int decisions = 0;
    for (int n = 0; n < 2000; ++n) {
        const auto position = bgtest::randomPosition(rng, kinds[n % 4]);
        // die1 repeats every 6 positions and die2 every 36, which covers all 36 ordered rolls; n =
        // 8 gives 3 and 2.
        const int die1 = 1 + n % 6, die2 = 1 + (n / 6) % 6;
        gPlayType = n % 5 == 0 ? play::_matchPlay : play::_moneyGame;
        gMatchLength = 3;
        EngineStateRec state;
        state.cubeValue = static_cast<std::int16_t>(1 << (n % 3));
        state.cubeOwner = static_cast<std::int16_t>(n % 3);
        state.die1 = static_cast<std::int16_t>(die1);
        state.die2 = static_cast<std::int16_t>(die2);
        makeComputerDecision(engine::_engineMove, bgtest::toBoard(position), state, 1, 0,
                             static_cast<std::int16_t>(1 + n % 5), static_cast<std::int16_t>(1 + n % 3));
        ++decisions;
        for (int k = 0; k <= 5; ++k) ASSERT_TRUE(std::isfinite(bestMoves[k].totalScore)) << "position " << n;
        int pips = 0;
        const bool playable = !bgtest::referencePlays(position, die1, die2, false, pips).empty() && pips > 0;
        EXPECT_EQ(holdsPlay(bestMoves[0]), playable) << "position " << n;
    }
    // Without this, a hook that never ran would leave the non-finite count at zero and pass.
    EXPECT_GT(gScored, decisions);
    EXPECT_EQ(gNonFinite, 0);
}

} // namespace
