// The preferences file: the user's settings from one run to the next, in the key-value line form.
#pragma once

#include <string>

#include "files/SettingsFile.h"
#include "platform/core/ShortString.h"

namespace prefs {
inline constexpr int _mediumBoardMinScreenHeight = 1040;
} // namespace prefs

// gProductName followed by " Preferences".
std::string preferencesFileName();
// Reads the settings folder's file, else the one in the user's Preferences folder; with Command held
// nothing is read. Without a file the preferred default board follows the screen height.
int loadPreferences();
// Writes every key of the table in its order, then the end line; nothing while a rollout runs.
int writePreferences();
std::string preferencesText();

// The preference keys; false for any other key.
bool applyPreferenceLine(const SettingsLine& line, SettingsReadState& state);
// After the whole file: the settings that depend on others, so that the order and repetition of lines do
// not matter and a file written from what was read reads back the same.
void finishPreferenceReading(const SettingsReadState& state);

// The handlers of the keys: each tests the value text and stores it when it passes; they return 0.
int setLanguagePref(std::string_view value);
int setLastShownDatePref(std::string_view value);
int setDrawerOpenPref(std::string_view value);
// The key CLICKAFTERYOURMOVE sets the click after the user's move, any other the one after the computer's.
int setClickAfterMovePref(std::string_view value, std::string_view key);
int setAskToSwapDicePref(std::string_view value);
int setAutoDoubleMaxPref(std::string_view value);
int setAutoMovesPref(std::string_view value);
int setAutoPassPref(std::string_view value);
int setAutoRollPref(std::string_view value);
int setAutomaticRollsPref(std::string_view value);
int setBeaversAllowedPref(std::string_view value);
int setBeepSoundPref(std::string_view value);
int setCubeUsedPref(std::string_view value);
int setDiceSoundLengthPref(std::string_view value);
int setDiceSoundPref(std::string_view value);
int setDisplay4OnDoublesPref(std::string_view value);
int setDontShowNewerVersionPref(std::string_view value);
int setFastPlayPref(std::string_view value);
int setJacobyRulePref(std::string_view value);
int setLoadGameOnStartupPref(std::string_view value);
int setMoveDelayPref(std::string_view value);
int setMoveMethodPref(std::string_view value);
int setNoBackgammonPref(std::string_view value);
int setOfferConcessionsPref(std::string_view value);
int setPersonalityPref(std::string_view value);
int setPieceColorPref(std::string_view value);
int setPieceSoundPref(std::string_view value);
int setPieceSpeedPref(std::string_view value);
int setPlayDirectionPref(std::string_view value);
int setPlayTypePref(std::string_view value);
int setPreviousGameWinnerPref(std::string_view value);
int setSaveGameOnExitPref(std::string_view value);
int setScreenBlackPref(std::string_view value);
int setShortDiceMessagePref(std::string_view value);
int setShowPipCountPref(std::string_view value);
int setShowPossibleMovesPref(std::string_view value);
int setShowRollLeftButtonPref(std::string_view value);
int setSkillLevelPref(std::string_view value);
int setSmartPlacementPref(std::string_view value);
int setSoundLevelPref(std::string_view value);
int setSoundPref(std::string_view value);
int setSpeakComputerDicePref(std::string_view value);
int setSpeakDicePref(std::string_view value);
int setSpeakHumanDicePref(std::string_view value);
int setSpeakMoveErrorsPref(std::string_view value);
int setSpeechPref(std::string_view value);
int setSpeechRecognitionPref(std::string_view value);
int setTutorActivePref(std::string_view value);
int setTutorDisplayPref(std::string_view value);
int setUseFileDicePref(std::string_view value);
int setWhoRollsFirstPref(std::string_view value);
