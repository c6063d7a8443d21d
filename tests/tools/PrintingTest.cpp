// The printed rollout report and the printed game record.
#include <algorithm>

#include "model/Dice.h"
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/MatchState.h"
#include "model/Players.h"
#include "model/Settings.h"
#include "model/Stats.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Drawing.h"
#include "platform/gui/Printing.h"
#include "platform/gui/Windows.h"
#include "tests/tools/ToolsFixture.h"
#include "tools/PrintedGameRecord.h"
#include "tools/RolloutRecords.h"
#include "tools/RolloutReport.h"
#include "tools/RolloutRun.h"

#include <QImage>

namespace {

// The report is built from global rollout records, so these tests fill the globals first and then
// compare the text made from them.
class ReportTest : public toolstest::ToolsTest {
protected:
    // Points 0 and 1 as shares in tenths of a percent of 1000 points; games counted as given.
    void tallies(int yoursTenths, int counted, int wonByYou = -1)
    {
        // tallies(510, 1000) gives points of 510 and 490 and splits the games 500 to 500. The
        // default of -1 asks for that even split, so 0 remains usable as a real number of wins. An
        // odd count leaves the extra game to the opponent: 999 becomes 499 and 500.
        gRollout.points[0] = yoursTenths;
        gRollout.points[1] = 1000 - yoursTenths;
        gRollout.gamesWon[0] = wonByYou < 0 ? counted / 2 : wonByYou;
        gRollout.gamesWon[1] = counted - gRollout.gamesWon[0];
    }
    // Builds the report afresh on each call, so records changed since the last call are taken into
    // account.
    std::vector<std::string> verdict() { return rolloutReportText().verdict; }
};

TEST_F(ReportTest, WarningsByGamesCounted)
{
    struct Case { int counted; std::vector<std::string> warnings; };
    // The counts sit on both sides of the limit: 999 games still bring the warning and 1000 bring
    // none, while 0 has a message of its own.
    for (const Case& c : {Case{0, {"Not enough games rolled out for valid results"}},
                          Case{999, {"Results are suspect due to the low number of games rolled out"}}, Case{1000, {}}}) {
        tallies(500, c.counted);
        EXPECT_EQ(rolloutReportText().warnings, c.warnings) << c.counted;
    }
    // The points still say 500 to 500 here; it is the count of zero games that has to suppress the
    // verdict.
    tallies(500, 0);
    gRolloutSetup.type = rollout::_rolloutWhoIsAhead;
    EXPECT_TRUE(verdict().empty()) << "no verdict without games";
}

TEST_F(ReportTest, ShouldDoubleThresholdsDependOnTheCubeBeforeTheRollout)
{
    gRolloutSetup.type = rollout::_rolloutShouldDouble;
    const std::string might = "Doubling your opponent might be appropriate- but not strongly recommended";
    const std::string is = "Doubling your opponent is appropriate";
    // Owned by "You": with two humans the cube of the second player when it is that player who asks.
    struct Case { int tenths; int owner; int gammons; std::string first; std::string second; int asking = 0; };
    // The rows pin the limits. With owner 2 the advice starts at 510 and turns firm at 680, while
    // owner 0 still gets the weaker wording at 700. The opponent accepts at 750 and no longer at
    // 760. The last row has player 1 asking about his own cube and expects the same answer as
    // owner 0 at 700.
    const Case cases[] = {
        {509, 2, 0, "You should not double.", "Your opponent should accept."},
        {510, 2, 0, might, "Your opponent should accept."},
        {679, 2, 0, might, "Your opponent should accept."},
        {680, 2, 0, is, "Your opponent should accept."},
        {700, 0, 0, might, "Your opponent should accept."},
        {710, 0, 1, is + " unless you think a gammon is possible", "Your opponent should accept."},
        {760, 2, 0, is, "Your opponent should not accept."},
        {750, 2, 0, is, "Your opponent should accept."},
        {700, 1, 0, might, "Your opponent should accept.", 1},
    };
    for (const Case& c : cases) {
        // The share goes to index 0 even when player 1 asks. The last row depends on that: 700
        // read as the other side's points would leave 300 and advise against doubling.
        tallies(c.tenths, 1000);
        // Every field a row depends on is written on each pass, so no owner, side or gammon count
        // carries over from the row before.
        gPreRolloutGame.twoHumans = toFlag(c.asking == 1);
        gPreRolloutGame.sideToMove = static_cast<std::int16_t>(c.asking);
        gPreRolloutCube.owner = static_cast<std::int16_t>(c.owner);
        gRollout.gammons[0] = c.gammons;
        EXPECT_EQ(verdict(), (std::vector<std::string>{c.first, c.second})) << c.tenths;
    }
}

TEST_F(ReportTest, AcceptADoubleAnswersByTheTakePoint)
{
    gRolloutSetup.type = rollout::_rolloutAcceptDouble;
    struct Case { int tenths; const char* line; };
    // The take point is 250 of 1000 points: 249 declines and 250 already accepts. The row with 0
    // makes sure that having no points at all is still answered.
    for (const Case c : {Case{249, "You should decline the double."}, Case{250, "You should accept the double."},
                         Case{600, "You should accept the double."}, Case{0, "You should decline the double."}}) {
        tallies(c.tenths, 1000);
        EXPECT_EQ(verdict(), (std::vector<std::string>{c.line, "Board before the cube double"})) << c.tenths;
    }
}

TEST_F(ReportTest, WhoIsAheadLinesAndArticles)
{
    gRolloutSetup.type = rollout::_rolloutWhoIsAhead;
    struct Case { int tenths; int wonOf1000; std::string line; };
    // Ahead or behind follows the points, the percentage follows the games won: 700 points with
    // 110 wins reads as ahead with an 11% chance. 76 wins are 7.6%, shown as 8 padded to two
    // places, which explains the double blank. The article is "an" before 8, 11 and 85.
    const Case cases[] = {
        {450, 450, "You are behind in the game - you have a 45% chance of winning the game"},
        {550, 550, "You are ahead in the game - you have a 55% chance of winning the game"},
        {500, 500, "The game is pretty close - you have a 50% chance of winning the game"},
        {300, 76, "You are behind in the game - you have an  8% chance of winning the game"},
        {800, 845, "You are ahead in the game - you have an 85% chance of winning the game"},
        {700, 110, "You are ahead in the game - you have an 11% chance of winning the game"},
    };
    for (const Case& c : cases) {
        tallies(c.tenths, 1000, c.wonOf1000);
        EXPECT_EQ(verdict(), std::vector<std::string>{c.line}) << c.tenths;
    }
}

TEST_F(ReportTest, PrintsToPdfWithTheVerdictAndTheRolls)
{
    const std::string pdf = home + "/report.pdf";
    platform::setPrintToPdf(pdf);
    gRolloutSetup.type = rollout::_rolloutBestMove;
    gRollout.moveText = " 6-1: 13/7 8/7";
    gRollout.comment = "opening";
    // Ten games keep the averages easy to follow, 60 rolls in 10 games being 6 per game, and are
    // few enough to bring the warning about suspect results.
    tallies(600, 10);
    gRolloutRollsMade[0] = 60;
    gRolloutRollsMade[1] = 55;
    // Both pictures: the board as the rollout started and the progress window with its counts.
    gRolloutBoardImage = platform::captureWindow(platform::windownum::board);
    // The report takes a picture of this window, so it has to exist and be shown before printing
    // starts.
    platform::createWindow(rollout::_rolloutProgressWindow, platform::WindowClass::movableModal, "Rollout Results",
                           QSize(520, 420));
    platform::createStaticText(rollout::_rolloutProgressWindow, 3, QRect(10, 10, 100, 18), " 7");
    platform::showWindow(rollout::_rolloutProgressWindow);
    printRolloutResults();
    const int images = toolstest::pdfImageCount(pdf);
    // A negative count means the images could not be counted; the check is then left out instead
    // of failing.
    if (images >= 0) {
        EXPECT_EQ(images, 2) << "the board and the progress window";
    }
    const std::string text = toolstest::pdfText(pdf);
    // Without extracted text the whole rest of the test is skipped, including the two later
    // prints. The image count has been checked by then.
    if (text.empty()) GTEST_SKIP() << "pdftotext is not installed";
    for (const char* expected : {"Which move is best?", "opening", "Results are suspect", "6-1: 13/7 8/7 was rolled out",
                                 "Games rolled out:", "You: average number of dice rolls per game - 6",
                                 "Total Rolls: You - 60 Opponent: - 55", "Games Rolled Out 10"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;

    // No game counted: the averages print 0 instead of dividing by zero.
    clearRolloutTallies();
    // Prints to the same path again, so the text read next belongs to this report and not to the
    // one before.
    printRolloutResults();
    const std::string empty = toolstest::pdfText(pdf);
    EXPECT_NE(empty.find("Not enough games rolled out for valid results"), std::string::npos);
    EXPECT_NE(empty.find("Opponent: average number of dice rolls per game - 0"), std::string::npos);

    // Asked by the second of two humans: the rolls are counted by side, "You" is that player's.
    tallies(600, 10);
    // The roll counts are set again because the tallies were cleared above. They are the same as
    // in the first print, so the swapped numbers expected below can come only from the change of
    // the asking player.
    gRolloutRollsMade[0] = 60;
    gRolloutRollsMade[1] = 55;
    gPreRolloutGame.twoHumans = kTrue;
    gPreRolloutGame.sideToMove = 1;
    printRolloutResults();
    const std::string second = toolstest::pdfText(pdf);
    EXPECT_NE(second.find("Total Rolls: You - 55 Opponent: - 60"), std::string::npos) << second;
}

TEST_F(ReportTest, CancelledPrintPrintsNothing)
{
    platform::setPrintToPdf("");
    printRolloutResults();   // headless without a file: cancelled, and nothing else happens
    // Nothing is compared; the test passes if the call returns without a crash or a failure on the
    // way.
    SUCCEED();
}

// Writes turns and moves straight into the global records, without playing a game, and then looks
// for single pieces of text in the record made from them.
class GameRecordTest : public toolstest::ToolsTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the names and the kind of start written here are not
        // overwritten by it.
        ToolsTest::SetUp();
        gPlayers[0].name = "Ann";
        gPlayers[1].name = "Bob";
        gGame.howGameBegan = game::_beganNewGame;
    }
    // Turn t of side s, played out, with the dice and the moves {from, to, hit} given.
    void turn(int t, int side, int d1, int d2, std::initializer_list<std::array<int, 3>> moves)
    {
        TurnRec& r = gTurns[t];
        r.finished = kTrue;
        r.side = static_cast<std::int16_t>(side);
        r.dice[0] = static_cast<std::int16_t>(d1);
        r.dice[1] = static_cast<std::int16_t>(d2);
        // A turn refers to its moves by the first and last index, both included. Without moves the
        // last is one below the first: turn 2 of the cube test gets 3 and 2, an empty range.
        r.firstMove = nextMove;
        int used = 0;
        for (const auto& m : moves) {
            MoveRec& mv = gMoves[nextMove++];
            mv.from = static_cast<std::int16_t>(m[0]);
            mv.to = static_cast<std::int16_t>(m[1]);
            mv.hit = toFlag(m[2] != 0);
            // The moves use the two dice in turn, so the four moves of a double mark die 0, 1, 0,
            // 1.
            mv.diceUsed[used++ % 2] = kTrue;
        }
        r.lastMove = static_cast<std::int16_t>(nextMove - 1);
        // The turn added last becomes the current one, so turns have to be added in rising order.
        gGame.turnIndex = static_cast<std::int16_t>(t);
    }
    const PrintedText* find(const std::vector<PrintedText>& record, const std::string& text)
    {
        // The whole text has to match, and the first match counts. The pointer leads into the
        // vector passed in and is valid only as long as that vector lives and stays unchanged.
        auto it = std::find_if(record.begin(), record.end(), [&](const PrintedText& p) { return p.text == text; });
        return it == record.end() ? nullptr : &*it;
    }
    // Runs on across the turns of one test, so their moves lie one after another in gMoves. It
    // starts at 1 and leaves entry 0 unused; googletest builds a new fixture for each test, which
    // starts the count again.
    std::int16_t nextMove = 1;
};

TEST_F(GameRecordTest, ResultLines)
{
    gGame.gameOver = kTrue;
    gGame.winner = 1;
    gGame.pointsWon = 4;
    gGame.resultKind = game::_resultGammon;
    gGame.conceded = kTrue;
    EXPECT_EQ(gameRecordResultLine(), "Bob Won 4 Points  With a gammon - Concession");
    // The concession is still set from above, so this also shows that a declined double takes its
    // place in the line. A single win adds no words about the kind of result.
    gGame.doubleDropped = kTrue;
    gGame.resultKind = game::_resultSingle;
    EXPECT_EQ(gameRecordResultLine(), "Bob Won 4 Points  - Double Declined");
    // Winner and points keep their old values, yet neither may appear once the game is not over.
    gGame.gameOver = kFalse;
    gGame.notCounted = kTrue;
    EXPECT_EQ(gameRecordResultLine(), "Game completed but continued");
    gGame.notCounted = kFalse;
    EXPECT_EQ(gameRecordResultLine(), "Game Was Not Completed");
}

TEST_F(GameRecordTest, TurnsMovesAndCubeActions)
{
    // Point 25 prints as "BAR" and point 26, used in turn 3, as "Tray". Just one move starts at 25
    // and just one is a hit, so the "BAR" and "Yes" found below must come from the same move and
    // share a line.
    turn(1, 0, 6, 4, {{25, 21, 1}, {13, 7, 0}});
    turn(2, 1, 0, 0, {});
    gTurns[2].closedOut = kTrue;
    turn(3, 0, 3, 1, {{2, 26, 0}});
    gTurns[3].doubleOffered = kTrue;
    gTurns[3].beaver = kTrue;
    // The value at the end of the turn includes the beaver, which doubled the cube once more. The
    // text therefore names half of it: 4 / 2 = 2.
    gTurns[3].cubeValueEnd = 4;
    gTurns[3].takenBack = 1;
    EXPECT_EQ(gameRecordRollText(3), "Rolled 3-1    Doubled the cube to 2 then was beavered");
    EXPECT_EQ(gameRecordRollText(2), "Dice were not rolled");
    const auto record = printedGameRecord("Mon, Jan 1, 2026");
    const PrintedText* bar = find(record, "BAR");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->x, 206);
    const PrintedText* yes = find(record, "Yes");
    ASSERT_NE(yes, nullptr);
    EXPECT_EQ(yes->line, bar->line);
    EXPECT_EQ(yes->x, 294);
    EXPECT_NE(find(record, "Tray"), nullptr);
    EXPECT_NE(find(record, "Blocked by innerboard prime"), nullptr);
    EXPECT_NE(find(record, "New Game"), nullptr);
    const PrintedText* star = find(record, "*");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->x, 40);
    // The blanks are part of the text and hold the columns in place, so a change of spacing in the
    // header makes this search fail.
    const PrintedText* header = find(record, "Player         Dice Used     From    To     Blot Hit");
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(header->underline);
    EXPECT_EQ(header->x, 49);
    EXPECT_NE(find(record, "page  1"), nullptr);

    gGame.twoHumans = kTrue;
    // The record is a temporary that is gone after this statement. That is enough here, as the
    // pointer is compared with null and not followed.
    EXPECT_NE(find(printedGameRecord("d"), std::string(messageText(219))), nullptr);
    gGame.howGameBegan = game::_beganSetUp;
    EXPECT_NE(find(printedGameRecord("d"), "Set up Game"), nullptr);
}

TEST_F(GameRecordTest, CountsColumnPlacement)
{
    struct Case { int takenBack; int setups; int line; std::vector<int> lines; };
    for (const Case& c : {Case{1, 2, 8, {6, 7}}, Case{1, 2, 11, {3, 4}}, Case{0, 1, 8, {7}}, Case{0, 0, 8, {}}}) {
        gGame.turnsTakenBack = static_cast<std::int16_t>(c.takenBack);
        gGame.boardSetups = static_cast<std::int16_t>(c.setups);
        std::vector<PrintedText> out;
        printTakenBackAndSetups(out, 1, 10, 11, c.line);
        std::vector<int> lines;
        for (const PrintedText& p : out) {
            lines.push_back(p.line);
            EXPECT_EQ(p.x, 350);
        }
        // Compares the lines in the order they were printed, so both the number of entries and
        // their sequence count.
        EXPECT_EQ(lines, c.lines) << c.line;
    }
}

TEST_F(GameRecordTest, LongRecordsBreakIntoPagesWithFootersAndPrintToPdf)
{
    // Doubles of four move lines each: on page 1 a turn begins on line 61, which would run into the footer.
    for (int t = 1; t <= 40; ++t) turn(t, t % 2, 4, 4, {{13, 9, 0}, {9, 5, 0}, {13, 9, 0}, {9, 5, 0}});
    const auto record = printedGameRecord("Mon, Jan 1, 2026");
    int pages = 0;
    for (const PrintedText& p : record) pages = std::max(pages, p.page);
    EXPECT_GE(pages, 2);
    EXPECT_NE(std::find_if(record.begin(), record.end(), [](const PrintedText& p) { return p.page == 2 && p.text == "page  2"; }),
              record.end());
    // rfind with position 0 tests whether the text begins with "Player ". It finds the column
    // header, which has to be repeated on the second page.
    const auto secondHeader = std::find_if(record.begin(), record.end(), [](const PrintedText& p) {
        return p.page == 2 && p.text.rfind("Player ", 0) == 0;
    });
    ASSERT_NE(secondHeader, record.end());
    EXPECT_EQ(secondHeader->line, 3);
    // The footer (8 points) alone stands on lines 64 and 65; everything else ends above line 62.
    for (const PrintedText& p : record) {
        // The size of 8 is what tells footer text from the rest; anything else printed in that
        // size would be held to the footer's lines.
        if (p.size == 8) EXPECT_TRUE(p.line == 64 || p.line == 65) << p.text;
        else EXPECT_LT(p.line, 62) << p.text << " on page " << p.page;
    }

    const std::string pdf = home + "/record.pdf";
    platform::setPrintToPdf(pdf);
    // printGame puts its own record together from the same globals, so the file is checked apart
    // from the vector above.
    printGame();
    const std::string text = toolstest::pdfText(pdf);
    if (text.empty()) GTEST_SKIP() << "pdftotext is not installed";
    // The footer is searched with one blank although the record holds "page  2" with two. No
    // result was set for this game, which is why it must read as not completed.
    for (const char* expected : {"Print Date -", "Scores: Ann", "Rolled 4-4", "Game Was Not Completed", "page 2"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
}

} // namespace
