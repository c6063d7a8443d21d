// The game as it stands, held in memory: the places and the men, the dice, the dice table, the records
// of the turns, the game state, the cube, the players, the statistics sets and the match, with what the
// turn machine and the engine derived from them. A rollout keeps the real game and its own start
// position this way, so neither depends on a file written and read back.
#pragma once

#include <cstdint>

#include "engine/EngineRecords.h"
#include "model/DiceTable.h"
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/MatchState.h"
#include "model/Places.h"
#include "model/Players.h"
#include "model/SignedBoard.h"
#include "model/Stats.h"
#include "platform/core/BoundedArray.h"

struct GameSnapshot {
    decltype(gPoints) points;
    decltype(gPieces) pieces;
    decltype(gMenOnBoard) menOnBoard;
    decltype(gDice) dice;
    decltype(gDiceSlots) diceSlots;
    Flag doublesRolled = kFalse;
    decltype(gDiceTable) diceTable;
    std::int16_t diceTableIndex = 0;
    decltype(gTurns) turns;
    decltype(gMoves) moves;
    decltype(gTurnSteps) turnSteps;
    std::int16_t menInHand = 0;
    GameStateRec game;
    CubeRec cube;
    decltype(gPlayers) players;
    StatsRec gameStats;
    StatsRec sessionStats;
    StatsRec runningStats;
    MatchRec match;
    std::int16_t pipsMovedThisTurn = 0;
    std::int16_t mustUsePips = 0;
    SignedBoard signedBoard{};
    SignedBoard engineInputBoard{};
    SignedBoard boardBeforeMove{};
    SignedBoard boardAfterMove{};
    BestMoveTable bestMoves;
    BestMoveTable bestMovesDisplay;
    EngineStateRec engineState;
    // The turn machine's own marks of the turn in progress.
    std::int16_t confirmMovePending = 0;
    Flag clickToContinue = kFalse;
    Flag diceAlreadyRolled = kFalse;
    BestMoveRec chosenMove;
    platform::BoundedArray<Flag, 0, 1> closedOutShown;
};

// Copies the game as it stands into `to`.
void takeGameSnapshot(GameSnapshot& to);
// Puts the game of `from` back in place of the game as it stands.
void putGameSnapshot(const GameSnapshot& from);
// The same for a game played on from `from` since it was last taken or put back: of the turn and move
// records only the entries play has reached are copied, which is most of the cost of a rollout game's
// fresh start. From any other snapshot it puts the whole game back.
void putPlayedGameBack(const GameSnapshot& from);
