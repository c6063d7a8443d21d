/*
 * Carries out the command a heard phrase stands for, depending on the window in front.
 * handleSpokenCommand ends any pending confirmation, drops phrases that may not be answered now,
 * then tries the board's roll and move words, the front dialog's words and last the shared
 * commands. Dialog answers are posted as private events, while board commands such as rolling call
 * hooks. Each stage passes the phrase on, settles it with an echo or stops without one. The echo
 * comes last because it also plays a spoken move once its from row and distance are known.
 */
#include "speech/SpokenCommands.h"

#include <utility>

#include "model/GameState.h"
#include "model/MatchState.h"
#include "model/MessageTable.h"
#include "model/MoveLegality.h"
#include "model/Players.h"
#include "model/PossibleMoves.h"
#include "model/Services.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/gui/Controls.h"
#include "platform/gui/InputFilter.h"
#include "speech/SpeechHooks.h"
#include "speech/SpokenMoves.h"
#include "speech/WhatCanISay.h"

platform::Str63 gLastSpokenCommand;
SpokenConfirmationRec gSpokenConfirmation;

using namespace speech;

namespace {

int sideToMove() { return gGame.sideToMove == 1 ? 1 : 0; }
bool diceShowing() { return gGame.diceShowing != kFalse; }

// Only one set is searched, so the same word can mean different things by window: "Continue" is
// looked up in the simple-dialog, match-play, newer-version and common-3 sets.
bool said(std::string_view command, int kind, std::string_view text)
{
    return commandMatches(command, text, gPhraseSets[kind], gPhraseSets[kind].count);
}

// The value of the text's leading digits, 0 when it has none; long digit runs stay large, never wrap.
long leadingNumber(std::string_view text)
{
    long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        // "12 points" gives 1, then 12, and stops at the space. The cap is applied at each digit,
        // so no step exceeds 100000 * 10 + 9, which fits a long.
        value = std::min(value * 10 + (c - '0'), 100000L);
    }
    return value;
}

void post(int kind) { postPrivateEvent(kind); }

// The prompts of a second hearing: the message, and its English words while no message file is loaded.
struct SayAgain {
    int message;
    const char* english;
};
constexpr SayAgain kSayAgainToQuit{122, "Say \"^0\" again to quit."};
constexpr SayAgain kSayAgainToEndMatch{123, "Say \"^0\" again to end the match."};
constexpr SayAgain kSayAgainToPass{152, "Say \"^0\" again to pass the double."};
constexpr int kBeaverButton = 16;

// What waited for a second hearing before this phrase; every phrase, rejected or not, ends the wait.
SpokenConfirmationRec gAskedBefore;

// One misheard phrase must not quit, end a match or pass a double: the first hearing asks for the phrase
// again, and only the same phrase, next, in the same window, within the time and with no click or key
// between, acts.
bool heardAgain(std::string_view text, int window, const SayAgain& ask)
{
    const SpokenConfirmationRec& before = gAskedBefore;
    const std::int64_t now = platform::elapsedMilliseconds();
    // A phrase first heard at 5000 acts up to 15000; at 15001 it is only asked for again. One
    // click or key press in between changes a count and has the same effect.
    if (before.window == window && before.phrase == text && now - before.heardAt <= kSpokenConfirmationMs &&
        before.clicks == platform::trackedMousePresses() && before.keys == platform::trackedKeyPresses())
        return true;
    SpokenConfirmationRec& c = gSpokenConfirmation;
    c.window = static_cast<std::int16_t>(window);
    c.phrase = text;
    c.heardAt = now;
    c.clicks = platform::trackedMousePresses();
    c.keys = platform::trackedKeyPresses();
    showStatusMessage(messageWithValues(ask.message, ask.english, {text}), true);
    return false;
}

// Step 6: the board's roll and move words. Returns true when the phrase is settled (echo or stop
// decided in `echo`), false to go on with the later tests.
enum class Next { goOn, echo, stop };

Next boardFirstPass(std::string_view text)
{
    SpokenMoveRec& m = gSpokenMove;
    if (isButtonShown(_rollButton)) {
        if (!said("Roll", phrase::_rollSet, text)) return Next::goOn;
        if (diceShowing()) {
            showStatusMessage("Not a valid command", false);
            return Next::stop;
        }
        m.moveEcho = kFalse;
        // The from row, distance and last from row are dropped before the roll, so no part of the
        // previous turn joins a new move.
        setSpokenMovePart(99);
        call(hooks().handleRollButton);
        // The side is read after the roll. For a human the echo then shows the opening words of a
        // move, ready for a from row.
        if (gPlayers[sideToMove()].kind == players::_human) m.moveEcho = kTrue;
        return Next::echo;
    }
    // Shared by row names, "Bar" and "Tray". gSpokenMoveActive goes on before the word is handled
    // and stays on until echo has tried a complete move.
    auto moveWord = [&]() {
        if (diceShowing()) {
            m.moveEcho = kTrue;
            gSpokenMoveActive = kTrue;
            if (handleSpokenMoveWord(text) != kFalse) return Next::echo;
        }
        showStatusMessage("Not a valid move", false);
        return Next::stop;
    };
    // Becomes 0 for a phrase that is no row name. handleSpokenMoveWord and echo read this global,
    // not the text, so it must be set before moveWord runs.
    gSpokenRow = static_cast<std::int16_t>(findRowByName(text));
    if (gSpokenRow != 0) {
        if (diceShowing()) platform::devLog("command number: " + std::to_string(gSpokenRow));
        return moveWord();
    }
    if (m.fromRow == 0) {
        if (said("Bar", phrase::_moveSet, text)) return moveWord();
        return Next::goOn;
    }
    if (said("Tray", phrase::_moveSet, text)) return moveWord();
    if (said("Clear", phrase::_moveSet, text)) {
        if (m.distance != 0) m.distance = 0;
        else computePossibleMoves();
        m.fromRow = 0;
        return Next::echo;
    }
    return Next::goOn;
}

// Returns true when the phrase is settled, even if it only led to a request for a second hearing;
// the caller then skips the shared commands.
bool yesNoDialogs(std::string_view text, int window)
{
    if (said("Yes", phrase::_simpleDialogSet, text) || said("Continue", phrase::_simpleDialogSet, text) ||
        said("OK", phrase::_simpleDialogSet, text) || said("Accept", phrase::_common6Set, text)) {
        post(_okBtn);
        return true;
    }
    if (said("No", phrase::_simpleDialogSet, text) || said("Decline", phrase::_common6Set, text)) {
        // Passing a double loses the game, and speech outside the model is often heard as "Decline".
        if (window == _cubeDoubleWindow && !heardAgain(text, window, kSayAgainToPass)) return true;
        post(_cancelBtn);
        platform::devLog("just sent _cancelBtn");
        return true;
    }
    return false;
}

// A leading number counts as a match length from 2 to 11: "7" posts _matchLengthSpoken, while "1"
// and "12" go on to the shared commands. The event carries no number, so gLastSpokenCommand must
// already hold the phrase.
bool newMatchWindow(std::string_view text)
{
    if (said("Continue", phrase::_matchPlaySet, text)) post(_okBtn);
    else if (said("Cancel", phrase::_matchPlaySet, text)) post(_cancelBtn);
    else if (said("Crawford Rule", phrase::_matchPlaySet, text)) post(_crawfordRuleCmd);
    else if (long n = leadingNumber(text); n > 1 && n < 12) post(_matchLengthSpoken);
    else return false;
    return true;
}

bool newerVersionWindow(std::string_view text)
{
    if (said("Continue", phrase::_newerVersionSet, text)) post(_okBtn);
    else if (said("Go to Games Website", phrase::_newerVersionSet, text)) post(_goToGamesWebsite);
    else if (said("Do not show again", phrase::_newerVersionSet, text)) post(_doNotShowAgain);
    else return false;
    return true;
}

// A known phrase returns true even where the match state rules out its action, so it is echoed but
// not tried as a shared command.
bool endGameWindow(std::string_view text)
{
    const int set = phrase::_endGameSet;
    if (said("New game", set, text) || said("Yes", set, text)) post(_okBtn);
    else if (said("Quit", set, text)) {
        if (heardAgain(text, _endGameWindow, kSayAgainToQuit)) post(_cancelBtn);
    }
    else if (said("Continue Game", set, text)) post(_continueGame);
    else if (said("Replay same", set, text)) post(_replaySame);
    else if (said("Start A New Match", set, text)) {
        if (gMatchOver != kFalse) post(_startNewMatch);
    } else if (said("End Match Play", set, text)) {
        // The play type is tested first, so outside match play the phrase neither acts nor asks to
        // be repeated.
        if (gPlayType == play::_matchPlay && heardAgain(text, _endGameWindow, kSayAgainToEndMatch))
            post(_endMatchPlay);
    } else if (said("Match Stats", set, text)) post(_matchStats);
    else if (said("Replay opponents", set, text)) post(_replayOpponents);
    else return false;
    return true;
}

// Step 11: the board's second pass and the commands of every window.
Next everyWindow(std::string_view text)
{
    SpokenMoveRec& m = gSpokenMove;
    const bool board = activeDialog() == _boardWindow;
    const bool dice = diceShowing();
    Hooks& h = hooks();
    if (board && dice && isButtonShown(_takeBackMoveButton) && !isButtonShown(_doneButton) &&
        said("Again", phrase::_moveSet, text)) {
        platform::devLog("Again");
        // With no from row pending, this repeats the last one. After 4-4 with three fours left,
        // row 13 alone gets no distance, so unambiguousDieValue supplies 4. Two different unused
        // dice give 0, and the move waits for a spoken distance.
        if (checkPickUp(m.lastFromRow, sideToMove())) {
            setSpokenMovePart(m.lastFromRow);
            if (int die = unambiguousDieValue(); die != 0) setSpokenMovePart(die);
        }
    } else if (board && dice && isButtonShown(_doneButton) &&
               (said("Done", phrase::_common3Set, text) || said("Continue", phrase::_common3Set, text))) {
        call(h.madeGoodMove);
        m.moveEcho = kFalse;
    } else if (board && dice && isButtonShown(_takeBackMoveButton) && said("Take back move", phrase::_common4Set, text)) {
        if (h.takeBackMove) h.takeBackMove(0);
        // This clears lastFromRow too, so "Again" does not go back to the row of a move just taken
        // back.
        setSpokenMovePart(99);
    } else if (board && dice && isButtonShown(_undoRollButton) && said("Undo roll", phrase::_moveSet, text)) {
        call(h.undoRoll);
        setSpokenMovePart(99);
    } else if (board && dice && isButtonShown(_suggestionsButton) && said("Suggestions", phrase::_moveSet, text)) {
        call(h.displaySuggestionsDialog);
    } else if (board && !dice && isButtonShown(_passCubeButton) && said("Pass Cube", phrase::_rollSet, text)) {
        call(h.handlePassCubeButton);
    } else if (board && !dice && isButtonShown(_takeBackCubeButton) && said("Take back cube", phrase::_rollSet, text)) {
        call(h.takeBackCube);
        setSpokenMovePart(99);
    } else if (board && said("Concede game", phrase::_common2Set, text)) {
        call(h.concedeGame);
    } else if (said("Quit program", phrase::_common2Set, text)) {
        // Away from the board the phrase is used up without effect. Either way the result is stop,
        // so nothing is echoed.
        if (board && heardAgain(text, _boardWindow, kSayAgainToQuit)) post(_quitProgram);
        return Next::stop;
    } else if (said("Pip Count", phrase::_infoSet, text)) {
        call(h.showPipCount);
    } else if (said("Rolls left", phrase::_infoSet, text)) {
        call(h.showRollsLeft);
    } else if (isButtonShown(_suggestionsButton) && said("Make best move", phrase::_moveSet, text)) {
        const bool played = h.playRankedMove ? h.playRankedMove(0) : false;
        services::questionDialog(messageText(played ? 236 : 21), 1);
    } else if (activeDialog() == _suggestionsWindow &&
               (said("Move 1", phrase::_suggestionsSet, text) || said("Move 2", phrase::_suggestionsSet, text) ||
                said("Move 3", phrase::_suggestionsSet, text))) {
        // One phrase may stand for several of them: each that matches is posted.
        if (said("Move 1", phrase::_suggestionsSet, text)) post(_pickMove1);
        if (said("Move 2", phrase::_suggestionsSet, text)) post(_pickMove2);
        if (said("Move 3", phrase::_suggestionsSet, text)) post(_pickMove3);
    } else if (activeDialog() == _concedeSelectionWindow &&
               (said("single", phrase::_concedeMultipleSet, text) || said("double", phrase::_concedeMultipleSet, text) ||
                said("triple", phrase::_concedeMultipleSet, text))) {
        if (said("single", phrase::_concedeMultipleSet, text)) post(_concedeSingle);
        if (said("double", phrase::_concedeMultipleSet, text)) post(_concedeDouble);
        if (said("triple", phrase::_concedeMultipleSet, text)) post(_concedeTriple);
    } else if (said("Take back turn", phrase::_rollSet, text)) {
        if (h.takeBackTurn) h.takeBackTurn(0);
    } else if (said("Cube advice", phrase::_infoSet, text)) {
        if (h.showCubeAdvice) h.showCubeAdvice(board ? 0 : -1);
    } else if (said("Status", phrase::_infoSet, text)) {
        call(h.showStatusReport);
    } else if (said("Info", phrase::_infoSet, text) || said("Close", phrase::_infoSet, text)) {
        call(h.toggleInfoDrawer);
    } else if (said("Instant Replay", phrase::_rollSet, text)) {
        call(h.instantReplay);
    } else if (said("Thank you", phrase::_common2Set, text)) {
        showStatusMessage("You are welcome", true);
    }
    return Next::echo;
}

// The text is shown before the move is played, because makeSpokenMove clears the parts it is built
// from. With dice 5-3 unused, "13" is only shown; a following "5" sets the distance and the move
// is played.
void echo()
{
    if (gSpokenMove.moveEcho != kFalse) composeSpokenMoveText();
    else gSpokenMoveText.clear();
    showSpokenCommand(gSpokenMoveText, gLastSpokenCommand);
    if (gSpokenMove.distance != 0) {
        makeSpokenMove(gSpokenRow);
        gSpokenMoveActive = kFalse;
    }
}

} // namespace

// Phrase and command must stand in the same entry, so several phrases can lead to one command and
// one phrase to several. Entries count from 1, and the logged i is where the search ended.
bool commandMatches(std::string_view commandName, std::string_view spokenText, const PhraseSetRec& set, int count)
{
    platform::Str31 name = commandName, text = spokenText;
    bool found = false;
    int i = 0;
    do {
        ++i;
        const PhraseRec& entry = set.entries[i];
        if (entry.phrase == text.view() && entry.command == name.view()) found = true;
    } while (!found && i != count && i != phrase::_maxEntries);
    platform::devLog("i = " + std::to_string(i) + " looking for " + name.str());
    if (found) platform::devLog("Found Command " + name.str() + " !!!!!");
    return found;
}

void handleSpokenCommand(std::string_view spoken)
{
    platform::Str31 heard = spoken;
    const std::string_view text = heard.view();
    clearStatusLine();
    platform::devLog("Command Spoken " + heard.str() + " !!!!!!!!!!");
    services::useBoardWindowForOutput();
    // This must stay ahead of the returns below. If a dropped phrase skipped it, an older request
    // could still be confirmed by the phrase after it.
    gAskedBefore = std::exchange(gSpokenConfirmation, {});

    // A matched phrase closes the list and then acts on the window in front after that. "Close"
    // ends here, since everyWindow would also take it as toggling the info drawer.
    if (activeDialog() == _whatCanISayWindow && text != "???") {
        closeWhatCanISayWindow();
        if (said("Close", phrase::_infoSet, text)) return;
    }

    const int window = activeDialog();
    // When the side to move is not human, phrases are dropped unless engineDoubles is set or one
    // of these two windows is in front.
    const bool answerable = gPlayers[sideToMove()].kind == players::_human || gGame.engineDoubles != 0 ||
                            window == _endGameWindow || window == _newerVersionWindow;
    if (!answerable) return;

    // Handled before gLastSpokenCommand is set, so asking for the list does not replace the last
    // command.
    if (said("What can I say", phrase::_common5Set, text)) {
        whatCanISay();
        return;
    }
    gLastSpokenCommand = text;

    Next next = Next::goOn;
    if (window == _boardWindow) next = boardFirstPass(text);
    if (next == Next::goOn) {
        bool done = false;
        // The cube dialog's Beaver acts only while the dialog offers its button.
        if (window == _cubeDoubleWindow && said("Beaver", phrase::_beaverSet, text) &&
            platform::isControlShown(_cubeDoubleWindow, kBeaverButton)) {
            post(_beaverBtn);
            done = true;
        }
        // These four windows have their own tests for words such as "Yes" or "Continue", so the
        // general answers are not tried for them.
        if (!done && window != _boardWindow && window != _endGameWindow && window != _newMatchWindow &&
            window != _newerVersionWindow)
            done = yesNoDialogs(text, window);
        if (!done && window == _newMatchWindow) done = newMatchWindow(text);
        if (!done && window == _newerVersionWindow) done = newerVersionWindow(text);
        if (!done && window == _endGameWindow) done = endGameWindow(text);
        next = done ? Next::echo : everyWindow(text);
    }
    if (next == Next::stop) return;
    echo();
}

void resetSpokenCommandRecords()
{
    gLastSpokenCommand.clear();
    gSpokenConfirmation = {};
    gAskedBefore = {};
}
