/*
 * Turns typed characters into board commands, and starts and stops the automatic finish of a game.
 * handleKeyBoardShortcut acts only while the board is the current output window, reaches most work
 * through the shell's hooks and remembers the last key for the two-key sound command.
 * startAutoFinish puts the tutor record and the settings aside before changing them, and
 * stopAutoPlay gives them back. Both depend on gAutoPlay, gAutoFinish and gTutorSaved, so the
 * order in which flags and copies are set matters.
 */
#include "shell/KeyboardShortcuts.h"

#include <cctype>
#include <string>

#include "dialogs/FastPlay.h"
#include "files/CubeTestingExport.h"
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/MessageTable.h"
#include "model/RunFlags.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "platform/core/Log.h"
#include "platform/gui/ApplicationLoop.h"
#include "platform/gui/Menus.h"
#include "platform/gui/Windows.h"
#include "shell/ShellHooks.h"
#include "shell/ShellRecords.h"

platform::Str15 gLastKey;

namespace {

constexpr int kSoundLevelMenu = 11;
constexpr int kSuggestionsButton = 10;
constexpr int kDoneButton = 14;
constexpr int kComputerTakesMessage = 145;
constexpr int kComputerDropsMessage = 146;
constexpr int kBestMovePlayedMessage = 236;
constexpr int kNoBestMoveMessage = 21;
constexpr int kPlainQuestion = 1;
constexpr std::int16_t kFastPieceSpeed = 11;

bool buttonShown(int id) { return shell::ask(shell::upper().isButtonShown, false, id); }

void setSoundLevelFromKey(int digit)
{
    // The menu item is the level plus one, with item 1 standing for sound off: level 3 is item 4.
    // It has to be worked out before the new level is stored, or the wrong item would lose its
    // check mark.
    const int inForce = isSet(gSoundSpeech.sound) ? gSoundSpeech.soundLevel + 1 : 1;
    platform::checkMenuItem(kSoundLevelMenu, inForce, false);
    gSoundSpeech.soundLevel = static_cast<std::int16_t>(digit);
    shell::call(shell::upper().setSoundLevel, digit);
}

void toggleSpokenCommands()
{
    if (!isSet(gSoundSpeech.speechRecognition)) return;
    shell::UpperHooks& up = shell::upper();
    if (shell::ask(up.speechRecognitionActive, false)) {
        shell::call(up.speechRecognitionOff);
    } else {
        shell::call(up.speechRecognitionOn);
        services::computePossibleMoves();
    }
}

// While the computer's turn runs, a key must not run the engine, replay the game, open or close a
// window or write a file: only the pip count, the rolls left, the sound level and stopping Auto Play.
bool harmlessWhileBusy(char key) { return key == 'p' || key == 'r' || key == 'A'; }

} // namespace

int handleKeyBoardShortcut(int character)
{
    const int output = platform::currentOutputWindow();
    if (output <= 0) return status::_eventNotHandledErr;
    if (output == windows::_nameDialogWindow) {
        platform::devLog("in handleKeyBoardShortcut");
        return status::_eventNotHandledErr;
    }
    if (output != windows::_boardWindow) return status::_eventNotHandledErr;

    shell::UpperHooks& up = shell::upper();
    // A character outside 1 to 127 becomes the null character, which matches no command and is not
    // remembered.
    const char key = character > 0 && character < 128 ? static_cast<char>(character) : '\0';

    // Tested ahead of the busy check, so spoken commands can be switched during the computer's
    // turn too.
    if (key == 'T' || key == 't') toggleSpokenCommands();

    if (key >= '1' && key <= '9') {
        // A digit counts only directly after L. Typing L, 3, 4 sets level 3, and the 4 does
        // nothing because the last key is then "3".
        if (gLastKey == std::string_view("L")) setSoundLevelFromKey(key - '0');
    } else if (!isSet(gBoardBusy) || harmlessWhileBusy(key)) {
        switch (key) {
        case 'a': shell::call(up.writeRandomDiceRollsAnalysis); break;
        case 'A':
            // During a rollout the key is not even remembered.
            if (isSet(gRolloutRunning)) return status::_handled;
            if (isSet(gAutoPlay)) {
                gAutoPlay = kFalse;
                showStatusMessage("Auto Play has stopped", true);
            }
            break;
        case 'c': shell::call(up.showCubeAdvice, 0); break;
        case 'C': {
            const bool takes = shell::ask(up.computerTakeDecision, false);
            showStatusMessage(messageText(takes ? kComputerTakesMessage : kComputerDropsMessage), true);
            break;
        }
        case 'D': shell::call(up.writeDiceRollsAnalysis); break;
        case 'h': shell::call(up.displayButtonHelp); break;
        case 'i': shell::call(up.instantReplay); break;
        case 'm':
            // The best move is played only while no die has been used and the suggestions button
            // is shown; otherwise the key does nothing.
            if (shell::ask(up.noDieUsed, false) && buttonShown(kSuggestionsButton)) {
                const bool played = shell::ask(up.playRankedMove, false, 0, false);
                services::questionDialog(messageText(played ? kBestMovePlayedMessage : kNoBestMoveMessage),
                                         kPlainQuestion);
            }
            break;
        case 'p': shell::call(up.showPipCount); break;
        case 'r': shell::call(up.showRollsLeft); break;
        case 's':
            if (buttonShown(kSuggestionsButton)) shell::call(up.displaySuggestionsDialog);
            break;
        case 'w': shell::call(up.showStatusReport); break;
        case 'z': shell::call(up.toggleFullScreen); break;
        default: break;
        }
    }

    // The flag is read again here, because the command just run may have changed it.
    if (isSet(gBoardBusy)) {
        // Clicks and keys typed while the computer moves are not acted on afterwards.
        platform::flushPendingInput();
    } else if (key == ' ') {
        // Space rolls when no dice are showing and the board is not being set up; in the other
        // cases it acts as the Done button, if that is shown.
        if (!isSet(gGame.diceShowing) && !isSet(gBoardSetupMode))
            shell::call(up.handleRollButton);
        else if (buttonShown(kDoneButton))
            shell::call(up.madeGoodMove);
    } else if (key == '+') {
        // Unlike space, plus only rolls and never ends a move.
        if (!isSet(gGame.diceShowing) && !isSet(gBoardSetupMode)) shell::call(up.handleRollButton);
    }

    // Stored in upper case, so a small l starts the sound command as well. A null character leaves
    // the earlier key in place.
    if (key != '\0') gLastKey = std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(key))));
    return status::_handled;
}

void startAutoFinish()
{
    shell::UpperHooks& up = shell::upper();
    if (!shell::ask(up.isRace, false)) {
        showStatusMessage("Must be a running game for Auto Finish", true);
        return;
    }
    // A second start must stop here, or the copy of the tutor record would be overwritten by the
    // one already switched off.
    if (isSet(gAutoFinish)) return;

    shell::call(up.disableMenus);
    gAutoPlay = kTrue;
    showStatusMessage("Auto Finish has started", true);
    gAutoFinish = kTrue;

    // The grade marks are cleared before the copy and the tutor is switched off after it, so
    // restoring brings back the user's tutor setting but no old grade.
    gTutor.gradeShown = kFalse;
    gTutor.graded = kFalse;
    gTutorSaved = gTutor;
    gTutor.tutorActive = kFalse;

    // A copy of its own: the end of Auto Finish gives back what was in force, fast play included.
    beginAutoFinishSettings();
    // These changes come after beginAutoFinishSettings, so that the values in force before them
    // can be given back.
    gOptions.manualDice = kFalse;
    gMoving.pieceSpeed = kFastPieceSpeed;

    // When side 1 is to move, nothing is taken back or rolled here.
    if (gGame.sideToMove == 1) return;
    if (isSet(gGame.diceShowing)) {
        // The count is read once, as taking moves back may change it. After two moves, two are
        // taken back, then the roll is undone and the turn starts again with a new roll.
        const int moved = gTurns[gGame.turnIndex].movesMade;
        for (int k = 0; k < moved; ++k) shell::call(up.takeBackOneMove);
        shell::call(up.undoRoll);
    }
    shell::call(up.handleRollButton);
}

void stopAutoPlay()
{
    // The tutor's copy was taken when Auto Play began; without it the copy may be stale, so it stays put.
    const bool wasRunning = isSet(gAutoPlay) || isSet(gAutoFinish);
    gAutoPlay = kFalse;
    gAutoFinish = kFalse;
    if (wasRunning) gTutor = gTutorSaved;
    // This and the menus below run on every call, even when nothing was playing.
    endAutoFinishSettings();
    shell::call(shell::upper().enableMenus);
}

void resetKeyboardShortcutRecords() { gLastKey.clear(); }
