// Costs of the move engine: generating every play of a roll, and a whole move choice.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "analysis/PositionFacts.h"
#include "engine/EngineEntry.h"
#include "engine/EngineRecords.h"
#include "engine/MoveSearch.h"
#include "model/Settings.h"
#include "tests/engine/ReferencePlays.h"

namespace {

// Times the move engine on 60 boards that are built and analyzed once, then kept for both
// benchmarks. The generator benchmark copies a board and its stored facts back into the engine's
// globals, so the analysis is not part of its figure. The move choice benchmark instead passes the
// board and a request to makeComputerDecision and reads the result from bestMoves.
struct Prepared {
    SignedBoard board;
    std::int16_t moverBack, opponentBack, menLeft;
};

// A fixed set of middle-game, bar and bear-off positions, with the facts the generator reads.
const std::vector<Prepared>& positions()
{
    static std::vector<Prepared> list = [] {
        resetEngineRecords();
        std::vector<Prepared> out;
        // The fixed seed repeats the same sequence of boards, and n % 3 below gives 20 of each
        // kind.
        std::mt19937 rng(2024);
        const bgtest::Kind kinds[] = {bgtest::Kind::middleGame, bgtest::Kind::bar, bgtest::Kind::bearOff};
        for (int n = 0; n < 60; ++n) {
            SignedBoard b = bgtest::toBoard(bgtest::randomPosition(rng, kinds[n % 3]));
            gEngineBoard = b;
            analyzePosition(1, 5);
            // The facts are globals that the next board's analysis overwrites, so they are copied
            // out at once.
            out.push_back({b, gMoverBackPoint, gOpponentBackPoint, gMenLeftBeforePlay[1]});
        }
        return out;
    }();
    return list;
}

} // namespace

static void BM_GenerateEveryPlayOfARoll(benchmark::State& state)
{
    const auto& list = positions();
    std::int64_t rolls = 0, plays = 0;
    for (auto _ : state) {
        for (const Prepared& p : list) {
            // measureMaxPips takes no board, so the board and the facts that belong to it must be
            // loaded together before its rolls.
            gEngineBoard = p.board;
            gMoverBackPoint = p.moverBack;
            gOpponentBackPoint = p.opponentBack;
            gMenLeftBeforePlay[1] = p.menLeft;
            // Starting d2 at d1 counts 6-1 and 1-6 once: 6+5+4+3+2+1 = 21 rolls, or 1260 over the
            // 60 boards.
            for (int d1 = 1; d1 <= 6; ++d1)
                for (int d2 = d1; d2 <= 6; ++d2) {
                    gMaxPips = 0;
                    measureMaxPips(1, 5, 2, static_cast<std::int16_t>(d1), static_cast<std::int16_t>(d2), 1);
                    plays += gMaxPips;
                    ++rolls;
                }
        }
    }
    benchmark::DoNotOptimize(plays);
    state.SetItemsProcessed(rolls);
    // The rate is rolls per second and kInvert turns it over: 1260 rolls in 0.00126 s give
    // 0.000001 s a roll.
    state.counters["ns_per_roll"] =
        benchmark::Counter(static_cast<double>(rolls), benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                           benchmark::Counter::kIs1000);
}
BENCHMARK(BM_GenerateEveryPlayOfARoll);

static void BM_ChooseComputerMove(benchmark::State& state)
{
    const auto& list = positions();
    const auto skill = static_cast<std::int16_t>(state.range(0));
    gRules.fiveMenPerPoint = state.range(1) != 0 ? kTrue : kFalse;
    std::int64_t rolls = 0;
    EngineStateRec request;
    request.cubeValue = 1;
    request.cubeOwner = 2;
    for (auto _ : state) {
        for (const Prepared& p : list) {
            for (int d1 = 1; d1 <= 6; ++d1)
                for (int d2 = d1; d2 <= 6; ++d2) {
                    request.die1 = static_cast<std::int16_t>(d1);
                    request.die2 = static_cast<std::int16_t>(d2);
                    makeComputerDecision(engine::_engineMove, p.board, request, 1, 0, skill, 2);
                    benchmark::DoNotOptimize(bestMoves[0].totalScore);
                    ++rolls;
                }
        }
    }
    state.SetItemsProcessed(rolls);
    // gRules is shared, so the rule is switched off again for whatever runs next.
    gRules.fiveMenPerPoint = kFalse;
}
// Arguments: skill, five men per point.
BENCHMARK(BM_ChooseComputerMove)->Args({1, 0})->Args({5, 0})->Args({5, 1});
