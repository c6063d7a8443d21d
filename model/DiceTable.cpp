#include "model/DiceTable.h"

#include <algorithm>
#include <limits>

#include "model/Dice.h"
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/MessageTable.h"
#include "model/ProgramConstants.h"
#include "model/Services.h"
#include "platform/core/Folders.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/ShortString.h"
#include "platform/core/TextFile.h"

platform::BoundedArray<DiceTableEntry, 0, dicetable::_tableRolls> gDiceTable;
std::int16_t gDiceTableIndex = 0;
platform::BoundedArray<RollCountSide, 0, 1> gDiceRollCounts;

namespace {

constexpr const char* _randomDiceRollsName = "Random Dice Rolls";
constexpr const char* _diceRollsName = "DiceRolls";
// The file is a few hundred bytes; anything far larger is not ours.
constexpr std::size_t _diceRollsMaxBytes = 1u << 20;

bool gSaveFailureReported = false;

bool isDie(int value) { return value >= 1 && value <= 6; }

} // namespace

std::int16_t dieFromFile(int which)
{
    if (!gDiceTable.contains(gDiceTableIndex) || gDiceTableIndex < 1) {
        // The table is used up (its preparations kept failing): go on with random dice.
        return drawRandomDie();
    }
    const DiceTableEntry& entry = gDiceTable[gDiceTableIndex];
    std::int16_t value = which == 1 ? entry.die1 : entry.die2;
    if (isDie(value)) return value;
    showInformationMessage("the die from the file is not correct" + platform::numToString(value));
    return drawRandomDie();
}

void makeRandomDiceRollsFile()
{
    for (int n = 1; n <= dicetable::_tableRolls; ++n) {
        std::int16_t die1 = drawRandomDie();
        std::int16_t die2 = drawRandomDie();
        while (n == 1 && die1 == die2) {
            die1 = drawRandomDie();
            die2 = drawRandomDie();
        }
        gDiceTable[n] = {die1, die2};
    }
    gDiceTableIndex = 0;
    // The table is in use whatever becomes of the file, which only shows it.
    platform::FileResult written = platform::writeFileAtomic(randomDiceRollsPath(), randomDiceRollsText());
    if (!written) platform::devLog("Random Dice Rolls not written: " + written.message);
}

void loadDiceTableFromGame()
{
    const int lastRecord = std::min<int>(dicetable::_tableRolls, record::_lastTurnIndex);
    const int last = std::clamp<int>(gGame.turnIndex, 0, lastRecord);
    for (int t = 1; t <= last; ++t) {
        std::int16_t die1 = gTurns[t].dice[0];
        std::int16_t die2 = gTurns[t].dice[1];
        if (t == 1) std::swap(die1, die2);
        if (!isDie(die1)) die1 = drawRandomDie();
        if (!isDie(die2)) die2 = drawRandomDie();
        gDiceTable[t] = {die1, die2};
    }
    for (int t = last + 1; t <= dicetable::_tableRolls; ++t) {
        std::int16_t die1 = drawRandomDie();
        std::int16_t die2 = drawRandomDie();
        gDiceTable[t] = {die1, die2};
    }
    gDiceTableIndex = 0;
}

std::string randomDiceRollsText()
{
    std::string text;
    text.reserve(6 * dicetable::_tableRolls);
    for (int n = 1; n <= dicetable::_tableRolls; ++n) {
        text += platform::numToString(gDiceTable[n].die1);
        text += ',';
        text += platform::numToString(gDiceTable[n].die2);
        text += '\r';
    }
    return text;
}

std::string diceRollsFileText()
{
    std::string text;
    for (int side = 0; side <= 1; ++side) {
        for (int die1 = 1; die1 <= 6; ++die1) {
            for (int die2 = 1; die2 <= 6; ++die2) {
                text += platform::numToString(gDiceRollCounts[side][die1][die2]);
                text += ',';
            }
            text += '\r';
        }
        text += '\r';
    }
    return text;
}

constexpr int kDiceRollsNotSavedMessage = 375;

void saveDiceRollsFile()
{
    std::string folder = platform::settingsFolder();
    platform::FileResult result = platform::makeFolders(folder);
    if (result) result = platform::writeFileAtomic(diceRollsPath(), diceRollsFileText());
    if (result) return;
    platform::devLog("DiceRolls not written: " + result.message);
    if (!gSaveFailureReported) {
        gSaveFailureReported = true;
        // The English words stand in only while no message file is loaded.
        std::string_view text = messageText(kDiceRollsNotSavedMessage);
        showStatusMessage(text.empty() ? "The dice roll counts could not be saved." : std::string(text));
    }
}

namespace {

// Reads the items of "DiceRolls" as a comma-separated list: an item runs from its first character that
// is not a blank or a tab to the next comma, tab or line end; a line with no items left gives way to the
// next line, and an empty line is one empty item.
class ItemReader {
public:
    explicit ItemReader(std::string_view text) : text_(text) {}

    // False when the text ended before an item could be read.
    bool next(platform::Str15& item)
    {
        item.clear();
        if (atLineEnd() && lineStarted_) skipLineEnd();
        if (pos_ >= text_.size()) return false;
        lineStarted_ = true;
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
        std::size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '\t' && !atLineEnd()) ++pos_;
        // Longer items are cut to the fifteen characters a count item can hold.
        item.assign(text_.substr(start, pos_ - start));
        if (pos_ < text_.size() && (text_[pos_] == ',' || text_[pos_] == '\t')) ++pos_;
        return true;
    }

private:
    bool atLineEnd() const
    {
        return pos_ >= text_.size() || text_[pos_] == '\r' || text_[pos_] == '\n';
    }
    void skipLineEnd()
    {
        if (pos_ < text_.size() && text_[pos_] == '\r') ++pos_;
        if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
        lineStarted_ = false;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    bool lineStarted_ = false;
};

std::int32_t clampToCount(long double value)
{
    if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// The leading number of `text`: an optional sign, digits and a fraction cut toward zero; 0 when none.
std::int32_t leadingNumber(std::string_view text)
{
    std::size_t k = 0;
    bool negative = false;
    if (k < text.size() && (text[k] == '-' || text[k] == '+')) negative = text[k++] == '-';
    long double value = 0;
    while (k < text.size() && text[k] >= '0' && text[k] <= '9') {
        if (value < 1e12L) value = value * 10 + (text[k] - '0');
        ++k;
    }
    return clampToCount(negative ? -value : value);
}

// The number an item holds, sign and all.
std::int32_t itemNumber(std::string_view item)
{
    if (item.empty()) return 0;
    char first = item[0];
    if ((first >= '0' && first <= '9') || first == '-' || first == '+') return leadingNumber(item);
    // An item that begins with another character is read from its second character on.
    return leadingNumber(item.substr(1));
}

// An item that holds no count: no digits, or a number below zero.
bool isUnreadableCount(std::string_view item)
{
    return itemNumber(item) < 0 || item.find_first_of("0123456789") == std::string_view::npos;
}

} // namespace

// The file is only a tally: an item that holds no count is taken as none.
std::int32_t diceRollsItemValue(std::string_view item) { return isUnreadableCount(item) ? 0 : itemNumber(item); }

namespace {

// Reads the counts into gDiceRollCounts; returns how many items held no count.
int readDiceRollCounts(std::string_view text)
{
    ItemReader reader(text);
    platform::Str15 item;
    int unreadable = 0;
    for (int side = 0; side <= 1; ++side) {
        for (int die1 = 1; die1 <= 6; ++die1) {
            std::int32_t values[7] = {};
            for (int die2 = 1; die2 <= 6; ++die2) {
                // A group cut short by the end of the file is not stored, nor anything after it.
                if (!reader.next(item)) return unreadable;
                values[die2] = diceRollsItemValue(item.view());
                if (isUnreadableCount(item.view())) ++unreadable;
            }
            for (int die2 = 1; die2 <= 6; ++die2) gDiceRollCounts[side][die1][die2] = values[die2];
        }
        reader.next(item);  // the empty line after a side's six lines
    }
    return unreadable;
}

} // namespace

void readDiceRollsText(std::string_view text)
{
    if (int unreadable = readDiceRollCounts(text); unreadable > 0)
        platform::devLog("DiceRolls: " + std::to_string(unreadable) + " items that are no counts were read as 0");
}

void loadDiceRollsFile()
{
    std::string path = diceRollsPath();
    platform::makeFolders(platform::settingsFolder());
    if (!platform::fileExists(path)) path = olderDiceRollsPath();
    if (!platform::fileExists(path)) return;
    std::string text;
    platform::FileResult result = platform::readWholeFile(path, text, _diceRollsMaxBytes);
    if (!result) {
        platform::devLog("DiceRolls not read: " + result.message);
        return;
    }
    readDiceRollsText(text);
}

void countDiceRoll(int side, int die1, int die2)
{
    std::int32_t& count = gDiceRollCounts[side][die1][die2];
    if (count < std::numeric_limits<std::int32_t>::max()) ++count;
}

std::int64_t diceRollTotal(int side)
{
    std::int64_t total = 0;
    for (int die1 = 1; die1 <= 6; ++die1)
        for (int die2 = 1; die2 <= 6; ++die2) total += gDiceRollCounts[side][die1][die2];
    return total;
}

std::string randomDiceRollsPath() { return platform::joinPath(platform::desktopFolder(), _randomDiceRollsName); }
std::string diceRollsPath() { return platform::joinPath(platform::settingsFolder(), _diceRollsName); }
std::string olderDiceRollsPath()
{
    return platform::joinPath(platform::joinPath(platform::documentsFolder(), gProductInfoFolder.str()),
                              _diceRollsName);
}

void resetDiceTableRecords()
{
    gDiceTable.fill({});
    gDiceTableIndex = 0;
    for (auto& side : gDiceRollCounts)
        for (auto& row : side) row.fill(0);
    gSaveFailureReported = false;
}
