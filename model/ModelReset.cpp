/*
 * Hands the reset of the model to one function per part, so that the code owning a set of globals
 * also decides what their start-up values are; resetMoveLegalityRecords, for one, clears the
 * pending rule error. A part that gains global state needs a call in this list, otherwise its
 * values survive the reset.
 */
#include "model/ModelReset.h"

#include "model/Dice.h"
#include "model/DiceTable.h"
#include "model/EndOfGame.h"
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/MatchState.h"
#include "model/MessageTable.h"
#include "model/MoveLegality.h"
#include "model/Places.h"
#include "model/Players.h"
#include "model/PossibleMoves.h"
#include "model/ProgramConstants.h"
#include "model/RunFlags.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "model/SignedBoard.h"
#include "model/Stats.h"

void resetModelRecords()
{
    resetPlacesRecords();
    resetGameRecordRecords();
    resetSignedBoardRecords();
    resetPlayersRecords();
    resetStatsRecords();
    resetGameStateRecords();
    resetMatchStateRecords();
    resetRunFlagsRecords();
    resetSettingsRecords();
    resetProgramConstantsRecords();
    resetMessageTableRecords();
    resetServiceRecords();
    resetDiceRecords();
    resetDiceTableRecords();
    resetEndOfGameRecords();
    resetMoveLegalityRecords();
    resetPossibleMovesRecords();
}
