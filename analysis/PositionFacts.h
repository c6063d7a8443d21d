// The position-facts block: what analyzePosition leaves about the position before the play, seen from the
// analysed side (the "mover", negative on the boards, moving from 24 towards 1, bar at index 0). The move
// engine's scoring terms and every cube and resignation decision read these globals.
// Two-entry facts hold the analysed side at index 1 and the other side at index 0.
#pragma once

#include <cstdint>

#include "model/Flags.h"
#include "model/SignedBoard.h"
#include "platform/core/BoundedArray.h"

using SideCounts = platform::BoundedArray<std::int16_t, 0, 1>;
using SideFloats = platform::BoundedArray<float, 0, 1>;
// Lists of points, entries 1..count.
using MoverPointList = platform::BoundedArray<std::int16_t, 1, 15>;
using OpponentPointList = platform::BoundedArray<std::int16_t, 1, 24>;

// The normalised boards.
extern SignedBoard gAnalysisBoard;      // the analysed side's view; the engine plays each candidate on it
extern SignedBoard gBoardBeforePlay;    // identical copy, unchanged during the search
extern SignedBoard gMirroredBoard;      // the opponent's view: point p holds minus gAnalysisBoard[25 - p]

// Lets the shot analysis run; set again to 255 by every analysis.
extern Flag gShotAnalysisWanted;

// Men and pips.
extern SideCounts gMenLeft;                 // men not borne off, bar included
extern SideCounts gMenLeftBeforePlay;       // copy the search never changes
extern std::int16_t gMoverPips;
extern std::int16_t gOpponentPips;
extern std::int16_t CpipAdvantageStart;     // gOpponentPips - gMoverPips
extern std::int16_t gMoverMenNotHome;       // bar and points 7..24
extern std::int16_t gOpponentMenNotHome;    // bar and points 1..18
extern std::int16_t gMoverMenHome;
extern std::int16_t gOpponentMenHome;
extern std::int16_t gMoverPipsNotHome;
extern std::int16_t gOpponentPipsNotHome;
extern std::int16_t gMoverPipsToHome;       // pips to bring every man to point 6 or lower
extern std::int16_t gMoverOutfieldPips;     // points 7..18
extern std::int16_t gOpponentOutfieldPips;
extern std::int16_t gMoverBackMen;          // bar and points 19..24
extern std::int16_t gOpponentBackMen;       // bar and points 1..6
extern std::int16_t gMoverBackBlots;        // blots on 19..24
extern std::int16_t gMoverBackPoint;        // rearmost man; 25 on the bar, 1 with none on the board
extern std::int16_t gOpponentBackPoint;     // lowest opponent man; 0 on the bar, 24 with none on 1..23
extern std::int16_t gOpponentBackDistance;  // 25 - gOpponentBackPoint
extern std::int16_t gMoverContactMen;       // men still to pass the opponent's rearmost man
extern std::int16_t gOpponentContactMen;
extern std::int16_t gMoverContactPips;

// Points, distribution and home boards.
extern float gMoverPointsMade;
extern std::int16_t gOpponentPointsMade;
extern std::int16_t gMoverPointValues;
extern std::int16_t gOpponentPointValues;
extern std::int16_t gMoverInnerPoints;      // made points 1..6
extern std::int16_t gOpponentInnerPoints;   // made points 19..24
extern std::int16_t gMoverInnerPointsSqr;
extern std::int16_t gOpponentInnerPointsSqr;
extern std::int16_t gMoverInnerPointsValue;
extern std::int16_t gOpponentInnerPointsValue;
extern std::int16_t gMoverAnchors;          // made points 19..24
extern std::int16_t gOpponentAnchors;       // made points 1..6
extern std::int16_t gMoverMenOutOfPlay;     // men on made points 1 and 2
extern std::int16_t gOpponentMenOutOfPlay;  // men on made points 23 and 24
extern std::uint8_t gMoverOpen56;           // 0, 5, 6 or 11
extern std::uint8_t gOpponentOpen56;
extern float gMoverDistribution;
extern float gOpponentDistribution;

// Blocks, back men, primes and timing.
extern std::int16_t hblock;                  // the opponent's best block in front of the mover's back men
extern std::uint8_t gOpponentBlockLowPoint;
extern std::int16_t cblock;                  // the mover's best block in front of the opponent's back men
extern std::int16_t gMoverBlockHighPoint;
extern std::int16_t gOpponentLowGap;
extern std::int16_t gMoverLowGap;
extern std::int16_t gMoverDeepBackMen;
extern Flag gMoverBehindBlock;
extern std::int16_t gOpponentDeepBackMen;
extern std::int16_t gOpponentBehindBlock;    // -1 set
extern std::int16_t gOpponentPrimeValue;
extern std::int16_t gMoverPrimeValue;
extern float gMoverTiming;
extern float gOpponentTiming;

// Home-board gaps.
extern std::int16_t gMoverGapsUnderMen;
extern std::int16_t gOpponentGapsUnderMen;
extern std::int16_t gMoverHomeGaps;
extern std::int16_t gOpponentHomeGaps;
extern std::int16_t gMoverFirstHomeGap;
extern std::int16_t gOpponentFirstHomeGap;
extern std::int16_t gMoverMenAboveGap;
extern std::int16_t gOpponentMenAboveGap;

// Blots and shot risk.
extern std::int16_t gMoverBlotCount;
extern MoverPointList gMoverBlotList;        // ascending
extern std::int16_t gMoverLowestBlot;
extern std::int16_t gMoverExposedBlots;
extern std::int16_t gOpponentBlotCount;
extern OpponentPointList gOpponentBlotList;  // in the opponent's numbering
extern std::int16_t gOpponentHighestBlot;
extern MoverPointList gOpponentShooters;     // 0 first for the bar, then ascending points
extern std::int16_t gOpponentShooterCount;
extern MoverPointList gMoverShooters;        // in the opponent's numbering
extern std::int16_t gMoverShooterCount;
extern float gMoverBlotRisk;
extern float gOpponentBlotRisk;

// Phase and game classification.
extern Flag gRacePhase;
extern Flag gPureRace;
extern Flag gRacePhaseBeforePlay;
extern Flag gBearOffPhase;
extern Flag gBackGameMode;
extern Flag gNoBackGame;
extern Flag gBackGameTendency;
extern Flag gGoForHits;
extern Flag gMoverPoorTiming;
extern std::int16_t gCloseBoardWanted;       // -1 set

// Race and cube thresholds.
extern SideFloats gRemainingRolls;
extern float RollsAheadStart;                // gRemainingRolls[0] - gRemainingRolls[1]
extern float gPipDeltaMinBase;
extern float gPipDeltaMaxBase;

// Normalises gEngineBoard for the side (player 1: the negative side as it stands; player 0: the other side,
// mirrored) and fills the whole block. The skill decides only whether back-game play is allowed. Returns 0.
int analyzePosition(int player, int skill);

// The analysis records back to their start-up state.
void resetPositionFacts();
