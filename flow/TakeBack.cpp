#include "flow/TakeBack.h"

#include <array>

#include "analysis/PipCount.h"
#include "board/PieceAnimation.h"
#include "board/PieceMove.h"
#include "engine/RemainingRolls.h"
#include "flow/ButtonCode.h"
#include "flow/CubeCode.h"
#include "flow/FlowEngine.h"
#include "flow/FlowHooks.h"
#include "flow/FlowRecords.h"
#include "flow/NewGame.h"
#include "flow/SwitchSides.h"
#include "flow/TutorGrade.h"
#include "model/DiceOnBoard.h"
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/EndOfGame.h"
#include "model/Places.h"
#include "model/Players.h"
#include "model/PossibleMoves.h"
#include "model/RunFlags.h"
#include "model/Services.h"
#include "model/SignedBoard.h"
#include "model/Settings.h"
#include "model/Stats.h"
#include "tools/RolloutRun.h"

using namespace flow;

namespace {
constexpr int _moveSet = 2;
constexpr int _rollSet = 0;

bool turnedForTwoHumans() { return gGame.twoHumans == kTrue && gGame.flipBoardForTwoHumans == kTrue; }

// Takes the man off the place, or uses the one the mouse already holds.
int liftMan(int place, int givenPiece, BoardRect& rect)
{
    if (givenPiece != 0) return givenPiece;
    return takeTopPiece(place, rect);
}

// A side's tray as it stood before its turn was rolled: its roll of two turns before, or, before its
// first roll, what the opening roll left there.
void sideDiceBeforeTurn(int side, int turnIndex)
{
    const auto& opening = gGame.traysAfterOpening[side];
    if (turnIndex >= 4) {
        gDiceSlots[side][0].value = gTurns[turnIndex - 2].dice[0];
        gDiceSlots[side][1].value = gTurns[turnIndex - 2].dice[1];
    } else if (turnIndex >= 2 && opening[0] >= 1 && opening[0] <= 6) {
        gDiceSlots[side][0].value = opening[0];
        gDiceSlots[side][1].value = opening[1];
    } else if (turnIndex == 3) {
        // A game whose opening roll was not seen here (loaded or set up): the opening turn's dice.
        gDiceSlots[side][0].value = gTurns[1].dice[0];
        gDiceSlots[side][1].value = gTurns[1].dice[1];
    }
    gDiceSlots[side][0].used = kFalse;
    gDiceSlots[side][1].used = kFalse;
}

void takeBackMovesOfTurn(int turnIndex)
{
    const int made = gTurns[turnIndex].movesMade;
    for (int i = 0; i < made; ++i) takeBackOneMove(0, nullptr, false);
}

// A turn's record emptied to be played again: its side, its dice and how often it was taken back stay, and
// where its men begin in the move records when asked. A turn played again at once, as the computer's after
// an "Accept a double?" rollout, opens no new record that would name its side.
void emptyTurnRecord(TurnRec& turn, bool keepFirstMove)
{
    const TurnRec kept = turn;
    turn = TurnRec{};
    turn.side = kept.side;
    if (keepFirstMove) turn.firstMove = kept.firstMove;
    turn.dice = kept.dice;
    turn.rollCounted = kept.rollCounted;
    turn.takenBack = kept.takenBack;
}

// The last turn of the side to move's opponent taken back, its men, its side dice and its double; the
// opponent is to move again. Of the turn that was current only its dice stay on record.
void takeBackOpponentsTurn()
{
    const auto opponent = static_cast<std::int16_t>(1 - gGame.sideToMove);
    // The side to move may have rolled and undone it: its tray shows again what it showed before.
    sideDiceBeforeTurn(gGame.sideToMove, gGame.turnIndex);
    emptyTurnRecord(gTurns[gGame.turnIndex], false);
    gGame.turnIndex = static_cast<std::int16_t>(gGame.turnIndex - 1);
    gTurns[gGame.turnIndex].takenBack = static_cast<std::uint8_t>(gTurns[gGame.turnIndex].takenBack + 1);
    gGame.sideToMove = opponent;
    takeBackMovesOfTurn(gGame.turnIndex);
    sideDiceBeforeTurn(opponent, gGame.turnIndex);
    restoreCubeFromTurn();
    emptyTurnRecord(gTurns[gGame.turnIndex], true);
}
} // namespace

void takeBackOneMove(int piece, const BoardRect* rect, bool replay)
{
    const TurnRec& current = gTurns[gGame.turnIndex];
    if (gGame.moveIndex <= 1 || gGame.moveIndex <= current.firstMove) return;
    BoardRect kept;
    if (rect) kept = *rect;
    gGame.moveIndex = static_cast<std::int16_t>(gGame.moveIndex - 1);
    gTurns[gGame.turnIndex].movesMade = static_cast<std::int16_t>(gTurns[gGame.turnIndex].movesMade - 1);
    MoveRec& m = gMoves[gGame.moveIndex];
    int from = m.from;
    int to = m.to;
    // A replayed move was recorded on the board as it was turned for its mover; the bar of the hit side
    // already follows the directions of the board as it stands.
    if (replay && turnedForTwoHumans()) mirrorPointPair(from, to);
    const int hitBar = barPointOf(1 - gGame.sideToMove);
    int man = kNone;
    BoardRect manRect;
    if (m.hit == kTrue) {
        BoardRect hitRect;
        const int hitMan = takeTopPiece(hitBar, hitRect);
        redrawBoard();
        man = liftMan(to, rect ? piece : 0, manRect);
        BoardRect dest;
        nextPieceSlotRect(to, dest);
        call(hooks().animatePiece, hitRect, dest, to, hitMan, 3);
        if (hitMan != kNone) putPieceOnPoint(to, dest, hitMan);
        playLandingSound(to);
        redrawBoard();
    }
    if (man == kNone) man = liftMan(to, rect ? piece : 0, manRect);
    redrawBoard();
    BoardRect start = manRect;
    if (man != kNone && man >= 1 && man <= 30 && gPieces[man].inHand == kTrue) {
        start = kept;
        gPieces[man].inHand = kFalse;
        if (gMenInHand > 0) --gMenInHand;
    } else if (to == 26) {
        start.top = static_cast<std::int16_t>(start.top - 15);
        start.bottom = static_cast<std::int16_t>(start.bottom - 15);
    }
    BoardRect dest;
    nextPieceSlotRect(from, dest);
    call(hooks().animatePiece, start, dest, from, man, 1);
    if (man != kNone) putPieceOnPoint(from, dest, man);
    playLandingSound(from);

    for (int k = 0; k <= 3; ++k) {
        if (m.diceUsed[k] != kTrue) continue;
        gDice[k].used = kFalse;
        if (!replay) {
            gTurns[gGame.turnIndex].diceMovesUsed = static_cast<std::int16_t>(gTurns[gGame.turnIndex].diceMovesUsed - 1);
            m.diceUsed[k] = kFalse;
        }
        gPipsMovedThisTurn = static_cast<std::int16_t>(gPipsMovedThisTurn - gDice[k].value);
        services::redrawDice();
    }
    redrawBoard();
    computePossibleMoves();
    if (!replay) {
        m = MoveRec{};
        m.takenBack = kTrue;
        m.side = kNone;
    }
    call(hooks().selectLanguageModel, _moveSet);
}

bool noDieUsed()
{
    for (int k = 0; k <= 3; ++k)
        if (gDice[k].value > 0 && gDice[k].used == kTrue) return false;
    return true;
}

void takeBackMove(int piece, const BoardRect* rect)
{
    if (gBoardSetupMode == kTrue || noDieUsed()) return;
    // What the line said before the man went back (a restored game, a refused drop) no longer holds, as
    // when a man is picked up.
    clearStatusLine();
    hideRollButtons();
    clearPossibleMoves();
    takeBackOneMove(piece, rect, false);
    computePossibleMoves();
    gHighlightedPlace = kNone;
    gConfirmMovePending = 0;
    setButtonsForTurn();
    eraseTutorGrade();
    // The counts drawn on the board follow the man back, whichever button, key or click took him.
    doPipCount();
}

void undoAllMoves()
{
    const int made = gTurns[gGame.turnIndex].movesMade;
    for (int i = 0; i < made; ++i) takeBackMove();
}

void undoRoll()
{
    if (gGame.diceShowing != kTrue || !noDieUsed()) return;
    // A best-move rollout set up for this roll has nothing left to roll out.
    cancelBestMoveRollout();
    gGame.diceShowing = kFalse;
    // The roll's texts, a won opening roll's prompt to play its dice among them, go with the dice.
    clearStatusLine();
    setButtonsForTurn();
    showDiceSlots(false);
    redrawBoard();
}

void takeBackCube()
{
    if (gTurns[gGame.turnIndex].doubleOffered == kTrue) restoreCubeFromTurn();
}

void restoreCubeFromTurn()
{
    TurnRec& turn = gTurns[gGame.turnIndex];
    if (turn.doubleOffered != kTrue) return;
    if (turn.beaver == kTrue) gCube.value = static_cast<std::int16_t>(gCube.value / 2);
    gCube.value = static_cast<std::int16_t>(gCube.value / 2);
    if (gCube.value < 1) gCube.value = 1;
    gCube.owner = turn.cubeOwnerStart;
    gCube.previousOwner = gCube.owner == game::_cubeCentred ? game::_cubeCentred : turn.cubeOwnerEnd;
    redrawBoard();
    turn.doubleOffered = kFalse;
    turn.beaver = kFalse;
    turn.cubeValueStart = gCube.value;
    turn.cubeValueEnd = gCube.value;
    turn.cubeOwnerStart = gCube.owner;
    clearStatusLine();
    setButtonsForTurn();
}

void takeBackTurn(bool forRollout)
{
    if (gGame.sideToMove != 0 || gGame.twoHumans == kTrue || gGame.diceShowing == kTrue ||
        gGame.openingRollPending == kTrue || gGame.turnIndex < 2)
        return;
    const TurnRec& current = gTurns[gGame.turnIndex];
    if (current.finished != kTrue && current.cubeValueStart != gCube.value) return;
    const bool computersFirstTurn = gGame.turnIndex == 2 && gTurns[1].side == 1;
    gGame.diceDrawingSuppressed = kTrue;
    takeBackOpponentsTurn();
    if (forRollout && services::rolloutSetupType() == _rolloutAcceptDouble) {
        if (gGame.turnIndex == 1) detectStartPosition();
        gGame.diceDrawingSuppressed = kFalse;
        return;
    }
    if (gGame.turnIndex > 1) {
        gGame.turnIndex = static_cast<std::int16_t>(gGame.turnIndex - 1);
        gTurns[gGame.turnIndex].takenBack = static_cast<std::uint8_t>(gTurns[gGame.turnIndex].takenBack + 1);
        gGame.sideToMove = 0;
        takeBackMovesOfTurn(gGame.turnIndex);
        sideDiceBeforeTurn(0, gGame.turnIndex);
        restoreCubeFromTurn();
    }
    gGame.sideToMove = 1;
    if (gGame.turnIndex == 1) detectStartPosition();
    eraseDiceFromBoard();
    services::redrawDice();
    services::flushWindowBuffer();
    gGame.sideToMove = 0;
    showDiceSlots(false);
    convertBoardRowsForPlayer(0, gPlayers[0].direction);
    computeRemainingRolls(gSignedBoard, gRemainingRollsShown);
    doPipCount();
    gGame.diceDrawingSuppressed = kFalse;
    gGame.turnsTakenBack = static_cast<std::int16_t>(gGame.turnsTakenBack + 1);
    call(hooks().selectLanguageModel, _rollSet);
    setButtonsForTurn();
    // The drawer's last turn is the one now last, or none at the start of the game.
    call(hooks().updateLastTurn, false);

    // Back at the start: the who-rolls-first rule decides again who begins. A game set up or loaded with
    // the computer on roll holds no turn of the human's before the computer's first: that one is played again.
    int starter = -1;
    if (gGame.openingRollPending == kTrue) starter = sideStartingByRule();
    else if (computersFirstTurn) starter = 1;
    if (starter >= 0) {
        startWithSide(starter);
        setButtonsForTurn();
        if (starter == 1) postPrivateEvent(_startComputerTurn);
    }
}

void takeBackDoublersTurn()
{
    if (gGame.turnIndex < 2 || gGame.openingRollPending == kTrue) return;
    gGame.diceShowing = kFalse;
    takeBackCube();
    // Each man was recorded on the board as it was turned for its mover, the doubler at direction 0.
    const int doubler = 1 - gGame.sideToMove;
    if (gGame.flipBoardForTwoHumans == kTrue && gPlayers[doubler].direction == 1)
        mirrorLastMoves(gTurns[gGame.turnIndex - 1].movesMade);
    takeBackOpponentsTurn();
    forgetTurnRoll(gTurns[gGame.turnIndex]);
    if (gGame.turnIndex == 1) detectStartPosition();
}

void replayNextMove(bool mirror)
{
    MoveRec& m = gMoves[gGame.moveIndex];
    if (m.side == kNone) return;
    gReplayingMove = kTrue;
    int from = m.from;
    int to = m.to;
    if (mirror && turnedForTwoHumans()) mirrorPointPair(from, to);
    BoardRect start;
    const int man = takeTopPiece(from, start);
    gTurnSteps[1].piece = static_cast<std::int16_t>(man);
    gTurnSteps[1].from = static_cast<std::int16_t>(from);
    gMenInHand = 1;
    redrawBoard();
    // Played as a made move is, hit and slides included; while replaying it marks the dice from the record
    // and writes no record of its own.
    completePieceMove(to, from, start, man, animation::_speedSetting);
    gTurnSteps[1].piece = kNone;
    gMenInHand = 0;
    gGame.moveIndex = static_cast<std::int16_t>(gGame.moveIndex + 1);
    gTurns[gGame.turnIndex].movesMade = static_cast<std::int16_t>(gTurns[gGame.turnIndex].movesMade + 1);
    gReplayingMove = kFalse;
}

void instantReplay()
{
    // The records describe the game the arranged position replaced.
    if (gBoardSetupMode == kTrue) return;
    if (gGame.diceShowing == kTrue || gGame.openingRollPending == kTrue || gGame.turnIndex < 2 ||
        gGame.moveIndex < 2)
        return;
    if (gTurns[gGame.turnIndex - 1].movesMade == 0) {
        showStatusMessage(msg(341), true);
        return;
    }
    setDrawerButton(_drawerReplayButton, 0);
    setButton(_rollButton, false);
    setButton(_passCubeButton, false);
    gGame.turnIndex = static_cast<std::int16_t>(gGame.turnIndex - 1);
    if (gGame.turnIndex == 1) gGame.openingRollPending = kTrue;
    gGame.sideToMove = static_cast<std::int16_t>(1 - gGame.sideToMove);
    if (gGame.twoHumans == kTrue) services::placeDice();
    gGame.diceShowing = kTrue;
    const int made = gTurns[gGame.turnIndex].movesMade;
    for (int i = 0; i < made; ++i) takeBackOneMove(0, nullptr, true);
    pauseSeconds(0.5);
    for (int i = 0; i < made; ++i) replayNextMove(true);
    gGame.diceShowing = kFalse;
    gGame.sideToMove = static_cast<std::int16_t>(1 - gGame.sideToMove);
    gGame.turnIndex = static_cast<std::int16_t>(gGame.turnIndex + 1);
    gGame.openingRollPending = kFalse;
    setButton(_rollButton, true);
    setDrawerButton(_drawerReplayButton, 1);
    if (mayDouble(gGame.sideToMove)) setButton(_passCubeButton, true);
    convertBoardRowsForPlayer(0, gPlayers[0].direction);
    computeRemainingRolls(gSignedBoard, gRemainingRollsShown);
    redrawBoard();
    services::flushWindowBuffer();
}

void updateUndoMenuItem()
{
    TurnRec& turn = gTurns[gGame.turnIndex];
    const bool human = gPlayers[gGame.sideToMove].kind == players::_human;
    if (human && gGame.diceShowing == kTrue) {
        const bool used = turn.diceMovesUsed > 0;
        turn.undoKind = used ? record::_undoKindMove : record::_undoKindRoll;
        services::setMenuItemText(_editMenu, _undoItem, msg(used ? 3 : 359));
        setMenuItemEnabled(_editMenu, _undoItem, true);
    } else if (human) {
        if (mayDouble(gGame.sideToMove)) {
            turn.undoKind = record::_undoKindTurn;
            services::setMenuItemText(_editMenu, _undoItem, msg(358));
            setMenuItemEnabled(_editMenu, _undoItem, true);
        } else if (turn.doubleOffered == kTrue) {
            turn.undoKind = record::_undoKindCube;
            services::setMenuItemText(_editMenu, _undoItem, msg(349));
            setMenuItemEnabled(_editMenu, _undoItem, true);
        }
    }
    if (gGame.twoHumans == kTrue) setMenuItemEnabled(_editMenu, _undoItem, false);
}
