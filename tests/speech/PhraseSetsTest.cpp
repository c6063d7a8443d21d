/*
 * Checks how lists of voice commands are read from text and from files into sets with a fixed
 * number of places. The line tests give text to the parser and look at the entries and the
 * returned count. The file tests check a missing file and then load the real sets to see that the
 * commands the program asks for are there. The rule behind both is that the count covers a set's
 * own commands, while include lines are stored without being counted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Folders.h"
#include "platform/core/TextFile.h"
#include "speech/PhraseSets.h"
#include "tests/support/Reset.h"

namespace {

// The file tests use this fixture to start from cleared shared records. The line tests do without
// it, since each fills a set of its own.
struct PhraseSets : ::testing::Test {
    void SetUp() override { bgtest::resetAllRecords(); }
};

TEST(PhraseSetLines, EachLineGivesCommandPhraseAndCount)
{
    struct Case {
        const char* line;
        const char* command;
        const char* phrase;
        int counted;
    };
    // A line splits at its first comma, so "a,b,c" gives "a" and "b,c". Without a comma the
    // command is also the phrase. A leading comma leaves the whole line as the command. Only "Set"
    // with a capital and a following space marks an include line, which counts 0. Spaces around
    // the parts are kept.
    const std::vector<Case> cases = {
        {"Roll,roll the dice", "Roll", "roll the dice", 1},
        {"Roll", "Roll", "Roll", 1},
        {"a,b,c", "a", "b,c", 1},
        {",yes", ",yes", "yes", 1},
        {"Set Info", "Set Info", "Set Info", 0},
        {"Set", "Set", "Set", 1},
        {"set Info", "set Info", "set Info", 1},
        {" Roll , x ", " Roll ", " x ", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        PhraseSetRec set;
        EXPECT_EQ(readPhraseSetText(c.line, set), c.counted);
        // Entries are numbered from 1. The empty second entry shows that one line fills one place.
        EXPECT_EQ(set.entries[1].command.view(), c.command);
        EXPECT_EQ(set.entries[1].phrase.view(), c.phrase);
        EXPECT_TRUE(set.entries[2].command.empty());
    }
}

TEST(PhraseSetLines, IncludeLinesAreStoredButNotCounted)
{
    PhraseSetRec set;
    // The count is 3 although five entries are filled. A loop up to the count therefore meets only
    // the set's own commands, and the includes lie behind them in places 4 and 5. The final line
    // end adds no entry.
    EXPECT_EQ(readPhraseSetText("A,a\nB,b\nC,c\nSet Info\nSet Common 2\n", set), 3);
    EXPECT_EQ(set.entries[4].command.view(), "Set Info");
    EXPECT_EQ(set.entries[5].command.view(), "Set Common 2");
    EXPECT_TRUE(set.entries[6].command.empty());

    PhraseSetRec single;
    EXPECT_EQ(readPhraseSetText("Set Common 5", single), 0);
    EXPECT_EQ(single.entries[1].command.view(), "Set Common 5");
}

TEST(PhraseSetLines, LongPartsAreCutTo31Characters)
{
    PhraseSetRec set;
    // Each part is cut on its own, so a long command takes no room from its phrase: both go from
    // 40 to 31.
    const std::string command(40, 'c'), words(40, 'w');
    readPhraseSetText(command + "," + words, set);
    EXPECT_EQ(set.entries[1].command.view(), std::string(31, 'c'));
    EXPECT_EQ(set.entries[1].phrase.view(), std::string(31, 'w'));
}

TEST(PhraseSetLines, LineEndsAndTheFourteenEntryLimit)
{
    std::string fourteen;
    // A lone CR ends a line here, where the tests above use LF.
    for (int n = 1; n <= 14; ++n) fourteen += "C" + std::to_string(n) + ",p\r";
    PhraseSetRec full;
    EXPECT_EQ(readPhraseSetText(fourteen, full), 14);
    EXPECT_EQ(full.entries[14].command.view(), "C14");

    // Lines past the fourteenth are outside the format: ignored, never written past the set.
    PhraseSetRec over;
    EXPECT_EQ(readPhraseSetText(fourteen + "C15,p\nC16,p\n", over), 14);
    EXPECT_EQ(over.entries[14].command.view(), "C14");

    // CR LF ends a line and then an empty one, which is counted.
    PhraseSetRec crlf;
    // The two empty lines take up places of their own, so B lands in entry 3 and the count is 4.
    EXPECT_EQ(readPhraseSetText("A,a\r\nB,b\r\n", crlf), 4);
    EXPECT_EQ(crlf.entries[1].command.view(), "A");
    EXPECT_TRUE(crlf.entries[2].command.empty());
    EXPECT_EQ(crlf.entries[3].command.view(), "B");
    EXPECT_TRUE(crlf.entries[4].command.empty());
}

TEST_F(PhraseSets, MissingFileLeavesTheSetAsItWas)
{
    PhraseSetRec set;
    // This entry is filled first so that a read which cleared the set before finding no file would
    // be noticed.
    set.entries[1].command = "Kept";
    EXPECT_EQ(readPhraseSetFile("English SR No Such Set", set), 0);
    EXPECT_EQ(set.entries[1].command.view(), "Kept");
}

// Every set the program ships reads whole, in load order, with at least the command lines its
// language model takes and the command names the dispatcher asks for.
TEST_F(PhraseSets, ShippedSetsHoldTheCommandsTheProgramAsksFor)
{
    loadPhraseSets();
    struct Need {
        int set;
        int atLeast;
        std::vector<std::string> commands;
    };
    // The minimum applies to the counted lines and is separate from the names listed. The roll set
    // needs a count of just 1, for example, yet each of its five names must still be found.
    const std::vector<Need> needs = {
        {phrase::_rollSet, 1, {"Roll", "Pass Cube", "Take back cube", "Take back turn", "Instant Replay"}},
        {phrase::_infoSet, 6, {"Pip Count", "Rolls left", "Cube advice", "Status", "Info", "Close"}},
        {phrase::_moveSet, 1, {"Bar", "Tray", "Clear", "Again", "Undo roll", "Suggestions", "Make best move"}},
        {phrase::_common2Set, 3, {"Concede game", "Quit program", "Thank you"}},
        {phrase::_common3Set, 2, {"Done", "Continue"}},
        {phrase::_common4Set, 1, {"Take back move"}},
        {phrase::_common5Set, 1, {"What can I say"}},
        {phrase::_common6Set, 2, {"Accept", "Decline"}},
        {phrase::_suggestionsSet, 3, {"Move 1", "Move 2", "Move 3"}},
        {phrase::_simpleDialogSet, 4, {"Yes", "No", "OK", "Continue"}},
        {phrase::_endGameSet, 9,
         {"New game", "Yes", "Quit", "Continue Game", "Replay same", "Start A New Match", "End Match Play",
          "Match Stats", "Replay opponents"}},
        {phrase::_concedeMultipleSet, 3, {"single", "double", "triple"}},
        {phrase::_beaverSet, 1, {"Beaver"}},
        {phrase::_matchPlaySet, 13, {"Continue", "Cancel", "Crawford Rule", "2", "11"}},
        {phrase::_newerVersionSet, 3, {"Continue", "Go to Games Website", "Do not show again"}},
    };
    for (const Need& need : needs) {
        const PhraseSetRec& set = gPhraseSets[need.set];
        SCOPED_TRACE(std::string(phraseSetName(need.set)));
        EXPECT_GE(set.count, need.atLeast);
        for (const std::string& command : need.commands) {
            bool present = false;
            // The search stops at the count, so a name stored behind it would not be accepted as
            // present.
            for (int n = 1; n <= set.count; ++n) present = present || set.entries[n].command == command;
            EXPECT_TRUE(present) << command;
        }
        // The layout rule: no include line among the set's own commands.
        for (int n = 1; n <= set.count; ++n) EXPECT_FALSE(commandBeginsWith(set.entries[n].command.view(), "Set "));
    }
    // The two sets whose models are made of shared sets only.
    EXPECT_EQ(gPhraseSets[phrase::_doneSet].entries[1].command.view(), "Set Info");
    EXPECT_EQ(gPhraseSets[phrase::_complexDialogSet].entries[1].command.view(), "Set Info");
}

} // namespace
