// Every record a saved-game load may touch, byte for byte: a refused load must leave it identical.
#pragma once

#include <string>

#include "analysis/PipCount.h"
#include "engine/RemainingRolls.h"
#include "model/EndOfGame.h"
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/Places.h"
#include "model/Players.h"
#include "model/SignedBoard.h"
#include "model/Stats.h"

namespace bgtest {

// Copies the object's own bytes, padding included. A pointer or container inside T would add its
// address or handle, not the data it refers to.
template <typename T>
void appendBytes(std::string& out, const T& value)
{
    // The reference parameter keeps a built-in array from decaying to a pointer, so sizeof covers
    // all its elements.
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Take one string before the load and one after: they are equal only if every record listed here
// kept its bytes.
inline std::string snapshotOfGameRecords()
{
    std::string s;
    appendBytes(s, gPoints);
    appendBytes(s, gPieces);
    appendBytes(s, gMenOnBoard);
    appendBytes(s, gTurns);
    appendBytes(s, gMoves);
    appendBytes(s, gTurnSteps);
    appendBytes(s, gGame);
    appendBytes(s, gCube);
    appendBytes(s, gDice);
    appendBytes(s, gDiceSlots);
    appendBytes(s, gDoublesRolled);
    appendBytes(s, gSessionStats);
    appendBytes(s, gPlayers);
    appendBytes(s, gSignedBoard);
    appendBytes(s, gBoardBeforeMove);
    appendBytes(s, gPipsMovedThisTurn);
    appendBytes(s, gRemainingRollsShown);
    appendBytes(s, gPipCounts);
    return s;
}

} // namespace bgtest
