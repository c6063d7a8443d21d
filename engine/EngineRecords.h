// The engine's own global records: the request record, the best-move tables, the score accumulators of
// the candidate being scored, and the state of the search and of the legal-play generator.
#pragma once

#include <cstdint>

#include "model/Flags.h"
#include "model/SignedBoard.h"
#include "platform/core/BoundedArray.h"

namespace engine {

// Action codes of makeComputerDecision.
enum : std::int16_t {
    _engineMove = 1,
    _engineDouble = 2,
    _engineTake = 3,
    _engineConcede = 5,
    _engineProjectWinner = 6,
    _engineOfferConcession = 7,
    _engineBlotRisk = 8,
};

// The total score of a best-move entry that holds no play.
inline constexpr float _emptyMoveScore = -999.0f;
// From-point of a checker move that enters from the bar, in the generator's numbering.
inline constexpr std::int16_t _barEntry = 26;

} // namespace engine

// What a caller tells the engine besides the board.
struct EngineStateRec {
    std::int16_t cubeValue = 0;
    std::int16_t cubeOwner = 0;   // 0 or 1 the side that may double, 2 centred
    std::int16_t die1 = 0;
    std::int16_t die2 = 0;        // equal to die1 for a double
    std::int16_t firstMove = 0;   // -1 while the roll is the opening roll of the game
    std::int16_t personality = 0; // never read by the engine: the argument of the entry counts
};

extern EngineStateRec gEngineState;       // filled by every caller just before the request
extern EngineStateRec gEngineStateCopy;   // the engine's copy of the request
extern std::int16_t gEngineCubeOwner;     // copy of cubeOwner for the end-game doubling test
extern Flag gEngineFirstMove;             // the book is consulted only while set
extern SignedBoard gEngineBoard;          // copy of the board of the request; every play starts from it

// One checker move of a ranked play.
struct BestMoveStepRec {
    std::int16_t fromPoint = 0;   // 1..24, 25 entering from the bar
    std::int16_t toPoint = 0;     // 27 when borne off
    std::uint8_t hit = 0;         // 255 when it hits
    std::int16_t dieIndex = 0;    // 0 first die, 1 second; a double counts the steps 0..3
};

// One play of a best-move table.
struct BestMoveRec {
    std::int16_t diceUsed = 0;    // 0 in an entry that holds no play
    float totalScore = 0.0f;      // -999 marks an empty entry; 99 / 98 a book play
    std::int16_t pipsPlayed = 0;
    float barScore = 0.0f;
    float miscScore = 0.0f;
    float blockScore = 0.0f;
    float blotScore = 0.0f;
    float distrScore = 0.0f;
    float pointsScore = 0.0f;
    float menOutOfPlayScore = 0.0f;
    platform::BoundedArray<BestMoveStepRec, 0, 4> steps;
};

using BestMoveTable = platform::BoundedArray<BestMoveRec, 0, 6>;

// Entries 0..5 ranked best first, entry 6 the last play offered. bestMoves is scaled by skill and
// personality (the computer plays entry 0), bestMovesDisplay is not (advice, suggestions, tutor).
extern BestMoveTable bestMoves;
extern BestMoveTable bestMovesDisplay;
extern BestMoveRec gCandidateMove;        // the play being offered to the tables

// The "no play" test. A play's score may be -999 or lower, so readers test this, not the score.
inline bool holdsPlay(const BestMoveRec& entry) { return entry.diceUsed > 0; }

// The seven score components of the candidate being scored are declared in engine/Evaluate.h.

// The search passes.
extern std::int16_t gMaxPips;             // most pips of any legal play
extern std::int16_t gMaxDiceUsed;         // most dice used by a play seen in the scoring pass
extern Flag gMeasurePass;         // 255 during the measure pass
extern Flag gContactPass;         // 255 during the contact pass
extern std::int16_t gDiceTotal;           // pips of the roll
extern Flag gRaceWanted;          // a play that breaks contact earns the race bonus
extern std::int16_t gTrailingInRace;      // -1 when the mover is clearly behind in the race
extern Flag gContactBreakable;    // the contact pass found a play that breaks contact
extern std::int16_t gSearchDie1;          // the roll of the current move choice, as given
extern std::int16_t gSearchDie2;

// The candidate play of the generator; checker moves 1..4 (index 0 unused).
extern platform::BoundedArray<std::int16_t, 0, 4> gMoveFrom;   // 26 enters from the bar
extern platform::BoundedArray<std::int16_t, 0, 4> gMoveDice;
extern platform::BoundedArray<std::uint8_t, 0, 4> gMoveHit;
extern std::int16_t gRollDiceCount;       // 2, or 4 for a double
extern std::int16_t gPlayDiceUsed;        // checker moves of the plays of the current dice order
extern std::int16_t gSecondDiceOrder;     // 1 while the second die is played first
extern std::int16_t gPlayPips;
extern std::int16_t gLastPlayPips;        // 0 while no play has been produced
extern Flag gPlayFound;
extern Flag gSearchDone;
extern std::int16_t gOpponentBarCount;    // the opponent's men on the bar after the play
extern std::int16_t gMenLeftInPlay;       // the mover's men still on the board
extern std::int16_t gBarMenToEnter;
extern std::int16_t gFirstHitPoint;       // measure pass: landing point of the first hit, 0 none
extern Flag gHitInHomeBoard;      // a checker move other than an entry hits on 1..6

// Every record of the engine back to its start-up state (factors, tables and book initialised,
// search state cleared, tables empty, the scoring terms' records included).
void resetEngineRecords();
// Both best-move tables to empty entries: every field 0, totalScore -999.
void clearBestMoveTables();
