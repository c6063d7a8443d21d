/*
 * Checks the text of two dice reports, one on the rolls of the games and one on the prepared dice
 * file, and the way they are saved. Text is built from count tables, cut into lines and compared
 * line by line, with rows found by their distance from a heading. The fixture works in a scratch
 * home and stands in for the save panel: it records each name proposed and gives the next prepared
 * answer. Tests that make a write fail rely on the fixture to switch the failure off afterwards.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "model/Dice.h"
#include "model/DiceReports.h"
#include "model/DiceTable.h"
#include "model/MessageTable.h"
#include "model/Services.h"
#include "platform/core/Folders.h"
#include "platform/core/Random.h"
#include "platform/core/TextFile.h"
#include "tests/support/Reset.h"
#include "tests/support/TestDirs.h"

namespace {

// Cuts the text at each carriage return and leaves the return out, so "a\r\rb\r" gives "a", "" and
// "b". Text left after the last return fails the test and is not among the lines.
std::vector<std::string> linesOf(const std::string& text)
{
    // Every line ends with a carriage return; an empty line is a lone one.
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\r') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    EXPECT_TRUE(line.empty()) << "text after the last carriage return";
    return lines;
}

// The line that follows the one that begins with `start`, `offset` lines further.
std::string lineAfter(const std::vector<std::string>& lines, const std::string& start, int offset)
{
    // The first line with that beginning wins, so the short start "Doubles" finds the heading only
    // because it stands before "Doubles You". Offset 0 gives the line itself. When nothing fits,
    // the text returned names the missing start and the comparison shows it.
    for (std::size_t k = 0; k < lines.size(); ++k)
        if (lines[k].rfind(start, 0) == 0 && k + offset < lines.size()) return lines[k + offset];
    return "<no line " + start + ">";
}

// Sets a number to the right of a column. The width must be at least the number of digits, since
// the subtraction is unsigned and would wrap round to a huge length.
std::string pad(long long value, int width)
{
    std::string digits = std::to_string(value);
    return std::string(width - digits.size(), ' ') + digits;
}

struct DiceReports : ::testing::Test {
    RollCountTable counts{};
    std::vector<std::string> panels;
    // An empty answer is a cancel, and so is a panel for which no answer was prepared.
    std::vector<std::optional<std::string>> answers;   // one per panel, in order
    std::vector<std::string> information;

    void SetUp() override
    {
        bgtest::resetAllRecords();
        bgtest::useScratchHome("dice-reports");
        // The reports are saved on the desktop of the scratch home, so that folder has to exist
        // before a test writes there.
        platform::makeFolders(platform::desktopFolder());
        gMessages[83] = "Player";
        gMessages[82] = "Computer";
        auto& h = services::hooks();
        h.chooseSaveFile = [this](const std::string& folder, const std::string& name) -> std::optional<std::string> {
            EXPECT_EQ(folder, platform::desktopFolder());
            panels.push_back(name);
            // The panel just recorded picks its own answer: the first takes answers[0], the second
            // answers[1].
            std::size_t k = panels.size() - 1;
            return k < answers.size() ? answers[k] : std::nullopt;
        };
        h.showInformationMessage = [this](std::string_view t) { information.emplace_back(t); };
    }
    // A test that stops early at an ASSERT would otherwise leave the write failure switched on for
    // the next one.
    void TearDown() override { platform::injectWriteFailureAfter(-1); }

    std::string desktopFile(const std::string& name) { return platform::joinPath(platform::desktopFolder(), name); }
    static std::string read(const std::string& path)
    {
        std::string text;
        EXPECT_TRUE(platform::readWholeFile(path, text));
        return text;
    }
};

TEST_F(DiceReports, DiceRollsReportLaysOutEachTotal)
{
    // The table is indexed by side, die 1 and die 2. These are 3 rolls for side 0 and 16 for side
    // 1, the 19 that the totals below work with.
    counts[0][3][5] = 2;
    counts[0][6][6] = 1;
    counts[1][5][3] = 4;
    counts[1][1][2] = 12;
    const std::vector<std::string> lines = linesOf(diceRollsAnalysisText(counts));

    EXPECT_EQ(lines[0], std::string(34, ' ') + "Dice Rolls Analysis");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "      " + pad(1, 11) + pad(2, 11) + pad(3, 11) + pad(4, 11) + pad(5, 11) + pad(6, 11));
    EXPECT_EQ(lines[3], "Player");
    // Die 1 down the side, die 2 across the top.
    EXPECT_EQ(lines[6], pad(3, 7) + pad(0, 11) + pad(0, 11) + pad(0, 11) + pad(0, 11) + pad(2, 11) + pad(0, 11));
    EXPECT_EQ(lines[10], "");
    EXPECT_EQ(lines[11], "Computer");
    EXPECT_EQ(lines[12], pad(1, 7) + pad(0, 11) + pad(12, 11) + pad(0, 11) + pad(0, 11) + pad(0, 11) + pad(0, 11));
    // In the tables below a heading, the row of number n stands n + 1 lines after it, so row 5 is
    // at offset 6. This row holds the four 5-3 rolls of side 1.
    EXPECT_EQ(lineAfter(lines, "Sum", 6), pad(5, 7) + pad(0, 11) + pad(0, 11) + pad(4, 11) + pad(0, 11) + pad(0, 11) + pad(0, 11));
    EXPECT_EQ(lineAfter(lines, "Doubles", 7), " 6" + pad(1, 11));
    // The mixed pairs run 1-2 to 1-6, then 2-3 to 2-6, and so on: fifteen rows from offset 2 to
    // 16. 3-5 is the eleventh, at offset 12.
    EXPECT_EQ(lineAfter(lines, "Non Doubles", 2), " 1 - 2" + pad(12, 11));
    // 3-5 and 5-3 of both sides in the one row of 3 and 5.
    EXPECT_EQ(lineAfter(lines, "Non Doubles", 12), " 3 - 5" + pad(6, 11));
    EXPECT_EQ(lineAfter(lines, "Non Doubles", 16), " 5 - 6" + pad(0, 11));
    // A double adds twice to its face; the totals add up to twice the rolls.
    EXPECT_EQ(lineAfter(lines, "Die Totals", 3), " 2 -" + pad(12, 11));
    EXPECT_EQ(lineAfter(lines, "Die Totals", 7), " 6 -" + pad(2, 11));
    EXPECT_EQ(lineAfter(lines, "Doubles You", 0), "Doubles You      - 1");
    EXPECT_EQ(lineAfter(lines, "Doubles Computer", 0), "Doubles Computer - 0");
    // Side 0: 2 x 8 + 24 for the double counted four times; side 1: 4 x 8 + 12 x 3.
    EXPECT_EQ(lineAfter(lines, "Dice Totals You", 0), "Dice Totals You      - 40");
    EXPECT_EQ(lineAfter(lines, "Dice Totals Computer", 0), "Dice Totals Computer - 68");
    // 108 / 8.1666666666 = 13.2; 19 / 6 = 3.17.
    EXPECT_EQ(lineAfter(lines, "Total Rolls", 0), "Total Rolls = 19  Expected From Pips = 13");
    // 40 + 68 = 108 pips over 19 rolls make 5.684, shown with three digits.
    EXPECT_EQ(lineAfter(lines, "The average", 0), "The average roll was 5.68 - 8.17 was expected");
    EXPECT_EQ(lineAfter(lines, "Total Doubles", 0), "Total Doubles = 1  Expected From Rolls = 3");
    // One double in 19 rolls is 5.263 percent.
    EXPECT_EQ(lines.back(), "5.26% of the rolls were doubles - 16.7% (1/6) is expected") << "no empty line at the end";
    EXPECT_EQ(lines.size(), 77u);
}

TEST_F(DiceReports, ExpectedValuesRoundAndTheShareOfDoublesIsCutNotRounded)
{
    struct Case {
        const char* name;
        std::vector<std::pair<std::pair<int, int>, int>> rolls;   // (die 1, die 2) and count, side 0
        std::string totals, average, doubles, share;
    };
    // A double counts four times its face. In the second case 11 x 4 + 189 x 5 = 989 pips, which
    // gives 989 / 8.1667 = 121 expected rolls and 4.945 on average. One double in six is 16.67
    // percent and is shown as 16.6. Three rolls expect half a double, which comes out as 0, and
    // with no rolls every figure is 0 instead of a division by zero.
    const Case cases[] = {
        {"100 rolls of 817 pips", {{{6, 3}, 17}, {{5, 3}, 83}}, "Total Rolls = 100  Expected From Pips = 100",
         "The average roll was 8.17 - 8.17 was expected", "Total Doubles = 0  Expected From Rolls = 17", "0%"},
        {"a share of 5.5 percent", {{{1, 1}, 11}, {{2, 3}, 189}}, "Total Rolls = 200  Expected From Pips = 121",
         "The average roll was 4.94 - 8.17 was expected", "Total Doubles = 11  Expected From Rolls = 33", "5.5%"},
        {"every roll a double", {{{4, 4}, 3}}, "Total Rolls = 3  Expected From Pips = 6",
         "The average roll was 16 - 8.17 was expected", "Total Doubles = 3  Expected From Rolls = 0", "100%"},
        {"one in six", {{{2, 2}, 1}, {{1, 2}, 5}}, "Total Rolls = 6  Expected From Pips = 3",
         "The average roll was 3.83 - 8.17 was expected", "Total Doubles = 1  Expected From Rolls = 1", "16.6%"},
        {"no rolls at all", {}, "Total Rolls = 0  Expected From Pips = 0", "The average roll was 0 - 8.17 was expected",
         "Total Doubles = 0  Expected From Rolls = 0", "0%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RollCountTable table{};
        for (const auto& [pair, count] : c.rolls) table[0][pair.first][pair.second] = count;
        const std::vector<std::string> lines = linesOf(diceRollsAnalysisText(table));
        EXPECT_EQ(lineAfter(lines, "Total Rolls", 0), c.totals);
        EXPECT_EQ(lineAfter(lines, "The average", 0), c.average);
        EXPECT_EQ(lineAfter(lines, "Total Doubles", 0), c.doubles);
        EXPECT_EQ(lines.back(), c.share + " of the rolls were doubles - 16.7% (1/6) is expected");
    }
}

TEST_F(DiceReports, PreparedDiceFileSharesItsRollsOutBetweenTheSides)
{
    // The pool is filled after the seed is set, so the same 600 rolls are made on every run.
    platform::seedRandom(3);
    fillDicePool();
    makeRandomDiceRollsFile();
    const RandomDiceCounts counts = countRandomDiceRolls(randomDiceRollsText());
    long long pairs = 0, faces = 0, doubles = 0;
    for (int a = 1; a <= 6; ++a) {
        faces += counts.faces[a];
        doubles += counts.doubles[a];
        for (int b = 1; b <= 6; ++b) {
            pairs += counts.pairs[a][b];
            EXPECT_EQ(counts.pairs[a][b], counts.perSide[0][a][b] + counts.perSide[1][a][b]);
        }
    }
    // The first prepared roll is never a double, so none is skipped at the start: all 600 rolls
    // are counted, with two faces each, and strict alternation gives each side 300.
    EXPECT_EQ(pairs, 600);
    EXPECT_EQ(faces, 1200);
    long long sides[2] = {0, 0};
    for (int side = 0; side <= 1; ++side)
        for (int a = 1; a <= 6; ++a)
            for (int b = 1; b <= 6; ++b) sides[side] += counts.perSide[side][a][b];
    EXPECT_EQ(sides[0], 300);
    EXPECT_EQ(sides[1], 300);
    long long tableDoubles = 0;
    // Adds 1 for each entry with equal dice, as a count taken from the table itself to hold
    // against the one read from the text.
    for (int n = 1; n <= 600; ++n) tableDoubles += gDiceTable[n].die1 == gDiceTable[n].die2;
    EXPECT_EQ(doubles, tableDoubles);
    // Only the first 17 characters, "Total Rolls = 600", are fixed; the expected number after them
    // depends on the dice drawn.
    EXPECT_EQ(lineAfter(linesOf(diceRollsAnalysisText(counts.perSide)), "Total Rolls", 0).substr(0, 17), "Total Rolls = 600");
}

TEST_F(DiceReports, LeadingDoublesAreSkippedAndTheFirstOtherRollChoosesTheStarter)
{
    // 2-2 and 4-4 skipped; 5-3 goes to side 0 (its die 1 is higher), then the sides alternate.
    const RandomDiceCounts counts = countRandomDiceRolls(" 2, 2\r 4, 4\r 5, 3\r 3, 5\r 6, 6\r 3, 5\r");
    // After the two skipped doubles side 0 has 5-3 and 6-6 and side 1 has 3-5 twice.
    EXPECT_EQ(counts.perSide[0][5][3], 1);
    EXPECT_EQ(counts.perSide[1][3][5], 2);
    EXPECT_EQ(counts.perSide[0][6][6], 1);
    EXPECT_EQ(counts.pairs[3][5], 2);
    EXPECT_EQ(counts.pairs[5][3], 1);
    EXPECT_EQ(counts.pairs[2][2], 0);
    // Once the starter is known a double is a roll like any other, so 6-6 counts, and adds two to
    // its face, while the 4-4 before the start leaves no trace.
    EXPECT_EQ(counts.doubles[6], 1);
    EXPECT_EQ(counts.doubles[4], 0);
    EXPECT_EQ(counts.faces[6], 2);
    EXPECT_EQ(counts.faces[2], 0);

    // Here die 1 is the lower one, so side 1 starts with 2-6 and side 0 follows with 1-3.
    const RandomDiceCounts lowFirst = countRandomDiceRolls(" 2, 6\r 1, 3\r");
    EXPECT_EQ(lowFirst.perSide[1][2][6], 1);
    EXPECT_EQ(lowFirst.perSide[0][1][3], 1);
}

TEST_F(DiceReports, FilesThatAreNoDiceFileCountNothingTheyCannotHold)
{
    struct Case {
        const char* name;
        std::string text;
        long long rolls;
    };
    // A roll counts only when both dice are there and both lie in 1 to 6. In the third case just
    // 4-2 and 1-5 pass, and the bad pairs between them do not put the reader out of step.
    const Case cases[] = {
        {"empty", "", 0},
        {"only doubles", " 1, 1\r 2, 2\r 3, 3\r", 0},
        {"dice outside 1..6", " 7, 2\r 0, 3\r 4,-1\r 4, 2\r 9, 9\r 2,12\r 1, 5\r", 2},
        {"last roll cut short", " 4, 2\r 5", 1},
        {"blank lines, tabs and LF line ends", "\n 4,\t2\n\n3 , 1\n", 2},
        {"a dump of the game record", " 0   0 0 0 0 0-1\r    1   13 7 0-1\r 7\r", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RandomDiceCounts counts;
        ASSERT_NO_THROW(counts = countRandomDiceRolls(c.text));
        long long rolls = 0;
        for (int a = 1; a <= 6; ++a)
            for (int b = 1; b <= 6; ++b) rolls += counts.pairs[a][b];
        EXPECT_EQ(rolls, c.rolls);
    }
}

TEST_F(DiceReports, RandomDiceReportListsPairsFacesAndDoubles)
{
    RandomDiceCounts counts;
    counts.pairs[1][1] = 17;
    counts.pairs[3][5] = 2;
    counts.faces[5] = 2;
    counts.doubles[1] = 17;
    const std::vector<std::string> lines = linesOf(randomDiceRollsAnalysisText(counts));
    // 36 pairs, then twice a block of three lines, the second of them the title, followed by six
    // rows: 54 lines in all.
    ASSERT_EQ(lines.size(), 36u + 3 + 6 + 3 + 6);
    EXPECT_EQ(lines[0], " 1 1 17");
    EXPECT_EQ(lines[1], " 1 2 0");
    EXPECT_EQ(lines[16], " 3 5 2");
    EXPECT_EQ(lines[35], " 6 6 0");
    EXPECT_EQ(lines[36], "");
    EXPECT_EQ(lines[37], "Die Count");
    EXPECT_EQ(lines[43], " 5 2");
    EXPECT_EQ(lines[46], "Doubles Count");
    EXPECT_EQ(lines[48], " 1 17");
    EXPECT_EQ(lines.back(), " 6 0");
}

TEST_F(DiceReports, ReportsAreWrittenWhereThePanelSaysAndCancelWritesNothing)
{
    counts[0][2][4] = 3;
    // The answer differs from the name proposed, which shows that the file goes where the panel
    // says.
    answers = {desktopFile("mine.txt")};
    writeDiceRollsAnalysis(counts);
    EXPECT_EQ(panels, std::vector<std::string>{"Dice Rolls Analysis"});
    EXPECT_EQ(read(desktopFile("mine.txt")), diceRollsAnalysisText(counts));

    // The hook chooses the answer by the number of panels seen, so the list must be emptied before
    // answers[0] can serve again.
    panels.clear();
    answers = {std::nullopt};
    writeDiceRollsAnalysis(counts);
    EXPECT_EQ(panels.size(), 1u);
    EXPECT_TRUE(information.empty());
}

TEST_F(DiceReports, RandomDiceReportsNeedTheDiceFileAndAskTwice)
{
    writeRandomDiceRollsAnalysis();
    EXPECT_TRUE(panels.empty()) << "no dice file: no panel";
    EXPECT_TRUE(information.empty());

    ASSERT_TRUE(platform::writeFileAtomic(desktopFile("Random Dice Rolls"), " 5, 3\r 3, 5\r"));
    // Cancels the first panel and accepts the second, so only the report on the prepared dice is
    // written.
    answers = {std::nullopt, desktopFile("random.txt")};
    writeRandomDiceRollsAnalysis();
    EXPECT_EQ(panels, (std::vector<std::string>{"Dice Rolls Analysis", "Random Dice Rolls Analysis"}))
        << "a cancel in the first panel does not stop the second";
    const std::vector<std::string> lines = linesOf(read(desktopFile("random.txt")));
    EXPECT_EQ(lines[16], " 3 5 1");
    EXPECT_EQ(lines[26], " 5 3 1");
}

TEST_F(DiceReports, FailedWriteIsReportedAndKeepsTheOlderFile)
{
    const std::string path = desktopFile("Dice Rolls Analysis");
    ASSERT_TRUE(platform::writeFileAtomic(path, "older\r"));
    answers = {path};
    // The failure is set after the older file has been written and lifted before that file is read
    // back, so only the report's own write is hit.
    platform::injectWriteFailureAfter(20);
    writeDiceRollsAnalysis(counts);
    platform::injectWriteFailureAfter(-1);
    ASSERT_EQ(information.size(), 1u);
    // The message must name the file that could not be written.
    EXPECT_NE(information[0].find("Dice Rolls Analysis"), std::string::npos);
    EXPECT_EQ(read(path), "older\r");
}

} // namespace
