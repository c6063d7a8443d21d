/*
 * Feeds readNewMatchDialog three text fields and the Crawford tick, then looks at what reaches
 * gNewMatch. Accepted input must fill the record and wipe the result of an earlier match, while
 * refused input must leave the whole record as it was and raise one message. The fixture resets
 * the global records and catches messages through a service hook, so the loops call SetUp again
 * before each row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/MatchPlay.h"
#include "model/MatchState.h"
#include "model/NewMatch.h"
#include "model/Services.h"
#include "tests/support/Reset.h"

namespace {

struct NewMatchDialog : ::testing::Test {
    std::vector<std::string> information;
    void SetUp() override
    {
        bgtest::resetAllRecords();
        information.clear();
        services::hooks().showInformationMessage = [this](std::string_view t) { information.emplace_back(t); };
    }
};

TEST_F(NewMatchDialog, AcceptedValuesAndTheCrawfordFlags)
{
    struct Case {
        bool ticked;
        const char *length, *score0, *score1;
        int wantLength, want0, want1;
        bool crawfordGame, postCrawford;
    };
    // The Crawford game is on when exactly one side stands one point short, as with 10 against 7
    // in a match to 11. With both sides one short, as at 10-10, it counts as already over and the
    // other flag is set instead.
    const Case cases[] = {
        {true, "11", "10", "7", 11, 10, 7, true, false},
        {true, "11", "7", "10", 11, 7, 10, true, false},
        {true, "11", "10", "10", 11, 10, 10, false, true},
        {true, "11", "9", "3", 11, 9, 3, false, false},
        {false, "11", "10", "7", 11, 10, 7, false, false},  // no rule, no Crawford marks
        {false, "11", "10", "10", 11, 10, 10, false, false},
        {true, " 7", "0", "0", 7, 0, 0, false, false},       // a spoken length with its leading blank
        {true, "7.9", " 2", "3abc", 7, 2, 3, false, false},
        {true, "1", "0", "0", 1, 0, 0, false, true},  // a 1-point match: both one short from the start
        {true, "99", "98", "0", 99, 98, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.length) + "/" + c.score0 + "/" + c.score1 + (c.ticked ? " ticked" : ""));
        SetUp();
        // A finished match is planted here, so the checks below show that accepting new values
        // clears it.
        gNewMatch.matchOver = kTrue;
        gNewMatch.matchWinner = 1;
        ASSERT_TRUE(readNewMatchDialog(c.ticked, c.length, c.score0, c.score1));
        EXPECT_EQ(gNewMatch.matchLength, c.wantLength);
        EXPECT_EQ(gNewMatch.matchStartScores[0], c.want0);
        EXPECT_EQ(gNewMatch.matchStartScores[1], c.want1);
        EXPECT_EQ(gNewMatch.crawfordRule, toFlag(c.ticked));
        EXPECT_EQ(gNewMatch.crawfordGame, toFlag(c.crawfordGame));
        EXPECT_EQ(gNewMatch.crawfordGameOver, toFlag(c.postCrawford));
        EXPECT_EQ(gNewMatch.matchOver, kFalse);
        EXPECT_EQ(gNewMatch.matchWinner, 0);
        EXPECT_TRUE(information.empty());
    }
}

TEST_F(NewMatchDialog, ValuesNoMatchCanHaveAreRefusedAndChangeNothing)
{
    struct Case { const char *length, *score0, *score1; };
    // Lengths outside 1 to 99 fail, and so do scores below 0 or not below the length, such as 11
    // in a match to 11. Cut to 16 bits, 65537 would become 1 and pass in a match to 7.
    const Case cases[] = {
        {"", "0", "0"},   {"abc", "0", "0"},  {"0", "0", "0"},   {"100", "0", "0"},
        {"-5", "0", "0"}, {"11", "11", "0"},  {"11", "0", "12"}, {"11", "-1", "0"},
        {"70000", "0", "0"}, {"99999999999999999999", "1", "1"}, {"7", "65537", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.length) + "/" + c.score0 + "/" + c.score1);
        SetUp();
        gNewMatch.matchLength = 5;
        gNewMatch.matchStartScores[1] = 3;
        const MatchRec before = gNewMatch;
        EXPECT_FALSE(readNewMatchDialog(true, c.length, c.score0, c.score1));
        EXPECT_TRUE(gNewMatch == before);
        EXPECT_EQ(information, std::vector<std::string>{kMatchValuesRefused});
    }
}

} // namespace
