/*
 * Keeps the running record of a game in gTurns and gMoves, with gGame.turnIndex and
 * gGame.moveIndex marking the open record of each. openNewGameRecord clears both tables and opens
 * move 1 and turn 1; after that nextMoveRecord opens the next move, and nextTurnRecord closes the
 * turn and opens one for the other side. When a table has no room, both leave the indexes alone,
 * end the game as abandoned and return false. gReach notes how far the records have run since it
 * was marked.
 */
#include "model/GameRecord.h"

#include <string>

#include "model/GameState.h"
#include "model/MessageTable.h"
#include "model/Places.h"
#include "model/Services.h"
#include "platform/core/Log.h"

platform::BoundedArray<TurnRec, 0, record::_lastTurnIndex> gTurns;
platform::BoundedArray<MoveRec, 0, record::_lastMoveIndex> gMoves;
platform::BoundedArray<TurnStepRec, 0, record::_lastTurnStep> gTurnSteps;
std::int16_t gMenInHand = 0;

namespace {

constexpr int kEndOfGameEvent = 107;
// Unmarked, the reach spans the whole record.
RecordReach gReach;

void widenReach()
{
    // The reach only grows here, so stepping an index back leaves the later records within it.
    if (gGame.turnIndex > gReach.turn) gReach.turn = gGame.turnIndex;
    if (gGame.moveIndex > gReach.move) gReach.move = gGame.moveIndex;
}
constexpr int kRecordFullMessage = 376;

// A record without room for the game goes no further: the game ends as abandoned by the side to move.
void endGameForFullRecord()
{
    platform::devLog("game record full: turn " + std::to_string(gGame.turnIndex) + ", move " +
                     std::to_string(gGame.moveIndex));
    // A game already over keeps its result, and the message and the event do not come twice.
    if (isSet(gGame.gameOver)) return;
    // The English words stand in only while no message file is loaded.
    std::string_view text = messageText(kRecordFullMessage);
    showInformationMessage(text.empty() ? "This game has reached the longest game the program can record. It ends "
                                          "here as an abandoned game."
                                        : std::string(text));
    gGame.abandoned = kTrue;
    gGame.resultKind = game::_resultSingle;
    gGame.winner = static_cast<std::int16_t>(1 - gGame.sideToMove);
    gGame.gameOver = kTrue;
    postPrivateEvent(kEndOfGameEvent);
}

} // namespace

void clearGameRecords()
{
    gMoves = decltype(gMoves){};
    gTurns = decltype(gTurns){};
    gReach = RecordReach{};
}

void forgetTurnRoll(TurnRec& turn)
{
    turn.dice.fill(0);
    turn.rollCounted = kFalse;
}

RecordReach recordReach() { return gReach; }

void markRecordReach()
{
    gReach = RecordReach{0, 0};
    widenReach();
}

void closeTurnRecord()
{
    TurnRec& turn = gTurns[gGame.turnIndex];
    turn.finished = kTrue;
    turn.cubeValueEnd = gCube.value;
    turn.cubeOwnerEnd = gCube.owner;
    // The record at moveIndex is still open, so the last man moved stands one before it. A turn
    // without a move ends with lastMove one below its firstMove.
    turn.lastMove = static_cast<std::int16_t>(gGame.moveIndex - 1);
}

bool nextTurnRecord()
{
    // A new turn needs its own record and room for the four men it may move.
    if (gGame.turnIndex >= record::_lastTurnIndex ||
        gGame.moveIndex + record::_menPerTurn > record::_lastMoveIndex) {
        endGameForFullRecord();
        return false;
    }
    closeTurnRecord();
    gGame.turnIndex = static_cast<std::int16_t>(gGame.turnIndex + 1);
    widenReach();
    // sideToMove is read as the side whose turn ends and is not changed here; swapping it before
    // the call would record the new turn under the wrong side.
    const auto opponent = static_cast<std::int16_t>(1 - gGame.sideToMove);
    MoveRec& open = gMoves[gGame.moveIndex];
    open.turn = gGame.turnIndex;
    open.side = opponent;
    TurnRec& turn = gTurns[gGame.turnIndex];
    turn.side = opponent;
    // With men moved in records 1 and 2 and moveIndex at 3, the closed turn has lastMove 2 and the
    // new one firstMove 3.
    turn.firstMove = gGame.moveIndex;
    turn.cubeValueStart = gCube.value;
    turn.cubeValueEnd = gCube.value;
    turn.cubeOwnerStart = gCube.owner;
    turn.diceMovesUsed = 0;
    turn.finished = kFalse;
    turn.beaver = kFalse;
    for (int k = 1; k <= 4; ++k) gTurnSteps[k].piece = kNone;
    return true;
}

bool nextMoveRecord()
{
    if (gGame.moveIndex >= record::_lastMoveIndex) {
        endGameForFullRecord();
        return false;
    }
    gGame.moveIndex = static_cast<std::int16_t>(gGame.moveIndex + 1);
    widenReach();
    gMoves[gGame.moveIndex] = MoveRec{};
    gMoves[gGame.moveIndex].side = kNone;
    return true;
}

void openNewGameRecord()
{
    gGame.moveIndex = 0;
    gGame.turnIndex = 0;
    clearGameRecords();
    gMoves[0].turn = 1;
    gCube.value = 1;
    gCube.owner = game::_cubeCentred;
    gCube.previousOwner = game::_cubeCentred;
    // The move record comes first, so that nextTurnRecord enters turn and side in record 1 and
    // sets firstMove to 1, not 0. The cube is set before both because the turn copies its value
    // and owner.
    nextMoveRecord();
    nextTurnRecord();
}

void detectStartPosition()
{
    gGame.openingRollPending = kFalse;
    int occupied = 0;
    for (int place = 0; place <= places::_secondBar; ++place)
        if (gPoints[place].count > 0) ++occupied;
    // The two lists below name eight different places, so with eight occupied a full match leaves
    // no stray man elsewhere.
    if (occupied != 8) return;

    // The standard start for one side on 24, 13, 8, 6 and the other on 1, 12, 17, 19, or its mirror.
    struct Stack { int place, men; };
    static constexpr Stack kHigh[] = {{24, 2}, {13, 5}, {8, 3}, {6, 5}};
    static constexpr Stack kLow[] = {{1, 2}, {12, 5}, {17, 3}, {19, 5}};
    auto sideHolds = [](const Stack (&stacks)[4], int side) {
        for (const Stack& s : stacks)
            if (gPoints[s.place].count != s.men || gPoints[s.place].owner != side) return false;
        return true;
    };
    const bool standard = sideHolds(kHigh, 0) && sideHolds(kLow, 1);
    const bool mirrored = sideHolds(kHigh, 1) && sideHolds(kLow, 0);
    if (!standard && !mirrored) return;

    gGame.openingRollPending = kTrue;
    gGame.turnIndex = 1;
    gGame.moveIndex = 1;
    setMenuItemEnabled(4, 15, false);
    setMenuItemEnabled(2, 1, false);
}

void resetGameRecordRecords()
{
    // Element by element: a whole-table temporary this large crashes g++ 12 at -O2.
    gTurns.fill({});
    gMoves.fill({});
    gReach = RecordReach{};
    gTurnSteps.fill({});
    gMenInHand = 0;
}
