/*
 * Builds a move from spoken words and plays it. The parts gather in gSpokenMove:
 * handleSpokenMoveWord checks a word, and setSpokenMovePart stores it as the from row, or as the
 * distance once a from row is set, filling in the distance itself where the dice leave no choice.
 * The dispatcher then calls makeSpokenMove when the distance is not 0. The rules judge a man in
 * the hand, so questions and moves alike first set gTurnSteps[1] and gMenInHand as a mouse pick-up
 * would.
 */
#include "speech/SpokenMoves.h"

#include "model/ClickToMove.h"
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/MoveLegality.h"
#include "model/Places.h"
#include "model/Players.h"
#include "model/PossibleMoves.h"
#include "model/ProgramConstants.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "platform/core/NumberText.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Windows.h"
#include "speech/PhraseSets.h"
#include "speech/SpeechHooks.h"
#include "speech/SpokenCommands.h"

SpokenMoveRec gSpokenMove;
std::int16_t gSpokenRow = 0;
Flag gSpokenMoveActive = kFalse;
platform::Str63 gSpokenMoveText;

namespace {

int sideToMove() { return gGame.sideToMove == 1 ? 1 : 0; }
// The bar and the tray of the side to move, whichever way the board is turned for it.
int moverBar() { return barPointOf(sideToMove()); }
int moverTray() { return trayPointOf(gPlayers[sideToMove()].direction); }
bool unusedDie(int die) { return gDice[die].used == kFalse && gDice[die].value > 0; }

// Takes the top man of the from-row into the hand, as a mouse pick-up would, for the rules to judge.
void takeManIntoHand()
{
    BoardRect rect;
    gTurnSteps[1].piece = static_cast<std::int16_t>(topPieceOfPoint(gSpokenMove.fromRow, rect));
    gTurnSteps[1].from = gSpokenMove.fromRow;
    gMenInHand = 1;
}

// A question to the rules leaves no man in the hand behind it.
template <typename Question>
auto askWithManInHand(Question question)
{
    // Only these two are put back; gDiceUsedByMove keeps what the question left in it.
    const TurnStepRec savedStep = gTurnSteps[1];
    const std::int16_t savedCount = gMenInHand;
    takeManIntoHand();
    auto answer = question();
    gTurnSteps[1] = savedStep;
    gMenInHand = savedCount;
    return answer;
}

void emptyHand()
{
    gTurnSteps[1].piece = kNone;
    gMenInHand = 0;
}

bool isMoveWord(std::string_view command, std::string_view text)
{
    return commandMatches(command, text, gPhraseSets[phrase::_moveSet], gPhraseSets[phrase::_moveSet].count);
}

} // namespace

int findRowByName(std::string_view text)
{
    platform::Str15 name = text;
    for (int row = 1; row <= 25; ++row)
        if (gRowNames[row] == name.view() && !gRowNames[row].empty()) return row;
    return 0;
}

// A roll of 6-3 gives 0 while both are unused and 3 once the 6 is used; 4-4 with three left gives
// 4.
int unambiguousDieValue()
{
    int count = 0, last = 0;
    for (int die = 0; die <= 3; ++die)
        if (unusedDie(die)) {
            ++count;
            last = gDice[die].value;
        }
    if (count == 0) return 0;
    if (count == 1) return last;
    return gDoublesRolled == kTrue ? last : 0;
}

// Stricter than unambiguousDieValue: 4-4 with three left gives 0 here, and 4 only when a single
// die remains.
int lastUnusedDieValue()
{
    int count = 0, value = 0;
    for (int die = 0; die <= 3; ++die)
        if (unusedDie(die)) {
            ++count;
            value = gDice[die].value;
        }
    return count == 1 ? value : 0;
}

// Used dice count too, as legality is left to the listed moves. A 5-3 allows 5, 3 and 8; 4-4
// allows 4, 8, 12 and 16.
bool isDiceDistance(int n)
{
    if (n <= 0 || n > 25) return false;
    int sum = 0;
    for (int die = 0; die <= 3; ++die) {
        sum += gDice[die].value;
        if (n == gDice[die].value || n == sum) return true;
    }
    return false;
}

bool canBearOffSpokenRow()
{
    if (gSpokenMove.fromRow <= 0) return false;
    return askWithManInHand([] {
        // Zeroed first, so that a 1 afterwards comes from this search: only bearing off with a
        // single die qualifies.
        gDiceUsedByMove = 0;
        return findListedMoveForPoint(moverTray()) == 1 && gDiceUsedByMove == 1;
    });
}

void setSpokenMovePart(int n)
{
    SpokenMoveRec& m = gSpokenMove;
    if (n == 99) {
        m.fromRow = 0;
        m.distance = 0;
        m.lastFromRow = 0;
        return;
    }
    if (m.fromRow > 0) {
        // The value -1 means the tray: the distance becomes the whole row, so from row 6 the move
        // ends at 6 - 6 = 0, which makeSpokenMove turns into the tray.
        m.distance = static_cast<std::int16_t>(n == -1 ? m.fromRow : n);
    } else {
        m.fromRow = static_cast<std::int16_t>(n);
        if (auto& hook = speech::hooks().showPossibleMovesFrom) hook(n);
    }
    // With the 6 of a 6-3 used, from row 13 gets distance 3 at once and needs no second word. With
    // three fours left it stays 0, so the user can still say 4, 8 or 12.
    if (m.distance == 0 && unambiguousDieValue() != 0) m.distance = static_cast<std::int16_t>(lastUnusedDieValue());
    // Here n is normally the from row just stored, so the distance equals the row and the man goes
    // to the tray.
    if (m.distance == 0 && canBearOffSpokenRow()) m.distance = static_cast<std::int16_t>(n);
}

// The caller sets gSpokenRow first. A refused row or distance also returns kTrue, because the word
// was understood and answered; kFalse means it was no row, "Bar" or "Tray". A refused distance
// keeps the from row, so another can be said.
Flag handleSpokenMoveWord(std::string_view text)
{
    SpokenMoveRec& m = gSpokenMove;
    m.moveEcho = kTrue;
    if (gSpokenRow != 0) {
        if (m.fromRow == 0) {
            if (checkPickUp(gSpokenRow, sideToMove())) {
                setSpokenMovePart(gSpokenRow);
            } else {
                showStatusMessage("Not a valid from row", true);
                m.fromRow = 0;
            }
        } else if (isDiceDistance(gSpokenRow)) {
            setSpokenMovePart(gSpokenRow);
        } else {
            showStatusMessage("Not a valid distance", true);
        }
        return kTrue;
    }
    if (isMoveWord("Bar", text)) {
        if (checkPickUp(moverBar(), sideToMove())) setSpokenMovePart(moverBar());
        else showStatusMessage("Not a valid from row", true);
        return kTrue;
    }
    if (isMoveWord("Tray", text)) {
        if (m.fromRow > 0) {
            if (askWithManInHand([] { return findListedMoveForPoint(moverTray()) == 1; })) setSpokenMovePart(-1);
        } else {
            showStatusMessage("Not a valid from row", true);
        }
        return kTrue;
    }
    return kFalse;
}

void makeSpokenMove(int row)
{
    SpokenMoveRec& m = gSpokenMove;
    if (m.fromRow < 0 || m.fromRow > 25) {
        m.fromRow = 0;
        m.distance = 0;
        return;
    }
    takeManIntoHand();
    int destination = m.fromRow - m.distance;
    // Row 13 with distance 5 lands on 8; row 4 with distance 6 gives -2 and becomes the tray.
    if (destination < 1 || row == -1) destination = moverTray();
    auto& play = speech::hooks().completePieceMove;
    if (play && findListedMoveForPoint(destination) == 1) {
        BoardRect rect;
        const int man = takeTopPiece(m.fromRow, rect);
        redrawBoard();
        play(destination, m.fromRow, rect, man, 1);
        emptyHand();
        // Saved before the from row is cleared, since "Again" starts from it. The parts are
        // cleared before the end-of-move check runs.
        m.lastFromRow = m.fromRow;
        m.fromRow = 0;
        m.distance = 0;
        if (auto& check = speech::hooks().checkEndOfMove) check(-1);
        computePossibleMoves();
        return;
    }
    // A move that is not listed drops only the distance. The text is composed again because the
    // echo has already shown the full move, and the from row stays for another try.
    emptyHand();
    m.distance = 0;
    composeSpokenMoveText();
    showSpokenCommand(gSpokenMoveText, gLastSpokenCommand);
    showStatusMessage("Not a valid move", true);
}

void composeSpokenMoveText()
{
    const SpokenMoveRec& m = gSpokenMove;
    // With neither part set this stands alone as the prompt for a from row.
    std::string text = "Move from row";
    if (m.fromRow != 0) text += m.fromRow == moverBar() ? std::string(" BAR") : platform::numToString(m.fromRow);
    if (m.distance != 0)
        text += m.fromRow - m.distance == 0 ? std::string(" to tray") : platform::numToString(m.distance);
    gSpokenMoveText = text;
}

void showSpokenCommand(std::string_view moveEcho, std::string_view command)
{
    if (gSoundSpeech.speechRecognition == kFalse) return;
    const int w = speech::_speechFeedbackWindow;
    if (!platform::windowExists(w)) return;
    platform::setControlText(w, 6, moveEcho);
    platform::setControlText(w, 7, "Command-" + std::string(command));
}

void resetSpokenMoveRecords()
{
    gSpokenMove = {};
    gSpokenRow = 0;
    gSpokenMoveActive = kFalse;
    gSpokenMoveText.clear();
}
