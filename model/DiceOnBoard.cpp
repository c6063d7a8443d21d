/*
 * Keeps the dice on the board and in the trays in step with the turn. Marking a played die updates
 * the live dice, the move record, the turn's count and the pips moved, and the move record later
 * lets the same dice be marked again. The current side, turn and move index must be set before
 * these functions are called.
 */
#include "model/DiceOnBoard.h"

#include "model/EndOfGame.h"
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/ManualDice.h"
#include "model/MoveLegality.h"
#include "model/Places.h"
#include "model/Players.h"
#include "model/RunFlags.h"
#include "model/Services.h"
#include "model/Settings.h"

bool hiddenRolloutRuns() { return isSet(gRolloutRunning) && !services::rolloutShowsGames(); }

void showDiceSlots(bool on)
{
    if (!on) {
        gGame.diceShowing = kFalse;
        for (auto& side : gDiceSlots)
            for (DieRec& place : side) place.used = kFalse;
        return;
    }
    gGame.diceShowing = kTrue;
    // The side whose dice lie on the board shows none in its tray; the other side shows its last roll.
    const int mover = gGame.sideToMove == 1 ? 1 : 0;
    for (int side = 0; side <= 1; ++side)
        for (int place = 0; place <= 1; ++place) gDiceSlots[side][place].used = toFlag(side == mover);
    // Each side gave one die to the opening roll, so both trays hide their first place and show
    // the second, whichever side is the mover.
    if (isSet(gGame.openingRollPending)) {
        for (int side = 0; side <= 1; ++side) {
            gDiceSlots[side][0].used = kTrue;
            gDiceSlots[side][1].used = kFalse;
        }
    }
}

namespace {

void markOneDieUsed(int die, MoveRec& move)
{
    gDice[die].used = kTrue;
    move.diceUsed[die] = kTrue;
    services::drawUsedDie(die);
    gPipsMovedThisTurn = static_cast<std::int16_t>(gPipsMovedThisTurn + gDice[die].value);
}

} // namespace

// Expects gDiceUsedByMove to hold the number of dice the move took. The turn's count is raised
// first because the loop below counts that number down to 0.
void markDiceUsed()
{
    TurnRec& turn = gTurns[gGame.turnIndex];
    MoveRec& move = gMoves[gGame.moveIndex];
    turn.diceMovesUsed = static_cast<std::int16_t>(turn.diceMovesUsed + gDiceUsedByMove);
    const bool doubles = isSet(gDoublesRolled);
    if (gDiceUsedByMove == 1 && !doubles) {
        markOneDieUsed(gSingleDieUsed, move);
        return;
    }
    // Dice are taken from the last one down; dice already used are passed over.
    for (int k = doubles ? 4 : 2; k >= 1 && gDiceUsedByMove > 0; --k) {
        // With double 4s and no die used yet, a move of two dice marks dice 3 and 2 and adds 8
        // pips.
        if (isSet(gDice[k - 1].used)) continue;
        markOneDieUsed(k - 1, move);
        --gDiceUsedByMove;
    }
}

// Marks only the dice themselves; the turn's count of dice used and the pips moved stay as they
// are.
void markDiceUsedFromMoveRecord()
{
    const MoveRec& move = gMoves[gGame.moveIndex];
    for (int die = 0; die <= 3; ++die) {
        if (!isSet(move.diceUsed[die])) continue;
        gDice[die].used = kTrue;
        services::drawUsedDie(die);
    }
}

void playLandingSound(int place)
{
    if (!isSet(gSoundSpeech.sound) || !isSet(gSoundSpeech.pieceSound)) return;
    int sound = diceboard::_pieceSound;
    if (place == places::_firstBar || place == places::_secondBar) {
        sound = diceboard::_barPieceSound;
    } else if (place == places::_tray0 || place == places::_tray1) {
        // The count is read as it stands at the call, so a tray holding exactly one man gets the
        // bar sound.
        sound = gPoints[place].count == 1 ? diceboard::_barPieceSound : diceboard::_traySound;
    }
    services::playSoundAfterPrevious(sound);
}

void installDiceServices()
{
    // Held by reference, so the assignments reach the shared hooks and not a copy.
    services::Hooks& hooks = services::hooks();
    hooks.showDiceSlots = [](bool on) { showDiceSlots(on); };
    hooks.inputDiceRolls = [] { inputDiceRolls(); };
}
