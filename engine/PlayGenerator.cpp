#include "engine/PlayGenerator.h"

#include "analysis/PositionFacts.h"
#include "engine/EngineRecords.h"
#include "model/Settings.h"

// The generator runs for every play of every pass, so it reaches its tables through raw pointers.
// The search proves the indices before it starts: dice on 1..6, the mover's rearmost point on 0..25,
// checker moves 1..4. From-points then stay on 0..25 (26 marks a bar entry and is never an index) and
// landing points on 1..24 before they are read.
namespace {

// The working flags of the checker move being made.
bool gMoved = false;
bool gRefused = false;

bool fiveMenRule() { return isSet(gRules.fiveMenPerPoint); }

std::int16_t* board() { return gAnalysisBoard.data(); }
std::int16_t* moveFrom() { return gMoveFrom.data(); }
std::int16_t* moveDice() { return gMoveDice.data(); }

void recordHit(int k, int point)
{
    gMoveHit.data()[k] = kTrue;
    ++gOpponentBarCount;
    if (isSet(gMeasurePass) && gFirstHitPoint == 0) gFirstHitPoint = static_cast<std::int16_t>(point);
    board()[point] = 0;
}

} // namespace

// Per-candidate code: placed together in the hot text section, so the whole path stays in the instruction cache.
[[gnu::hot]]
void generateNextPlay(std::int16_t die1, std::int16_t die2)
{
    std::int16_t* const B = board();
    std::int16_t* const from = moveFrom();
    const std::int16_t* const dice = moveDice();
    for (int k = 1; k <= 4; ++k) gMoveHit.data()[k] = kFalse;

    if (isSet(gPlayFound)) {
        gPlayFound = kFalse;
        const int n = gPlayDiceUsed;
        if (from[n] == engine::_barEntry) {
            nextDiceOrder(die1, die2);
            return;
        }
        --from[n];
        if (from[n] == 0) {
            advancePlayOdometer(n, die1, die2);
            return;
        }
    }

    gAnalysisBoard = gEngineBoard;
    gOpponentBarCount = B[25];
    gPlayPips = 0;

    for (int k = 1; k <= gPlayDiceUsed; ++k) {
        gMoved = false;
        gRefused = false;
        if (from[k] == engine::_barEntry) {
            const int t = 25 - dice[k];
            if (B[t] >= 2 || (fiveMenRule() && B[t] <= -5)) {
                nextDiceOrder(die1, die2);
                return;
            }
            if (B[t] == 1) recordHit(k, t);
            --B[t];
            ++B[0];
            gMoved = true;
        } else {
            while (from[k] >= 1 && !gMoved && !gRefused) {
                // From-points never rise along a play (and fall strictly in the swapped dice order).
                if (k > 1 && from[k - 1] < from[k] + gSecondDiceOrder)
                    from[k] = static_cast<std::int16_t>(from[k - 1] - gSecondDiceOrder);
                // The points between hold none of the mover's men: passed in one tight scan.
                if (from[k] >= 1 && B[from[k]] >= 0) {
                    int p = from[k] - 1;
                    while (p >= 1 && B[p] >= 0) --p;
                    from[k] = static_cast<std::int16_t>(p);
                    continue;
                }
                if (from[k] >= 1) applyCheckerMove(k);
                if (!gMoved && !gRefused) --from[k];
            }
        }
        if (!gMoved) {
            advancePlayOdometer(k, die1, die2);
            return;
        }
        gPlayPips = static_cast<std::int16_t>(gPlayPips + dice[k]);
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
    std::int16_t* const B = board();
    const int from = moveFrom()[k];
    const int d = from - moveDice()[k];
    if (d <= 0) {
        canBearOff(k, d);
        return;
    }
    if (B[d] >= 2) return;
    if (fiveMenRule() && B[d] <= -5) return;
    gMoved = true;
    if (B[d] == 1) {
        recordHit(k, d);
        if (d < 7) gHitInHomeBoard = kTrue;
    }
    --B[d];
    ++B[from];
}

void canBearOff(int k, int landing)
{
    std::int16_t* const B = board();
    for (int p = 7; p <= gMoverBackPoint; ++p) {
        if (B[p] < 0) {
            gRefused = true;
            return;
        }
    }
    // A larger die than the distance bears off only from the highest occupied point.
    if (landing < 0) {
        for (int p = moveFrom()[k] + 1; p <= 6; ++p) {
            if (B[p] < 0) {
                gRefused = true;
                return;
            }
        }
    }
    gMoved = true;
    ++B[moveFrom()[k]];
    --gMenLeftInPlay;
}

[[gnu::hot]]
void advancePlayOdometer(int n, std::int16_t die1, std::int16_t die2)
{
    std::int16_t* const from = moveFrom();
    for (;;) {
        if (n <= gPlayDiceUsed)
            for (int k = n; k <= gPlayDiceUsed; ++k) from[k] = gMoverBackPoint;
        --n;
        if (n == 0 || from[n] == engine::_barEntry) {
            nextDiceOrder(die1, die2);
            return;
        }
        if (from[n] >= 2) {
            --from[n];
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
