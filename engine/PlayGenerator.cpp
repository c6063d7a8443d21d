#include "engine/PlayGenerator.h"

#include "analysis/PositionFacts.h"
#include "engine/EngineRecords.h"
#include "model/Settings.h"

namespace {

// The working flags of the checker move being made.
bool gMoved = false;
bool gRefused = false;

bool fiveMenRule() { return isSet(gRules.fiveMenPerPoint); }

void recordHit(int k, int point)
{
    gMoveHit[k] = kTrue;
    ++gOpponentBarCount;
    if (isSet(gMeasurePass) && gFirstHitPoint == 0) gFirstHitPoint = static_cast<std::int16_t>(point);
    gAnalysisBoard[point] = 0;
}

} // namespace

void generateNextPlay(std::int16_t die1, std::int16_t die2)
{
    for (int k = 1; k <= 4; ++k) gMoveHit[k] = kFalse;

    if (isSet(gPlayFound)) {
        gPlayFound = kFalse;
        const int n = gPlayDiceUsed;
        if (gMoveFrom[n] == engine::_barEntry) {
            nextDiceOrder(die1, die2);
            return;
        }
        --gMoveFrom[n];
        if (gMoveFrom[n] == 0) {
            advancePlayOdometer(n, die1, die2);
            return;
        }
    }

    gAnalysisBoard = gEngineBoard;
    gOpponentBarCount = gAnalysisBoard[25];
    gPlayPips = 0;

    for (int k = 1; k <= gPlayDiceUsed; ++k) {
        gMoved = false;
        gRefused = false;
        if (gMoveFrom[k] == engine::_barEntry) {
            const int t = 25 - gMoveDice[k];
            if (gAnalysisBoard[t] >= 2 || (fiveMenRule() && gAnalysisBoard[t] <= -5)) {
                nextDiceOrder(die1, die2);
                return;
            }
            if (gAnalysisBoard[t] == 1) recordHit(k, t);
            --gAnalysisBoard[t];
            ++gAnalysisBoard[0];
            gMoved = true;
        } else {
            while (gMoveFrom[k] >= 1 && !gMoved && !gRefused) {
                // From-points never rise along a play (and fall strictly in the swapped dice order).
                if (k > 1 && gMoveFrom[k - 1] < gMoveFrom[k] + gSecondDiceOrder)
                    gMoveFrom[k] = static_cast<std::int16_t>(gMoveFrom[k - 1] - gSecondDiceOrder);
                if (gMoveFrom[k] >= 1 && gAnalysisBoard[gMoveFrom[k]] < 0) applyCheckerMove(k);
                if (!gMoved && !gRefused) --gMoveFrom[k];
            }
        }
        if (!gMoved) {
            advancePlayOdometer(k, die1, die2);
            return;
        }
        gPlayPips = static_cast<std::int16_t>(gPlayPips + gMoveDice[k]);
    }

    if (gPlayPips < gLastPlayPips) {
        nextDiceOrder(die1, die2);
        return;
    }
    gPlayFound = kTrue;
    gLastPlayPips = gPlayPips;
}

void applyCheckerMove(int k)
{
    const int from = gMoveFrom[k];
    const int d = from - gMoveDice[k];
    if (d <= 0) {
        canBearOff(k, d);
        return;
    }
    if (gAnalysisBoard[d] >= 2) return;
    if (fiveMenRule() && gAnalysisBoard[d] <= -5) return;
    gMoved = true;
    if (gAnalysisBoard[d] == 1) {
        recordHit(k, d);
        if (d < 7) gHitInHomeBoard = kTrue;
    }
    --gAnalysisBoard[d];
    ++gAnalysisBoard[from];
}

void canBearOff(int k, int landing)
{
    for (int p = 7; p <= gMoverBackPoint; ++p) {
        if (gAnalysisBoard[p] < 0) {
            gRefused = true;
            return;
        }
    }
    // A larger die than the distance bears off only from the highest occupied point.
    if (landing < 0) {
        for (int p = gMoveFrom[k] + 1; p <= 6; ++p) {
            if (gAnalysisBoard[p] < 0) {
                gRefused = true;
                return;
            }
        }
    }
    gMoved = true;
    ++gAnalysisBoard[gMoveFrom[k]];
    --gMenLeftInPlay;
}

void advancePlayOdometer(int n, std::int16_t die1, std::int16_t die2)
{
    for (;;) {
        if (n <= gPlayDiceUsed)
            for (int k = n; k <= gPlayDiceUsed; ++k) gMoveFrom[k] = gMoverBackPoint;
        --n;
        if (n == 0 || gMoveFrom[n] == engine::_barEntry) {
            nextDiceOrder(die1, die2);
            return;
        }
        if (gMoveFrom[n] >= 2) {
            --gMoveFrom[n];
            return;
        }
    }
}

void nextDiceOrder(std::int16_t die1, std::int16_t die2)
{
    if (die1 != die2) {
        if (gSecondDiceOrder == 0) {
            gSecondDiceOrder = 1;
            gMoveDice[1] = die2;
            gMoveDice[2] = die1;
            return;
        }
        gSecondDiceOrder = 0;
        gMoveDice[1] = die1;
        gMoveDice[2] = die2;
    }
    --gPlayDiceUsed;
    if (gPlayDiceUsed == 0 || gLastPlayPips != 0) gSearchDone = kTrue;
}

void checkContactCleared()
{
    gContactBreakable = kTrue;
    for (int p = gOpponentBackPoint; p <= gMoverBackPoint; ++p) {
        if (gAnalysisBoard[p] < 0) {
            gContactBreakable = kFalse;
            return;
        }
    }
    gSearchDone = kTrue;
}
