// A complete move decision, scoring every legal play, over fixed positions of each kind of game.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/EngineEntry.h"
#include "engine/EngineRecords.h"
#include "tests/engine/ScoringFixture.h"
#include "tests/engine/SelfPlayHarness.h"

namespace {

using scoringtest::boardOf;

// Times whole move decisions separately for each kind of game, so that a slow kind shows up. The
// boards are built on the first call and kept; the kind is the row number, from 0 to 4, and is not
// checked. The benchmark takes skill and kind from its arguments, asks for a decision on each roll
// of each board in the row, and counts the decisions.
const std::vector<SignedBoard>& positionsOf(int kind)
{
    static const std::vector<std::vector<SignedBoard>> all = [] {
        resetEngineRecords();
        return std::vector<std::vector<SignedBoard>>{
            {selfplay::toBoard(selfplay::startPosition())},
            {boardOf({{24, -2}, {13, -4}, {9, -2}, {8, -2}, {6, -4}, {5, -1}, {1, 2}, {4, 2}, {12, 4}, {17, 3},
                      {19, 2}, {20, 2}}),
             boardOf({{21, -2}, {15, -1}, {13, -3}, {8, -3}, {6, -4}, {4, -2}, {2, 2}, {11, 3}, {16, 1}, {18, 3},
                      {19, 4}, {22, 2}})},
            {boardOf({{0, -1}, {24, -1}, {13, -5}, {8, -3}, {6, -5}, {25, 0}, {12, 4}, {17, 3}, {19, 3}, {20, 2},
                      {21, 2}, {1, 1}}),
             boardOf({{0, -2}, {13, -4}, {8, -4}, {6, -5}, {12, 3}, {17, 3}, {19, 3}, {20, 2}, {21, 2}, {23, 2}})},
            {boardOf({{6, -3}, {5, -3}, {4, -3}, {3, -2}, {2, -2}, {1, -2}, {20, 15}}),
             boardOf({{6, -4}, {5, -3}, {4, -2}, {3, -3}, {2, -1}, {1, 2}, {19, 6}, {20, 4}, {21, 3}})},
            {boardOf({{22, -2}, {20, -3}, {18, -2}, {13, -2}, {8, -2}, {6, -2}, {5, -2}, {1, 3}, {2, 2}, {3, 3},
                      {4, 2}, {6, 0}, {7, 2}, {19, 3}})},
        };
    }();
    return all[static_cast<std::size_t>(kind)];
}

// Must stay in the order of the rows above, as the same argument indexes both: 3 picks the
// bear-off boards and the label "bear-off".
const char* const kKinds[] = {"opening", "middle game", "bar", "bear-off", "back game"};

} // namespace

// Every roll of 21 on each position of one kind; state.range(0) the skill, range(1) the kind.
static void BM_MoveDecision(benchmark::State& state)
{
    const auto skill = static_cast<std::int16_t>(state.range(0));
    const auto& positions = positionsOf(static_cast<int>(state.range(1)));
    state.SetLabel(kKinds[state.range(1)]);
    EngineStateRec request;
    request.cubeValue = 1;
    request.cubeOwner = 2;
    std::int64_t decisions = 0;
    for (auto _ : state) {
        for (const SignedBoard& board : positions) {
            for (int d1 = 1; d1 <= 6; ++d1) {
                // Starting at d1 skips the mirrored rolls. A row of two boards makes 42 decisions
                // a pass and a row of one makes 21, so compare kinds by items per second, not by
                // time per pass.
                for (int d2 = d1; d2 <= 6; ++d2) {
                    request.die1 = static_cast<std::int16_t>(d1);
                    request.die2 = static_cast<std::int16_t>(d2);
                    makeComputerDecision(engine::_engineMove, board, request, 1, 0, skill, 2);
                    benchmark::DoNotOptimize(bestMoves[0].totalScore);
                    ++decisions;
                }
            }
        }
    }
    state.SetItemsProcessed(decisions);
}
// Three skills by five kinds give 15 runs. A new kind needs a row, a name and a number in the
// second list.
BENCHMARK(BM_MoveDecision)->ArgsProduct({{1, 3, 5}, {0, 1, 2, 3, 4}});
