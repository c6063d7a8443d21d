// Whole games of the engine against itself: the pace on one core, and whether the higher skill wins.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/EngineRecords.h"
#include "platform/core/Random.h"
#include "tests/engine/SelfPlayHarness.h"

// Games per second at one skill for both sides (state.range(0)); no legality check on the way.
static void BM_SelfPlayGames(benchmark::State& state)
{
    resetEngineRecords();
    platform::seedRandom(1);
    selfplay::Setup setup;
    const auto skill = static_cast<std::int16_t>(state.range(0));
    setup.skill = {skill, skill};
    setup.checkLegality = false;
    std::int64_t games = 0, turns = 0;
    for (auto _ : state) {
        setup.seed = static_cast<std::uint32_t>(++games);
        turns += selfplay::playGame(setup).turns;
    }
    state.SetItemsProcessed(games);
    state.counters["turns_per_game"] = static_cast<double>(turns) / static_cast<double>(games);
}
BENCHMARK(BM_SelfPlayGames)->Arg(1)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond);

// Skill 5 against skill 1 over seeded games, each side starting half of them: the win rate of skill 5
// and its standard error.
static void BM_Skill5AgainstSkill1(benchmark::State& state)
{
    const int games = static_cast<int>(state.range(0));
    double rate = 0;
    for (auto _ : state) {
        resetEngineRecords();
        platform::seedRandom(11);
        int wins = 0;
        for (int g = 0; g < games; ++g) {
            selfplay::Setup setup;
            setup.seed = static_cast<std::uint32_t>(100000 + g);
            setup.checkLegality = false;
            const int strong = g % 2;   // skill 5 moves first in half of the games
            setup.skill[static_cast<std::size_t>(strong)] = 5;
            setup.skill[static_cast<std::size_t>(1 - strong)] = 1;
            setup.personality = {static_cast<std::int16_t>(1 + g % 3), static_cast<std::int16_t>(1 + (g / 3) % 3)};
            if (selfplay::playGame(setup).winner == strong) ++wins;
        }
        rate = static_cast<double>(wins) / games;
    }
    state.counters["games"] = games;
    state.counters["skill5_win_rate"] = rate;
    state.counters["std_error"] = std::sqrt(rate * (1 - rate) / games);
}
BENCHMARK(BM_Skill5AgainstSkill1)->Arg(2000)->Iterations(1)->Unit(benchmark::kSecond);

// Many thousands of games over every skill and personality pair, every play checked against the
// brute-force list of legal plays: the counts of illegal plays and of unfinished games stay 0.
static void BM_SelfPlayLegality(benchmark::State& state)
{
    const int games = static_cast<int>(state.range(0));
    int illegal = 0, unfinished = 0;
    for (auto _ : state) {
        resetEngineRecords();
        platform::seedRandom(5);
        for (int g = 0; g < games; ++g) {
            selfplay::Setup setup;
            setup.seed = static_cast<std::uint32_t>(900000 + g);
            setup.skill = {static_cast<std::int16_t>(1 + g % 5), static_cast<std::int16_t>(1 + (g / 5) % 5)};
            setup.personality = {static_cast<std::int16_t>(1 + (g / 25) % 3), static_cast<std::int16_t>(1 + g % 3)};
            setup.cubeValue = static_cast<std::int16_t>(1 << (g % 3));
            setup.cubeOwner = static_cast<std::int16_t>(g % 3);
            const selfplay::Result result = selfplay::playGame(setup);
            if (!result.fault.empty()) ++illegal;
            if (result.winner < 0) ++unfinished;
        }
    }
    state.counters["games"] = games;
    state.counters["games_with_an_illegal_play"] = illegal;
    state.counters["unfinished_games"] = unfinished;
}
BENCHMARK(BM_SelfPlayLegality)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond);
