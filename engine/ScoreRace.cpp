/*
 * Scores races and bear-offs for one candidate, mostly as additions to miscScore; in the paired
 * records index 1 is the mover and index 0 the opponent. scoreBearOffRace and scoreBearOffContact
 * handle the bear-off without and with contact, and scoreRace handles a play that leaves none.
 * scoreAlmostRunningGame sets gAlmostRunning, which scorePoints and scorePrimes read, so it has to
 * come before them. countBearOffFinishingRolls passes its request to analyzeBearOffMoves, and gets
 * the answer back, through the gBearOff globals.
 */
#include "engine/ScoreRace.h"

#include "engine/EngineRecords.h"
#include "engine/Evaluate.h"
#include "engine/EvaluationFactors.h"
#include "analysis/Analysis.h"
#include "engine/ScoreDistribution.h"
#include "engine/ScoreMath.h"

using namespace scoring;

Flag gAlmostRunning = kFalse;

int countBearOffFinishingRolls()
{
    int finishing = 0;
    for (int die1 = 1; die1 <= 6; ++die1) {
        // Both orders of a roll are tried, so 2-1 and 1-2 count as two while 3-3 counts once.
        for (int die2 = 1; die2 <= 6; ++die2) {
            gBearOffMaxPoint = gMoverRearPoint;
            gBearOffMenCount = gMenLeft[1];
            gBearOffUseMirror = kFalse;
            gBearOffDice[0] = static_cast<std::int16_t>(die1);
            gBearOffDice[1] = static_cast<std::int16_t>(die2);
            // A double fills four entries: 3-3 becomes 3, 3, 3, 3, while 3-1 becomes 3, 1, 0, 0.
            gBearOffDice[2] = gBearOffDice[3] = static_cast<std::int16_t>(die1 == die2 ? die1 : 0);
            // Cleared before each search, so that a finish found for one roll is not counted again
            // for the next.
            gBearOffFinished = kFalse;
            analyzeBearOffMoves();
            if (isSet(gBearOffFinished)) ++finishing;
        }
    }
    return finishing;
}

void scoreBearOffRace()
{
    traceScoringTerm("scoreBearOffRace");
    const SignedBoard& B = gAnalysisBoard;
    const int menLeft = gMenLeft[1];
    mul(distrScore, DistribFact2);
    if (gMoverRearPoint > 6) sub(miscScore, gMoverRearPoint * dbl(BOFact1));
    if (menLeft == 2 && B[6] < 0) sub(miscScore, BOFact20);

    // Positive when the opponent needs more rolls than the mover. From 2 to 5 inclusive, men borne
    // off count half and occupied home points double: 4 men and 5 points weigh like 2 and 10.
    const double lead = dbl(gRemainingRolls[0]) - dbl(gRemainingRolls[1]);
    if (lead < 2 || lead > 5)
        add(miscScore, gMenBorneOff * dbl(BOFact4) + gHomeOccupiedPoints / dbl(BOFact2));
    else
        add(miscScore, gMenBorneOff * dbl(BOFact4) / 2 + gHomeOccupiedPoints / dbl(BOFact2) * 2);

    if (menLeft == 2 && B[6] == 0) {
        // Stays 0 when no man stands on 1..5, which makes the deduction nothing; men on 5 and 2
        // give 2.
        int lowest = 0;
        for (int p = 1; p <= 5 && lowest == 0; ++p)
            if (B[p] < 0) lowest = p;
        sub(miscScore, lowest * dbl(BOFact21));
    }
    sub(miscScore, gHomeGaps * dbl(BOFact6));
    if (gMenLeftBeforePlay[0] == 15 && menLeft < 12) sub(miscScore, menLeft / 2.0);
    // Near the end only the chance to finish next turn counts.
    if (gMenLeftBeforePlay[1] < 5 && gMenLeftBeforePlay[0] < 5 && menLeft > 0)
        miscScore = static_cast<float>(countBearOffFinishingRolls() + gMenBorneOff * 0.1);
    // These bonuses must follow the assignment above, which discards whatever miscScore held
    // before it.
    if (gMenLeftBeforePlay[0] - menLeft > 7) add(miscScore, MOFact);
    if (menLeft == 0) add(miscScore, 50);
}

void scoreBearOffContact()
{
    traceScoringTerm("scoreBearOffContact");
    const SignedBoard& B = gAnalysisBoard;
    // The scan has to be done before the home-board facts below are read.
    if (!isSet(gHomeBoardScanned)) scanHomeBoard();
    sub(miscScore, gHomeGaps * dbl(BOFact8));
    sub(miscScore, gExposedHomeBlots * dbl(BOFact13));
    sub(miscScore, gHomeBlotCount * dbl(BOFact14));

    const int h = gHighestHomePoint;
    // The test h > 0 stands before B[h - 1], so the index cannot become -1.
    if (B[1] > 1 && (-B[h]) % 2 == 0 && h > 0 && B[h - 1] < -3) add(miscScore, BOFact16);
    if (gOppRearPoint > 0 && gOppRearPoint < h && B[h - gOppRearPoint] == -2 && B[h] == -2)
        sub(miscScore, BOFact15);
    if (h > 1) {
        // Three men on each of 6 and 5 earn a bonus here and skip the two deductions for three-man
        // points that they would otherwise draw.
        if (h == 6 && B[6] == -3 && B[5] == -3) {
            add(miscScore, BOFact18);
        } else {
            // The deduction grows as the highest point gets lower: a factor of 3 for point 6 and 7
            // for point 2.
            if (B[h] == -3) sub(miscScore, (9 - h) * dbl(BOFact23));
            if (B[h - 1] == -3) sub(miscScore, BOFact10);
            if (B[h] < -3) add(miscScore, -B[h] * dbl(BOFact22));
        }
    }
    if (gOpponentMenNotHome == 1 && gMenLeftBeforePlay[1] - gMenLeftBeforePlay[0] > 4)
        add(miscScore, gMenBorneOff * dbl(BOFact19));
    // The two bonuses stack: a difference of 8 earns both, a difference of 7 only MOFact2.
    if (gMenLeftBeforePlay[0] - gMenLeft[1] > 7) add(miscScore, MOFact);
    if (gMenLeftBeforePlay[0] - gMenLeft[1] > 6) add(miscScore, MOFact2);
    const float perMan = (gMenLeftBeforePlay[0] < gMenLeft[1] || CpipAdvantageStart < -10) ? BOFact12 : BOFact24;
    add(miscScore, dbl(perMan) * gMenBorneOff);
    if (gMenLeft[1] == 0) add(miscScore, 50);
}

void scoreAlmostRunningGame()
{
    traceScoringTerm("scoreAlmostRunningGame");
    // Cleared first, so a candidate that fails the test does not keep the flag of an earlier one.
    gAlmostRunning = kFalse;
    if (gMoverBackPoint - gOppRearPoint >= 4 || gMoverContactMen >= 4) return;
    gAlmostRunning = kTrue;
    if (gHomePointsAfter < gMoverInnerPoints && gRollsAhead > 0) sub(miscScore, RunFact1);
}

void scoreRace()
{
    traceScoringTerm("scoreRace");
    // With 60 pips for the mover and 50 for the opponent this is 150 / 80 = 1.875 times RunFact;
    // the 30 keeps the divisor above zero when the opponent has no pips left.
    if (gRollsAhead < 0)
        sub(miscScore, (2.0 * gMoverPipsAfter + 30) / (30 + gOppPipsAfter) * dbl(RunFact));
    if (isSet(gRacePhase) && gMoverMenOutside > 0) sub(miscScore, dbl(OutFact) * gMoverMenOutside);
    if (!isSet(gRacePhase)) {
        if (gPipLeadAfter > 0 && gMoverContactMen == 1) add(miscScore, 24);
        // At 75 mover pips the limit is exactly gRaceLeadScale. A deficit smaller than that still
        // enters as a negative amount, while a larger one adds nothing.
        if ((gMoverPipsAfter + 80) / 155.0 * gRaceLeadScale > -gPipLeadAfter)
            add(miscScore, gPipLeadAfter * dbl(RgFact));
    }
    add(miscScore, (gMenLeftBeforePlay[1] - gMenLeft[1]) * dbl(BOFact3));
}
