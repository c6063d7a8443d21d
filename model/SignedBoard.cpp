/*
 * Turns the places in gPoints into flat arrays of signed men counts. One helper builds boards as
 * seen by a given player, the other a form fixed by side, and the public functions choose the
 * helper and the target array. Each call copies the position as it stands and overwrites the whole
 * target; the returned 0 carries no result.
 */
#include "model/SignedBoard.h"

#include "model/Places.h"

SignedBoard gSignedBoard;
SignedBoard gEngineInputBoard;
SignedBoard gBoardBeforeMove;
SignedBoard gBoardAfterMove;

namespace {

// Points 1..24 for a player, and the two bar counts (player's, other side's) by the mirror convention.
void convertRelative(SignedBoard& board, int player, int mirror, bool playerBarAtZero)
{
    // With mirror set, two men of the player on place 1 become -2 at index 24; without it they
    // stay at index 1.
    for (int i = 1; i <= 24; ++i) {
        const PointRec& p = gPoints[i];
        std::int16_t value = 0;
        if (p.count >= 1) value = p.owner == player ? static_cast<std::int16_t>(-p.count) : p.count;
        board[mirror != 0 ? 25 - i : i] = value;
    }
    // Mirror, not the player number, selects the player's bar, and bar owners are not read, so
    // mirror must match the player's direction.
    const int playerBar = mirror != 0 ? places::_firstBar : places::_secondBar;
    const int otherBar = mirror != 0 ? places::_secondBar : places::_firstBar;
    const auto playerMen = static_cast<std::int16_t>(-gPoints[playerBar].count);
    const auto otherMen = gPoints[otherBar].count;
    board[playerBarAtZero ? 0 : 25] = playerMen;
    board[playerBarAtZero ? 25 : 0] = otherMen;
}

// Side 1 negative, each bar at its own index; a place with no men gives 0.
void convertFixed(SignedBoard& board)
{
    for (int i = 0; i <= 25; ++i) {
        const PointRec& p = gPoints[i];
        // Every owner other than 0 counts as negative here, whereas convertBoardRowsBySide gives 0
        // for an owner that is neither 0 nor 1.
        if (p.count < 1) board[i] = 0;
        else board[i] = p.owner == 0 ? p.count : static_cast<std::int16_t>(-p.count);
    }
}

} // namespace

int convertBoardRowsForPlayer(int player, int mirror)
{
    convertRelative(gSignedBoard, player, mirror, false);
    return 0;
}

int convertBoardRowsForEngine(int player, int mirror)
{
    convertRelative(gEngineInputBoard, player, mirror, true);
    return 0;
}

int convertBoardRowsBySide()
{
    for (int i = 0; i <= 25; ++i) {
        const PointRec& p = gPoints[i];
        // A stale owner on an empty place counts no men.
        if (p.count < 1) gSignedBoard[i] = 0;
        else if (p.owner == 1) gSignedBoard[i] = static_cast<std::int16_t>(-p.count);
        else if (p.owner == 0) gSignedBoard[i] = p.count;
        else gSignedBoard[i] = 0;
    }
    return 0;
}

int saveBoardBeforeMove()
{
    // Has to run before the men move, because gPoints is read at the time of the call.
    convertFixed(gBoardBeforeMove);
    return 0;
}

int saveBoardAfterMove()
{
    convertFixed(gBoardAfterMove);
    return 0;
}

void resetSignedBoardRecords()
{
    gSignedBoard = decltype(gSignedBoard){};
    gEngineInputBoard = decltype(gEngineInputBoard){};
    gBoardBeforeMove = decltype(gBoardBeforeMove){};
    gBoardAfterMove = decltype(gBoardAfterMove){};
}
