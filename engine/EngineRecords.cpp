/*
 * Holds the storage for the state that the engine's search, play generator and move ranking share,
 * and the two routines that put it back to a known state. clearBestMoveTables empties just the two
 * ranked tables, and resetEngineRecords calls it on the way to clearing everything else. After the
 * clearing, the reset runs the initialisers for factors, tables and opening moves, and ends with
 * the scoring terms' own records.
 */
#include "engine/EngineRecords.h"

#include "engine/EngineTables.h"
#include "engine/Evaluate.h"
#include "engine/EvaluationFactors.h"
#include "engine/MoveSearch.h"
#include "engine/OpeningBook.h"
#include "engine/RemainingRolls.h"

EngineStateRec gEngineState;
EngineStateRec gEngineStateCopy;
std::int16_t gEngineCubeOwner = 0;
Flag gEngineFirstMove = kFalse;
SignedBoard gEngineBoard;

BestMoveTable bestMoves;
BestMoveTable bestMovesDisplay;
BestMoveRec gCandidateMove;

std::int16_t gMaxPips = 0;
std::int16_t gMaxDiceUsed = 0;
Flag gMeasurePass = 0;
Flag gContactPass = 0;
std::int16_t gDiceTotal = 0;
Flag gRaceWanted = 0;
std::int16_t gTrailingInRace = 0;
Flag gContactBreakable = 0;
std::int16_t gSearchDie1 = 0;
std::int16_t gSearchDie2 = 0;

platform::BoundedArray<std::int16_t, 0, 4> gMoveFrom;
platform::BoundedArray<std::int16_t, 0, 4> gMoveDice;
platform::BoundedArray<std::uint8_t, 0, 4> gMoveHit;
std::int16_t gRollDiceCount = 0;
std::int16_t gPlayDiceUsed = 0;
std::int16_t gSecondDiceOrder = 0;
std::int16_t gPlayPips = 0;
std::int16_t gLastPlayPips = 0;
Flag gPlayFound = 0;
Flag gSearchDone = 0;
std::int16_t gOpponentBarCount = 0;
std::int16_t gMenLeftInPlay = 0;
std::int16_t gBarMenToEnter = 0;
std::int16_t gFirstHitPoint = 0;
Flag gHitInHomeBoard = 0;

void clearBestMoveTables()
{
    // Every search pass starts from empty tables: copied whole from one made once.
    static const BestMoveTable empty = [] {
        // Every other field keeps its default of 0, so diceUsed is 0 and holdsPlay answers false
        // for the entry.
        BestMoveRec entry;
        entry.totalScore = engine::_emptyMoveScore;
        BestMoveTable table;
        table.fill(entry);
        return table;
    }();
    bestMoves = empty;
    bestMovesDisplay = empty;
}

void resetEngineRecords()
{
    gEngineState = {};
    gEngineStateCopy = {};
    gEngineCubeOwner = 0;
    gEngineFirstMove = 0;
    gEngineBoard.fill(0);
    // A plain zero fill would not do for these tables, because an empty entry carries a total of
    // -999 and not 0.
    clearBestMoveTables();
    gCandidateMove = {};
    blotScore = blockScore = distrScore = pointsScore = barScore = menOutOfPlayScore = miscScore = 0.0f;

    gMaxPips = gMaxDiceUsed = gDiceTotal = gTrailingInRace = 0;
    gMeasurePass = gContactPass = gRaceWanted = gContactBreakable = 0;
    gSearchDie1 = gSearchDie2 = 0;
    gMoveFrom.fill(0);
    gMoveDice.fill(0);
    gMoveHit.fill(0);
    gRollDiceCount = gPlayDiceUsed = gSecondDiceOrder = gPlayPips = gLastPlayPips = 0;
    gPlayFound = gSearchDone = gHitInHomeBoard = 0;
    gOpponentBarCount = gMenLeftInPlay = gBarMenToEnter = gFirstHitPoint = 0;

    // The start-up state is the one after the initialisers have run.
    initEvaluationFactors();
    initSkillLevels();
    readEvaluationData();
    initPersonalityFactors();
    initOpeningMoves();
    gCandidateWatcher = nullptr;
    gRemainingRollsShown = {0.0f, 0.0f};
    // This also clears the seven score components again and undoes the per-candidate starting
    // values, such as 24 for gOppRearPoint.
    resetScoringRecords();
}
