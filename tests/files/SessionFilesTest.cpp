/*
 * Checks how session and running statistics travel between the globals and text files of
 * carriage-return-ended lines, each a key and a value. Tests set the globals, call a writer and
 * compare the file's text, or feed text to a reader and look at the globals afterwards. Since all
 * the state is global, a test that writes and reads back wipes or changes the values in between,
 * so that a pass proves they came from the file. The later tests cover which folder is used,
 * switching between kinds of play, and writes that are made to fail.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "files/FileLocations.h"
#include "files/SessionFiles.h"
#include "files/SettingsFile.h"
#include "model/MatchPlay.h"
#include "model/MatchState.h"
#include "model/RunFlags.h"
#include "model/Stats.h"
#include "tests/files/FilesFixture.h"

namespace {

using filestest::FilesTest;
using SessionFiles = FilesTest;

// Gives each counter its own value, base + 10 * k + side, so a swapped key or side shows up in the
// text. With base 0, counter 3 holds 30 for side 0 and 31 for side 1. The expected strings below
// depend on the counter order used by statCounter.
void fillCounters(StatsRec& set, int base)
{
    for (int k = 0; k < stats::_counterCount; ++k)
        for (int side = 0; side <= 1; ++side) (*statCounter(set, k))[side] = base + 10 * k + side;
}

// Compares the whole text, so key order, spacing and the closing ENDOFPREFERENCES line are all
// fixed. The counter values 20 and 21, those of matchesWon, are absent because a session file has
// no line for them. The declined cubes (80, 81) come before the accepted ones (70, 71), the
// reverse of the running file.
TEST_F(SessionFiles, MatchFileHasItsThirtyNineLinesInOrder)
{
    gPlayType = play::_matchPlay;
    gRules.skillLevel = 3;
    gRules.cubeUsed = kTrue;
    gRules.autoDoublesMax = 2;
    gCrawfordRule = kTrue;
    gMatchOver = kFalse;
    gMatchLength = 7;
    gSessionStats.header = 1;
    gCrawfordGame = kTrue;
    fillCounters(gSessionStats, 0);
    // A negative total shows that the writer passes the number through and that the minus sign
    // takes the place of one of the three spaces before the value.
    gSessionStats.diceTotals[1] = -4;
    writeSessionInfo();
    // True flags are written as -1 and false ones as 0. Values the test does not set, such as
    // PERSONALITY 2, come from the state in which the test starts.
    const std::string expected =
        "SKILLLEVEL   3\rPERSONALITY   2\rCUBEUSED  -1\rAUTODOUBLEMAX   2\rBEAVERSALLOWED   0\r"
        "JACOBYRULE   0\rCRAWFORDRULE  -1\rNOBACKGAMMON   0\rWHOROLLSFIRST   1\rOFFERCONCESSIONS   0\r"
        "FIVEMAXONROW   0\rMATCHFINISHED   0\rMATCHPOINTS   7\rPREVIOUSGAMEWINNER   1\rCRAWFORDGAME  -1\r"
        "CRAWFORDGAMEOVER   0\rSESSIONPOINTSWON0   0\rSESSIONPOINTSWON1   1\rSESSIONGAMESWON0   10\r"
        "SESSIONGAMESWON1   11\rSESSIONGAMMONSWON0   30\rSESSIONGAMMONSWON1   31\rSESSIONBACKGAMMONSWON0   40\r"
        "SESSIONBACKGAMMONSWON1   41\rSESSIONGAMESCONCEDED0   50\rSESSIONGAMESCONCEDED1   51\r"
        "SESSIONGAMESABORTED0   60\rSESSIONGAMESABORTED1   61\rSESSIONCUBESDECLINED0   80\r"
        "SESSIONCUBESDECLINED1   81\rSESSIONCUBESACCEPTED0   70\rSESSIONCUBESACCEPTED1   71\r"
        "SESSIONDICEDOUBLES0   90\rSESSIONDICEDOUBLES1   91\rSESSIONDICETOTALS0   100\rSESSIONDICETOTALS1  -4\r"
        "SESSIONFIRSTROLLSWON0   110\rSESSIONFIRSTROLLSWON1   111\rENDOFPREFERENCES\r";
    EXPECT_EQ(read(settingsPath("Match Play Info")), expected);
}

TEST_F(SessionFiles, SingleAndMoneyFilesLeaveOutTheMatchLines)
{
    // With no previous winner the file must hold 99 for PREVIOUSGAMEWINNER, as the search at the
    // end of the loop expects.
    gSessionStats.header = kNone;
    for (std::uint8_t type : {play::_singleGame, play::_moneyGame}) {
        gPlayType = type;
        writeSessionInfo();
        std::string text = read(settingsPath(type == play::_singleGame ? "Single Game Info" : "Money Play Info"));
        // The match file's 39 lines less MATCHFINISHED and MATCHPOINTS.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 37);
        EXPECT_EQ(text.find("MATCH"), std::string::npos);
        // Searching for both lines together proves that nothing is left between them where
        // MATCHPOINTS was dropped, and that the Crawford lines stay outside match play.
        EXPECT_NE(text.find("\rPREVIOUSGAMEWINNER   99\rCRAWFORDGAME   0\r"), std::string::npos);
    }
}

TEST_F(SessionFiles, RunningStatsGoldenBytes)
{
    // Base 1 keeps even the first counter from being zero, so points read 1 and 2 and first rolls
    // 111 and 112.
    fillCounters(gRunningStats, 1);
    // The style counts are stored with an offset: 27 is added to the first, so 5 is written as 32,
    // and 20 to the second, so 0 is written as 20. A reader has to subtract the same amounts.
    gAggressiveGames[0] = 5;
    gAggressiveGames[1] = 0;
    writeRunningStats();
    const std::string expected =
        "RUNNINGPOINTSWON0   1\rRUNNINGPOINTSWON1   2\rRUNNINGGAMESWON0   11\rRUNNINGGAMESWON1   12\r"
        "RUNNINGMATCHESWON0   21\rRUNNINGMATCHESWON1   22\rRUNNINGGAMMONSWON0   31\rRUNNINGGAMMONSWON1   32\r"
        "RUNNINGBACKGAMMONSWON0   41\rRUNNINGBACKGAMMONSWON1   42\rRUNNINGGAMESCONCEDED0   51\r"
        "RUNNINGGAMESCONCEDED1   52\rRUNNINGGAMESABORTED0   61\rRUNNINGGAMESABORTED1   62\r"
        "RUNNINGCUBESACCEPTED0   71\rRUNNINGCUBESACCEPTED1   72\rRUNNINGCUBESDECLINED0   81\r"
        "RUNNINGCUBESDECLINED1   82\rRUNNINGGAMESAGRESSIVE   32\rRUNNINGGAMESCONSERVATIVE   20\r"
        "RUNNINGDICEDOUBLES0   91\rRUNNINGDICEDOUBLES1   92\rRUNNINGDICETOTALS0   101\rRUNNINGDICETOTALS1   102\r"
        "RUNNINGFIRSTROLLSWON0   111\rRUNNINGFIRSTROLLSWON1   112\rENDOFPREFERENCES\r";
    EXPECT_EQ(read(settingsPath("Running Stats")), expected);
}

TEST_F(SessionFiles, EveryValueComesBackFromItsFile)
{
    fillCounters(gRunningStats, 7);
    // The largest 32-bit value must survive the trip through text without overflow or rounding.
    gRunningStats.pointsWon[1] = std::numeric_limits<std::int32_t>::max();
    gAggressiveGames[0] = 17;
    gAggressiveGames[1] = 300;
    writeRunningStats();
    const StatsRec running = gRunningStats;
    // Both the record and the style counts are cleared, as the counts are kept outside StatsRec
    // and would otherwise pass with their old values.
    gRunningStats = gEmptyStats;
    gAggressiveGames.fill(0);
    readRunningStats();
    EXPECT_EQ(gRunningStats, running);
    EXPECT_EQ(gAggressiveGames[0], 17);
    EXPECT_EQ(gAggressiveGames[1], 300);

    gPlayType = play::_matchPlay;
    gRules = defaultRules();
    gRules.fiveMenPerPoint = kTrue;
    gRules.whoRollsFirst = 3;
    gMatchLength = 11;
    gMatchOver = kTrue;
    // Only one Crawford flag is set here, because reading a true value for either one clears the
    // other.
    gCrawfordGameOver = kTrue;
    gSessionStats.header = 0;
    fillCounters(gSessionStats, 1000);
    // The session file has no line for matches won, so the 1020 and 1021 put there by fillCounters
    // would be lost on reading and the record comparison would fail.
    gSessionStats.matchesWon = {};
    writeSessionInfo();
    const StatsRec session = gSessionStats;
    const RulesRec rules = gRules;
    const MatchRec match = gMatch;
    // The session, the rules and the match record are all reset, so each comparison below depends
    // on what readSessionInfo restores.
    gSessionStats = gEmptyStats;
    gRules = defaultRules();
    gMatch = MatchRec{};
    readSessionInfo();
    EXPECT_EQ(gSessionStats, session);
    EXPECT_EQ(gRules, rules);
    EXPECT_EQ(gMatch.matchLength, match.matchLength);
    EXPECT_EQ(gMatchOver, kTrue);
    EXPECT_EQ(gCrawfordGameOver, kTrue);
}

TEST_F(SessionFiles, CounterAndMatchReadings)
{
    // One line of input and the three values expected after it. A row that repeats the starting
    // value means that the line left that value alone.
    struct Case {
        const char* line;
        long long dicetotals0;
        long long aggressive;
        long long matchLength;
    };
    // The counters start at 5, the style count at 4 and the match length at 9.
    const Case cases[] = {
        {"SESSIONDICETOTALS0  12.9", 12, 4, 9},
        // A count is never negative, and one its counter cannot hold is refused.
        {"SESSIONDICETOTALS0  -3.9", 5, 4, 9},
        {"SESSIONDICETOTALS0  -1", 5, 4, 9},
        {"SESSIONDICETOTALS0  -2147483648", 5, 4, 9},
        {"SESSIONDICETOTALS0  2147483647", 2147483647, 4, 9},
        {"SESSIONDICETOTALS0  2147483648", 5, 4, 9},
        {"SESSIONDICETOTALS0  99999999999", 5, 4, 9},
        {"SESSIONDICETOTALS0  abc", 0, 4, 9},
        {"RUNNINGGAMESAGRESSIVE  27", 5, 0, 9},
        {"RUNNINGGAMESAGRESSIVE  10", 5, 4, 9},
        {"RUNNINGGAMESAGRESSIVE  1e9", 5, 4, 9},          // no exponents: the reading is 1, a count of -26
        {"RUNNINGGAMESAGRESSIVE  32794", 5, 32767, 9},
        {"RUNNINGGAMESAGRESSIVE  32795", 5, 4, 9},
        {"MATCHPOINTS  0", 5, 4, 0},
        {"MATCHPOINTS  -3", 5, 4, -3},
        {"MATCHPOINTS  70000", 5, 4, 9},                  // past 16 bits: ignored
        {"SESSIONMATCHESWON0  3", 5, 4, 9},               // not a session counter
    };
    // The starting values are set again for every row, so an accepted line cannot affect the next
    // one. The style limits follow from the offset of 27: 27 gives 0, 10 would give -17 and is
    // refused, 32794 gives 32767, and 32795 would give 32768, too large for 16 bits.
    for (const Case& c : cases) {
        gSessionStats.diceTotals[0] = 5;
        gAggressiveGames[0] = 4;
        gMatchLength = 9;
        readKeyValueText(std::string(c.line) + "\r");
        EXPECT_EQ(gSessionStats.diceTotals[0], c.dicetotals0) << c.line;
        EXPECT_EQ(gAggressiveGames[0], c.aggressive) << c.line;
        EXPECT_EQ(gMatchLength, c.matchLength) << c.line;
        EXPECT_EQ(gSessionStats.matchesWon[0], 0) << c.line;
    }
}

// When both lines are true the later one wins, so the order of the lines decides the result.
TEST_F(SessionFiles, CrawfordLinesClearEachOther)
{
    readKeyValueText("CRAWFORDGAME  -1\rCRAWFORDGAMEOVER  -1\r");
    EXPECT_EQ(gCrawfordGame, kFalse);
    EXPECT_EQ(gCrawfordGameOver, kTrue);
    readKeyValueText("CRAWFORDGAMEOVER  -1\rCRAWFORDGAME  -1\r");
    EXPECT_EQ(gCrawfordGame, kTrue);
    EXPECT_EQ(gCrawfordGameOver, kFalse);
    readKeyValueText("CRAWFORDGAME  0\r");
    EXPECT_EQ(gCrawfordGame, kFalse);
    EXPECT_EQ(gCrawfordGameOver, kFalse);
    readKeyValueText("PREVIOUSGAMEWINNER  99\r");
    EXPECT_EQ(gSessionStats.header, kNone);
}

TEST_F(SessionFiles, FilesAreFoundInTheSettingsFolderThenTheInfoFolder)
{
    // No settings folder at all: the session reader makes it, the running reader makes nothing.
    std::filesystem::remove_all(platform::settingsFolder());
    readRunningStats();
    EXPECT_FALSE(std::filesystem::exists(platform::settingsFolder()));
    readSessionInfo();
    EXPECT_TRUE(std::filesystem::is_directory(platform::settingsFolder()));

    // With no copy in the settings folder, the one in the info folder is read. Once both exist the
    // settings copy wins, which the different values 4 and 6 reveal.
    write(infoPath("Running Stats"), "RUNNINGGAMESWON0  4\rENDOFPREFERENCES\r");
    readRunningStats();
    EXPECT_EQ(gRunningStats.gamesWon[0], 4);
    write(settingsPath("Running Stats"), "RUNNINGGAMESWON0  6\rENDOFPREFERENCES\r");
    readRunningStats();
    EXPECT_EQ(gRunningStats.gamesWon[0], 6);

    // Removing the settings copy leaves only the info copy, yet the write must create a new
    // settings file and not update the old one. A full write has many more lines than this
    // one-line text, so the comparison would notice it even with the same count of 4.
    std::filesystem::remove(settingsPath("Running Stats"));
    gRunningStats.gamesWon[0] = 4;
    writeRunningStats();
    EXPECT_EQ(read(infoPath("Running Stats")), "RUNNINGGAMESWON0  4\rENDOFPREFERENCES\r");
    EXPECT_TRUE(std::filesystem::exists(settingsPath("Running Stats")));
}

TEST_F(SessionFiles, RolloutNeitherWritesNorReadsAnotherKindsFile)
{
    gPlayType = play::_singleGame;
    gSessionStats.gamesWon[0] = 2;
    writeSessionInfo();
    const std::string before = read(settingsPath("Single Game Info"));
    gPlayType = play::_rolloutPlay;
    // The count differs from the stored 2, so a write that reached the single-game file would
    // change its text.
    gSessionStats.gamesWon[0] = 40;
    writeSessionInfo();
    EXPECT_EQ(read(settingsPath("Single Game Info")), before);
    readSessionInfo();
    EXPECT_EQ(gSessionStats.gamesWon[0], 2);
}

TEST_F(SessionFiles, MissingMatchFileStartsTheMatchSessionAfresh)
{
    gPlayType = play::_singleGame;
    gSessionStats.gamesWon[1] = 3;
    gSessionStats.header = 1;
    // The single-game session has to be on disk before the switch, since reading for match play
    // replaces the counters in memory.
    services::writeSessionInfo();
    gPlayType = play::_matchPlay;
    services::readSessionInfo();
    EXPECT_EQ(gSessionStats.gamesWon[1], 0);
    EXPECT_EQ(gSessionStats.header, kNone);
    // The single-game session is where it was left.
    gPlayType = play::_singleGame;
    services::readSessionInfo();
    EXPECT_EQ(gSessionStats.gamesWon[1], 3);
}

// Entering match play through the real reader: no file means no saved match, quietly; a good file is
// taken; a file with a length no match can have is refused and the session left as it was.
TEST_F(SessionFiles, EnteringMatchPlayWithNoFileAGoodFileAndABadLength)
{
    gPlayType = play::_singleGame;
    gRules.skillLevel = 3;
    gRules.personality = 1;
    gSessionStats.gamesWon[1] = 3;
    gSessionStats.pointsWon[0] = 9;
    gSessionStats.header = 1;

    // The test has not written the single-game session itself, so finding its 3 games in the file
    // further down shows that this call saves it before clearing the counters. The rules are kept:
    // the skill level is still 3.
    EXPECT_FALSE(resumeMatchPlay(true));
    EXPECT_TRUE(information.empty());
    EXPECT_EQ(gPlayType, play::_matchPlay);
    EXPECT_EQ(gSessionStats.gamesWon[1], 0);
    EXPECT_EQ(gSessionStats.pointsWon[0], 0);
    EXPECT_EQ(gSessionStats.header, kNone);
    EXPECT_EQ(gRules.skillLevel, 3);
    EXPECT_NE(read(settingsPath("Single Game Info")).find("\rSESSIONGAMESWON1   3\r"), std::string::npos);

    // A match under way is saved, and ordinary play comes back.
    gMatchLength = 7;
    gMatchOver = kFalse;
    gRules.personality = 3;
    gSessionStats.pointsWon[0] = 3;
    gSessionStats.pointsWon[1] = 2;
    writeSessionInfo();
    gPlayType = play::_singleGame;
    readSessionInfo();
    // Stops the test here if the ordinary session did not come back, as the match's 3 points would
    // then prove nothing about the next resume.
    ASSERT_EQ(gSessionStats.pointsWon[0], 9);
    // Match length and personality are moved away from the saved 7 and 3, so the values checked
    // after resuming must come from the match file.
    gMatchLength = 0;
    gRules.personality = 1;

    EXPECT_TRUE(resumeMatchPlay(false));
    EXPECT_TRUE(information.empty());
    EXPECT_EQ(gMatchLength, 7);
    EXPECT_EQ(gSessionStats.pointsWon[0], 3);
    EXPECT_EQ(gSessionStats.pointsWon[1], 2);
    EXPECT_EQ(gRules.personality, 3);

    std::string text = read(settingsPath("Match Play Info"));
    // The 15 characters are the key, three spaces and the digit 7, so the carriage return after
    // them stays. A length of 150 fits in 16 bits and passes the line reader's size limit, which
    // leaves the refusal to the check on the match as a whole.
    text.replace(text.find("MATCHPOINTS   7"), 15, "MATCHPOINTS   150");
    write(settingsPath("Match Play Info"), text);
    gPlayType = play::_singleGame;
    readSessionInfo();
    // A length of 5 is neither the earlier 7 nor the refused 150, so any leak from the file would
    // show.
    gMatchLength = 5;
    const StatsRec single = gSessionStats;
    EXPECT_FALSE(resumeMatchPlay(false));
    EXPECT_EQ(information, std::vector<std::string>{kMatchValuesRefused});
    EXPECT_EQ(gMatchLength, 5);
    EXPECT_EQ(gSessionStats, single);
}

// Failures are injected before each write under test, and the size of information counts the
// messages shown so far.
TEST_F(SessionFiles, FailedWriteKeepsTheOldFileAndSaysSo)
{
    gRunningStats.gamesWon[0] = 1;
    writeRunningStats();
    const std::string before = read(settingsPath("Running Stats"));
    gRunningStats.gamesWon[0] = 2;
    platform::injectWriteFailureAfter(30);
    writeRunningStats();
    // The file still holds the count of 1, so a write that breaks off partway must not have
    // touched the existing file.
    EXPECT_EQ(read(settingsPath("Running Stats")), before);
    EXPECT_EQ(gFileError, kTrue);
    ASSERT_EQ(information.size(), 1u);
    EXPECT_NE(information[0].find("Running Stats"), std::string::npos);
    // The statistics are told every time, the session information once until the next quit begins.
    platform::injectWriteFailureAfter(0);
    writeRunningStats();
    EXPECT_EQ(information.size(), 2u);
    // Two failed session writes add just one message, taking the total from 2 to 3.
    for (int k = 0; k < 2; ++k) {
        platform::injectWriteFailureAfter(5);
        writeSessionInfo();
    }
    EXPECT_EQ(information.size(), 3u);
    // Lets the session notice appear once more, so the next failure raises the total to 4.
    allowSettingsWriteNotice();
    platform::injectWriteFailureAfter(5);
    writeSessionInfo();
    EXPECT_EQ(information.size(), 4u);
    // No session write succeeded, and none may leave a partial file behind.
    EXPECT_FALSE(std::filesystem::exists(settingsPath("Single Game Info")));
}

} // namespace
