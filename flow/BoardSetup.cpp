#include "flow/BoardSetup.h"

#include <array>
#include <string>
#include <utility>

#include "analysis/PipCount.h"
#include "engine/RemainingRolls.h"
#include "flow/ButtonCode.h"
#include "flow/ComputerTurn.h"
#include "flow/CubeCode.h"
#include "flow/FlowEngine.h"
#include "flow/FlowHooks.h"
#include "flow/FlowRecords.h"
#include "flow/SetupWindow.h"
#include "flow/SwitchSides.h"
#include "model/Dice.h"
#include "model/DiceOnBoard.h"
#include "model/EndOfGame.h"
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/Places.h"
#include "model/Players.h"
#include "model/PossibleMoves.h"
#include "model/RunFlags.h"
#include "model/Services.h"
#include "model/SignedBoard.h"

using namespace flow;

void enterBoardSetup(bool clear)
{
    services::stopListening();
    clearPossibleMoves();
    hideRollButtons();
    hideMoveButtons();
    call(hooks().clearLastTurn);
    gGame.sideToMove = 0;
    clearStatusLine();
    setButton(_setupDoneButton, true);
    gBoardSetupMode = kTrue;
    eraseDiceFromBoard();
    gGame.boardSetups = static_cast<std::int16_t>(gGame.boardSetups + 1);
    for (int k = 0; k <= 3; ++k) {
        gDice[k].value = 0;
        gDice[k].used = kFalse;
    }
    // The men are arranged as the first player sees them: a board turned for the second player turns
    // back, or a kept position would play the other way round. Drawn in the mode: without dice or cube.
    if (gPlayers[0].direction == 1) flipBoard();
    if (gGame.twoHumans == kTrue) turnBoardForSideToMove();
    gPlayers[0].direction = 0;
    gPlayers[1].direction = 1;
    if (clear) {
        clearBoard();
        fillTraysWithMissingPieces();
        doPipCount();
    }
    services::disableMenus();
    for (int k = 1; k <= 15; ++k) gTurnSteps[k].piece = kNone;
    for (int side = 0; side <= 1; ++side) {
        gSavedMoveMethods[side] = gPlayers[side].moveMethod;
        gPlayers[side].moveMethod = 3;
    }
    eraseCube();
    call(hooks().eraseDicePlaces);
    // The buffer too: a man dragged over a tray later must not uncover the dice of the game before.
    redrawBoard();
}

namespace {
// Why the arranged position cannot be played, in the user's words; empty when it can. A side with every
// man in its tray would lose at once, and two sides closed out at once would pass until the record is full.
std::string unplayablePosition()
{
    for (int side = 0; side <= 1; ++side) {
        int onBoard = 0;
        for (int p = 0; p <= 25; ++p)
            if (gPoints[p].owner == side) onBoard += gPoints[p].count;
        if (onBoard == 0) return std::string(gPlayers[side].name.view()) + " " + msg(378);
    }
    if (isClosedOut(0) && isClosedOut(1)) return msg(379);
    return {};
}
} // namespace

bool arrangedPositionPlayable() { return unplayablePosition().empty(); }

void handleSetupDoneButton()
{
    // Refused before the set-up window opens, since that window cannot be cancelled: the user goes on
    // arranging with the Done button still there.
    if (const std::string why = unplayablePosition(); !why.empty()) {
        showInformationMessage(why);
        return;
    }
    setButton(_setupDoneButton, false);
    openSetupWindow();
    for (int side = 0; side <= 1; ++side) gPlayers[side].moveMethod = gSavedMoveMethods[side];
}

void readSetupControls(const SetupChoices& choices)
{
    gGame.sideToMove = static_cast<std::int16_t>(choices.sideGroup == 1 ? 0 : 1);
    gDice[0].value = static_cast<std::int16_t>(choices.die1);
    gDice[1].value = static_cast<std::int16_t>(choices.die2);
    gCube.value = static_cast<std::int16_t>(cubeValueFromLevel(choices.cubeLevel));
    gCube.owner = static_cast<std::int16_t>(choices.cubeOwnerGroup == 1 ? 0 : 1);
    if (gCube.value == 1) gCube.owner = game::_cubeCentred;
    if (choices.randomDice || !choices.diceRolled) {
        gDice[0].value = static_cast<std::int16_t>(randomDie(6));
        gDice[1].value = static_cast<std::int16_t>(randomDie(6));
    }
    gGame.diceShowing = toFlag(choices.diceRolled);
}

void startFromSetup()
{
    const int side = gGame.sideToMove;
    const bool diceShowing = gGame.diceShowing == kTrue;
    gGame.offerCounter = 2;
    gGame.openingRollPending = kFalse;
    showDiceSlots(diceShowing);
    gGame.bookDrawMade = kFalse;
    gGame.howGameBegan = game::_beganSetUp;

    detectStartPosition();
    const bool opening = gGame.openingRollPending == kTrue;
    if (opening) {
        if (side == 1 && gDice[1].value < gDice[0].value) std::swap(gDice[0].value, gDice[1].value);
        if (side == 0 && gDice[0].value < gDice[1].value) std::swap(gDice[0].value, gDice[1].value);
    }
    gDoublesRolled = toFlag(gDice[0].value == gDice[1].value);
    gDice[2].value = gDoublesRolled == kTrue ? gDice[0].value : 0;
    gDice[3].value = gDoublesRolled == kTrue ? gDice[0].value : 0;
    if (opening) {
        showOpeningDiceInTrays(gDice[0].value, gDice[1].value);
    } else {
        gDiceSlots[side][0].value = gDice[0].value;
        gDiceSlots[side][1].value = gDice[1].value;
        keepTraysOfGameWithoutOpening(side);
    }
    for (int k = 0; k <= 3; ++k) {
        gDice[k].side = static_cast<std::int16_t>(side);
        gDice[k].used = kFalse;
    }

    clearGameRecords();
    clearPossibleMoves();
    gGame.moveIndex = 0;
    gGame.turnIndex = 0;
    gGame.bookDrawMade = kFalse;
    gGame.howGameBegan = game::_beganSetUp;
    nextMoveRecord();
    // The new record must name the side on roll; nextTurnRecord opens it for the opponent of the side to move.
    gGame.sideToMove = static_cast<std::int16_t>(1 - side);
    nextTurnRecord();
    gGame.sideToMove = static_cast<std::int16_t>(side);
    TurnRec& turn = gTurns[gGame.turnIndex];
    turn.side = static_cast<std::int16_t>(side);
    gMoves[gGame.moveIndex].side = kNone;
    for (int k = 0; k <= 3; ++k) turn.dice[k] = gDice[k].value;
    turn.diceMovesAllowed = gDoublesRolled == kTrue ? 4 : 2;
    turn.movesMade = 0;
    if (opening) {
        gGame.openingRollPending = kTrue;
        gGame.turnIndex = 1;
        gGame.moveIndex = 1;
    }

    gPipsMovedThisTurn = 0;
    drawCube();
    gPlayers[0].direction = 0;
    gPlayers[1].direction = 1;
    if (gGame.twoHumans == kTrue)
        showStatusMessage(std::string(gPlayers[side].name.view()) + ", " + msg(213), true);
    // The player on roll sees the board as at every hand-over: turned to that player's edge and direction,
    // before the dice are placed by it. Out of the mode first, so the turned board is drawn with its cube.
    gBoardSetupMode = kFalse;
    if (gGame.twoHumans == kTrue) turnBoardForSideToMove();
    services::placeDice();
    convertBoardRowsForPlayer(side, 0);
    computeRemainingRolls(gSignedBoard, gRemainingRollsShown);
    setButtonsForTurn();
    // The drawer marks the player chosen to be on roll, not the one who was before the set-up.
    refreshDrawer();
    if (diceShowing) {
        services::redrawDice();
        gDiceAlreadyRolled = kTrue;
    }
    if (gPlayers[side].kind == players::_computer) {
        if (!opening) gGame.sideToMove = 0;
        postPrivateEvent(_startComputerTurn);
    } else if (diceShowing) {
        computePossibleMoves();
        postPrivateEvent(_rollForHuman);
    }
    services::startListening();
}
