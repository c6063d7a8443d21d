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
        std::mt19937 rng(2024);
        const bgtest::Kind kinds[] = {bgtest::Kind::middleGame, bgtest::Kind::bar, bgtest::Kind::bearOff};
        for (int n = 0; n < 60; ++n) {
            SignedBoard b = bgtest::toBoard(bgtest::randomPosition(rng, kinds[n % 3]));
            gEngineBoard = b;
            analyzePosition(1, 5);
            out.push_back({b, gMoverBackPoint, gOpponentBackPoint, gMenLeftBeforePlay[1]});
        }
        return out;
    }();
    return list;
}

bool countOnly() { return false; }

} // namespace

static void BM_GenerateEveryPlayOfARoll(benchmark::State& state)
{
    const auto& list = positions();
    std::int64_t rolls = 0, plays = 0;
    for (auto _ : state) {
        for (const Prepared& p : list) {
            gEngineBoard = p.board;
            gMoverBackPoint = p.moverBack;
            gOpponentBackPoint = p.opponentBack;
            gMenLeftBeforePlay[1] = p.menLeft;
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
    gRules.fiveMenPerPoint = kFalse;
}
// Arguments: skill, five men per point.
BENCHMARK(BM_ChooseComputerMove)->Args({1, 0})->Args({5, 0})->Args({5, 1});

namespace {

// Plays table entry 0 on the mover's board (engine numbering).
void playBest(SignedBoard& b)
{
    const BestMoveRec& e = bestMoves[0];
    for (int i = 1; i <= e.diceUsed; ++i) {
        const BestMoveStepRec& s = e.steps[i];
        if (s.fromPoint == 25)
            ++b[0];
        else
            ++b[s.fromPoint];
        if (s.toPoint == 27) continue;
        if (b[s.toPoint] == 1) {
            b[s.toPoint] = 0;
            ++b[25];
        }
        --b[s.toPoint];
    }
}

// The other side's view: point p becomes 25 - p with the signs swapped, the bars trade places.
SignedBoard turned(const SignedBoard& b)
{
    SignedBoard t;
    for (int p = 1; p <= 24; ++p) t[25 - p] = static_cast<std::int16_t>(-b[p]);
    t[0] = static_cast<std::int16_t>(-b[25]);
    t[25] = static_cast<std::int16_t>(-b[0]);
    return t;
}

bool allOff(const SignedBoard& b)
{
    for (int p = 0; p <= 24; ++p)
        if (b[p] < 0) return false;
    return true;
}

} // namespace

// A whole game of the engine against itself from the starting position, with seeded dice.
static void BM_SelfPlayGame(benchmark::State& state)
{
    resetEngineRecords();
    const auto skill = static_cast<std::int16_t>(state.range(0));
    std::mt19937 rng(99);
    std::int64_t turns = 0, games = 0;
    for (auto _ : state) {
        SignedBoard b;
        b[24] = -2, b[13] = -5, b[8] = -3, b[6] = -5, b[1] = 2, b[12] = 5, b[17] = 3, b[19] = 5;
        EngineStateRec request;
        request.cubeValue = 1;
        request.cubeOwner = 2;
        for (int turn = 0; turn < 1000; ++turn) {
            request.die1 = static_cast<std::int16_t>(std::uniform_int_distribution<int>(1, 6)(rng));
            request.die2 = static_cast<std::int16_t>(std::uniform_int_distribution<int>(1, 6)(rng));
            request.firstMove = turn == 0 ? -1 : 0;
            makeComputerDecision(engine::_engineMove, b, request, 1, 0, skill, 2);
            if (holdsPlay(bestMoves[0])) playBest(b);
            ++turns;
            if (allOff(b)) break;
            b = turned(b);
        }
        ++games;
    }
    state.counters["turns_per_game"] = static_cast<double>(turns) / static_cast<double>(games);
}
BENCHMARK(BM_SelfPlayGame)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
