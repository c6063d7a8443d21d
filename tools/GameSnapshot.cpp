#include "tools/GameSnapshot.h"

#include "flow/FlowRecords.h"
#include "model/EndOfGame.h"

namespace {

// One list of the records serves both directions, so a record added to one cannot be missed by the other.
template <typename Snapshot, typename Copy>
void eachRecord(Snapshot& s, Copy copy)
{
    copy(s.points, gPoints);
    copy(s.pieces, gPieces);
    copy(s.menOnBoard, gMenOnBoard);
    copy(s.dice, gDice);
    copy(s.diceSlots, gDiceSlots);
    copy(s.doublesRolled, gDoublesRolled);
    copy(s.diceTable, gDiceTable);
    copy(s.diceTableIndex, gDiceTableIndex);
    copy(s.turns, gTurns);
    copy(s.moves, gMoves);
    copy(s.turnSteps, gTurnSteps);
    copy(s.menInHand, gMenInHand);
    copy(s.game, gGame);
    copy(s.cube, gCube);
    copy(s.players, gPlayers);
    copy(s.gameStats, gGameStats);
    copy(s.sessionStats, gSessionStats);
    copy(s.runningStats, gRunningStats);
    copy(s.match, gMatch);
    copy(s.pipsMovedThisTurn, gPipsMovedThisTurn);
    copy(s.mustUsePips, gMustUsePips);
    copy(s.signedBoard, gSignedBoard);
    copy(s.engineInputBoard, gEngineInputBoard);
    copy(s.boardBeforeMove, gBoardBeforeMove);
    copy(s.boardAfterMove, gBoardAfterMove);
    copy(s.bestMoves, bestMoves);
    copy(s.bestMovesDisplay, bestMovesDisplay);
    copy(s.engineState, gEngineState);
    copy(s.confirmMovePending, gConfirmMovePending);
    copy(s.clickToContinue, gClickToContinue);
    copy(s.diceAlreadyRolled, gDiceAlreadyRolled);
    copy(s.chosenMove, gChosenMove);
    copy(s.closedOutShown, gClosedOutShown);
}

} // namespace

void takeGameSnapshot(GameSnapshot& to)
{
    eachRecord(to, [](auto& kept, const auto& live) { kept = live; });
}

void putGameSnapshot(const GameSnapshot& from)
{
    eachRecord(from, [](const auto& kept, auto& live) { live = kept; });
}
