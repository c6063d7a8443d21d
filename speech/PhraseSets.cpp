/*
 * Loads the spoken-command sets, one text file for each kind, into gPhraseSets. loadPhraseSets
 * goes through the kinds; for each, phraseSetName gives the file's name, readPhraseSetFile reads
 * the bytes and readPhraseSetText splits them into commands and phrases. A file that is missing or
 * cannot be read is logged and gives a count of 0, and the other sets still load.
 */
#include "speech/PhraseSets.h"

#include <array>

#include "platform/core/Folders.h"
#include "platform/core/Log.h"
#include "platform/core/TextFile.h"

platform::BoundedArray<PhraseSetRec, 1, phrase::_setCount> gPhraseSets;

namespace {

constexpr std::size_t kMaxFileBytes = 64 * 1024;   // fourteen short lines need far less

// The order is fixed: kind 1 is the first name, and each name with ".txt" added is also the file's
// name.
constexpr std::array<std::string_view, phrase::_setCount> kSetNames = {
    "English SR Roll Set",          "English SR Info Set",        "English SR Move Set",
    "English SR Common 2 Set",      "English SR Common 3 Set",    "English SR Common 4 Set",
    "English SR Common 5 Set",      "English SR Common 6 Set",    "English SR Done Set",
    "English SR Suggestions Set",   "English SR SimpleDialog Set", "English SR ComplexDialog Set",
    "English SR EndGame Set",       "English SR ConcedeMultiple Set", "English SR Beaver Set",
    "English SR MatchPlay Set",     "English SR NewerVersion Set",
};

// Lines end at a single CR or LF each (so CR LF ends a line and then an empty one); a line end after the
// last line adds nothing, and the first line is always there, even in an empty file.
std::vector<std::string_view> phraseLines(std::string_view bytes)
{
    // The lines are views into `bytes`, which must outlive them.
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            lines.push_back(bytes.substr(start, i - start));
            start = i + 1;
        }
    }
    // "a\r\nb" gives "a", an empty line and "b"; "a\n" gives just "a".
    if (start < bytes.size() || lines.empty()) lines.push_back(bytes.substr(start));
    return lines;
}

} // namespace

std::string_view phraseSetName(int kind)
{
    if (kind < 1 || kind > phrase::_setCount) return {};
    return kSetNames[static_cast<std::size_t>(kind - 1)];
}

bool commandBeginsWith(std::string_view command, std::string_view keyword)
{
    // substr stops at the command's end, so a command shorter than the keyword simply does not
    // match.
    return command.substr(0, keyword.size()) == keyword;
}

std::int16_t readPhraseSetText(std::string_view bytes, PhraseSetRec& set)
{
    std::int16_t count = 0;
    std::vector<std::string_view> lines = phraseLines(bytes);
    if (lines.size() > static_cast<std::size_t>(phrase::_maxEntries)) {
        // A set holds 14 entries; the lines after them are not commands of this program.
        platform::devLog("SR file has more than 14 lines; the rest is ignored");
        lines.resize(phrase::_maxEntries);
    }
    int lineNumber = 0;
    for (std::string_view line : lines) {
        ++lineNumber;
        // Lines that begin with "Set " are stored but not counted, so the count can be lower than
        // the number of entries filled.
        if (!commandBeginsWith(line, "Set ")) ++count;
        std::size_t comma = line.find(',');
        std::string_view command = line, words = line;
        // Only the first comma splits: "Roll,roll the dice" gives the command "Roll" and the
        // phrase "roll the dice". A line without a comma serves as both, and one that begins with
        // a comma keeps the whole line as its command.
        if (comma == 0) {
            words = line.substr(1);
        } else if (comma != std::string_view::npos) {
            command = line.substr(0, comma);
            words = line.substr(comma + 1);
        }
        // Entries are numbered by line from 1, "Set " lines included. Those after the last line
        // are not touched.
        set.entries[lineNumber].command = command;
        set.entries[lineNumber].phrase = words;
    }
    return count;
}

std::int16_t readPhraseSetFile(std::string_view setName, PhraseSetRec& set)
{
    std::string path = platform::joinPath(platform::resourcesFolder(), std::string(setName) + ".txt");
    std::string bytes;
    if (!platform::fileExists(path)) {
        platform::devLog("Can't find SR file - " + std::string(setName));
        return 0;
    }
    if (const platform::FileResult read = platform::readWholeFile(path, bytes, kMaxFileBytes); !read) {
        platform::devLog("SR file not read - " + read.message);
        return 0;
    }
    return readPhraseSetText(bytes, set);
}

void loadPhraseSets()
{
    for (int kind = 1; kind <= phrase::_setCount; ++kind)
        gPhraseSets[kind].count = readPhraseSetFile(phraseSetName(kind), gPhraseSets[kind]);
}

void resetPhraseSetRecords() { gPhraseSets.fill({}); }
