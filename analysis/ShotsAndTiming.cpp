/*
 * Scores primes and shots and chooses between game plans, keeping its results in globals. The
 * prime functions add to running totals, so whoever calls them must start from a cleared total.
 * countShotsAndTiming rebuilds its sums from the latest hit count, while the back-game and
 * closed-board checks turn pips, points and blocks into flags for the analysed side.
 */
#include "analysis/ShotsAndTiming.h"

#include "analysis/HitProbably.h"
#include "analysis/PositionFacts.h"
#include "engine/EngineRecords.h"
#include "engine/EvaluationFactors.h"

float gWeightedShots = 0.0f;
float gShotWeightSum = 0.0f;
float gUncoveredBlotValue = 0.0f;
float gPointOnValue = 0.0f;

namespace {

// These helpers read the board on which candidates are played, so their answers change with the
// play being tried.
const SignedBoard& board() { return gAnalysisBoard; }
int moverMen(int p) { return board()[p] < 0 ? -board()[p] : 0; }
int opponentMen(int p) { return board()[p] > 0 ? board()[p] : 0; }
bool moverMade(int p) { return board()[p] <= -2; }
bool opponentMade(int p) { return board()[p] >= 2; }

// The names the tuning values carry in the engine's factor table.
std::int16_t poorTimingPipsLow() { return gBackGameOutfieldMin; }
std::int16_t poorTimingPipsHigh() { return gBackGameOutfieldLow; }
std::int16_t backGameIndexMin() { return gBackGameTimingFloor; }
std::int16_t backGameIndexMargin() { return gBackGameTimingMargin; }
std::int16_t closeBoardPipLead() { return gClosedBoardLeadLimit; }

} // namespace

// Scores the block in front of the analysed side's men on this point. Nothing is added unless the
// opponent holds the point six pips ahead. A gap counts when neither a point nor the one six below
// it is made. Two men facing 2 gaps add (30 - 4) * 2 = 52; even 5 gaps leave 5 a man.
void addOpponentPrimeValue(int point)
{
    int base = 0;
    int gaps = 0;
    if (opponentMade(point - 6)) {
        base = 30;
        for (int i = 1; i <= 5; ++i)
            if (!opponentMade(point - i) && !opponentMade(point - i - 6)) ++gaps;
    }
    const int men = point == 25 ? moverMen(0) : moverMen(point);
    gOpponentPrimeValue = static_cast<std::int16_t>(gOpponentPrimeValue + (base - gaps * gaps) * men);
}

// The same score in the other direction: the block lies on higher points, and the opponent's bar
// is read at index 25, although the caller passes 0.
void addMoverPrimeValue(int point)
{
    int base = 0;
    int gaps = 0;
    if (moverMade(point + 6)) {
        base = 30;
        for (int i = 1; i <= 5; ++i)
            if (!moverMade(point + i) && !moverMade(point + i + 6)) ++gaps;
    }
    const int men = point == 0 ? opponentMen(25) : opponentMen(point);
    gMoverPrimeValue = static_cast<std::int16_t>(gMoverPrimeValue + (base - gaps * gaps) * men);
}

void countShotsAndTiming()
{
    gShotWeightSum = 0.0f;
    gUncoveredBlotValue = 0.0f;
    gWeightedShots = 0.0f;
    gPointOnValue = 0.0f;
    // Without targets the four sums stay zero, and gSafeBlotValue is left unscaled.
    if (gNoTargets != 0) return;

    for (int k = 1; k <= 3; ++k) {
        // Squaring k makes multiple hits weigh more: 11 rolls hitting one blot and 2 hitting two
        // give 11 + 8 = 19.
        gWeightedShots = static_cast<float>(gWeightedShots + static_cast<double>(gHitRollCounts[k]) * k * k);
        gShotWeightSum = static_cast<float>(gShotWeightSum + gHitRollWeights[k] / 36.0 * k * k);
    }
    // The blot list holds 15 entries, so a larger target count must be cut before it is used as an
    // index.
    const int targets = gShotTargetCount < MoverPointList::high ? gShotTargetCount : MoverPointList::high;
    for (int i = 1; i <= targets; ++i) {
        const int p = gMoverBlotList[i];
        if (!PerTargetCounts::contains(p)) continue;
        // A blot beyond gShooterBackPoint with neither a direct shot nor a combination adds 40 -
        // p, so a blot on 5 adds 35 and one on 20 adds 20.
        if (p > gShooterBackPoint && gTargetHasShot[p] == 0 && gTargetHasCombination[p] == 0)
            gUncoveredBlotValue = static_cast<float>(gUncoveredBlotValue + (40.0 - p));
        // Weights the pointing rolls the same way, with a bonus in the home board. Nine rolls on
        // point 5 give 0.25 * 35 = 8.75 and then 5 more.
        gPointOnValue = static_cast<float>(gPointOnValue + gPointOnRolls[p] / 36.0 * (40 - p));
        if (p < 7) gPointOnValue = static_cast<float>(gPointOnValue + gPointOnRolls[p] / 36.0 * 20);
    }
    // Each opponent man on the bar lowers this value: one halves it, two leave a third.
    gUncoveredBlotValue = static_cast<float>(gUncoveredBlotValue / (opponentMen(25) + 1.0) * Brfact12);
    gShotWeightSum = static_cast<float>(static_cast<double>(gShotWeightSum) * Brfact10);
    // Scaled in place and not rebuilt here, so a second call on the same hit count would apply the
    // factor twice.
    gSafeBlotValue = static_cast<float>(static_cast<double>(gSafeBlotValue) * Brfact11);
    gPointOnValue = static_cast<float>(static_cast<double>(gPointOnValue) * Brfact13);
}

// The order matters: poor timing feeds gNoBackGame, which in turn blocks both back-game results.
// gGoForHits and gBackGameMode are raised here but not cleared, so a value set earlier survives.
void checkBackGame()
{
    gMoverPoorTiming = kFalse;
    gNoBackGame = kFalse;
    gBackGameTendency = kFalse;

    if (gOpponentBackPoint > 16 || gMoverInnerPoints > 3 || (gOpponentPips < 70 && gTrailingInRace != 0) ||
        gOpponentContactMen < 4)
        gGoForHits = kTrue;

    // Compares the outfield pips still to play with what the opponent has to bring home. 25
    // against 55 gives 30 / 60 = 0.5; the added fives keep the divisor above zero and soften small
    // counts.
    const double timing = (gMoverOutfieldPips + 5.0) / (gOpponentPipsNotHome + 5.0);
    if ((timing < TmFact1 && gMoverOutfieldPips < poorTimingPipsLow()) ||
        (gMoverOutfieldPips < poorTimingPipsHigh() && gMoverBackMen < 4))
        gMoverPoorTiming = kTrue;

    // Open points of the opponent's home board, numbered 1 for point 24 to 5 for point 20.
    platform::BoundedArray<int, 1, 5> open;
    int openCount = 0;
    // A single opposing man still leaves a point open. The board before the play is used, so the
    // candidate being tried does not alter the count.
    for (int p = 24; p >= 20; --p)
        if (gBoardBeforePlay[p] < 2) {
            open[25 - p] = 1;
            ++openCount;
        }

    // One of these conditions is enough to rule out a back game, such as fewer than two open
    // points, or points 24, 23 and 22 all being closed.
    if (openCount < 2 || gMenLeftBeforePlay[1] < 12 || gMoverPoorTiming != 0 ||
        (open[1] == 0 && open[2] == 0 && open[3] == 0) || (cblock > 4 && gOpponentBehindBlock != 0) ||
        (gOpponentContactMen == 1 && gMoverBackMen < 3))
        gNoBackGame = kTrue;

    const float madeWeight = gMoverPointsMade * BGFact9;
    // Grows with the pip deficit and the opponent's made points, and shrinks with the analysed
    // side's own points and the opponent's blots. A pip lead makes it negative; the final 1 keeps
    // the divisor from reaching zero when the other terms are zero.
    const double index = -static_cast<double>(CpipAdvantageStart) *
                         (gOpponentPointsMade * static_cast<double>(BGFact8) + gOpponentInnerPoints + 1) /
                         (static_cast<double>(madeWeight) + gOpponentBlotCount + gMoverInnerPoints + 1);
    const float backGameIndex = static_cast<float>(index);

    if (backGameIndex >= backGameIndexMin() && gNoBackGame == 0) {
        // Full back-game mode needs the higher index and enough men in contact: five will do, but
        // exactly four need three back men. Otherwise the result is just a tendency.
        if (backGameIndex >= backGameIndexMin() + backGameIndexMargin() && gMoverContactMen > 3 &&
            (gMoverContactMen > 4 || gMoverBackMen > 2))
            gBackGameMode = kTrue;
        else
            gBackGameTendency = kTrue;
    }
}

void checkClosedBoard()
{
    // The negated lead must stay under the limit, and at least three opposing men must be back.
    if (gOpponentBackMen > 2 && -CpipAdvantageStart < closeBoardPipLead()) {
        int open = 0;
        for (int p = 1; p <= 4; ++p)
            if (!moverMade(p)) ++open;
        // One open point among 1 to 4 is not enough. Points 5 and 6 are not looked at, and the
        // flag is not cleared here.
        if (open > 1) gCloseBoardWanted = -1;
    }
}

void resetShotSums()
{
    gWeightedShots = 0.0f;
    gShotWeightSum = 0.0f;
    gUncoveredBlotValue = 0.0f;
    gPointOnValue = 0.0f;
}
