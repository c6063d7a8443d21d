#include "flow/ComputerTurn.h"

#include <array>

#include "analysis/PipCount.h"
#include "board/BoardImageSet.h"
#include "engine/RemainingRolls.h"
#include "flow/ButtonCode.h"
#include "flow/ConcedeCode.h"
#include "flow/CubeCode.h"
#include "flow/EndOfGameFlow.h"
#include "flow/FlowEngine.h"
#include "flow/FlowHooks.h"
#include "flow/FlowRecords.h"
#include "flow/TurnMachine.h"
#include "flow/TutorGrade.h"
#include "model/Dice.h"
#include "model/DiceOnBoard.h"
#include "model/EndOfGame.h"
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/MessageTable.h"
#include "model/MoveLegality.h"
#include "model/Places.h"
#include "model/Players.h"
#include "model/ProgramConstants.h"
#include "model/RunFlags.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "model/SignedBoard.h"
#include "model/Stats.h"
#include "platform/core/Random.h"
#include "platform/gui/ClickWait.h"
#include "platform/gui/Windows.h"
#include "speech/SpeechRecognition.h"
#include "speech/SpokenMoves.h"

using namespace flow;

namespace {
constexpr int _wholeMenu = 0;   // item 0 stands for the whole menu
void beginBusy()
{
    services::disableMenus();
    gBoardBusy = kTrue;
    if (gAutoPlay != kTrue) services::discardQueuedInput();
}

void recomputeRemainingRolls()
{
    convertBoardRowsForPlayer(0, gPlayers[0].direction);
    computeRemainingRolls(gSignedBoard, gRemainingRollsShown);
}
} // namespace

int requestPersonality()
{
    if (gRules.personality == 4) return platform::randomInRange(1, 3);
    return gRules.personality;
}

void startComputerTurn()
{
    if (gGame.gameOver == kTrue) return;
    beginBusy();
    setMenuItemEnabled(_boardMenu, _wholeMenu, false);
    if (gRolloutRunning == kTrue) services::useBoardWindowForOutput();
    if (gGame.openingRollPending != kTrue) {
        const bool closed = isClosedOut(1);
        if (closed) {
            if (gClosedOutShown[1] != kTrue) {
                showStatusMessage(msg(11), true);
                gClosedOutShown[1] = kTrue;
            } else {
                showStatusMessage(capitalised(msg(213)), true);
            }
        } else {
            gClosedOutShown[1] = kFalse;
        }
        if (gDiceAlreadyRolled != kTrue) eraseDiceFromBoard();
        gGame.sideToMove = 1;
        if (!closed && gDiceAlreadyRolled != kTrue) {
            services::redrawDice();
            services::flushWindowBuffer();
            if (computerDoubles()) {
                if (gAutoPlay == kTrue && gAutoFinish != kTrue) postPrivateEvent(_okBtn);
                return;
            }
            considerOfferingConcession();
            if (gGame.engineOffersConcession == kTrue) return;
        }
    } else {
        services::redrawDice();
    }
    refreshDrawer();
    computerRollsAndMoves();
}

void computerRollsAndMoves()
{
    beginBusy();
    gGame.engineDoubles = 0;
    const bool closed = isClosedOut(1);
    if (gGame.openingRollPending != kTrue) {
        if (gDiceAlreadyRolled != kTrue) eraseDiceFromBoard();
        gGame.sideToMove = 1;
        if (!closed && gDiceAlreadyRolled != kTrue) {
            rollDiceForTurn();
            clearStatusLine();
        }
        if (closed) gTurns[gGame.turnIndex].closedOut = kTrue;
    }
    if (!closed) {
        showDiceSlots(true);
        services::redrawDice();
        if (gDiceAlreadyRolled != kTrue) services::shakeDice();
        services::redrawDice();
        services::flushWindowBuffer();
        call(hooks().speakDice);
        // A game not shown has no dice on the board to let the window draw: the loop between its steps
        // takes the progress window's redraws and the user's clicks.
        if (!hiddenRolloutRuns()) call(hooks().pollEvents);
        const int delay = gMoving.moveDelay;
        if (delay >= 1 && delay <= 7) pauseSeconds(gMoveDelaySeconds[delay]);
    }
    gDiceAlreadyRolled = kFalse;
    if (closed) {
        rollIntoTurnRecord();
    } else {
        askEngine(engine::_engineMove, 1, 1, 1, 0, gRules.skillLevel, static_cast<std::int16_t>(requestPersonality()));
        eraseTutorGrade();
        gChosenMove = bestMoves[0];
        if (gChosenMove.diceUsed > 0) {
            services::stopListening();
            playEngineMove();
            services::startListening();
            // The game is over once a tray is full, before the end of the turn marks it.
            if (!checkGameOver() && gChosenMove.diceUsed < gTurns[gGame.turnIndex].diceMovesAllowed)
                showStatusMessage(msg(99), true);
        } else {
            showStatusMessage(msg(11), true);
            pauseSeconds(1.5);
        }
    }
    endOfTurn();
}

namespace {

// The die a step of an engine play used, as an index into the dice on the board. A book play numbers its
// dice in the order of its own moves, so a step whose die does not carry it takes the other die.
int dieOfStep(const BestMoveStepRec& step)
{
    const int die = step.dieIndex;
    if (isSet(gDoublesRolled) || (die != 0 && die != 1)) return die;
    const int other = 1 - die;
    const int distance = step.toPoint == 27 ? step.fromPoint : step.fromPoint - step.toPoint;
    const bool carries = step.toPoint == 27 ? gDice[die].value >= distance : gDice[die].value == distance;
    const bool otherCarries =
        step.toPoint == 27 ? gDice[other].value >= distance : gDice[other].value == distance;
    return !carries && otherCarries && !isSet(gDice[other].used) ? other : die;
}

} // namespace

void playEngineMove()
{
    const int side = gGame.sideToMove;
    const int direction = gPlayers[side].direction;
    // Men no one sees move slide nowhere: where they would be drawn is not worked out.
    const bool seen = !hiddenRolloutRuns();
    for (int i = 1; i <= gChosenMove.diceUsed && i <= 4; ++i) {
        const BestMoveStepRec& step = gChosenMove.steps[i];
        const int from = direction == 1 ? 25 - step.fromPoint : step.fromPoint;
        int to = step.toPoint;
        if (direction == 1) {
            if (to != 27) to = 25 - to;
        } else if (to == 27) {
            to = 26;
        }
        BoardRect start;
        const int man = seen ? takeTopPiece(from, start) : takeTopMan(from);
        if (man == kNone) break;   // the position does not hold the play: stop rather than corrupt it
        redrawBoard();
        int hitMan = kNone;
        BoardRect hitStart;
        if (to >= 1 && to <= 24 && gPoints[to].count > 0 && gPoints[to].owner == 1 - side)
            hitMan = seen ? takeTopPiece(to, hitStart) : takeTopMan(to);
        if (seen) {
            BoardRect dest;
            nextPieceSlotRect(to, dest);
            // A man bound for a tray lands where the tray's thinner men stand.
            const int trayShift = (gTrayPieceRect.bottom - gTrayPieceRect.top) - (gPieceRect.bottom - gPieceRect.top);
            if (to == 27) dest = offsetRect(dest, trayShift / 4);
            else if (to == 26) dest = offsetRect(dest, trayShift);
            call(hooks().animatePiece, start, dest, to, man, 1);
            putPieceOnPoint(to, dest, man);
        } else {
            putManOnPoint(to, man);
        }
        playLandingSound(to);
        if (hitMan != kNone) {
            const int bar = barPointOf(1 - side);
            if (seen) {
                BoardRect barRect;
                nextPieceSlotRect(bar, barRect);
                redrawBoard();
                call(hooks().animatePiece, hitStart, barRect, bar, hitMan, 3);
                putPieceOnPoint(bar, barRect, hitMan);
            } else {
                redrawBoard();
                putManOnPoint(bar, hitMan);
            }
            playLandingSound(bar);
            gMoves[gGame.moveIndex].hit = kTrue;
        }
        gDiceUsedByMove = 1;
        gSingleDieUsed = static_cast<std::int16_t>(dieOfStep(step));
        markDiceUsed();
        gPieces[man].cameFrom = static_cast<std::int16_t>(from);
        MoveRec& move = gMoves[gGame.moveIndex];
        move.to = static_cast<std::int16_t>(to);
        move.from = static_cast<std::int16_t>(from);
        move.piece = static_cast<std::int16_t>(man);
        move.side = static_cast<std::int16_t>(side);
        move.turn = gGame.turnIndex;
        // The entry may be one a take-back freed; the move now standing in it is not taken back.
        move.takenBack = kFalse;
        gTurns[gGame.turnIndex].movesMade = static_cast<std::int16_t>(gTurns[gGame.turnIndex].movesMade + 1);
        if (!nextMoveRecord()) return;
        if (gAutoPlay != kTrue) services::discardQueuedInput();
        // Games not shown show no counts and read none: the real game's come back with it.
        if (!hiddenRolloutRuns()) doPipCount();
    }
}

// The side that played the opening roll has both its dice as its roll: its tray shows them, not its own
// opening die beside a die of the game before, and a turn taken back to here shows them again.
void keepPlayedOpeningInTray()
{
    const int side = gGame.sideToMove;
    auto& kept = gGame.traysAfterOpening[side];
    const auto& played = gTurns[1].dice;
    if (gGame.turnIndex != 1 || kept[0] < 1 || kept[0] > 6 || played[0] < 1 || played[1] < 1) return;
    for (int place = 0; place <= 1; ++place) {
        gDiceSlots[side][place].value = played[place];
        kept[place] = played[place];
    }
}

void endOfTurn()
{
    eraseTutorGrade();
    services::flushWindowBuffer();
    pauseSeconds(0.2);
    gGame.openingRollPending = kFalse;
    if (checkGameOver()) {
        handleEndOfGame();
        return;
    }
    // Play never leads to both sides closed out at once, but a saved game can hold it: passing turns would
    // lock the board until the game record is full.
    if (isClosedOut(0) && isClosedOut(1)) {
        showInformationMessage(msg(380));
        abandonGame();
        return;
    }
    if (gMoving.clickAfterComputerMove == kTrue && gRolloutRunning != kTrue) {
        const platform::ClickWaitEnd end = platform::waitForClickIn(platform::windownum::board);
        services::discardQueuedInput();
        // Closed or asked to quit while waiting: the session ends once this turn is complete, so that what
        // is saved on the way out is a whole turn.
        if (end == platform::ClickWaitEnd::closed || end == platform::ClickWaitEnd::quitAsked)
            postPrivateEvent(_quitProgram);
    }
    keepPlayedOpeningInTray();
    if (!nextTurnRecord()) return;
    eraseDiceFromBoard();
    const int next = 1 - gGame.sideToMove;
    if (!isClosedOut(next)) {
        gClosedOutShown[next] = kFalse;
    } else {
        gTurns[gGame.turnIndex].closedOut = kTrue;
        rollIntoTurnRecord();
        // Games not shown play on as with Control up: asking for the key is a round trip to the display,
        // and a key held by chance must not change how a rollout game goes.
        if (hiddenRolloutRuns() || !isModifierKeyDown(services::Modifier::control)) {
            std::string notice = gGame.twoHumans == kTrue
                                     ? std::string(gPlayers[next].name.view()) + " " + msg(353)
                                     : msg(21);
            showStatusMessage(notice, gClosedOutShown[next] != kTrue);
            gClosedOutShown[next] = kTrue;
            pauseSeconds(1.0);
            hideMoveButtons();
            showDiceSlots(false);
            // The closed-out side's turn is closed at once; the side that just moved plays again.
            gGame.sideToMove = static_cast<std::int16_t>(next);
            const bool opened = nextTurnRecord();
            gGame.sideToMove = static_cast<std::int16_t>(1 - next);
            if (!opened) return;
            if (gGame.twoHumans != kTrue) {
                postPrivateEvent(_startComputerTurn);
            } else {
                setButtonsForTurn();
                gBoardBusy = kFalse;
                call(hooks().enableMenus);
            }
            return;
        }
        showStatusMessage(msg(21), true);
        gClosedOutShown[next] = kTrue;
        gClickToContinue = kTrue;
    }
    if (gRolloutRunning != kTrue) setMenuItemEnabled(_boardMenu, _wholeMenu, true);
    call(hooks().updateLastTurn, false);
    gGame.sideToMove = static_cast<std::int16_t>(next);
    refreshDrawer();
    setButtonsForTurn();
    if (gClickToContinue == kTrue) setButton(_doneButton, true);
    setDrawerButton(_drawerReplayButton, 1);
    // Only the Info line shows the rolls left, and it counts them afresh: a hidden rollout skips them.
    if (!hiddenRolloutRuns()) recomputeRemainingRolls();
    services::flushWindowBuffer();
    if (gListening == kTrue) showSpokenCommand(gSpokenMoveText.view(), "");
    if (hooks().rolloutStopRequested && hooks().rolloutStopRequested()) {
        call(hooks().endRollout);
        return;
    }
    if (gAutoPlay == kTrue) {
        handleRollButton();
    } else if ((gOptions.autoRoll == kTrue || gOptions.automaticRolls == kTrue) && gRules.cubeUsed != kTrue &&
               isButtonShown(_rollButton)) {
        // Preferences sets the first; the second is only ever read from an older preferences file.
        handleRollButton();
    }
    if (gAutoPlay != kTrue) services::discardQueuedInput();
    // The menus stay off through a rollout: its end turns them on again.
    if (gRolloutRunning != kTrue) call(hooks().enableMenus);
    gBoardBusy = kFalse;
}

void humanTakesDouble(int answer)
{
    if (answer == 16) beaverCube();
    if (gGame.twoHumans == kTrue) {
        call(hooks().restorePreviousLanguageModel);
        // The question is answered: the doubler rolls next, and the status line says so.
        announceSideToMove();
    } else {
        postPrivateEvent(_computerRollsAndMoves);
    }
    updateStats(1 - gGame.sideToMove, stats::_statCubesAccepted, 1);
}

bool isClosedOut(int side)
{
    const int bar = barPointOf(side);
    if (gPoints[bar].count == 0) return false;
    const int first = gPlayers[side].direction == 0 ? 19 : 1;
    for (int p = first; p < first + 6; ++p)
        if (gPoints[p].owner != 1 - side || gPoints[p].count < 2) return false;
    return true;
}

bool isRace()
{
    // Contact is left while a man moving towards place 0 still has a man moving towards 25 below him; the
    // board turned for two humans changes which side that is.
    const int towardsZero = gPlayers[0].direction == 0 ? 0 : 1;
    bool seen = false;
    for (int p = 25; p >= 0; --p) {
        if (gPoints[p].count == 0) continue;
        if (gPoints[p].owner == towardsZero) seen = true;
        else if (gPoints[p].owner == 1 - towardsZero && seen) return false;
    }
    return true;
}
