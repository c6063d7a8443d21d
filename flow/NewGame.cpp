#include "flow/NewGame.h"

#include <array>

#include "engine/RemainingRolls.h"
#include "flow/ButtonCode.h"
#include "flow/FlowEngine.h"
#include "flow/FlowHooks.h"
#include "flow/FlowRecords.h"
#include "flow/SwitchSides.h"
#include "flow/TurnMachine.h"
#include "model/Dice.h"
#include "model/DiceOnBoard.h"
#include "model/DiceTable.h"
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/MatchPlay.h"
#include "model/MatchState.h"
#include "model/Places.h"
#include "model/Players.h"
#include "model/PossibleMoves.h"
#include "model/RunFlags.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "model/SignedBoard.h"
#include "model/Stats.h"
#include "platform/core/PrivateEvents.h"
#include "tools/RolloutRun.h"

using namespace flow;

void startNewGame(bool redraw)
{
    cancelBestMoveRollout();
    if (gAutoPlay != kTrue) services::discardQueuedInput();
    // Steps still queued for the game being replaced must not run in the new one.
    platform::privateEvents().beginNewGeneration();
    gGame.howGameBegan = game::_beganNewGame;
    if (gAutoFinish == kTrue) call(hooks().stopAutoPlay);
    if (gPlayType == play::_matchPlay) updateBoardWindowTitle();
    if (gOptions.diceFromFile == kTrue && gGame.replaySameDice != kTrue) makeRandomDiceRollsFile();

    for (int side = 0; side <= 1; ++side)
        for (int k = 0; k <= 1; ++k) gDiceSlots[side][k].used = kFalse;
    if (gRolloutRunning == kTrue) services::useBoardWindowForOutput();

    clearPossibleMoves();
    setupStartPosition();
    eraseDiceFromBoard();
    for (int k = 0; k <= 3; ++k) gDice[k] = DieRec{};
    gGame.traysAfterOpening = {};
    gGame.diceShowing = kFalse;

    gGame.openingRollPending = kTrue;
    gGame.moveIndex = 0;
    gGame.turnIndex = 0;
    gGame.conceded = kFalse;
    gGame.doubleDropped = kFalse;
    gGame.abandoned = kFalse;
    gGame.engineDoubles = 0;
    gGame.bookDrawMade = kFalse;
    gGame.turnsTakenBack = 0;
    gGame.concessionOffersAllowed = kTrue;
    gGame.offerCounter = 0;
    gGame.offeredOnce = kFalse;
    gGame.notCounted = kFalse;
    gConfirmMovePending = 0;
    gClickToContinue = kFalse;
    gDiceAlreadyRolled = kFalse;

    gPlayers[0].direction = 0;
    gPlayers[1].direction = 1;
    refreshDrawer();

    openNewGameRecord();
    call(hooks().clearLastTurn);
    // The game has no turn to replay until its first one ends.
    setDrawerButton(_drawerReplayButton, 0);
    showDiceSlots(false);
    gGame.gameOver = kFalse;

    // Start-up has ended before its first game starts: that game keeps the greeting start-up showed.
    if (gStartingUp != kTrue && gGameStartedThisRun == kTrue) clearStatusLine();
    gGameStartedThisRun = kTrue;
    gGameStats = gEmptyStats;
    gGame.sideToMove = 0;

    call(hooks().enableMenus);
    // A game replaced in the middle of a move leaves none of that move's buttons behind.
    hideRollButtons();
    hideMoveButtons();
    setButtonsForTurn();
    setButton(_buttonHelpButton, true);

    convertBoardRowsForPlayer(0, 0);
    computeRemainingRolls(gSignedBoard, gRemainingRollsShown);
    setMenuItemEnabled(_editMenu, _undoItem, false);
    if (redraw) redrawBoard();

    const int starter = sideStartingByRule();
    // Under Auto Play the opening roll is made here only when no rule skips it.
    if (gAutoPlay == kTrue && gStartingUp != kTrue && starter < 0) handleRollButton();
    setMenuItemEnabled(_boardMenu, _takeBackTurnItem, false);

    if (starter >= 0) {
        startWithSide(starter);
        if (gGame.twoHumans == kTrue) {
            turnBoardForSideToMove();
            showStatusMessage(std::string(gPlayers[starter].name.view()) + ", " + msg(213), true);
        } else if (starter == 1) {
            postPrivateEvent(_startComputerTurn);
        } else if (gAutoPlay == kTrue && gStartingUp != kTrue) {
            handleRollButton();
        }
        setButtonsForTurn();
        // Button help shares its place with Pass Cube, which a game without an opening roll may offer.
        if (!isButtonShown(_passCubeButton)) setButton(_buttonHelpButton, true);
    } else if (gRules.whoRollsFirst == 1 && gOptions.diceFromFile == kTrue && gGame.replaySameDice != kTrue &&
               gOptions.askToSwapDice == kTrue) {
        postPrivateEvent(_askSwapDice);
    }
}

int sideStartingByRule()
{
    const int previous = gSessionStats.header;
    if (previous != 0 && previous != 1) return -1;
    if (gRules.whoRollsFirst == 2) return previous;
    if (gRules.whoRollsFirst == 3) return 1 - previous;
    return -1;
}

void startWithSide(int side)
{
    gGame.openingRollPending = kFalse;
    keepTraysOfGameWithoutOpening(side);
    gGame.sideToMove = static_cast<std::int16_t>(side);
    // The record was opened for the side of a new game's start position; the first turn is this side's.
    gTurns[gGame.turnIndex].side = static_cast<std::int16_t>(side);
    gMoves[gGame.moveIndex].side = static_cast<std::int16_t>(side);
}

void startNewSession()
{
    gSessionStats = gEmptyStats;
    gSessionStats.header = kNone;
    refreshDrawer();
    startNewGame(true);
}
