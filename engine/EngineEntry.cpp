#include "engine/EngineEntry.h"

#include "analysis/CubeBlotRisk.h"
#include "analysis/PositionFacts.h"
#include "engine/MoveSearch.h"
#include "engine/ScoreRaceCloseness.h"
#include "model/GameState.h"

int makeComputerDecision(std::int16_t action, const SignedBoard& board, const EngineStateRec& state,
                         std::int16_t player, std::uint8_t adviceMode, std::int16_t skill,
                         std::int16_t personality)
{
    gEngineBoard = board;
    gEngineStateCopy = state;
    gEngineCubeOwner = gEngineStateCopy.cubeOwner;
    gEngineFirstMove = static_cast<Flag>(gEngineStateCopy.firstMove & 0xFF);
    const std::int16_t cubeValue = gEngineStateCopy.cubeValue;
    const std::int16_t die1 = gEngineStateCopy.die1;
    const std::int16_t die2 = gEngineStateCopy.die2;

    switch (action) {
    case engine::_engineMove:
        // The board is always the mover's view; the race terms still need to know whose match score
        // is the mover's.
        gEngineMoverSide = player;
        chooseComputerMove(skill, adviceMode, die1, die2, cubeValue, personality);
        break;
    // The cube and resignation answers come from the cube analysis (checkToDouble, checkAcceptDouble,
    // concedeAnalysis, projectWinner, checkOfferConcession); until it is in, these requests only analyse.
    case engine::_engineDouble:
    case engine::_engineTake:
        (void)cubeValue;
        break;
    case engine::_engineConcede:
        analyzePosition(player, skill);
        break;
    case engine::_engineProjectWinner:
        break;
    case engine::_engineOfferConcession:
        gGame.engineOffersConcession = kFalse;
        analyzePosition(player, skill);
        break;
    case engine::_engineBlotRisk:
        analyzePosition(player, skill);
        showBlotRiskReport();
        break;
    default:
        break;
    }
    return 0;
}
