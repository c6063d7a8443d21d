/*
 * Copies the settings records into the controls of the preferences window and, for the readers,
 * back again. Each pane has a filler and a reader that must agree on control numbers and on how a
 * value is coded, since some controls hold a shifted or translated value. The readers write
 * straight into the global records, and several settings are also copied into the two player
 * records or passed on to a menu, the dice file or fast play. Filling must come before reading,
 * because a reader takes whatever the controls hold.
 */
#include <cstdint>

#include "dialogs/DialogFrame.h"
#include "dialogs/PreferencesDialog.h"
#include "model/DiceTable.h"
#include "model/GameState.h"
#include "model/MatchPlay.h"
#include "model/Players.h"
#include "model/Settings.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Menus.h"

namespace {

constexpr int W = dlg::_preferencesWindow;

void toBox(int id, Flag setting) { platform::setControlValue(W, id, setting != 0 ? 1 : 0); }
// Exactly 1 counts as checked, while toBox checks the box for any setting other than zero.
Flag fromBox(int id) { return toFlag(platform::getControlValue(W, id) == 1); }
std::int16_t valueOf(int id) { return static_cast<std::int16_t>(platform::getControlValue(W, id)); }
void toValue(int id, int value) { platform::setControlValue(W, id, value); }

// The automatic-doubles and move-delay pop-ups lead with an item for the stored 0 (no doubles, no delay).
void toValueFromZero(int id, int value) { toValue(id, value + 1); }
// Undoes toValueFromZero: item 1 stores 0 and item 4 stores 3. An item below 1 means no choice,
// and the setting keeps its old value instead of becoming -1.
void readValueFromZero(int id, std::int16_t& setting)
{
    if (const std::int16_t item = valueOf(id); item >= 1) setting = static_cast<std::int16_t>(item - 1);
}

} // namespace

void fillPreferencesDialog()
{
    fillRulesTab();
    fillSoundSpeechTab();
    fillMovingTab();
    fillTutorTab();
    fillOptionsTab();
}

void fillRulesTab()
{
    platform::showControl(W, 4);
    toValue(60, gRules.skillLevel);
    toValue(61, gRules.personality);
    toValueFromZero(15, gRules.autoDoublesMax);
    toBox(10, gRules.cubeUsed);
    toBox(11, gRules.noBackgammons);
    toBox(12, gRules.beaversAllowed);
    toBox(13, gRules.offerConcessions);
    toBox(21, gRules.jacobyRule);
    toBox(14, gRules.fiveMenPerPoint);
    toValue(17, gRules.whoRollsFirst);
}

void fillSoundSpeechTab()
{
    toBox(22, gSoundSpeech.sound);
    toBox(23, gSoundSpeech.diceSound);
    toBox(24, gSoundSpeech.pieceSound);
    toBox(25, gSoundSpeech.beepSound);
    toBox(27, gSoundSpeech.speakMoveErrors);
    toBox(26, gSoundSpeech.speech);
    toBox(28, gSoundSpeech.speakDice);
    toBox(29, gSoundSpeech.speakComputerDice);
    toBox(30, gSoundSpeech.speakHumanDice);
    toBox(31, gSoundSpeech.shortDiceMessage);
    toBox(37, gSoundSpeech.speechRecognition);
    // Kept apart because readSoundSpeechTab overwrites the record; without this copy the earlier
    // setting could no longer be compared with the new one.
    gSpeechRecognitionWas = gSoundSpeech.speechRecognition;
    // The pop-up holds an item, not the length: a stored 3 shows item 2, and every other length
    // shows item 1. The reader turns item 1 into 4 and the rest into 3.
    toValue(33, gSoundSpeech.diceSoundLength == 3 ? 2 : 1);
    toValue(36, gSoundSpeech.voiceMenuItem);
}

void fillMovingTab()
{
    // The move method belongs to the side to move: side 1 uses player record 1, any other value
    // record 0. readMovingTab picks the record the same way, so the side must not change while the
    // dialog is open.
    toValue(51, gPlayers[gGame.sideToMove == 1 ? 1 : 0].moveMethod);
    toBox(41, gMoving.automaticMoves);
    toBox(42, gMoving.automaticPass);
    toBox(43, gMoving.smartPlacement);
    toBox(38, gMoving.showPossibleMoves);
    toBox(45, gMoving.clickAfterYourMove);
    toBox(46, gMoving.clickAfterComputerMove);
    toValue(39, gMoving.pieceSpeed);
    toValueFromZero(40, gMoving.moveDelay);
}

void fillTutorTab()
{
    toBox(62, gTutor.tutorActive);
    toValue(68, gTutor.displayMode);
}

void fillOptionsTab()
{
    toBox(47, gOptions.saveGameOnExit);
    toBox(48, gOptions.loadGameOnStartup);
    toBox(63, gOptions.diceFromFile);
    toBox(64, gOptions.askToSwapDice);
    toBox(65, gOptions.fastPlay);
    toBox(58, gOptions.autoRoll);
    toBox(74, gOptions.showPipCount);
}

void readPreferencesDialog()
{
    readRulesTab();
    readSoundSpeechTab();
    readMovingTab();
    readTutorTab();
    readOptionsTab();
    // Runs last, once all five panes have stored their new values.
    updateBoardWindowTitle();
}

void readRulesTab()
{
    readValueFromZero(15, gRules.autoDoublesMax);
    gRules.skillLevel = valueOf(60);
    gRules.personality = valueOf(61);
    gRules.cubeUsed = fromBox(10);
    gRules.noBackgammons = fromBox(11);
    gRules.beaversAllowed = fromBox(12);
    gRules.jacobyRule = fromBox(21);
    gRules.fiveMenPerPoint = fromBox(14);
    gRules.whoRollsFirst = valueOf(17);
    gRules.offerConcessions = fromBox(13);
}

void readSoundSpeechTab()
{
    gSoundSpeech.sound = fromBox(22);
    gSoundSpeech.diceSound = fromBox(23);
    // Needs the sound flag read just above. With sound on, level 3 checks item 4; with sound off,
    // item 1 is checked and soundLevel keeps its value for the next time sound is turned on.
    platform::checkMenuItemOnly(prefs::_soundLevelMenu, isSet(gSoundSpeech.sound) ? gSoundSpeech.soundLevel + 1 : 1);
    gSoundSpeech.pieceSound = fromBox(24);
    gSoundSpeech.beepSound = fromBox(25);
    gSoundSpeech.speech = fromBox(26);
    gSoundSpeech.speakMoveErrors = fromBox(27);
    gSoundSpeech.speakDice = fromBox(28);
    gSoundSpeech.speakComputerDice = fromBox(29);
    // The computer's setting goes to player record 1 and the human's to record 0, so the records
    // agree with the pane after OK.
    gPlayers[1].speakRolls = gSoundSpeech.speakComputerDice;
    gSoundSpeech.speakHumanDice = fromBox(30);
    gPlayers[0].speakRolls = gSoundSpeech.speakHumanDice;
    gSoundSpeech.shortDiceMessage = fromBox(31);
    gPlayers[1].shortDiceMessage = gSoundSpeech.shortDiceMessage;
    gPlayers[0].shortDiceMessage = gSoundSpeech.shortDiceMessage;
    gSoundSpeech.speechRecognition = fromBox(37);
    gSoundSpeech.diceSoundLength = valueOf(33) == 1 ? 4 : 3;
    // The voice tried in the pop-up is in force already; OK keeps its item.
    if (const std::int16_t voice = valueOf(36); voice >= 1) gSoundSpeech.voiceMenuItem = voice;
}

void readMovingTab()
{
    const std::int16_t method = valueOf(51);
    // The shared record keeps the method in one byte, the player's record in the full 16 bits.
    gMoving.moveMethod = static_cast<std::uint8_t>(method);
    gPlayers[gGame.sideToMove == 1 ? 1 : 0].moveMethod = method;
    gMoving.automaticMoves = fromBox(41);
    gMoving.automaticPass = fromBox(42);
    gMoving.smartPlacement = fromBox(43);
    gMoving.showPossibleMoves = fromBox(38);
    gMoving.clickAfterYourMove = fromBox(45);
    gMoving.clickAfterComputerMove = fromBox(46);
    gMoving.pieceSpeed = valueOf(39);
    readValueFromZero(40, gMoving.moveDelay);
}

// The tutor's check box, number 62, is read in readOptionsTab, although fillTutorTab sets it.
void readTutorTab() { gTutor.displayMode = valueOf(68); }

void readOptionsTab()
{
    gOptions.autoRoll = fromBox(58);
    gOptions.showPipCount = fromBox(74);
    gOptions.saveGameOnExit = fromBox(47);
    gOptions.loadGameOnStartup = fromBox(48);
    gTutor.tutorActive = fromBox(62);
    // The old flag is saved before the box overwrites it, so the rolls file is made only when the
    // option goes from off to on, not at every OK.
    const Flag diceFromFileWas = gOptions.diceFromFile;
    gOptions.diceFromFile = fromBox(63);
    if (!isSet(diceFromFileWas) && isSet(gOptions.diceFromFile)) makeRandomDiceRollsFile();
    gOptions.askToSwapDice = fromBox(64);
    // Asking to swap dice holds only with dice from a file; otherwise a checked box 64 is still
    // stored as false. This must follow both reads.
    if (!isSet(gOptions.diceFromFile)) gOptions.askToSwapDice = kFalse;
    const Flag fastPlayWas = gOptions.fastPlay;
    const Flag fastPlay = fromBox(65);
    // The new value is not stored here: a change is handed to the fast play functions, and an
    // unchanged box calls neither.
    if (fastPlay != fastPlayWas) {
        if (isSet(fastPlay)) turnFastPlayOn();
        else turnFastPlayOff();
    }
}
