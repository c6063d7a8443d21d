#include "tools/GameSnapshot.h"

#include <algorithm>
#include <type_traits>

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

// The snapshot the live records last matched, whole: taken from them or put back into them.
const GameSnapshot* gMatched = nullptr;

} // namespace

void takeGameSnapshot(GameSnapshot& to)
{
    eachRecord(to, [](auto& kept, const auto& live) { kept = live; });
    gMatched = &to;
    markRecordReach();
}

void putGameSnapshot(const GameSnapshot& from)
{
    eachRecord(from, [](const auto& kept, auto& live) { live = kept; });
    gMatched = &from;
    markRecordReach();
}

void putPlayedGameBack(const GameSnapshot& from)
{
    if (gMatched != &from) {
        putGameSnapshot(from);
        return;
    }
    // Entries above the reach still hold the snapshot's; one past it is copied too, since the end of a
    // game looks one turn ahead.
    const RecordReach reach = recordReach();
    const int turns = std::min<int>(std::max<int>(reach.turn, gGame.turnIndex) + 2, record::_lastTurnIndex + 1);
    const int moves = std::min<int>(std::max<int>(reach.move, gGame.moveIndex) + 2, record::_lastMoveIndex + 1);
    eachRecord(from, [turns, moves](const auto& kept, auto& live) {
        using Records = std::remove_cvref_t<decltype(live)>;
        if constexpr (std::is_same_v<Records, decltype(gTurns)>)
            std::copy(kept.begin(), kept.begin() + turns, live.begin());
        else if constexpr (std::is_same_v<Records, decltype(gMoves)>)
            std::copy(kept.begin(), kept.begin() + moves, live.begin());
        else
            live = kept;
    });
    markRecordReach();
}
