/*
 * Fills the engine's global boards and move arrays by hand, so a scoring term can be tested on one
 * play without generating or ranking any.
 */
#include "tests/engine/ScoringFixture.h"

#include "engine/EngineRecords.h"
#include "engine/Evaluate.h"
#include "analysis/Analysis.h"

namespace scoringtest {

void standPlay(const SignedBoard& before, const SignedBoard& after)
{
    gBoardBeforePlay = before;
    gAnalysisBoard = after;
    resetScoreAccumulators(after[25], after[0]);
    gatherPositionFacts();
    setPhaseFlags();
}

void setCheckerMoves(std::initializer_list<int> fromPoints, std::initializer_list<int> dice)
{
    gMoveFrom.fill(0);
    gMoveDice.fill(0);
    int k = 0;
    // Slots count from 1, leaving index 0 zero: from points {26, 13} land in slots 1 and 2.
    for (int from : fromPoints) gMoveFrom[++k] = static_cast<std::int16_t>(from);
    gPlayDiceUsed = static_cast<std::int16_t>(k);
    k = 0;
    for (int die : dice) gMoveDice[++k] = static_cast<std::int16_t>(die);
}

} // namespace scoringtest
