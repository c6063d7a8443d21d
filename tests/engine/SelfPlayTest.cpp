/*
 * Plays seeded games of the engine against itself, and a few fixed endgames, to check legality,
 * termination, repeatability and unchanged scoring. The harness plays each game and reports a
 * winner, a fingerprint and the first illegal play. Trace hooks look at the global score
 * components while candidates are being scored, and a callback after each decision reads the
 * ranked tables before the next decision replaces them. Since all of this lives in globals, each
 * test begins from reset records and a fixed random seed.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>

#include "engine/EngineEntry.h"
#include "engine/EngineRecords.h"
#include "engine/Evaluate.h"
#include "engine/ScoreRaceCloseness.h"
#include "model/MatchState.h"
#include "model/Settings.h"
#include "model/Stats.h"
#include "platform/core/Random.h"
#include "tests/engine/SelfPlayHarness.h"
#include "tests/support/Reset.h"

namespace {

class SelfPlay : public ::testing::Test {
protected:
    // Runs before each test, so the outcome does not depend on which tests ran earlier or on how
    // many random numbers they drew.
    void SetUp() override
    {
        bgtest::resetAllRecords();
        platform::seedRandom(7);
    }
};

// Every component of every scored candidate stays finite.
bool gNonFinite = false;
void checkFinite(const char* term)
{
    if (std::string_view(term) != "recordMoveScore") return;
    // The flag is only ever raised, never lowered, so one check after all the games is enough to
    // catch a single bad component in any of them.
    for (float v : {blotScore, blockScore, distrScore, pointsScore, barScore, menOutOfPlayScore, miscScore})
        if (!std::isfinite(v)) gNonFinite = true;
}

TEST_F(SelfPlay, EverySkillAndPersonalityPlaysLegalGamesToTheEnd)
{
    gScoringTrace = checkFinite;
    struct Cube {
        std::int16_t value, owner;
    };
    const Cube cubes[] = {{1, 2}, {2, 0}, {4, 1}};
    std::uint32_t seed = 1;
    int games = 0;
    for (std::int16_t skill = 1; skill <= 5; ++skill) {
        for (std::int16_t personality = 1; personality <= 3; ++personality) {
            for (const Cube& cube : cubes) {
                for (int repeat = 0; repeat < 4; ++repeat, ++seed) {
                    selfplay::Setup setup;
                    setup.seed = seed;
                    // The sides mirror each other around the middle: skill 1 meets 5, skill 2
                    // meets 4 and skill 3 meets itself. Personality does the same over 1 to 3, so
                    // every value is played on both sides.
                    setup.skill = {skill, static_cast<std::int16_t>(6 - skill)};
                    setup.personality = {personality, static_cast<std::int16_t>(4 - personality)};
                    setup.cubeValue = cube.value;
                    setup.cubeOwner = cube.owner;
                    const selfplay::Result result = selfplay::playGame(setup);
                    ++games;
                    ASSERT_EQ(result.fault, "") << "seed " << seed << " skill " << skill;
                    // playGame returns -1 when the turn limit runs out, so this catches games that
                    // go on without end as well as engine stalls.
                    ASSERT_NE(result.winner, -1) << "seed " << seed << " never ended";
                }
            }
        }
    }
    EXPECT_FALSE(gNonFinite) << "a score component became infinite or NaN";
    // 5 skills, 3 personalities, 3 cubes and 4 repeats make 180 games, each with its own seed.
    EXPECT_EQ(games, 180);
}

TEST_F(SelfPlay, MatchPlayGamesEndLegallyWhicheverSideIsCloseToWinning)
{
    gPlayType = play::_matchPlay;
    gMatchLength = 3;
    for (std::uint32_t seed = 500; seed < 530; ++seed) {
        // The two scores step through all nine pairs of 0 to 2 points, so neither side has yet won
        // the 3-point match. Seed 500 gives 2 for side 0 and, from 500 / 3 = 166, 1 for side 1.
        gSessionStats.pointsWon[0] = static_cast<std::int32_t>(seed % 3);
        gSessionStats.pointsWon[1] = static_cast<std::int32_t>((seed / 3) % 3);
        selfplay::Setup setup;
        setup.seed = seed;
        setup.cubeValue = static_cast<std::int16_t>(1 + seed % 2);
        const selfplay::Result result = selfplay::playGame(setup);
        ASSERT_EQ(result.fault, "") << "seed " << seed;
        ASSERT_NE(result.winner, -1) << "seed " << seed;
    }
}

TEST_F(SelfPlay, TheSameSeedPlaysTheSameGame)
{
    selfplay::Setup setup;
    setup.seed = 4242;
    setup.skill = {5, 3};
    setup.personality = {1, 3};
    platform::seedRandom(99);
    const selfplay::Result first = selfplay::playGame(setup);
    // The first game leaves its tables and records behind. They must be cleared and the platform's
    // random source reseeded, or the second game would start from a different state even though
    // its dice are the same.
    bgtest::resetAllRecords();
    platform::seedRandom(99);
    const selfplay::Result second = selfplay::playGame(setup);
    EXPECT_EQ(first.fingerprint, second.fingerprint);
    EXPECT_EQ(first.turns, second.turns);
    EXPECT_EQ(first.winner, second.winner);
}

// Every candidate scored in seeded games at every skill and personality, folded into one number: the
// seven components as the combiner gets them and the play they belong to, then both ranked tables of
// every decision. A change meant to leave every result alone (the engine's speed work) must leave it.
std::uint64_t gCandidateHash = 0;
void hashFloat(float v) { selfplay::mix(gCandidateHash, std::bit_cast<std::uint32_t>(v)); }
void hashCandidate(const char* term)
{
    if (std::string_view(term) != "recordMoveScore") return;
    for (float v : {blotScore, blockScore, distrScore, pointsScore, barScore, menOutOfPlayScore, miscScore})
        hashFloat(v);
    selfplay::mix(gCandidateHash, gPlayDiceUsed);
    // A die is below 8, so each from point and die pair gives its own number: 13 with a 5 is 109.
    // All four slots go in whatever gPlayDiceUsed says, so leftovers in unused slots count too.
    for (int k = 1; k <= 4; ++k) selfplay::mix(gCandidateHash, gMoveFrom[k] * 8 + gMoveDice[k]);
}

TEST_F(SelfPlay, EveryCandidateOfTheSeededGamesScoresAsBefore)
{
    // Starts from the same value as the harness fingerprint. The mixing depends on order, so
    // scoring the same candidates in another sequence also changes the result.
    gCandidateHash = 1469598103934665603ull;
    gScoringTrace = hashCandidate;
    int decisions = 0;
    auto hashTables = [&] {
        ++decisions;
        for (const BestMoveTable* table : {&bestMoves, &bestMovesDisplay})
            for (int k = 0; k <= 5; ++k) {
                const BestMoveRec& e = (*table)[k];
                hashFloat(e.totalScore);
                // Pips stay below 64, as four sixes make 24, so the two numbers cannot run
                // together: 2 dice and 11 pips give 139.
                selfplay::mix(gCandidateHash, e.diceUsed * 64 + e.pipsPlayed);
                for (int s = 1; s <= e.diceUsed; ++s)
                    selfplay::mix(gCandidateHash, e.steps[s].fromPoint * 32 + e.steps[s].toPoint + e.steps[s].hit);
            }
    };
    selfplay::gAfterDecision = hashTables;
    std::uint32_t seed = 3000;
    for (std::int16_t skill = 1; skill <= 5; ++skill)
        for (std::int16_t personality = 1; personality <= 3; ++personality)
            for (int repeat = 0; repeat < 4; ++repeat, ++seed) {
                // One game in four under the five-men rule, one in match play near its end, one without
                // backgammons (which the back men's retreat term reads).
                gRules.fiveMenPerPoint = repeat == 3 ? kTrue : kFalse;
                gRules.noBackgammons = repeat == 1 ? kTrue : kFalse;
                gPlayType = repeat == 2 ? play::_matchPlay : play::_moneyGame;
                gMatchLength = 3;
                // Side 0 stands one point from winning the 3-point match, while side 1 varies from
                // 0 to 2 with the seed.
                gSessionStats.pointsWon[0] = 2;
                gSessionStats.pointsWon[1] = static_cast<std::int32_t>(seed % 3);
                selfplay::Setup setup;
                setup.seed = seed;
                setup.skill = {skill, static_cast<std::int16_t>(6 - skill)};
                // The opponent's personality rotates with the repeat: personality 1 meets 2, 3, 1
                // and then 2 again.
                setup.personality = {personality, static_cast<std::int16_t>(1 + (personality + repeat) % 3)};
                // Seed 3000 gives cube value 1 with owner 0, 3001 gives 2 with owner 1, and 3002
                // gives 4 with owner 2.
                setup.cubeValue = static_cast<std::int16_t>(1 << (seed % 3));
                setup.cubeOwner = static_cast<std::int16_t>(seed % 3);
                // Only the scores matter here, so the costly brute-force reference is left out.
                setup.checkLegality = false;
                selfplay::playGame(setup);
            }
    // The callback refers to local variables of this test and must be removed before they go out
    // of scope, or a later playGame would call into dead storage.
    selfplay::gAfterDecision = nullptr;
    gRules.fiveMenPerPoint = kFalse;
    gRules.noBackgammons = kFalse;
    EXPECT_GT(decisions, 2000);
    // The expected number is a recorded result and cannot be derived by hand. A failure prints the
    // actual hash in hex; replace the constant only when a change in scoring is intended.
    EXPECT_EQ(gCandidateHash, 0x5a553ffe3c8fbddull) << std::hex << gCandidateHash;
}

TEST_F(SelfPlay, BearingOffTheLastManOutranksEveryOtherPlay)
{
    using selfplay::Position;
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> men;   // point, count (mover negative)
        int die1, die2;
    };
    // Each roll can clear the mover's last men in one turn. In the double, one 4 bears off the man
    // on point 4, and two more take the men on 3 and 2, which have no man behind them.
    const std::vector<Case> cases = {
        {"two men, the opponent far from home", {{2, -1}, {1, -1}, {12, 15}}, 2, 1},
        {"two men, both sides near the end", {{3, -1}, {1, -1}, {23, 2}, {24, 1}}, 3, 1},
        {"three men with a double", {{4, -1}, {3, -1}, {2, -1}, {22, 3}, {20, 2}}, 4, 4},
        {"contact remains", {{5, -1}, {2, -1}, {1, 2}, {13, 13}}, 5, 2},
    };
    for (const Case& c : cases) {
        Position start{};
        for (auto [point, count] : c.men) start[static_cast<std::size_t>(point)] = count;
        for (std::int16_t skill = 1; skill <= 5; ++skill) {
            for (std::int16_t personality = 1; personality <= 3; ++personality) {
                EngineStateRec state;
                state.cubeValue = 1;
                state.cubeOwner = 2;
                state.die1 = static_cast<std::int16_t>(c.die1);
                state.die2 = static_cast<std::int16_t>(c.die2);
                makeComputerDecision(engine::_engineMove, selfplay::toBoard(start), state, 1, 0, skill, personality);
                ASSERT_TRUE(holdsPlay(bestMoves[0])) << c.what;
                // menOnBoard includes the bar at index 0, so zero means that every man of the
                // mover is off.
                EXPECT_EQ(selfplay::menOnBoard(selfplay::applyPlay(start, bestMoves[0])), 0)
                    << c.what << " at skill " << skill << " personality " << personality;
                EXPECT_EQ(selfplay::menOnBoard(selfplay::applyPlay(start, bestMovesDisplay[0])), 0) << c.what;
            }
        }
    }
}

} // namespace
