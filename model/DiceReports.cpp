/*
 * Builds two plain-text dice reports and writes each to the file the user picks. For the dice
 * file, writeRandomDiceRollsAnalysis reads the text, countRandomDiceRolls parses it through
 * ItemReader into one RandomDiceCounts, and the two text functions turn its side table and its
 * plain counts into lines. writeDiceRollsAnalysis joins this path at the text stage, with a table
 * its caller already has. Parsing and text building touch no file; the writing is left to
 * saveReport.
 */
#include "model/DiceReports.h"

#include <cmath>
#include <optional>
#include <vector>

#include "model/MessageTable.h"
#include "model/Services.h"
#include "platform/core/Folders.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/TextFile.h"

namespace {

constexpr const char* _diceRollsReportName = "Dice Rolls Analysis";
constexpr const char* _randomDiceReportName = "Random Dice Rolls Analysis";
// Must stay equal to the name makeRandomDiceRollsFile writes on the Desktop; with another name the
// report finds no file and ends silently.
constexpr const char* _diceFileName = "Random Dice Rolls";
// The mean pips of a roll as the report divides by it.
constexpr double _meanPipsPerRoll = 8.1666666666;
// A dice file is 3600 bytes; anything far larger is not one.
constexpr std::size_t _diceFileMaxBytes = 16u << 20;

std::string num(long long value) { return platform::numToString(value); }
std::string wide(long long value) { return platform::formatPicture(static_cast<double>(value), "###########"); }
std::string label(long long value) { return platform::formatPicture(static_cast<double>(value), "#######"); }
// Nearest whole number, ties to the even one.
long long nearestEven(double value) { return static_cast<long long>(std::nearbyint(value)); }

class Lines {
public:
    void add(std::string line) { lines_.push_back(std::move(line)); }
    void blank() { lines_.emplace_back(); }
    std::string text() const { return platform::joinLinesCR(lines_); }

private:
    std::vector<std::string> lines_;
};

// With bothSides set the rows hold the sum of the two sides, yet side still indexes the table
// first and must be 0 or 1.
void addCountRows(Lines& out, const RollCountTable& counts, bool bothSides, int side)
{
    for (int die1 = 1; die1 <= 6; ++die1) {
        std::string row = label(die1);
        for (int die2 = 1; die2 <= 6; ++die2) {
            long long count = counts[side][die1][die2];
            // The cast comes before the addition: two counts near the 32-bit limit would overflow
            // if added as they are stored.
            if (bothSides) count = static_cast<long long>(counts[0][die1][die2]) + counts[1][die1][die2];
            row += wide(count);
        }
        out.add(row);
    }
}

// Writes a report where the user chooses; false when nothing was written.
bool saveReport(const std::string& proposedName, const std::string& text)
{
    std::optional<std::string> path = services::chooseSaveFile(platform::desktopFolder(), proposedName);
    if (!path) return false;
    // The notice names the file the panel chose, and a kept version only where one stood.
    const bool existed = platform::fileExists(*path);
    platform::FileResult written = platform::writeFileAtomic(*path, text);
    if (written) return true;
    platform::devLog("report not written: " + written.message);
    showFileNotSaved(*path, existed, written.message);
    return false;
}

// The items of the dice file as a comma-separated list: blanks and tabs before an item are skipped, an
// item ends at a comma, a tab or the line end, and a line with no items left gives way to the next.
class ItemReader {
public:
    explicit ItemReader(std::string_view text) : text_(text) {}

    bool atEnd()
    {
        skipToItem();
        return pos_ >= text_.size();
    }

    // The next item as a whole number; 0 for an item that is no number, and at the end of the text.
    long long nextNumber()
    {
        // Past this test pos_ stands on a character that is no blank or line end, so text_[k] is
        // in range and the call is sure to move on: even an empty item gives 0 and has its comma
        // consumed.
        if (atEnd()) return 0;
        std::size_t k = pos_;
        bool negative = false;
        if (text_[k] == '-' || text_[k] == '+') negative = text_[k++] == '-';
        long long value = 0;
        while (k < text_.size() && text_[k] >= '0' && text_[k] <= '9') {
            // Digits stop counting once the value reaches 1000000000, so the longest run stays
            // below 10000000000 and cannot overflow, yet is still far outside 1..6.
            if (value < 1000000000LL) value = value * 10 + (text_[k] - '0');
            ++k;
        }
        while (pos_ < text_.size() && !endsItem(text_[pos_])) ++pos_;
        // Just one separator is consumed, so the two commas of "4,,5" enclose an item that reads
        // 0. A line end is left for skipToItem.
        if (pos_ < text_.size() && (text_[pos_] == ',' || text_[pos_] == '\t')) ++pos_;
        return negative ? -value : value;
    }

private:
    static bool endsItem(char c) { return c == ',' || c == '\t' || c == '\r' || c == '\n'; }
    void skipToItem()
    {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\r' || text_[pos_] == '\n'))
            ++pos_;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

bool isDie(long long value) { return value >= 1 && value <= 6; }

} // namespace

std::string diceRollsAnalysisText(const RollCountTable& c)
{
    long long doublesOf[2] = {0, 0};
    long long pipsOf[2] = {0, 0};
    long long rolls = 0;
    long long faceTotals[7] = {};
    for (int side = 0; side <= 1; ++side)
        for (int a = 1; a <= 6; ++a)
            for (int b = 1; b <= 6; ++b) {
                const long long count = c[side][a][b];
                rolls += count;
                pipsOf[side] += count * (a + b);
                faceTotals[a] += count;
                faceTotals[b] += count;
                // A double is played as four dice, so its pips go in a second time: two rolls of
                // 3-3 add 12 and 12, which is 24. Without this the total would not fit
                // _meanPipsPerRoll, where the 36 pairs give 252 + 42 = 294 pips and 294 / 36 =
                // 8.1667.
                if (a == b) {
                    doublesOf[side] += count;
                    pipsOf[side] += count * (a + b);
                }
            }
    const long long pips = pipsOf[0] + pipsOf[1];
    const long long doubles = doublesOf[0] + doublesOf[1];

    Lines out;
    out.add(std::string(34, ' ') + "Dice Rolls Analysis");
    out.blank();
    std::string heading(6, ' ');
    for (int n = 1; n <= 6; ++n) heading += wide(n);
    out.add(heading);
    for (int side = 0; side <= 1; ++side) {
        out.add(gMessages[side == 0 ? messages::_humanDefaultNameMessage : messages::_computerDefaultNameMessage].str());
        addCountRows(out, c, false, side);
        out.blank();
    }
    out.add("Sum");
    out.blank();
    addCountRows(out, c, true, 0);
    out.blank();
    out.add("Doubles");
    out.blank();
    for (int d = 1; d <= 6; ++d) out.add(num(d) + wide(static_cast<long long>(c[0][d][d]) + c[1][d][d]));
    out.blank();
    out.add("Non Doubles");
    out.blank();
    for (int a = 1; a <= 5; ++a)
        for (int b = a + 1; b <= 6; ++b) {
            // Both orders of both sides make one row: the row of 2 and 5 adds 2-5 and 5-2. With b
            // starting above a, each of the 15 mixed pairs appears once.
            const long long count = static_cast<long long>(c[0][a][b]) + c[1][a][b] + c[0][b][a] + c[1][b][a];
            out.add(num(a) + " -" + num(b) + wide(count));
        }
    out.blank();
    out.add("Die Totals");
    out.blank();
    for (int d = 1; d <= 6; ++d) out.add(num(d) + " -" + wide(faceTotals[d]));
    out.blank();
    out.add("Doubles You      -" + num(doublesOf[0]));
    out.add("Doubles Computer -" + num(doublesOf[1]));
    out.blank();
    out.add("Dice Totals You      -" + num(pipsOf[0]));
    out.add("Dice Totals Computer -" + num(pipsOf[1]));
    out.blank();
    // Sets the rolls counted against the rolls the pips would need: one 3-3 and one 2-1 give 15
    // pips, 15 / 8.1667 = 1.84, so 2 are expected.
    out.add("Total Rolls =" + num(rolls) + "  Expected From Pips =" + num(nearestEven(pips / _meanPipsPerRoll)));
    out.blank();
    // Without rolls there is no average and no share: both read 0.
    const double average = rolls > 0 ? static_cast<double>(pips) / static_cast<double>(rolls) : 0.0;
    out.add("The average roll was" + platform::realToString(average).substr(0, 5) + " - 8.17 was expected");
    out.blank();
    // Ties go to the even number: 9 rolls give 1.5 and read 2, 15 rolls give 2.5 and also read 2.
    out.add("Total Doubles =" + num(doubles) + "  Expected From Rolls =" +
            num(nearestEven(static_cast<double>(rolls) / 6.0)));
    out.blank();
    const double share = rolls > 0 ? static_cast<double>(doubles) / static_cast<double>(rolls) * 100.0 : 0.0;
    out.add(platform::realToString(share).substr(1, 4) + "% of the rolls were doubles - 16.7% (1/6) is expected");
    return out.text();
}

RandomDiceCounts countRandomDiceRolls(std::string_view fileText)
{
    RandomDiceCounts counts;
    ItemReader reader(fileText);
    long long die1 = 0;
    long long die2 = 0;
    // Leading doubles are skipped; a file that ends before a roll of two different dice counts nothing.
    do {
        // A lone die at the end gets 0 as its partner, fails isDie and comes back here, where the
        // search ends. Leading rolls with a die outside 1..6 are skipped just as the doubles are.
        if (reader.atEnd()) return counts;
        die1 = reader.nextNumber();
        die2 = reader.nextNumber();
    } while (die1 == die2 || !isDie(die1) || !isDie(die2));
    // Of the rolls 3,3 then 5,2 then 4,4 the first is dropped, 5-2 goes to side 0 and 4-4 to side
    // 1.
    int side = die1 > die2 ? 0 : 1;
    for (;;) {
        if (isDie(die1) && isDie(die2)) {
            counts.pairs[die1][die2] += 1;
            counts.faces[die1] += 1;
            counts.faces[die2] += 1;
            if (die1 == die2) counts.doubles[die1] += 1;
            std::int32_t& count = counts.perSide[side][die1][die2];
            if (count < INT32_MAX) ++count;
        }
        if (reader.atEnd()) break;
        // The side changes before the dice are checked, so a bad roll uses up a turn and the rolls
        // after it keep their sides.
        side = 1 - side;
        die1 = reader.nextNumber();
        die2 = reader.nextNumber();
    }
    return counts;
}

std::string randomDiceRollsAnalysisText(const RandomDiceCounts& counts)
{
    Lines out;
    for (int a = 1; a <= 6; ++a)
        for (int b = 1; b <= 6; ++b) out.add(num(a) + num(b) + num(counts.pairs[a][b]));
    out.blank();
    out.add("Die Count");
    out.blank();
    for (int d = 1; d <= 6; ++d) out.add(num(d) + num(counts.faces[d]));
    out.blank();
    out.add("Doubles Count");
    out.blank();
    for (int d = 1; d <= 6; ++d) out.add(num(d) + num(counts.doubles[d]));
    return out.text();
}

void writeDiceRollsAnalysis(const RollCountTable& counts)
{
    const RollCountTable copy = counts;
    // The text is complete before the panel opens, so counts that change while the user chooses do
    // not reach the report.
    saveReport(_diceRollsReportName, diceRollsAnalysisText(copy));
}

void writeRandomDiceRollsAnalysis()
{
    const std::string path = platform::joinPath(platform::desktopFolder(), _diceFileName);
    if (!platform::fileExists(path)) return;
    std::string text;
    platform::FileResult read = platform::readWholeFile(path, text, _diceFileMaxBytes);
    if (!read) {
        platform::devLog("Random Dice Rolls not read: " + read.message);
        return;
    }
    // One parse serves both reports, so they describe the same rolls even if the file changes
    // while a panel is open.
    const RandomDiceCounts counts = countRandomDiceRolls(text);
    // A cancel of the first panel does not stop the second.
    writeDiceRollsAnalysis(counts.perSide);
    saveReport(_randomDiceReportName, randomDiceRollsAnalysisText(counts));
}
