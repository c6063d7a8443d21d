/*
 * Single entry to the engine: it copies the caller's board and state into the engine's globals,
 * then runs the one analysis the action asks for. The copies come first because most of the
 * analyses called receive no board and no state record as arguments. Answers are left in globals,
 * some of them in gGame, and not in the return value.
 */
#include "engine/EngineEntry.h"

#include "analysis/CubeBlotRisk.h"
#include "analysis/DoubleDecision.h"
#include "analysis/PositionFacts.h"
#include "analysis/ProjectWinner.h"
#include "analysis/Resignation.h"
#include "analysis/TakeDecision.h"
#include "engine/MoveSearch.h"
#include "engine/ScoreRaceCloseness.h"
#include "model/GameState.h"

// decidingSide reaches only the double and take decisions; the other requests work from player.
int makeComputerDecision(std::int16_t action, const SignedBoard& board, const EngineStateRec& state,
                         std::int16_t player, std::uint8_t adviceMode, std::int16_t skill,
                         std::int16_t personality, std::int16_t decidingSide)
{
    gEngineBoard = board;
    gEngineStateCopy = state;
    gEngineCubeOwner = gEngineStateCopy.cubeOwner;
    // Only the low byte counts: 0x0100 gives 0, 0x0101 gives 1.
    gEngineFirstMove = static_cast<Flag>(gEngineStateCopy.firstMove & 0xFF);
    const std::int16_t cubeValue = gEngineStateCopy.cubeValue;
    const std::int16_t die1 = gEngineStateCopy.die1;
    const std::int16_t die2 = gEngineStateCopy.die2;
    // A request without a roll to play judges the position with no pips rolled; the move choice sets
    // its roll's pips itself.
    gDiceTotal = 0;

    switch (action) {
    case engine::_engineMove:
        // The board is always the mover's view; the race terms still need to know whose match score
        // is the mover's.
        gEngineMoverSide = player;
        chooseComputerMove(skill, adviceMode, die1, die2, cubeValue, personality);
        break;
    case engine::_engineDouble:
        gDoublingTrace = kFalse;
        gShotAnalysisWanted = kTrue;
        checkToDouble(skill, cubeValue, personality, adviceMode, decidingSide);
        break;
    case engine::_engineTake:
        gDoublingTrace = kFalse;
        gShotAnalysisWanted = kTrue;
        checkAcceptDouble(skill, cubeValue, personality, adviceMode, decidingSide);
        // Copied after the check has run, so that the game record holds this request's answer.
        gGame.engineTakes = gTakeDecision;
        break;
    case engine::_engineConcede:
        gShotAnalysisWanted = kTrue;
        // The analysis must come first, as concedeAnalysis is then given gAnalysisBoard and not
        // the board passed in.
        analyzePosition(player, skill);
        gGame.concessionKind = concedeAnalysis(player, gAnalysisBoard);
        break;
    case engine::_engineProjectWinner:
        gShotAnalysisWanted = kTrue;
        projectWinner(player);
        break;
    case engine::_engineOfferConcession:
        // Cleared before the analysis so that an offer from an earlier request cannot linger. The
        // kind goes into the same field the concede request uses, replacing its answer.
        gGame.engineOffersConcession = kFalse;
        gShotAnalysisWanted = kTrue;
        analyzePosition(player, skill);
        gGame.concessionKind = checkOfferConcession(cubeValue);
        break;
    case engine::_engineBlotRisk:
        gShotAnalysisWanted = kTrue;
        analyzePosition(player, skill);
        showBlotRiskReport();
        break;
    // An unknown action leaves the engine's copies renewed but runs no analysis.
    default:
        break;
    }
    // Always 0, whatever the action, so it tells the caller nothing about the outcome.
    return 0;
}
