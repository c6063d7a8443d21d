#include "flow/TurnMachine.h"

#include <cstdio>
#include <string>

#include "board/ScoreDrawer.h"
#include "flow/ButtonCode.h"
#include "flow/ComputerTurn.h"
#include "flow/EndOfGameFlow.h"
#include "flow/FlowEngine.h"
#include "flow/FlowHooks.h"
#include "flow/FlowRecords.h"
#include "flow/SwitchSides.h"
#include "flow/TakeBack.h"
#include "flow/TutorGrade.h"
#include "model/Dice.h"
#include "model/DiceOnBoard.h"
#include "model/EndOfGame.h"
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/MatchState.h"
#include "model/Places.h"
#include "model/Players.h"
#include "model/PossibleMoves.h"
#include "model/ProgramConstants.h"
#include "model/RunFlags.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "model/SignedBoard.h"
#include "tools/RolloutRun.h"

using namespace flow;

namespace {
bool sideToMoveIsHuman() { return gPlayers[gGame.sideToMove].kind == players::_human; }

// The rollout's title for the human's play: " 6-5: " and the play in notation.
std::string rolloutTitle()
{
    // Room for any two die values the record can hold, not only 1 to 6.
    char head[sizeof " -32768--32768: "];
    std::snprintf(head, sizeof head, " %d-%d: ", gDice[0].value, gDice[1].value);
    std::string notation = hooks().lastMoveNotation ? hooks().lastMoveNotation() : std::string();
    if (!notation.empty() && notation[0] == 'B') notation = " " + notation;
    return head + notation;
}
} // namespace

void announceSideToMove()
{
    showStatusMessage(std::string(gPlayers[gGame.sideToMove].name.view()) + ", " + msg(213), true);
}

void handleRollButton()
{
    if (gBoardSetupMode == kTrue) return;
    if (gClickToContinue == kTrue) {
        gClickToContinue = kFalse;
        madeGoodMove();
        return;
    }
    if (!sideToMoveIsHuman() || gGame.diceShowing == kTrue) return;
    if (gGame.openingRollPending == kTrue) rollDiceForTurn();
    else postPrivateEvent(_rollForHuman);
}

void rollForHuman()
{
    gGame.engineDoubles = 0;
    setDrawerButton(_drawerReplayButton, 0);
    if (gGame.openingRollPending == kTrue) {
        refreshDrawer();
    } else {
        if (gDiceAlreadyRolled != kTrue) rollDiceForTurn();
        clearStatusLine();
    }
    const int side = gGame.sideToMove;
    askEngine(engine::_engineMove, side, gPlayers[side].direction, 0, kTrue, 5, 2);
    gMustUsePips = bestMovesDisplay[0].pipsPlayed;
    saveBoardBeforeMove();

    showDiceSlots(true);
    setButtonsForTurn();
    if (gDiceAlreadyRolled != kTrue) services::shakeDice();
    services::redrawDice();
    services::flushWindowBuffer();
    call(hooks().speakDice);
    setButtonsForTurn();
    computePossibleMoves();

    if (gGame.openingRollPending == kTrue) {
        if (gGame.twoHumans != kTrue) {
            showStatusMessage(msg(326), true);
        } else {
            turnBoardForSideToMove();
            announceSideToMove();
        }
    }
    gDiceAlreadyRolled = kFalse;
    gPipsMovedThisTurn = 0;

    if (checkMoveComplete()) {
        // Auto Play has nobody to press Done, so a roll without a play passes as with automatic pass.
        if (gMoving.automaticPass == kTrue || gAutoPlay == kTrue) {
            services::disableMenus();
            call(hooks().waitForSpeech);
            showStatusMessage(msg(21), true);
            if (gSoundSpeech.speech != kTrue) pauseSeconds(1.0);
            showDiceSlots(false);
            madeGoodMove();
        } else {
            if (gMoving.clickAfterYourMove == kTrue) gConfirmMovePending = -1;
            setButton(_doneButton, true);
        }
        return;
    }
    const bool forced = gMoving.automaticMoves == kTrue && bestMovesDisplay[1].diceUsed == 0;
    if (forced || gAutoPlay == kTrue) {
        gTurns[gGame.turnIndex].playedAutomatically = kTrue;
        playRankedMove(0);
        checkMoveComplete();
        if (gGame.gameOver == kTrue || checkGameOver()) {
            handleEndOfGame();
            return;
        }
        showDiceSlots(false);
        gGame.openingRollPending = kFalse;
        madeGoodMove();
    }
}

bool checkEndOfMove(bool waitWhenDiceLeft)
{
    if (!checkMoveComplete()) return false;
    if (checkGameOver()) {
        hideMoveButtons();
        hideRollButtons();
        services::flushWindowBuffer();
        postPrivateEvent(_endOfGame);
        return true;
    }
    if (gConfirmMovePending == 0) {
        const bool tutorHolds = gTutor.tutorActive == kTrue && gTutor.displayMode == 2 &&
                                gTutor.graded == kTrue && gTutor.verdict == tutor::_gradeBad;
        if (gMoving.clickAfterYourMove == kTrue || tutorHolds) gConfirmMovePending = -1;
    } else {
        gConfirmMovePending = 0;
    }
    const TurnRec& turn = gTurns[gGame.turnIndex];
    if (gConfirmMovePending == -1) {
        setButton(_doneButton, true);
        return true;
    }
    // Hidden before the hand-over: with two humans it sets the next player's buttons, Double among them.
    hideMoveButtons();
    if (waitWhenDiceLeft && turn.diceMovesUsed < turn.diceMovesAllowed && gMoving.automaticPass != kTrue)
        setButton(_doneButton, true);
    else
        madeGoodMove();
    return true;
}

void checkPieceCount()
{
    int men = 0;
    for (int p = 0; p <= 27; ++p)
        if (gPoints[p].owner == 0) men += gPoints[p].count;
    if (men > 15)
        showInformationMessage(std::string("Error 27 - there are too many pieces on the board.\r\r") +
                               "Please e-mail a screenshot of the board to " + std::string(gSupportEmail.view()) +
                               ".");
}

void madeGoodMove()
{
    if (sideToMoveIsHuman() && gTutor.tutorActive == kTrue && gTutor.reviewShown != kTrue && gMustUsePips > 0 &&
        tutorWantsReview()) {
        call(hooks().showTutorReview);
        gTutor.reviewShown = kTrue;
        return;
    }
    gTutor.reviewShown = kFalse;
    checkPieceCount();
    // Asked before the turn is handed over, which a roll other than the one set up leaves to go on as usual.
    const bool rolloutStarts = gPlayType == play::_rolloutPlay && gRolloutRunning != kTrue &&
                               services::rolloutSetupType() == _rolloutBestMove && bestMoveRolloutMayStart();
    if (gGame.twoHumans != kTrue || rolloutStarts) {
        keepPlayedOpeningInTray();
        if (!nextTurnRecord()) return;
        // The board is not handed over when the rollout starts: the move stays named as its player sees it.
        if (rolloutStarts) updateLastTurn(false, true);
        else call(hooks().updateLastTurn, false);
        hideRollButtons();
        hideMoveButtons();
        setButton(_suggestionsButton, false);
        gConfirmMovePending = 0;
        if (rolloutStarts) {
            const std::string title = rolloutTitle();
            gGame.diceShowing = kFalse;
            // The mover's opponent rolls first in every game: the computer, or the other of two humans.
            gGame.sideToMove = static_cast<std::int16_t>(1 - gGame.sideToMove);
            call(hooks().startRollout, title);
            return;
        }
        postPrivateEvent(_startComputerTurn);
        return;
    }
    hideRollButtons();
    hideMoveButtons();
    setButton(_suggestionsButton, false);
    gConfirmMovePending = 0;
    endOfTurn();
    turnBoardForSideToMove();
    announceSideToMove();
}

namespace {
// A play chosen from the review replaces the human's move: the men moved so far go back first.
void takeBackReviewedMove()
{
    if (gTutor.reviewShown != kTrue) return;
    const int made = gTurns[gGame.turnIndex].movesMade;
    for (int i = 0; i < made; ++i) takeBackMove();
}

bool playChosenPlay(const BestMoveRec& play)
{
    gChosenMove = play;
    if (gChosenMove.totalScore == engine::_emptyMoveScore) return false;
    // Lights the mouse left on the board go now: the play may end the turn before any drop clears them.
    clearPossibleMoves();
    playEngineMove();
    return true;
}
} // namespace

bool playRankedMove(int k, bool)
{
    takeBackReviewedMove();
    if (k < 0 || k > 6) return false;
    return playChosenPlay(bestMovesDisplay[k]);
}

void playSuggestedMove(const BestMoveRec& play)
{
    takeBackReviewedMove();
    playChosenPlay(play);
    setButton(_suggestionsButton, false);
    setButton(_takeBackMoveButton, true);
    setButton(_undoRollButton, false);
    checkEndOfMove(true);
}
