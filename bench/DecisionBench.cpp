// The engine's decision over a fixed, mixed set of positions: every position and roll met in seeded
// games of the engine against itself (openings, middle games, men on the bar, races and bear-offs, in
// the proportions real games have), asked again one after the other.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/EngineEntry.h"
#include "engine/EngineRecords.h"
#include "platform/core/Random.h"
#include "tests/engine/SelfPlayHarness.h"

namespace {

struct Request {
    SignedBoard board;
    EngineStateRec state;
};

const std::vector<Request>& requestsOfSeededGames()
{
    static const std::vector<Request> list = [] {
        resetEngineRecords();
        platform::seedRandom(3);
        std::vector<Request> out;
        for (std::uint32_t seed = 1; seed <= 24; ++seed) {
            std::mt19937 dice(seed);
            std::uniform_int_distribution<int> die(1, 6);
            selfplay::Position position = selfplay::startPosition();
            for (int turn = 0; turn < 400; ++turn) {
                Request r;
                r.board = selfplay::toBoard(position);
                r.state.cubeValue = 1;
                r.state.cubeOwner = 2;
                r.state.die1 = static_cast<std::int16_t>(die(dice));
                r.state.die2 = static_cast<std::int16_t>(die(dice));
                while (turn == 0 && r.state.die1 == r.state.die2) {
                    r.state.die1 = static_cast<std::int16_t>(die(dice));
                    r.state.die2 = static_cast<std::int16_t>(die(dice));
                }
                r.state.firstMove = turn == 0 ? -1 : 0;
                out.push_back(r);
                makeComputerDecision(engine::_engineMove, r.board, r.state, 1, 0, 5, 2);
                const selfplay::Position next =
                    holdsPlay(bestMoves[0]) ? selfplay::applyPlay(position, bestMoves[0]) : position;
                if (selfplay::menOnBoard(next) == 0) break;
                position = selfplay::turned(next);
            }
        }
        return out;
    }();
    return list;
}

} // namespace

// Decisions per second at one skill (state.range(0)), personality 2.
static void BM_EngineDecision(benchmark::State& state)
{
    const auto& requests = requestsOfSeededGames();
    const auto skill = static_cast<std::int16_t>(state.range(0));
    std::int64_t decisions = 0;
    for (auto _ : state) {
        for (const Request& r : requests) {
            makeComputerDecision(engine::_engineMove, r.board, r.state, 1, 0, skill, 2);
            benchmark::DoNotOptimize(bestMoves[0].totalScore);
            ++decisions;
        }
    }
    state.SetItemsProcessed(decisions);
    state.counters["positions"] = static_cast<double>(requests.size());
}
BENCHMARK(BM_EngineDecision)->Arg(5);
