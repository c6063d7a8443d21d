// The preferences dialog (window 222): five panes of settings under a tab control, OK and Cancel; the
// exchange of values between the settings records and the controls; fast play.
#pragma once

#include "dialogs/FastPlay.h"
#include "model/Flags.h"

// The speech-recognition setting as it stood when the dialog was filled.
extern Flag gSpeechRecognitionWas;

void preferencesDialog();
void buildRulesPane();
void buildMovingPane();
void buildSoundSpeechPane();
void buildTutorPane();
void buildOptionsPane();
// Hides every pane 1..count but the tab's, then shows the tab's (tabs 1..5).
void showPreferencesTab(int tab, int count);
void clickSoundBox();
void clickSpeechBox();
void clickSpeakMoveErrorsBox();
void clickSpeakDiceBox();

void fillPreferencesDialog();
void fillRulesTab();
void fillSoundSpeechTab();
void fillMovingTab();
void fillTutorTab();
void fillOptionsTab();
void readPreferencesDialog();
void readRulesTab();
void readSoundSpeechTab();
void readMovingTab();
void readTutorTab();
void readOptionsTab();


// The recognizer steps the OK runs, reached through hooks so that tests can watch them.
namespace prefs {
inline constexpr int _soundLevelMenu = 11;
inline constexpr int _pieceSpeedMenu = 12;
inline constexpr int _voicesMenu = 13;
inline constexpr int _skillLevelMenu = 15;
inline constexpr int _personalityMenu = 17;
inline constexpr int _autoDoublesMenu = 20;
inline constexpr int _moveDelayMenu = 114;
} // namespace prefs

void resetPreferencesRecords();
