// Costs of the human's move tests, run on every hover, pick-up and drop: the possible-move lists of every
// place, and the drop search over every target for a man in hand.
#include <benchmark/benchmark.h>

#include "model/ClickToMove.h"
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/MoveLegality.h"
#include "model/Places.h"
#include "model/Players.h"
#include "model/PossibleMoves.h"
#include "model/Settings.h"

namespace {

// The start position, side 0 to move with 6-1 (or 3-3), the turn allowing its dice.
void setUpRoll(int first, int second)
{
    setupStartPosition();
    gPlayers[0].direction = 0;
    gPlayers[1].direction = 1;
    gPlayers[0].moveMethod = 1;
    gGame.sideToMove = 0;
    gGame.turnIndex = 1;
    const bool doubles = first == second;
    for (int k = 0; k <= 3; ++k) {
        gDice[k].value = static_cast<std::int16_t>(k == 0 ? first : (k == 1 || doubles ? second : 0));
        gDice[k].used = kFalse;
    }
    gTurns[1].diceMovesAllowed = doubles ? 4 : 2;
    gTurns[1].diceMovesUsed = 0;
    gMoving.showPossibleMoves = kTrue;
}

} // namespace

static void BM_ComputePossibleMoves(benchmark::State& state)
{
    setUpRoll(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        computePossibleMoves();
        benchmark::DoNotOptimize(gPoints[13].destinationCount);
    }
}
BENCHMARK(BM_ComputePossibleMoves)->Args({6, 1})->Args({3, 3});

// A man from 13 in hand, every place asked as a drop target.
static void BM_DropSearchOverEveryTarget(benchmark::State& state)
{
    setUpRoll(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    BoardRect r;
    const int piece = takeTopPiece(13, r);
    gTurnSteps[1].piece = static_cast<std::int16_t>(piece);
    gTurnSteps[1].from = 13;
    for (int k = 2; k <= 4; ++k) gTurnSteps[k].piece = kNone;
    gMenInHand = 1;
    for (auto _ : state) {
        int accepted = 0;
        for (int target = 1; target <= 26; ++target) accepted += findListedMoveForPoint(target) != 0;
        benchmark::DoNotOptimize(accepted);
    }
}
BENCHMARK(BM_DropSearchOverEveryTarget)->Args({6, 1})->Args({3, 3});
