/*
 * Checks a match through its whole life: starting, scoring, the Crawford game, ending, resuming,
 * and the menus and title that go with it. Scores live in the session statistics, while length and
 * marks live in the match record, and both are replaced when a session starts or is read back.
 * That makes the order of calls matter, so hooks stand in for the session file and the user
 * interface and log what they are asked to do. The play type decides which file is read or
 * written. Values loaded or entered must pass a range check before a match goes on.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "model/MatchPlay.h"
#include "model/MatchState.h"
#include "model/MessageTable.h"
#include "model/ProgramConstants.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "model/Stats.h"
#include "tests/support/Reset.h"

namespace {

// What the match's session-information file would bring back.
struct SessionFile {
    MatchRec match;
    int score0 = 0, score1 = 0;
    RulesRec rules;
};

struct Match : ::testing::Test {
    std::vector<std::string> calls;
    std::vector<std::string> information;
    std::vector<std::pair<std::string, bool>> status;
    std::string title;
    // Keyed by menu and item and holding the last setting, so an item switched off and on again
    // counts as on.
    std::map<std::pair<int, int>, bool> enabled;
    std::map<std::pair<int, int>, std::string> itemText;
    bool matchFileExists = false;
    SessionFile matchFile;
    // Scores and match-over flag at the moment the session information was written.
    std::vector<std::string> written;

    void SetUp() override
    {
        bgtest::resetAllRecords();
        // The recordings are cleared here as well because table tests call this again within one
        // fixture, where old entries would remain.
        calls.clear();
        information.clear();
        status.clear();
        title.clear();
        enabled.clear();
        itemText.clear();
        written.clear();
        matchFileExists = false;
        matchFile = SessionFile{};
        gProductName = "Tavrenix";
        gMatchGameName = "lastMPGame";
        // Message n reads "mn", so expected titles and texts name the message used.
        for (int n : {252, 284, 288, 290, 291, 293, 297, 299}) gMessages[n] = "m" + std::to_string(n);
        gRules = defaultRules();
        gMatchRules = defaultRules();
        gPlayType = play::_singleGame;
        auto& h = services::hooks();
        h.showInformationMessage = [this](std::string_view t) { information.emplace_back(t); };
        h.showStatusMessage = [this](std::string_view t, bool speak) { status.emplace_back(t, speak); };
        h.setBoardWindowTitle = [this](std::string_view t) { title = t; };
        h.skillLevelMenuText = [](int level) { return "Level " + std::to_string(level); };
        h.setMenuItemEnabled = [this](int m, int i, bool on) { enabled[{m, i}] = on; };
        h.setMenuItemText = [this](int m, int i, std::string_view t) { itemText[{m, i}] = t; };
        h.refreshDrawer = [this] { calls.push_back("refreshDrawer"); };
        h.startNewSession = [this] {
            calls.push_back("startNewSession");
            // Starting a session wipes the score, so start scores must be entered afterwards and a
            // score worth keeping must be written before.
            gSessionStats = gEmptyStats;
            gSessionStats.header = kNone;
        };
        h.writeSessionInfo = [this] {
            // The play type is logged because it selects the file: 1 is ordinary play and 2 is a
            // match. A write made after switching the type would go to the wrong one.
            calls.push_back("write " + std::to_string(gPlayType));
            // The score is copied at this moment, since a later new session would have erased it
            // by the time the test looks.
            written.push_back(std::to_string(gSessionStats.pointsWon[0]) + "-" +
                              std::to_string(gSessionStats.pointsWon[1]) + (gMatchOver ? " over" : ""));
        };
        h.readSessionInfo = [this] {
            calls.push_back("read " + std::to_string(gPlayType));
            // Ordinary play has no file here, so such a read fails and leaves the current values
            // as they are.
            if (gPlayType != play::_matchPlay || !matchFileExists) return false;
            // A successful read overwrites match, scores and rules without checking them; whoever
            // refuses the values has to put the old ones back.
            gMatch = matchFile.match;
            gSessionStats.pointsWon[0] = matchFile.score0;
            gSessionStats.pointsWon[1] = matchFile.score1;
            gRules = matchFile.rules;
            return true;
        };
        h.saveGameQuietly = [this](std::string_view name) { calls.push_back("save " + std::string(name)); };
        h.questionDialog = [this](std::string_view t, int kind) {
            calls.push_back("question " + std::string(t) + " " + std::to_string(kind));
        };
    }

    std::string textOf(int menu, int item) { return itemText[{menu, item}]; }
    // Whether the item was last enabled; an item never set fails the test.
    bool isOn(int menu, int item)
    {
        // Looks up without the subscript operator, which would insert a missing item as false and
        // hide that it was never set.
        auto found = enabled.find({menu, item});
        EXPECT_NE(found, enabled.end()) << "menu " << menu << " item " << item << " never set";
        return found != enabled.end() && found->second;
    }

    // A match under way at the given score.
    void matchAt(int length, int score0, int score1, bool crawfordRule = true)
    {
        gPlayType = play::_matchPlay;
        // Cleared before length and rule are set, so old marks disappear and the reset cannot undo
        // the new values.
        gMatch = MatchRec{};
        gMatchLength = static_cast<std::int16_t>(length);
        gCrawfordRule = toFlag(crawfordRule);
        gSessionStats.pointsWon[0] = score0;
        gSessionStats.pointsWon[1] = score1;
    }
    // A game of the match won: its points counted, then the match brought up to date.
    static void win(int side, int points)
    {
        // The points go in first because the match update judges the score it finds.
        updateStats(side, stats::_statPointsWon, points);
        updateMatchState();
    }
    // Condenses the marks into one text, with the winner's side after "over": a match won by side
    // 1 after its Crawford game reads "post over1".
    static std::string flags()
    {
        std::string f;
        if (gCrawfordGame == kTrue) f += "crawford ";
        if (gCrawfordGameOver == kTrue) f += "post ";
        if (gMatchOver == kTrue) f += "over" + std::to_string(gMatchWinner);
        return f;
    }
};

TEST_F(Match, CrawfordGameComesOnceAfterASideIsOneShort)
{
    matchAt(7, 5, 3);
    struct Step { int side, points; const char* flags; bool titleMark; };
    // The score carries over from row to row. The title mark belongs to the Crawford game alone
    // and is gone again at 6-4.
    const Step steps[] = {
        {0, 1, "crawford ", true},   // 6-3: the next game is the Crawford game
        {1, 1, "post ", false},      // 6-4: post-Crawford from now on
        {1, 2, "post ", false},      // 6-6: both one short, still post-Crawford
        {1, 1, "post over1", false}, // 6-7
    };
    for (const Step& s : steps) {
        win(s.side, s.points);
        EXPECT_EQ(flags(), s.flags) << gSessionStats.pointsWon[0] << "-" << gSessionStats.pointsWon[1];
        EXPECT_EQ(boardWindowTitle().view(),
                  std::string("Tavrenix - 7 m288") + (s.titleMark ? " - m299" : ""));
    }
    // The match is counted in the running statistics, not in those of the session.
    EXPECT_EQ(gRunningStats.matchesWon[1], 1);
    EXPECT_EQ(gSessionStats.matchesWon[1], 0);
}

TEST_F(Match, JumpsToOneShortAndPastTheLength)
{
    struct Case { int score0, score1, points; const char* flags; };
    // In a 7-point match, one short is 6. 4 + 2 lands on it and brings the Crawford game; 4 + 4
    // and 0 + 7 reach the length directly and end the match without one.
    const Case cases[] = {
        {4, 3, 2, "crawford "},  // a gammon to 6-3
        {4, 3, 4, "over0"},      // a gammon on a 2-cube to 8-3: no Crawford game at all
        {5, 5, 1, "crawford "},
        {0, 0, 7, "over0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.score0) + "-" + std::to_string(c.score1) + " +" + std::to_string(c.points));
        // Marks set by the previous row would change the outcome, so each row starts from cleared
        // records.
        SetUp();
        matchAt(7, c.score0, c.score1);
        win(0, c.points);
        EXPECT_EQ(flags(), c.flags);
    }
}

TEST_F(Match, FinishedMatchIsCountedAtEachUpdate)
{
    matchAt(3, 2, 0);
    win(0, 1);
    // Winning has already run one update, and this second one counts the same match again, giving
    // 2: the update does not remember that it has counted.
    updateMatchState();
    EXPECT_EQ(gRunningStats.matchesWon[0], 2);
    EXPECT_EQ(flags(), "over0");
}

TEST_F(Match, WithoutTheRuleNoGameIsTheCrawfordGame)
{
    matchAt(7, 5, 3, false);
    win(0, 1);
    EXPECT_EQ(flags(), "");
    // A mark left by an older session file does not block doubling when the rule is off.
    gCrawfordGame = kTrue;
    EXPECT_FALSE(isCrawfordGame());
    EXPECT_EQ(boardWindowTitle().view(), "Tavrenix - 7 m288");
    // With the rule off, the update leaves the mark alone, neither clearing it nor moving on to
    // post-Crawford. It counts again as soon as the rule is back, because the query needs both.
    win(1, 1);
    EXPECT_EQ(gCrawfordGame, kTrue);
    EXPECT_EQ(gCrawfordGameOver, kFalse);
    gCrawfordRule = kTrue;
    EXPECT_TRUE(isCrawfordGame());
}

TEST_F(Match, StartingAMatchFromOrdinaryPlay)
{
    // Level 3 and personality 1 must carry over into the match although the match rules say level
    // 5; Jacoby must not, and comes from the match rules.
    gRules.skillLevel = 3;
    gRules.personality = 1;
    gRules.jacobyRule = kTrue;
    gMatchRules.skillLevel = 5;
    gNewMatch = MatchRec{};
    gNewMatch.matchLength = 7;
    gNewMatch.crawfordRule = kTrue;
    gNewMatch.matchStartScores[0] = 2;
    gNewMatch.matchStartScores[1] = 4;
    // A mark left by an earlier match, which the new one has to clear.
    gMatchOver = kTrue;
    matchFileExists = true;  // an unplayable last match: replaced without a word
    matchFile.match.matchLength = 300;
    startNewMatch();
    EXPECT_TRUE(information.empty());
    // The ordinary session is written while the play type is still 1, then the last match is
    // looked up as type 2. The new session comes after both, and the start scores of 2-4 are
    // entered after that, as it empties the statistics.
    EXPECT_EQ(calls, (std::vector<std::string>{"write 1", "read 2", "startNewSession", "refreshDrawer"}));
    EXPECT_EQ(gPlayType, play::_matchPlay);
    // The ordinary rules are put aside with Jacoby still on, although the active rules now have it
    // off.
    EXPECT_EQ(gSavedRules.jacobyRule, kTrue);
    EXPECT_EQ(gRules.jacobyRule, kFalse);
    EXPECT_EQ(gRules.skillLevel, 3);
    EXPECT_EQ(gRules.personality, 1);
    EXPECT_EQ(gMatchLength, 7);
    EXPECT_EQ(gMatchOver, kFalse);
    EXPECT_EQ(gSessionStats.pointsWon[0], 2);
    EXPECT_EQ(gSessionStats.pointsWon[1], 4);
    EXPECT_EQ(gSessionStats.header, kNone);
    EXPECT_EQ(title, "Tavrenix - 7 m288");
    ASSERT_EQ(status.size(), 1u);
    EXPECT_EQ(status[0], (std::pair<std::string, bool>{" 7 m284", true}));
    EXPECT_EQ(textOf(3, 4), "m291");
    EXPECT_FALSE(isOn(3, 1));
}

TEST_F(Match, StartingWithValuesNoMatchCanHaveChangesNothing)
{
    gNewMatch = MatchRec{};
    gNewMatch.matchLength = 5;
    // A start score equal to the length would be a match already won. It is refused before any
    // hook is called, so the running game stays untouched.
    gNewMatch.matchStartScores[1] = 5;
    startNewMatch();
    EXPECT_EQ(information, std::vector<std::string>{kMatchValuesRefused});
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(gPlayType, play::_singleGame);
}

TEST_F(Match, EndingAFinishedMatchSavesItClearedAndClosesContinue)
{
    matchAt(7, 7, 4);
    gMatchOver = kTrue;
    endMatch();
    // The first new session empties the 7-4 score before the write, while the over mark stays set,
    // hence "0-0 over". After the save, another new session and a read as type 1 lead back to
    // ordinary play.
    EXPECT_EQ(calls, (std::vector<std::string>{"startNewSession", "write 2", "save lastMPGame", "startNewSession",
                                               "read 1", "refreshDrawer"}));
    EXPECT_EQ(written, std::vector<std::string>{"0-0 over"});
    EXPECT_EQ(gPlayType, play::_singleGame);
    EXPECT_EQ(gMatchOver, kFalse);
    EXPECT_FALSE(isOn(3, 5));
    EXPECT_EQ(title, "Tavrenix (Level 5)");
}

TEST_F(Match, EndingAnUnfinishedMatchKeepsItsScore)
{
    matchAt(9, 4, 2);
    endMatch();
    // An unfinished match is written with its score intact, and the item that was closed after a
    // finished one stays open for continuing it.
    EXPECT_EQ(written, std::vector<std::string>{"4-2"});
    EXPECT_TRUE(isOn(3, 5));
    EXPECT_EQ(textOf(3, 4), "m290");
    EXPECT_EQ(textOf(5, 3), "m297");
}

TEST_F(Match, ResumingASavedMatch)
{
    struct Case {
        const char* name;
        int length, score0, score1;
        bool over;
        bool resumed;
        bool refused;
    };
    // A finished match is not resumed, yet it is no error either: 7 points in a match to 5 are
    // accepted when it is over. The same kind of score without the over mark, 7 of 7, is refused,
    // as are lengths outside 1 to 99 and negative scores.
    const Case cases[] = {
        {"under way", 7, 3, 5, false, true, false},
        {"over", 7, 0, 0, true, false, false},
        {"over after a jump past the length", 5, 7, 2, true, false, false},
        {"length 0", 0, 0, 0, false, false, true},
        {"length 150", 150, 1, 1, false, false, true},
        {"score at the length", 7, 7, 1, false, false, true},
        {"negative score", 7, -2, 1, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        matchFileExists = true;
        matchFile.match.matchLength = static_cast<std::int16_t>(c.length);
        matchFile.match.crawfordRule = kTrue;
        matchFile.match.matchOver = toFlag(c.over);
        matchFile.score0 = c.score0;
        matchFile.score1 = c.score1;
        matchFile.rules = defaultRules();
        matchFile.rules.skillLevel = 2;
        gRules.skillLevel = 4;
        // 11 points and level 4 differ from the values in the file, so the checks can tell
        // restored values from loaded ones.
        gSessionStats.pointsWon[0] = 11;
        const MatchRec before = gMatch;
        EXPECT_EQ(resumeMatchPlay(false), c.resumed);
        EXPECT_EQ(calls.front(), "read 2");  // nothing written first
        // The type is match play in all rows, even when resuming fails; getting back to ordinary
        // play is left to the caller.
        EXPECT_EQ(gPlayType, play::_matchPlay);
        if (c.refused) {
            EXPECT_EQ(information, std::vector<std::string>{kMatchValuesRefused});
            // Refusal comes after the read has overwritten everything, so match, score and rules
            // must be put back as they were.
            EXPECT_TRUE(gMatch == before);
            EXPECT_EQ(gSessionStats.pointsWon[0], 11);
            EXPECT_EQ(gRules.skillLevel, 4);
        } else {
            EXPECT_TRUE(information.empty());
            // Values that pass stay loaded even when the match is over and the call returns false.
            EXPECT_EQ(gMatchLength, c.length);
            EXPECT_EQ(gRules.skillLevel, 2);
        }
        // The title changes only on success; a failed attempt does not touch it.
        EXPECT_EQ(title, c.resumed ? "Tavrenix - 7 m288" : "");
    }
}

TEST_F(Match, ResumingWithoutASavedMatchFailsQuietly)
{
    EXPECT_FALSE(resumeMatchPlay(false));
    EXPECT_TRUE(information.empty());
    EXPECT_EQ(title, "");
}

TEST_F(Match, ResettingGoesBackToOrdinaryPlay)
{
    matchAt(7, 1, 1);
    gMatchOver = kTrue;
    // Set after the helper, which switches to match play; the log then shows a read as type 1,
    // with nothing written and no new session.
    gPlayType = play::_singleGame;
    resetMatch();
    EXPECT_EQ(calls, std::vector<std::string>{"read 1"});
    EXPECT_EQ(gMatchOver, kFalse);
    EXPECT_FALSE(isOn(3, 5));
    EXPECT_TRUE(isOn(1, 7));
    EXPECT_EQ(title, "Tavrenix (Level 5)");
}

TEST_F(Match, MenusOfTheTwoKindsOfPlay)
{
    // These items are off during a match and on in ordinary play. Items 3/4 and 5/3 are left out
    // because they stay enabled in a match and change their text instead.
    const std::pair<int, int> items[] = {{3, 1}, {3, 2}, {3, 5}, {4, 10}, {4, 11}, {1, 7}, {1, 8}};
    setMenusForMatchPlay();
    for (auto item : items) EXPECT_FALSE(isOn(item.first, item.second)) << item.first << "/" << item.second;
    EXPECT_TRUE(isOn(3, 4));
    EXPECT_TRUE(isOn(5, 3));
    EXPECT_EQ(textOf(5, 3), "m252");
    setMenusForOrdinaryPlay();
    for (auto item : items) EXPECT_TRUE(isOn(item.first, item.second)) << item.first << "/" << item.second;
}

TEST_F(Match, BoardWindowTitleByKindOfPlay)
{
    gRules.skillLevel = 3;
    struct Case { int playType; const char* title; };
    const Case cases[] = {
        {play::_singleGame, "Tavrenix (Level 3)"},
        {play::_moneyGame, "Tavrenix - money game"},
        {play::_matchPlay, "Tavrenix - 11 m288"},
        {play::_rolloutPlay, "Tavrenix"},
    };
    // Set for all rows, so the other kinds of play also show that they leave the length out of
    // their title.
    gMatchLength = 11;
    for (const Case& c : cases) {
        gPlayType = static_cast<std::uint8_t>(c.playType);
        updateBoardWindowTitle();
        EXPECT_EQ(title, c.title);
    }
}

TEST_F(Match, ContinueQuestion)
{
    askContinueMatch();
    // The 5 is the kind of question, passed on with message 293.
    EXPECT_EQ(calls, std::vector<std::string>{"question m293 5"});
}

TEST(MatchValues, Ranges)
{
    // Lengths run from 1 to 99 and scores from 0 to one below the length. The fourth argument, for
    // a finished match, lifts the upper limit of the score, so 9 of 5 passes, but a negative score
    // still fails.
    EXPECT_TRUE(matchValuesAreValid(1, 0, 0));
    EXPECT_TRUE(matchValuesAreValid(99, 98, 98));
    EXPECT_FALSE(matchValuesAreValid(100, 0, 0));
    EXPECT_FALSE(matchValuesAreValid(0, 0, 0));
    EXPECT_FALSE(matchValuesAreValid(-3, 0, 0));
    EXPECT_FALSE(matchValuesAreValid(5, 5, 0));
    EXPECT_FALSE(matchValuesAreValid(5, 0, -1));
    EXPECT_TRUE(matchValuesAreValid(5, 9, 0, true));
    EXPECT_FALSE(matchValuesAreValid(5, -1, 0, true));
}

} // namespace
