/*
 * Decides from the tray counts and the pips moved whether the game or the human's move is over; a
 * move completed without winning also saves the board.
 */
#include "model/EndOfGame.h"

#include "model/GameState.h"
#include "model/Places.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "model/SignedBoard.h"

std::int16_t gPipsMovedThisTurn = 0;
std::int16_t gMustUsePips = 0;

bool checkGameOver()
{
    if (gPoints[27].count == 15 || gPoints[26].count == 15) {
        gGame.gameOver = kTrue;
        return true;
    }
    return false;
}

bool checkMoveComplete()
{
    if (gPoints[26].count == 15) return true;
    // With gMustUsePips at 0 the move is complete at once, and is not graded.
    if (gPipsMovedThisTurn < gMustUsePips) return false;
    gGame.openingRollPending = kFalse;
    saveBoardAfterMove();
    if (gTutor.tutorActive == kTrue && gMustUsePips > 0) services::gradeHumanMove();
    return true;
}

void resetEndOfGameRecords()
{
    gPipsMovedThisTurn = 0;
    gMustUsePips = 0;
}
