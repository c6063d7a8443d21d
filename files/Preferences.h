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
// Writes every key of the table in its order, then the end line.
int writePreferences();
std::string preferencesText();

// The preference keys; false for any other key.
bool applyPreferenceLine(const SettingsLine& line, SettingsReadState& state);

// The handlers with more to them than a test and a store.
int setLanguagePref(std::string_view value);
int setLastShownDatePref(std::string_view value);
int setDrawerOpenPref(std::string_view value);
