// Costs of the position analysis: once per decision, and the hit count and bear-off odds that the engine
// runs per candidate play.
#include <benchmark/benchmark.h>

#include "analysis/BearOffAnalysis.h"
#include "analysis/DoubleDecision.h"
#include "analysis/TakeDecision.h"
#include "analysis/HitProbably.h"
#include "analysis/PositionFacts.h"
#include "engine/EngineRecords.h"
#include "engine/EngineTables.h"
#include "engine/EvaluationFactors.h"
#include "model/GameState.h"

namespace {

// Times the analysis calls, which pass most of their data through globals: a benchmark loads the
// tables, puts a fixed board in gEngineBoard or gAnalysisBoard, then repeats one call and hands a
// result to DoNotOptimize so that the work is kept. Negative counts are one side's men and
// positive counts the other's. Setup stays outside the timed loops.
SignedBoard boardOf(std::initializer_list<std::pair<int, int>> entries)
{
    SignedBoard b;
    b.fill(0);
    for (const auto& [point, count] : entries) b[point] = static_cast<std::int16_t>(count);
    return b;
}

// A middle game with blots on both sides and a man on the bar.
const SignedBoard kMiddleGame = boardOf({{0, -1}, {24, -1}, {20, -2}, {13, -4}, {10, -1}, {8, -2}, {6, -3}, {5, -1},
                                         {1, 2}, {4, 1}, {12, 4}, {17, 2}, {19, 3}, {21, 2}, {22, 1}});

// Each benchmark calls this itself, because the library can run any one of them alone.
void setUpTables()
{
    initEvaluationFactors();
    readEvaluationData();
    initPersonalityFactors();
}

} // namespace

static void BM_AnalyzePosition(benchmark::State& state)
{
    setUpTables();
    gEngineBoard = kMiddleGame;
    for (auto _ : state) {
        // Set again in each pass, so that a timed call starts with the flag on whatever the
        // previous call left in it.
        gShotAnalysisWanted = kTrue;
        analyzePosition(1, 5);
        benchmark::DoNotOptimize(gMoverBlotRisk);
    }
}
BENCHMARK(BM_AnalyzePosition);

static void BM_ComputeHitProbabilities(benchmark::State& state)
{
    setUpTables();
    gEngineBoard = kMiddleGame;
    // Runs once, untimed, so that the figure covers only the hit count over the globals passed
    // below.
    analyzePosition(1, 5);
    for (auto _ : state) {
        computeHitProbabilities(gAnalysisBoard, gOpponentBackPoint, gMoverBlotCount, gMoverBlotList,
                                gOpponentShooterCount, gOpponentShooters, gOpponentInnerPoints);
        benchmark::DoNotOptimize(gHitRollCounts[1]);
    }
}
BENCHMARK(BM_ComputeHitProbabilities);

static void BM_CountFinishingRollsFourMen(benchmark::State& state)
{
    setUpTables();
    gAnalysisBoard = boardOf({{6, -1}, {5, -1}, {3, -1}, {2, -1}, {20, 2}});
    gBoardBeforePlay = gAnalysisBoard;
    // No analysis runs here, so these values are set by hand and must agree with the board: four
    // negative men, the farthest on 6.
    gBearOffMaxPoint = 6;
    gBearOffMenCount = 4;
    gBearOffUseMirror = kFalse;
    for (auto _ : state) benchmark::DoNotOptimize(countFinishingRolls());
}
BENCHMARK(BM_CountFinishingRollsFourMen);

// A whole cube decision: analysis, doubling value and the tests, in the middle game.
static void BM_CheckToDouble(benchmark::State& state)
{
    setUpTables();
    gEngineBoard = kMiddleGame;
    for (auto _ : state) {
        checkToDouble(5, 1, 2, 0);
        benchmark::DoNotOptimize(gGame.engineDoubles);
    }
}
BENCHMARK(BM_CheckToDouble);

static void BM_CheckAcceptDouble(benchmark::State& state)
{
    setUpTables();
    gEngineBoard = kMiddleGame;
    for (auto _ : state) {
        // Skill 5, an offered cube of 2 (already doubled from 1), personality 2; the deciding side
        // stays at its default.
        checkAcceptDouble(5, 2, 2, 0);
        benchmark::DoNotOptimize(gTakeDecision);
    }
}
BENCHMARK(BM_CheckAcceptDouble);
