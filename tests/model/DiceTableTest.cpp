/*
 * Checks the table of 600 prepared rolls and the stored tally of rolls, each with its text file.
 * The table is drawn at random or taken from the game just played, then read one roll at a time
 * through gDiceTableIndex until the pool takes over. The tally is written to the settings folder
 * and read back, with an older folder as second choice and odd or damaged content tolerated.
 * Nearly every test clears the records between writing and reading, so that the values compared
 * can only come from the file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "model/Dice.h"
#include "model/DiceReports.h"
#include "model/DiceTable.h"
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/ProgramConstants.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "platform/core/Folders.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/TextFile.h"
#include "tests/support/Reset.h"
#include "tests/support/TestDirs.h"

namespace {

struct DiceFiles : ::testing::Test {
    std::vector<std::string> status;
    std::vector<std::string> information;

    void SetUp() override
    {
        bgtest::resetAllRecords();
        // Each test gets a scratch home named after itself, so files left by one test are not
        // found by another.
        bgtest::useScratchHome(::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(platform::homeFolder() + "/Desktop");
        std::filesystem::create_directories(platform::homeFolder() + "/Documents");
        // The older place of the tally is a folder of this name in the documents folder; the test
        // for that place builds the same path.
        gProductInfoFolder = "Tavrenix Info";
        // The seed is set before the pool is filled, so the pool is the same on every run.
        platform::seedRandom(99);
        fillDicePool();
        auto& h = services::hooks();
        h.showStatusMessage = [this](std::string_view t, bool) { status.emplace_back(t); };
        h.showInformationMessage = [this](std::string_view t) { information.emplace_back(t); };
    }

    static std::string read(const std::string& path)
    {
        std::string text;
        EXPECT_TRUE(platform::readWholeFile(path, text));
        return text;
    }
    // Gives every count its own value made of its place, such as 11 for side 0 with 1-1 and 1066
    // for side 1 with 6-6, so a number read into the wrong place shows.
    static void fillCounts()
    {
        for (int side = 0; side <= 1; ++side)
            for (int a = 1; a <= 6; ++a)
                for (int b = 1; b <= 6; ++b) gDiceRollCounts[side][a][b] = side * 1000 + a * 10 + b;
    }
};

TEST_F(DiceFiles, RandomTableIsWrittenAsSixHundredLinesOfSixBytes)
{
    // The first roll decides who starts and may not be a double. One seed could pass by luck five
    // times in six; forty in a row would do so less than once in a thousand. The lines below
    // belong to the last seed.
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        platform::seedRandom(seed);
        fillDicePool();
        makeRandomDiceRollsFile();
        ASSERT_NE(gDiceTable[1].die1, gDiceTable[1].die2) << "seed " << seed;
    }
    EXPECT_EQ(gDiceTableIndex, 0);
    std::string text = read(randomDiceRollsPath());
    ASSERT_EQ(text.size(), 3600u);
    int doubles = 0;
    for (int n = 1; n <= 600; ++n) {
        // Entries count from 1, so entry n begins at byte 6 x (n - 1) and the last one ends at
        // byte 3600.
        std::string line = text.substr(6 * (n - 1), 6);
        const DiceTableEntry& e = gDiceTable[n];
        ASSERT_GE(e.die1, 1);
        ASSERT_LE(e.die2, 6);
        std::string expected = {' ', char('0' + e.die1), ',', ' ', char('0' + e.die2), '\r'};
        ASSERT_EQ(line, expected) << "line " << n;
        doubles += e.die1 == e.die2;
    }
    EXPECT_GT(doubles, 0);  // later lines may be doubles
    EXPECT_EQ(text.back(), '\r');
}

TEST_F(DiceFiles, TableIsPreparedEvenWhenTheDesktopFileCannotBeWritten)
{
    makeRandomDiceRollsFile();
    const std::string before = read(randomDiceRollsPath());
    // A value other than 0 shows that preparing the table goes back to its start even though the
    // file cannot be written.
    gDiceTableIndex = 37;
    platform::injectWriteFailureAfter(100);
    // Another seed makes a table that differs from the file, so the two comparisons below tell the
    // renewed table from the untouched file.
    platform::seedRandom(5);
    makeRandomDiceRollsFile();
    EXPECT_EQ(gDiceTableIndex, 0);
    EXPECT_NE(gDiceTable[1].die1, gDiceTable[1].die2);
    EXPECT_EQ(read(randomDiceRollsPath()), before);
    EXPECT_NE(randomDiceRollsText(), before);
    EXPECT_TRUE(information.empty());
}

TEST_F(DiceFiles, DiceFromTheTableAreCheckedAndThePoolTakesOverPastTheEnd)
{
    // Entry 1 has both dice out of range. Each is replaced by a valid one and reported; in the
    // message a blank stands before 7, and the minus sign takes that place before -1.
    gDiceTable[1] = {7, -1};
    gDiceTable[2] = {0, 4};
    gDiceTableIndex = 1;
    int a = dieFromFile(1);
    int b = dieFromFile(2);
    EXPECT_GE(a, 1);
    EXPECT_LE(a, 6);
    EXPECT_GE(b, 1);
    EXPECT_LE(b, 6);
    EXPECT_EQ(information, (std::vector<std::string>{"the die from the file is not correct 7",
                                                     "the die from the file is not correct-1"}));
    EXPECT_EQ(gDiceTable[1], (DiceTableEntry{7, -1}));  // the entry itself stays
    // Entry 2 has a bad first die, but only the die asked for is looked at, so the 4 comes back as
    // it is.
    gDiceTableIndex = 2;
    EXPECT_EQ(dieFromFile(2), 4);
    information.clear();

    // Used up: 600 entries taken, the next rolls come from the pool without a message.
    for (int n = 1; n <= 600; ++n) gDiceTable[n] = {1, 2};
    gOptions.diceFromFile = kTrue;
    // The last entry is taken, so the first roll moves the index to 601, and there it stays for
    // the other four. The source is still given as the table although the dice are drawn from the
    // pool.
    gDiceTableIndex = 600;
    for (int roll = 0; roll < 5; ++roll) {
        gGame.turnIndex = static_cast<std::int16_t>(10 + roll);
        rollDiceForTurn();
        EXPECT_EQ(gLastRollSource, RollSource::table);
        EXPECT_GE(gDice[0].value, 1);
        EXPECT_LE(gDice[1].value, 6);
    }
    EXPECT_EQ(gDiceTableIndex, 601);
    EXPECT_TRUE(information.empty());
}

TEST_F(DiceFiles, ReplayTableComesFromTheGameJustPlayed)
{
    gGame.turnIndex = 40;
    for (int t = 1; t <= 40; ++t) {
        gTurns[t].dice[0] = static_cast<std::int16_t>(1 + t % 6);
        gTurns[t].dice[1] = static_cast<std::int16_t>(1 + (t / 6) % 6);
    }
    gTurns[1].dice[0] = 5;
    gTurns[1].dice[1] = 3;
    // A zero stands for a die that was not recorded properly; the table must hold a valid die in
    // its place and keep the good one beside it.
    gTurns[7].dice[1] = 0;
    gDiceTableIndex = 12;
    loadDiceTableFromGame();
    EXPECT_EQ(gDiceTableIndex, 0);
    // The opening roll goes into the table with its dice exchanged, 5-3 as 3-5. The replay at the
    // end of this test exchanges them back, so both steps must agree.
    EXPECT_EQ(gDiceTable[1], (DiceTableEntry{3, 5}));
    for (int t = 2; t <= 40; ++t) {
        if (t == 7) continue;
        EXPECT_EQ(gDiceTable[t], (DiceTableEntry{gTurns[t].dice[0], gTurns[t].dice[1]})) << t;
    }
    EXPECT_EQ(gDiceTable[7].die1, gTurns[7].dice[0]);
    EXPECT_GE(gDiceTable[7].die2, 1);
    // The game had 40 turns; the rest of the table is filled with valid dice, so a replay can last
    // longer than the game did.
    for (int t = 41; t <= 600; ++t) {
        ASSERT_GE(gDiceTable[t].die1, 1);
        ASSERT_LE(gDiceTable[t].die1, 6);
        ASSERT_GE(gDiceTable[t].die2, 1);
        ASSERT_LE(gDiceTable[t].die2, 6);
    }
    EXPECT_FALSE(platform::fileExists(randomDiceRollsPath()));

    // Replayed, the opening roll shows the recorded dice in their recorded order.
    clearGameRecords();
    // Turn 1 with the opening roll pending and the same dice asked for is the state in which a
    // replay starts.
    gGame.turnIndex = 1;
    gGame.openingRollPending = kTrue;
    gGame.replaySameDice = kTrue;
    rollDiceForTurn();
    EXPECT_EQ(gTurns[1].dice[0], 5);
    EXPECT_EQ(gTurns[1].dice[1], 3);
    // The 5 of side 0 beats the 3, so side 0 is to move as in the recorded game.
    EXPECT_EQ(gGame.sideToMove, 0);
}

TEST_F(DiceFiles, RollCountLineForm)
{
    const std::int32_t counts[] = {12, 0, 3, 7, 1, 9};
    for (int b = 1; b <= 6; ++b) gDiceRollCounts[0][1][b] = counts[b - 1];
    gDiceRollCounts[1][6][6] = -4;
    std::string text = diceRollsFileText();
    // Each number has a blank or a minus sign before it and a comma after it, the last of the row
    // included.
    EXPECT_EQ(text.substr(0, 20), " 12, 0, 3, 7, 1, 9,\r");
    // Twelve rows, six to a side, and two more returns, one of them the empty line at the end.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 14);
    EXPECT_EQ(text.substr(text.size() - 20), " 0, 0, 0, 0, 0,-4,\r\r");
}

TEST_F(DiceFiles, RollCountsSurviveAWriteAndARead)
{
    fillCounts();
    // The largest value and a zero are the two ends of what a count may be.
    gDiceRollCounts[0][2][3] = std::numeric_limits<std::int32_t>::max();
    gDiceRollCounts[1][5][1] = 0;
    const auto saved = gDiceRollCounts;
    saveDiceRollsFile();
    EXPECT_TRUE(platform::fileExists(platform::joinPath(platform::settingsFolder(), "DiceRolls")));
    resetDiceTableRecords();
    loadDiceRollsFile();
    EXPECT_TRUE(gDiceRollCounts == saved);
    EXPECT_TRUE(status.empty());
}

TEST_F(DiceFiles, RollCountItemsAsTheReaderTakesThem)
{
    struct Case { const char* item; std::int32_t value; };
    // One strange character before the digits is passed over and reading ends at the first that is
    // no digit: x12 gives 12, 7x gives 7 and 12.7 gives 12. A number too large becomes the largest
    // count.
    const Case cases[] = {
        {"12", 12},  {"x12", 12}, {"+8", 8},   {"", 0},       {"12.7", 12},
        {"abc", 0},  {"7x", 7},   {"--5", 0}, {"99999999999", std::numeric_limits<std::int32_t>::max()},
        // The file is only a tally: a count below zero is none.
        {"-3", 0},   {"x-5", 0},  {"-2147483648", 0}, {"-0", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(diceRollsItemValue(c.item), c.value) << '"' << c.item << '"';
}

TEST_F(DiceFiles, CountsBelowZeroAreReadAsNoneAndNeverReachTheReport)
{
    fillCounts();
    std::string text = diceRollsFileText();
    // The two items replaced are the first and the last of the file, 1-1 of side 0 and 6-6 of side
    // 1, each cut out with its blank and comma.
    text.replace(text.find(" 11,"), 4, "-5,");
    text.replace(text.find(" 1066,"), 6, "-2147483648,");
    saveDiceRollsFile();
    platform::writeFileAtomic(diceRollsPath(), text);
    resetDiceTableRecords();
    // The developer log on stderr for this reading only: one line for the whole file, not one per item.
    char program[] = "test";
    char logSwitch[] = "--log";
    char* withLog[] = {program, logSwitch};
    platform::openDeveloperLog(2, withLog);
    ::testing::internal::CaptureStderr();
    loadDiceRollsFile();
    const std::string logged = ::testing::internal::GetCapturedStderr();
    // A count of one argument hides the switch, so the log is closed again for the tests that
    // follow.
    platform::openDeveloperLog(1, withLog);
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
    EXPECT_NE(logged.find("DiceRolls: 2 items"), std::string::npos) << logged;
    EXPECT_EQ(gDiceRollCounts[0][1][1], 0);
    EXPECT_EQ(gDiceRollCounts[1][6][6], 0);
    EXPECT_EQ(gDiceRollCounts[0][1][2], 12);
    const std::string report = diceRollsAnalysisText(gDiceRollCounts);
    EXPECT_EQ(report.find("=-"), std::string::npos) << report;
}

TEST_F(DiceFiles, RollCountReaderToleratesWhatTheFileMayHold)
{
    fillCounts();
    std::string full = diceRollsFileText();

    // Without its final empty line the file still gives every count.
    resetDiceTableRecords();
    // Only the empty line is taken away; the last row keeps its own return and so is complete.
    readDiceRollsText(full.substr(0, full.size() - 1));
    EXPECT_EQ(gDiceRollCounts[1][6][6], 1066);

    // Line feeds and blanks or tabs around items are read alike.
    std::string lf = full;
    for (char& c : lf) if (c == '\r') c = '\n';
    resetDiceTableRecords();
    readDiceRollsText(lf);
    EXPECT_EQ(gDiceRollCounts[1][3][4], 1034);

    // A file that ends in the middle of a line keeps the lines before it and leaves the rest alone.
    resetDiceTableRecords();
    gDiceRollCounts[0][3][1] = 555;
    // Keeps the first two rows with their returns and adds the start of a third. That row has no
    // end, so its 1 must not replace the 555 set above.
    std::string cut = full.substr(0, full.find('\r', full.find('\r') + 1) + 1) + " 1, 2,";
    readDiceRollsText(cut);
    EXPECT_EQ(gDiceRollCounts[0][1][6], 16);
    EXPECT_EQ(gDiceRollCounts[0][2][1], 21);
    EXPECT_EQ(gDiceRollCounts[0][3][1], 555);

    // Items longer than fifteen characters are cut, never written past their place.
    resetDiceTableRecords();
    std::string longItems;
    // Eighty items are more than the 72 counts there are. Fifteen sevens are still far above the
    // largest 32-bit number, so the count becomes that largest one.
    for (int k = 0; k < 80; ++k) longItems += std::string(300, '7') + ",";
    readDiceRollsText(longItems);
    EXPECT_EQ(gDiceRollCounts[0][1][1], std::numeric_limits<std::int32_t>::max());

    // Binary garbage reads as numbers or zeros and touches nothing beyond the counts of the pairs.
    resetDiceTableRecords();
    std::string garbage;
    // 73 is odd, so every 256 steps run through all byte values once, commas, line ends and zero
    // bytes among them.
    for (int k = 0; k < 4000; ++k) garbage += static_cast<char>((k * 73) & 0xFF);
    readDiceRollsText(garbage);
    // Dice run from 1 to 6, so row 0 and column 0 belong to no pair and must stay zero whatever
    // the text holds.
    for (int side = 0; side <= 1; ++side)
        for (int k = 0; k <= 6; ++k) {
            EXPECT_EQ(gDiceRollCounts[side][0][k], 0);
            EXPECT_EQ(gDiceRollCounts[side][k][0], 0);
        }
}

TEST_F(DiceFiles, OlderPlaceIsReadWhenTheSettingsFolderHasNoFile)
{
    fillCounts();
    std::string older = platform::joinPath(platform::joinPath(platform::documentsFolder(), "Tavrenix Info"),
                                           "DiceRolls");
    ASSERT_TRUE(platform::makeFolders(platform::joinPath(platform::documentsFolder(), "Tavrenix Info")));
    ASSERT_TRUE(platform::writeFileAtomic(older, diceRollsFileText()));
    const auto written = gDiceRollCounts;
    resetDiceTableRecords();
    loadDiceRollsFile();
    EXPECT_TRUE(gDiceRollCounts == written);
    // Reading from the older place does not bind the writer to it: the next save goes to the
    // settings folder.
    saveDiceRollsFile();
    EXPECT_TRUE(platform::fileExists(diceRollsPath()));

    // Neither place: the counts keep their values.
    std::filesystem::remove(older);
    std::filesystem::remove(diceRollsPath());
    // Any value will do that neither file held; fillCounts had put 11 here.
    gDiceRollCounts[0][1][1] = 3;
    loadDiceRollsFile();
    EXPECT_EQ(gDiceRollCounts[0][1][1], 3);
}

TEST_F(DiceFiles, FailedRollCountWriteKeepsTheOldFileAndIsReportedOnce)
{
    fillCounts();
    saveDiceRollsFile();
    const std::string before = read(diceRollsPath());
    gDiceRollCounts[0][1][1] = 42;
    // Two writes in a row fail at different points. Both leave the first file whole, and only one
    // status message comes of them.
    platform::injectWriteFailureAfter(20);
    saveDiceRollsFile();
    platform::injectWriteFailureAfter(5);
    saveDiceRollsFile();
    EXPECT_EQ(read(diceRollsPath()), before);
    EXPECT_EQ(status.size(), 1u);
}

TEST_F(DiceFiles, CountsStopAtTheLargestAndTotalsDoNotOverflow)
{
    for (int a = 1; a <= 6; ++a)
        for (int b = 1; b <= 6; ++b) gDiceRollCounts[1][a][b] = std::numeric_limits<std::int32_t>::max();
    // One more roll on a full count leaves it as it is instead of turning it negative.
    countDiceRoll(1, 2, 2);
    EXPECT_EQ(gDiceRollCounts[1][2][2], std::numeric_limits<std::int32_t>::max());
    // The total is 77309411292, far beyond 32 bits, so the sum has to be made in a 64-bit number.
    EXPECT_EQ(diceRollTotal(1), 36LL * std::numeric_limits<std::int32_t>::max());
    countDiceRoll(0, 3, 5);
    EXPECT_EQ(diceRollTotal(0), 1);
}

} // namespace

namespace {

TEST_F(DiceFiles, StartUpFillsThePoolAndTheTrayDiceAndReadsTheCounts)
{
    fillCounts();
    saveDiceRollsFile();
    const auto saved = gDiceRollCounts;
    // Both resets come after the save, so pool, tray dice and counts can only be what the start-up
    // puts there.
    resetDiceTableRecords();
    resetDiceRecords();
    std::vector<bool> shown;
    services::hooks().showDiceSlots = [&](bool on) { shown.push_back(on); };
    initDiceAtStartup();
    for (int k = 0; k <= 30; ++k) {
        EXPECT_GE(gDicePool[k], 1);
        EXPECT_LE(gDicePool[k], 6);
    }
    for (int side = 0; side <= 1; ++side)
        for (int place = 0; place <= 1; ++place) {
            EXPECT_GE(gDiceSlots[side][place].value, 1);
            EXPECT_LE(gDiceSlots[side][place].value, 6);
        }
    // The start-up calls the tray places once, with false.
    EXPECT_EQ(shown, std::vector<bool>{false});
    EXPECT_TRUE(gDiceRollCounts == saved);
}

} // namespace
