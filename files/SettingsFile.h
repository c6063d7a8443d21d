// The key-value settings files (preferences, session information, running statistics): the line form the
// writers produce, the value readings and acceptance tests, and the one reader that applies every key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Flags.h"

namespace settingsfile {
inline constexpr const char* _endLine = "ENDOFPREFERENCES";
// A settings file larger than this is not read at all.
inline constexpr std::size_t _maxFileBytes = 4u << 20;
// The longest text value kept: as long as a path may be.
inline constexpr std::size_t _maxTextBytes = 4095;
} // namespace settingsfile

// One line taken apart: the key, the value text after the run of blanks (numbers), and the text value
// after the separator of at most two blanks (texts keep their own leading blanks).
struct SettingsLine {
    std::string_view key;
    std::string_view value;
    std::string_view text;
};

// The window-corner flags of one reading, and the settings that wait for the whole file.
struct SettingsReadState {
    bool horizontalCorner = false;
    bool verticalCorner = false;
    bool speechRead = false;   // SPEECH or SPEAKMOVEERRORS
};

// Integer reading: blanks skipped, an optional minus, the digits; no digits read as 0. Nothing when the
// number does not fit 64 bits.
std::optional<long long> integerReading(std::string_view text);
// Number reading: sign, digits and fraction at the start (locale-free); 0 without one; nothing when the
// value is not finite.
std::optional<double> numberReading(std::string_view text);
// The whole-number part of a reading when it lies in [low, high]; nothing otherwise.
std::optional<long long> wholePartIn(std::optional<double> value, long long low, long long high);

// Acceptance tests: the value to store, or nothing when the line fails.
std::optional<Flag> acceptFlag(std::string_view value);
std::optional<Flag> acceptRoundedFlag(std::string_view value);
std::optional<long long> acceptRange(std::string_view value, long long low, long long high);

// A text value that reads back exactly as written: UTF-8 of at most _maxTextBytes, with no line break
// or other control character but the tab.
bool settingsTextFits(std::string_view text);

// Lines as the writers make them: key, separator of `blanks` blanks, value.
std::string settingsNumberLine(std::string_view key, long long value, int blanks = 2);
std::string settingsFlagLine(std::string_view key, Flag value, int blanks = 2);
std::string settingsTextLine(std::string_view key, std::string_view text, int blanks = 2);
// The lines ended with carriage returns, and the end line after them.
std::string settingsFileText(const std::vector<std::string>& lines);

// Applies every complete line of the text (ended by CR, LF or CRLF; text that is not UTF-8 is read in the
// older 8-bit character set). Unknown keys and failing values are passed over.
void readKeyValueText(std::string_view text);
// Reads a whole file with readKeyValueText; a file that cannot be read, or is too large, sets gFileError
// and changes nothing.
bool readKeyValueFile(const std::string& path);
