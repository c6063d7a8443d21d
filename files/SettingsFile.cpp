/*
 * Makes and reads the key-value text the settings files share. readKeyValueFile loads the bytes,
 * readKeyValueText cuts them into lines and decodes each, and applyLine splits a line and offers
 * it to applyPreferenceLine first, then to applySessionLine. The value readers return an empty
 * optional for a value to refuse, which the session handlers take as a reason to leave the setting
 * alone. One SettingsReadState goes through the whole reading, and finishPreferenceReading gets it
 * last.
 */
#include "files/SettingsFile.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "files/FileLocations.h"
#include "files/Preferences.h"
#include "files/SessionFiles.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/TextEncoding.h"
#include "platform/core/TextFile.h"

namespace {

bool isBlank(char c) { return c == ' '; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Returns text.size() when only blanks are left, so test the index before using it. A tab is not a
// blank here.
std::size_t skipBlanks(std::string_view text, std::size_t k)
{
    while (k < text.size() && isBlank(text[k])) ++k;
    return k;
}

// Keys known to the reader that do nothing.
bool isIgnoredKey(std::string_view key)
{
    // The end line is merely ignored, so reading does not stop there and complete lines after it
    // are still applied.
    return key == "VERSION" || key == "GAMESPLAYED" || key == "INPUTDICE" || key == "PLAYERSCORE" ||
           key == settingsfile::_endLine;
}

// The views in parsed point into the caller's line, which lives for one round of the loop in
// readKeyValueText; a handler must copy any text it keeps.
void applyLine(std::string_view line, SettingsReadState& state)
{
    std::size_t start = 0;
    while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
    line.remove_prefix(start);
    std::size_t end = 0;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
    SettingsLine parsed;
    parsed.key = line.substr(0, end);
    std::string_view rest = line.substr(end);
    if (!rest.empty() && rest[0] == '\t') rest.remove_prefix(1);
    // Takes no more than the two blanks the writers put by default. After a key, four blanks and
    // abc, text is two blanks and abc, while value is just abc.
    std::size_t separator = 0;
    while (separator < 2 && separator < rest.size() && rest[separator] == ' ') ++separator;
    parsed.text = rest.substr(separator);
    parsed.value = rest.substr(skipBlanks(rest, 0));
    if (parsed.key.empty() || isIgnoredKey(parsed.key)) return;
    if (applyPreferenceLine(parsed, state)) return;
    applySessionLine(parsed);
}

} // namespace

std::optional<long long> integerReading(std::string_view text)
{
    std::size_t k = skipBlanks(text, 0);
    bool negative = k < text.size() && text[k] == '-';
    if (negative) ++k;
    std::size_t digits = k;
    while (digits < text.size() && isDigit(text[digits])) ++digits;
    // No digits is a reading of 0, not a failure, so an empty value passes acceptFlag as false.
    if (digits == k) return 0;
    long long value = 0;
    auto [ptr, ec] = std::from_chars(text.data() + k, text.data() + digits, value);
    (void)ptr;
    // At least one digit is present, so only a number too large for 64 bits fails here.
    if (ec != std::errc()) return std::nullopt;
    return negative ? -value : value;
}

// Takes the number at the start and ignores the rest: 12.5abc gives 12.5, and 1e3 gives 1 because
// exponents are not read.
std::optional<double> numberReading(std::string_view text)
{
    std::size_t k = skipBlanks(text, 0);
    std::size_t begin = k;
    if (k < text.size() && (text[k] == '-' || text[k] == '+')) ++k;
    std::size_t intDigits = k;
    while (intDigits < text.size() && isDigit(text[intDigits])) ++intDigits;
    std::size_t end = intDigits;
    bool anyDigit = intDigits > k;
    if (end < text.size() && text[end] == '.') {
        std::size_t frac = end + 1;
        while (frac < text.size() && isDigit(text[frac])) ++frac;
        if (frac > end + 1) anyDigit = true;
        if (anyDigit) end = frac;
    }
    if (!anyDigit) return 0.0;
    std::string number(text.substr(begin, end - begin));
    // std::from_chars does not accept a leading plus; left in, +5 would be refused.
    if (number[0] == '+') number.erase(0, 1);
    if (number.back() == '.') number.pop_back();
    double value = 0;
    auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)ptr;
    if (ec != std::errc() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<long long> wholePartIn(std::optional<double> value, long long low, long long high)
{
    if (!value) return std::nullopt;
    double whole = std::trunc(*value);
    // Written as a negated test so that NaN fails too. It must come before the cast, which is
    // undefined for a double outside the integer's range. Since the fraction is already gone, -0.4
    // passes a low limit of 0.
    if (!(whole >= static_cast<double>(low) && whole <= static_cast<double>(high))) return std::nullopt;
    return static_cast<long long>(whole);
}

// Only -1 and 0 pass, so 1 is refused. Reading ends at the first non-digit, so -1.9 counts as -1.
std::optional<Flag> acceptFlag(std::string_view value)
{
    std::optional<long long> n = integerReading(value);
    if (!n || (*n != -1 && *n != 0)) return std::nullopt;
    return *n == -1 ? kTrue : kFalse;
}

std::optional<Flag> acceptRoundedFlag(std::string_view value)
{
    std::optional<double> n = numberReading(value);
    if (!n) return std::nullopt;
    // -1.4 rounds to -1 and stores true; -1.5 rounds to -2 and is refused; -0.5 rounds to zero and
    // stores false.
    double rounded = std::nearbyint(*n);  // a half to the even neighbour
    if (rounded != -1.0 && rounded != 0.0) return std::nullopt;
    // The whole-number part is what is stored: -0.6 passes as -1 and stores 0.
    return std::trunc(*n) == -1.0 ? kTrue : kFalse;
}

std::optional<long long> acceptRange(std::string_view value, long long low, long long high)
{
    std::optional<long long> n = integerReading(value);
    if (!n || *n < low || *n > high) return std::nullopt;
    return n;
}

bool settingsTextFits(std::string_view text)
{
    if (text.size() > settingsfile::_maxTextBytes || !platform::isValidUtf8(text)) return false;
    // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed, and would
    // count as control characters.
    for (char c : text)
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F) return false;
    return true;
}

std::string settingsNumberLine(std::string_view key, long long value, int blanks)
{
    return std::string(key) + std::string(static_cast<std::size_t>(blanks), ' ') + platform::numToString(value);
}

std::string settingsFlagLine(std::string_view key, Flag value, int blanks)
{
    // The cast makes a flag of 255 go out as -1, the one value acceptFlag reads as true.
    return settingsNumberLine(key, static_cast<std::int8_t>(value), blanks);
}

std::string settingsTextLine(std::string_view key, std::string_view text, int blanks)
{
    return std::string(key) + std::string(static_cast<std::size_t>(blanks), ' ') + std::string(text);
}

std::string settingsFileText(const std::vector<std::string>& lines)
{
    std::string text = platform::joinLinesCR(lines);
    text += settingsfile::_endLine;
    text += '\r';
    return text;
}

void readKeyValueText(std::string_view text)
{
    SettingsReadState state;
    std::size_t start = 0;
    for (std::size_t k = 0; k < text.size(); ++k) {
        char c = text[k];
        if (c != '\r' && c != '\n') continue;
        // Each line is decoded by itself, so one line in the older character set does not change
        // how the others are read.
        std::string line = platform::utf8FromFileText(text.substr(start, k - start));
        applyLine(line, state);
        // Steps over the LF before start is set, so the next line begins after both characters.
        if (c == '\r' && k + 1 < text.size() && text[k + 1] == '\n') ++k;
        start = k + 1;
    }
    // A last line without its line end may have been cut short: it is not applied.
    finishPreferenceReading(state);
}

// True means the file was read, not that any line in it was accepted.
bool readKeyValueFile(const std::string& path)
{
    gFileError = kFalse;
    std::string contents;
    platform::FileResult result = platform::readWholeFile(path, contents, settingsfile::_maxFileBytes);
    if (!result) {
        setFileErrorFlag();
        platform::devLog("not read: " + result.message);
        return false;
    }
    readKeyValueText(contents);
    return true;
}
