// Candidate evaluation: turns the position after one legal play into the seven score components, runs the
// scoring terms of the play's phase in their fixed order and hands the play to the combiner.
#pragma once

#include <cstdint>

#include "model/Flags.h"
#include "platform/core/BoundedArray.h"

// The seven score components of the candidate being scored, zeroed for every candidate.
extern float blotScore;          // penalty for the mover's blots (subtracted in the total)
extern float blockScore;         // the mover's blocks and primes
extern float distrScore;         // distribution of the mover's men
extern float pointsScore;        // value of the points the mover holds
extern float barScore;           // men sent to the bar
extern float menOutOfPlayScore;  // penalty for men out of play
extern float miscScore;          // sum of most other terms

// Facts of the position after the play (gAnalysisBoard), set for every candidate by gatherPositionFacts.
// The lists of the mover's blots and of the opponent's points, and the mover's outfield pips, are the
// analysis' own records (gMoverBlotList, gOpponentShooters, gMoverOutfieldPips), rebuilt here per play.
extern float gRollsAhead;                  // race lead in rolls after the roll
extern std::int16_t gOppRearPoint;         // lowest opponent point; 0 on the bar; 24 when none
extern std::int16_t gOppPointsInMoverHome; // points 1..6 holding opponent men
extern std::int16_t gOppOuterPoints;       // opponent points above 12 below its block's low point
extern std::int16_t gOppOuterMen;          // the men on those points
extern std::int16_t gOppBlotCount;         // opponent single men, ascending in gOppBlotPoints
extern platform::BoundedArray<std::int16_t, 1, 15> gOppBlotPoints;
extern std::int16_t gBlotHitters;          // the mover's 1- and 3-man points within reach above opponent blots
extern std::int16_t gOppPipsAfter;
extern std::int16_t gMoverPointCount;      // points 1..24 holding mover's men
extern std::int16_t gMoverMenInOppHome;    // the mover's men on its bar and on 19..24
extern std::int16_t gMoverBlotsInOppHome;  // the mover's single men on 19..24
extern std::int16_t gMoverOppHomeDepth;    // sum of (p - 18) over the mover's men on 19..24
extern std::int16_t gMoverLowPoint;        // lowest point holding a mover's man, 0 none
extern std::int16_t gMoverRearPoint;       // highest point holding a mover's man; 25 on the bar
extern std::int16_t gMaxGap;               // widest distance between consecutive mover points
extern std::int16_t gMaxHomeGap;           // the same within 1..6
extern std::int16_t gMoverPipsAfter;
extern std::int16_t gMoverMenOutside;      // the mover's men on the bar or on 7..24
extern std::int16_t gHomePointsAfter;      // home points the mover holds
extern std::int16_t gHomePointsSquared;
extern std::int16_t gOppHomeBlotsBefore;   // points 19..24 with one opponent man before the roll
extern std::int16_t gPipLeadAfter;         // gOppPipsAfter - gMoverPipsAfter

// Home-board facts of scanHomeBoard (bear-off phase).
extern std::int16_t gHomeOccupiedPoints;
extern std::int16_t gHighestHomePoint;     // highest home point held with 2 or more, 0 none
extern std::int16_t gHomeGaps;             // empty home points below the highest occupied one
extern std::int16_t gExposedHomeBlots;     // single home men above gOppRearPoint
extern std::int16_t gMenBorneOff;          // men borne off by this play
extern Flag gHomeBoardScanned;

// The points factor of the points component; every candidate starts it at PFactStart.
extern float gPointsFactor;

// Scores the play standing on gAnalysisBoard and records it in the best-move tables.
void evaluateCandidatePlay(std::int16_t player, std::int16_t skill, std::int16_t personality,
                           std::int16_t cubeValue);

// The steps of the evaluation, run by evaluateCandidatePlay in this order.
void resetScoreAccumulators(std::int16_t oppBar, std::int16_t moverBar);
void gatherPositionFacts();
void setPhaseFlags();
void scanHomeBoard();
void runScoringTerms(std::int16_t player, std::int16_t skill, std::int16_t cubeValue, std::int16_t personality);

// Tests watch the order in which the terms run; nothing is called while it is null.
using ScoringTraceHook = void (*)(const char* term);
extern ScoringTraceHook gScoringTrace;
inline void traceScoringTerm(const char* term)
{
    if (gScoringTrace) [[unlikely]]
        gScoringTrace(term);
}

// Every record of the candidate evaluation and of the scoring terms back to its start-up state; part of
// resetEngineRecords.
void resetScoringRecords();
