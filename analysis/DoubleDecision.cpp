/*
 * Decides whether to double and leaves the answer in gGame.engineDoubles. checkToDouble works out
 * the handicaps, has the position analysed and valued, and then applies the match score, the back
 * game, the contact tests and finally race odds or pip thresholds. The analysis must come first,
 * because the later tests read its figures. An early return leaves the answer as it stands at that
 * moment, and checkTooFarAheadToDouble can withdraw a double already offered by writing the same
 * field.
 */
#include "analysis/DoubleDecision.h"

#include "analysis/BearOffAnalysis.h"
#include "analysis/DoublingValue.h"
#include "analysis/PositionFacts.h"
#include "engine/EngineRecords.h"
#include "engine/EngineTables.h"
#include "engine/EvaluationFactors.h"
#include "model/GameState.h"
#include "model/MatchState.h"
#include "model/Settings.h"
#include "model/Stats.h"

std::int16_t gBeaverPoints = 0;
float PipDeltaMinAdj = 0.0f;
float PipDeltaMaxAdj = 0.0f;
Flag gEndGameDouble = kFalse;
Flag gDoublingTrace = kFalse;

namespace {

constexpr double kPipsPerRoll = 8.1666666;

const SignedBoard& b() { return gAnalysisBoard; }
int sideMen(int p) { return b()[p] < 0 ? -b()[p] : 0; }
bool sideMade(int p) { return b()[p] <= -2; }

void offerDouble() { gGame.engineDoubles = -1; }

void setThresholds(int cubeValue, int personality)
{
    double low = static_cast<double>(gPipDeltaMinBase) * Dblfact27;
    double high = static_cast<double>(gPipDeltaMaxBase) * Dblfact28;
    if (cubeValue > 1) {
        low *= Dblfact29;
        high *= Dblfact30;
    }
    // Cube 2 takes only the step above. From 4 on, both thresholds also grow by one percent per
    // unit of the cube: 4 gives a further 1.04, 8 gives 1.08.
    if (cubeValue > 2) {
        low *= 1.0 + cubeValue / 100.0;
        high *= 1.0 + cubeValue / 100.0;
    }
    const double column = gPersonalityFactors[personality][4];
    PipDeltaMinAdj = static_cast<float>(low * column);
    PipDeltaMaxAdj = static_cast<float>(high * column);
}

// The loose-contact tests; true when they decided.
void looseContact(bool jacobyAtOne, float t, bool& toBlockedTests)
{
    // False ends the decision with engineDoubles as it then stands; true sends the position on to
    // blockedPosition.
    toBlockedTests = false;
    // Under the Jacoby rule a gammon counts only once the cube has been turned, so at cube 1
    // playing on for one gains nothing and the test is skipped.
    if (!jacobyAtOne && checkTooFarAheadToDouble() != 0) {
        gGame.engineDoubles = 0;
        return;
    }
    if (gOpponentBackPoint < 12) {
        int made = 0;
        for (int p = gOpponentBackPoint; p <= gOpponentBackPoint + 6 && p <= 24; ++p)
            if (p >= 1 && sideMade(p)) ++made;
        // Four or more made points within these seven, including the one six pips ahead of the
        // opponent's rearmost man, count as a block rather than loose contact.
        if (made > 3 && sideMade(gOpponentBackPoint + 6)) {
            toBlockedTests = true;
            return;
        }
    }
    const int distance = gMoverBackPoint - gOpponentBackPoint;
    if (distance < 3 && RollsAheadStart > 1.0f + t) {
        offerDouble();
        return;
    }
    int stragglers = 0;
    for (int p = gMoverBackPoint; p <= gOpponentBackPoint + 1 && p <= 24; ++p)
        if (p >= 1) stragglers += sideMen(p);
    if (distance < 5 && stragglers == 1 && RollsAheadStart > 0.9f + t) offerDouble();
}

// The blocked-position tests; true when one of them stops the decision.
bool blockedPosition()
{
    if (gMoverInnerPoints < 2 && gMoverPips > 90 && gOpponentPips - gMoverPips < 35) return true;
    if (sideMen(0) > 0) return true;
    if (hblock > 3 && gOpponentInnerPoints > 2 && gMoverDeepBackMen > 1 && gOpponentBlockLowPoint < 19)
        return true;
    // A full block against the side's own men stops the double while more than seven men are left,
    // unless the opponent is held behind a full block too.
    if (hblock == 6 && gMoverBehindBlock != 0 && gMenLeft[1] > 7 && (cblock < 6 || gOpponentBehindBlock == 0))
        return true;
    if (!(cblock > 4 && gOpponentBehindBlock != 0) && CpipAdvantageStart < 0 && gOpponentBlotRisk == 0.0f)
        return true;
    return false;
}

} // namespace

void doublingHandicap(int cubeValue, int personality, float& rollsMargin, int& pipHandicap)
{
    rollsMargin = 0.0f;
    if (personality == 1) rollsMargin = static_cast<float>(rollsMargin + 0.6);
    pipHandicap = gBeaverPoints;
    // A cube of 2 gives p = 0.5625: that many rolls are added to the margin, and 4.59 pips, cut to
    // 4 when gBeaverPoints is 0.
    if (cubeValue > 1) {
        const double p = cubeValue / 32.0 + 0.5;
        rollsMargin = static_cast<float>(rollsMargin + p);
        pipHandicap = static_cast<int>(pipHandicap + p * kPipsPerRoll);
    }
}

int checkTooFarAheadToDouble()
{
    // Once the opponent has borne off a man, no gammon is possible.
    if (gMenLeft[0] < 15) return 0;
    const int k = gOpponentBehindBlock != 0 ? cblock : 0;
    const double g = (gOpponentPipsNotHome - 5.0 * gOpponentMenNotHome) / 8.17 +
                     b()[25] * (gMoverInnerPointsSqr / 14.0 + (6.0 - gMoverFirstHomeGap + k) / 7.0) + 0.5;
    // Adding 0.99 before the cut rounds up in effect. With g at 6.3 the opponent needs 7 rolls;
    // 8.4 own rolls less two also give 7, so the gammon is in reach and the double is withdrawn.
    const int opponentRolls = static_cast<int>(g + 0.99);
    const int ownRolls = static_cast<int>(gRemainingRolls[1] + 0.99 - 2.0);
    if (opponentRolls - ownRolls >= 0) {
        gGame.engineDoubles = 0;
        return -1;
    }
    return 0;
}

void endGameDoubleCheck(int side)
{
    calcOdds();
    const int m = gOwnFinishingRolls;
    const int o = gOtherFinishingRolls;
    bool doubles = false;
    // 19 is the first count above half of the 36 rolls; the upper limit keeps out the 100 of a
    // side that was not counted.
    if (m >= 19 && m <= 99) {
        doubles = true;
        if (gEngineCubeOwner == side && gMenLeft[1] < 3 && gMenLeft[0] < 3 && o > 18) {
            // Compares keeping the cube with turning it. For m = 20 and o = 27, p is 0.667 and
            // holding gives 0.333 against 0.222, so no double; for m = 26 it is 0.583 against
            // 0.889, and the double goes out.
            const double p = m / 36.0 + (36.0 - m) / 36.0 * (36.0 - o) / 36.0;
            doubles = !(2 * p - 1 > 2.0 * (2 * m - 36) / 36.0);
        }
    } else if (o >= 19 && o <= 99) {
        doubles = false;
    } else if (gMenLeft[0] == 1 && gOpponentPips < 9 && gMenLeft[1] >= 3) {
        doubles = false;
    } else if (gMenLeft[1] == 3 && gMenLeft[0] == 2 && gMoverBackPoint < 7 && gOpponentBackDistance < 7 &&
               gMoverPips < 16 && o < 18) {
        doubles = true;
    } else {
        // Above three rolls the own count carries a 3 percent margin: 5 rolls become 5.15, and the
        // opponent must need at least 4.95.
        const double g = gRemainingRolls[1] > 3.0f ? gRemainingRolls[1] * 0.03 : 0.0;
        doubles = gRemainingRolls[0] - (gRemainingRolls[1] + g) >= -0.2;
    }
    gEndGameDouble = doubles ? kTrue : kFalse;
}

void checkToDouble(int skill, int cubeValue, int personality, std::uint8_t adviceMode, int decidingSide)
{
    gGame.engineDoubles = 0;
    float t = 0.0f;
    int h = 0;
    doublingHandicap(cubeValue, personality, t, h);

    analyzePosition(1, skill);
    evaluateDoublerPosition(skill, adviceMode);

    const bool jacobyAtOne = cubeValue == 1 && gRules.jacobyRule != 0;
    if (gPlayType == play::_matchPlay) {
        const int side = decidingSide == 0 ? 0 : 1;
        const int own = gSessionStats.pointsWon[side];
        const int other = gSessionStats.pointsWon[1 - side];
        if (gCrawfordGame != 0) return;
        // Winning at the present cube already wins the match, so a higher cube has nothing to add.
        if (own + cubeValue >= gMatchLength) return;
        // Losing at the present cube already loses the match, so a double risks nothing more. An
        // offer made in the last branch does not return; it stands unless a later test overwrites
        // it.
        if (other + cubeValue >= gMatchLength) {
            if (h == 0) {
                offerDouble();
                return;
            }
            if (own + 2 * cubeValue < gMatchLength && cubeValue < 64) offerDouble();
        }
    }

    if (gBackGameMode != 0) return;

    if (gPureRace == 0) {
        if (gOpponentDeepBackMen > 3) return;
        bool blockedTests = true;
        if (gOpponentDeepBackMen < 2 && !(b()[25] > 0 && gMoverInnerPoints > 2)) {
            looseContact(jacobyAtOne, t, blockedTests);
            if (!blockedTests) return;
        }
        if (blockedPosition()) return;
    }

    setThresholds(cubeValue, personality);

    if (gPureRace != 0) {
        if (gMoverPips < 60) {
            endGameDoubleCheck(1);
            gGame.engineDoubles = gEndGameDouble != 0 ? -1 : 0;
            if (gGame.engineDoubles != 0 && !jacobyAtOne) checkTooFarAheadToDouble();
            return;
        }
        // At 100 pips the lead, after the handicap, must exceed 0.59 rolls.
        if (RollsAheadStart - h / kPipsPerRoll > gMoverPips / 170.0) {
            offerDouble();
            checkTooFarAheadToDouble();
        }
        return;
    }

    // Too many own men against the opponent's rule out a double: 12 against 6 gives 6 * 1.25 = 7.5
    // and stops here, while 15 against 8 gives exactly 7 and goes on.
    if ((gMenLeft[1] - gMenLeft[0]) * (15.0 / gMenLeft[1]) > 7) return;
    if (PipDeltaMinAdj <= CpipAdvantageStart - h && PipDeltaMinAdj <= PipDeltaAdj) {
        offerDouble();
        if (!jacobyAtOne && checkTooFarAheadToDouble() != 0) return;
    }
    // A second way to a double: the adjusted lead alone, beyond the middle of the two thresholds,
    // is enough even where the raw lead fell short above.
    if (PipDeltaAdj - h > (static_cast<double>(PipDeltaMaxAdj) + PipDeltaMinAdj) / 2) {
        offerDouble();
        if (!jacobyAtOne) checkTooFarAheadToDouble();
    }
}

void resetDoubleDecisionRecords()
{
    gBeaverPoints = 0;
    PipDeltaMinAdj = 0.0f;
    PipDeltaMaxAdj = 0.0f;
    gEndGameDouble = kFalse;
    gDoublingTrace = kFalse;
}
