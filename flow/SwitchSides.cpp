#include "flow/SwitchSides.h"

#include <array>
#include <utility>

#include "engine/RemainingRolls.h"
#include "flow/ButtonCode.h"
#include "flow/FlowEngine.h"
#include "flow/FlowHooks.h"
#include "flow/FlowRecords.h"
#include "flow/TakeBack.h"
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/Places.h"
#include "model/Players.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "model/Stats.h"
#include "model/SignedBoard.h"
#include "tools/RolloutRun.h"

using namespace flow;

namespace {
int mirrorOwner(int owner) { return owner == 0 ? 1 : owner == 1 ? 0 : owner; }

void exchangePlaces(bool mirrorOwners)
{
    auto swapPair = [mirrorOwners](int a, int b) {
        std::swap(gPoints[a], gPoints[b]);
        if (mirrorOwners) {
            gPoints[a].owner = static_cast<std::int16_t>(mirrorOwner(gPoints[a].owner));
            gPoints[b].owner = static_cast<std::int16_t>(mirrorOwner(gPoints[b].owner));
        }
    };
    for (int i = 1; i <= 12; ++i) swapPair(i, 25 - i);
    swapPair(0, 25);
    swapPair(26, 27);
    for (int p = 0; p <= 25; ++p) gPoints[p].position = static_cast<std::int16_t>(p);
    gPoints[26].position = 0;
    gPoints[27].position = 25;
    std::swap(gMenOnBoard[0], gMenOnBoard[1]);
}

// Two people who exchange seats each keep what they have won: the counters follow the names.
void exchangeCounters(StatsRec& set)
{
    for (int k = 0; k < stats::_counterCount; ++k) {
        StatPair& pair = *statCounter(set, k);
        std::swap(pair[0], pair[1]);
    }
    if (set.header == 0 || set.header == 1) set.header = 1 - set.header;
}
} // namespace

int mirrorPlace(int place)
{
    if (place == 26) return 27;
    if (place == 27) return 26;
    return 25 - place;
}

void mirrorPointPair(int& from, int& to, int)
{
    from = mirrorPlace(from);
    to = mirrorPlace(to);
}

void mirrorLastMoves(int made)
{
    for (int i = gGame.moveIndex - made; i < gGame.moveIndex; ++i) {
        if (i < 0) continue;
        int from = gMoves[i].from;
        int to = gMoves[i].to;
        mirrorPointPair(from, to);
        gMoves[i].from = static_cast<std::int16_t>(from);
        gMoves[i].to = static_cast<std::int16_t>(to);
    }
}

void switchSides(bool fromMenu)
{
    // Read once: the same key decides who plays the dice and whether the computer's turn is posted.
    const bool commandHeld = fromMenu && isModifierKeyDown(services::Modifier::command);
    if (fromMenu) {
        if (gGame.openingRollPending == kTrue && gGame.diceShowing != kTrue) return;
        // The computer plays the whole roll from the human's position: a die already played goes back
        // first, or the turn would use more dice than it rolled.
        if (gGame.twoHumans != kTrue && gGame.diceShowing == kTrue && !noDieUsed()) undoAllMoves();
        gTurns[gGame.turnIndex].sidesSwitched = kTrue;
        if (gGame.twoHumans != kTrue && gGame.diceShowing == kTrue) {
            // The computer plays the roll: a best-move rollout set up for it has no move of the user's left.
            cancelBestMoveRollout();
            // With Command held no computer turn comes: the dice stay the user's, to play from the position
            // turned round, and the computer's next turn rolls its own.
            if (!commandHeld) {
                for (int k = 0; k <= 3; ++k) gDice[k].side = static_cast<std::int16_t>(1 - gDice[k].side);
                const std::int16_t user = gGame.sideToMove;
                gGame.sideToMove = static_cast<std::int16_t>(1 - user);   // the dice are placed on the side that plays them
                services::placeDice();
                // Past the opening the computer's turn takes the move over itself; an opening roll it now
                // plays is its turn from here on, as when it wins that roll, or the turn after would be its
                // own again.
                if (gGame.openingRollPending != kTrue) gGame.sideToMove = user;
                else clearStatusLine();   // the prompt to play the won opening dice is no longer the user's
                services::redrawDice();
                gDiceAlreadyRolled = kTrue;
            }
        }
        if (gGame.twoHumans == kTrue) {
            std::swap(gPlayers[0].name, gPlayers[1].name);
            exchangeCounters(gSessionStats);
            exchangeCounters(gGameStats);
            refreshDrawer();
            showStatusMessage(std::string(gPlayers[gGame.sideToMove].name.view()) + ", " + msg(213), true);
            return;
        }
    }
    exchangePlaces(true);
    for (int id = 1; id <= 30; ++id) {
        gPieces[id].place = static_cast<std::int16_t>(mirrorPlace(gPieces[id].place));
        gPieces[id].side = static_cast<std::int16_t>(1 - gPieces[id].side);
    }
    if (gCube.owner != game::_cubeCentred) {
        gCube.owner = static_cast<std::int16_t>(mirrorOwner(gCube.owner));
        if (gCube.previousOwner != game::_cubeCentred)
            gCube.previousOwner = static_cast<std::int16_t>(mirrorOwner(gCube.previousOwner));
    }
    for (int k = 0; k <= 1; ++k) std::swap(gDiceSlots[0][k], gDiceSlots[1][k]);
    // What a tray showed before its side's first roll goes with the tray, for a turn taken back.
    std::swap(gGame.traysAfterOpening[0], gGame.traysAfterOpening[1]);
    mirrorLastMoves(gTurns[gGame.turnIndex].movesMade);
    refreshDrawer();
    if (fromMenu && !commandHeld && gGame.twoHumans != kTrue) {
        postPrivateEvent(_startComputerTurn);
        hideRollButtons();
        hideMoveButtons();
    }
}

void turnBoardUndrawn()
{
    exchangePlaces(false);
    for (int id = 1; id <= 30; ++id) gPieces[id].place = static_cast<std::int16_t>(mirrorPlace(gPieces[id].place));
    gPlayers[gGame.sideToMove].direction = 0;
    gPlayers[1 - gGame.sideToMove].direction = 1;
    convertBoardRowsForPlayer(gGame.sideToMove, gPlayers[gGame.sideToMove].direction);
    computeRemainingRolls(gSignedBoard, gRemainingRollsShown);
}

void flipBoard()
{
    turnBoardUndrawn();
    redrawBoard();
}

void turnBoardForSideToMove()
{
    const int side = gGame.sideToMove;
    if (gGame.flipBoardForTwoHumans != kTrue) return;
    if (gPlayers[side].direction == 1) flipBoard();
    // The player who starts a game sees the board as that player last turned it, as at every hand-over.
    if (gGame.twoHumans == kTrue && gMoving.playDirection != gPlayers[side].boardDirection)
        call(hooks().toggleDirection);
}
