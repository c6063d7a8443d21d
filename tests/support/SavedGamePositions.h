// Games in progress as the saved-game tests and the fuzz program set them up: the start position, any
// position, a roll showing and men moved, recorded as the turn's move records.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/Places.h"
#include "model/Players.h"
#include "model/Stats.h"

namespace bgtest {

inline void newGameAtStart()
{
    gGame.sideToMove = 0;
    openNewGameRecord();
    setupStartPosition();
    gPlayers[0].direction = 0;
    gPlayers[1].direction = 1;
    gGame.diceShowing = kFalse;
}

// A position of signed counts (side 0 positive); the rest of each side's men in its tray.
inline void setSignedPosition(const std::vector<std::pair<int, int>>& counts)
{
    clearBoard();
    for (auto [place, count] : counts) addPiecesToPoint(count > 0 ? 0 : 1, place, count > 0 ? count : -count);
    fillTraysWithMissingPieces();
}

inline void rollShowing(int die1, int die2)
{
    gGame.diceShowing = kTrue;
    const bool isDouble = die1 == die2;
    const int values[4] = {die1, die2, isDouble ? die1 : 0, isDouble ? die1 : 0};
    for (int k = 0; k <= 3; ++k) {
        gDice[k].value = static_cast<std::int16_t>(values[k]);
        gDice[k].used = kFalse;
    }
    gDoublesRolled = toFlag(isDouble);
}

// One man of the side to move from `from` to `to` with die `die`, as the move records keep it.
inline void playOneMan(int from, int to, int die, bool hit = false)
{
    const int side = gGame.sideToMove;
    BoardRect rect;
    if (hit) {
        const int man = takeTopPiece(to, rect);
        const int bar = gPlayers[1 - side].direction == 0 ? places::_secondBar : places::_firstBar;
        putPieceOnPoint(bar, rect, man);
    }
    const int man = takeTopPiece(from, rect);
    putPieceOnPoint(to, rect, man);
    MoveRec& move = gMoves[gGame.moveIndex];
    move.side = static_cast<std::int16_t>(side);
    move.from = static_cast<std::int16_t>(from);
    move.to = static_cast<std::int16_t>(to);
    move.hit = toFlag(hit);
    move.diceUsed[die] = kTrue;
    gDice[die].used = kTrue;
    nextMoveRecord();
}

} // namespace bgtest
