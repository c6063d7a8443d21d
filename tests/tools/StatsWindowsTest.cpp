// The statistics windows, the dice-roll window and the end-of-game window.
#include <algorithm>
#include <functional>

#include "flow/ButtonCode.h"
#include "flow/FlowRecords.h"
#include "model/DiceTable.h"
#include "model/GameState.h"
#include "model/MatchState.h"
#include "model/Places.h"
#include "model/Players.h"
#include "model/Stats.h"
#include "platform/core/NumberText.h"
#include "platform/core/PrivateEvents.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Drawing.h"
#include "tests/tools/ToolsFixture.h"
#include "tools/EndGameDialog.h"
#include "tools/StatsWindows.h"
#include "tools/ToolHooks.h"
#include "tools/ToolsDialogs.h"
#include "speech/SpeechRecognition.h"
#include "tests/support/TextFit.h"

// After the game headers: Qt's keyword macros would clash with their field names.
#include <QLabel>

namespace {

class StatsWindowsTest : public toolstest::ToolsTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the names and hooks set below are the ones in force when
        // the test body starts.
        ToolsTest::SetUp();
        gPlayers[0].name = "Ann";
        gPlayers[1].name = "Computer";
        // Both hooks go through the field previous, so a test can read which window another was
        // stacked on. They capture this and must not be called once the fixture is gone.
        tools::toolHooks().previousDialog = [this] { return previous; };
        tools::toolHooks().setPreviousDialog = [this](int w) { previous = w; };
    }
    int previous = 1;
};

TEST_F(StatsWindowsTest, EachMemberShowsItsSetsCountersInTheirFields)
{
    // Each set and side gets its own hundred, with the counter's index added, so a field reading
    // the wrong set, side or counter shows a different number. This keeps the ranges apart only
    // while there are no more than 100 counters.
    for (int k = 0; k < stats::_counterCount; ++k) {
        (*statCounter(gRunningStats, k))[0] = 100 + k;
        (*statCounter(gRunningStats, k))[1] = 200 + k;
        (*statCounter(gRolloutStats, k))[0] = 300 + k;
        (*statCounter(gGameStats, k))[1] = 400 + k;
    }
    totalStatsDialog();
    for (int k = 0; k < stats::_counterCount; ++k) {
        // Side 0 is shown at the counter's id and side 1 at the id after it; numToString supplies
        // the leading blank seen in the literals below.
        EXPECT_EQ(platform::getControlText(226, statValueId(k)), platform::numToString(100 + k)) << k;
        EXPECT_EQ(platform::getControlText(226, statValueId(k) + 1), platform::numToString(200 + k)) << k;
    }
    // Written out as numbers so that an error in statValueId, which the loop above relies on,
    // cannot hide itself: 100 + 7 is side 0 of counter 7, and 111 in field 53 is counter 11.
    EXPECT_EQ(platform::getControlText(226, 45), " 107") << "accepted carries ids 45 and 46";
    EXPECT_EQ(platform::getControlText(226, 53), " 111");
    EXPECT_EQ(platform::getControlText(226, 14), "Ann");
    EXPECT_LT(platform::controlRect(226, 24).top(), platform::controlRect(226, 23).top()) << "accepted above declined";
    handleToolsDialogEvent(226, 1, 1);

    rolloutStatsDialog();
    // Counter 0 of side 0 in the rollout set, 300 + 0. Field 29 also exists in window 226, where
    // it would read 100.
    EXPECT_EQ(platform::getControlText(260, 29), " 300");
    EXPECT_FALSE(platform::controlExists(260, 33)) << "no matches-won row";
    handleToolsDialogEvent(260, 1, 1);

    gameStatsDialog();
    // Side 1 of counters 9 and 10 in the game set: 400 + 9 and 400 + 10.
    EXPECT_EQ(platform::getControlText(225, 48), " 409");
    EXPECT_EQ(platform::getControlText(225, 50), " 410");
    EXPECT_FALSE(platform::controlExists(225, 29)) << "only the two dice rows";
    handleToolsDialogEvent(225, 1, 1);
    EXPECT_FALSE(platform::windowExists(225));
}

TEST_F(StatsWindowsTest, ResetIsPendingUntilOkAndCancelDropsIt)
{
    gRunningStats.pointsWon[0] = 5;
    gRunningStats.gamesWon[1] = 3;
    totalStatsDialog();
    handleToolsDialogEvent(226, 1, statswin::_resetButton);
    // The window already shows the cleared value while the record keeps its 5, so the reset is
    // held apart from the statistics until command 1 confirms it.
    EXPECT_EQ(platform::getControlText(226, 29), " 0");
    EXPECT_EQ(gRunningStats.pointsWon[0], 5) << "nothing changes before OK";
    handleToolsDialogEvent(226, 1, 2);
    EXPECT_EQ(gRunningStats.pointsWon[0], 5);
    sessionStatsDialog();
    // OK in another statistics window must not carry out the reset that was cancelled in window
    // 226, so the pending state has to end with the window that set it.
    handleToolsDialogEvent(224, 1, 1);
    EXPECT_EQ(gRunningStats.pointsWon[0], 5) << "a dropped reset stays dropped";

    totalStatsDialog();
    handleToolsDialogEvent(226, 1, statswin::_resetButton);
    handleToolsDialogEvent(226, 1, 1);
    // Compares the whole record, so side 1's three games won have to be cleared as well as the
    // points.
    EXPECT_EQ(gRunningStats, gEmptyStats);
}

TEST_F(StatsWindowsTest, DiceRollWindowTotalsAndSummaryLines)
{
    // Side 0 has rolled 3-5 and 5-3, which are counted in separate cells because the order of the
    // dice matters. Side 1's single 6-6 must not show up in the window for side 0.
    gDiceRollCounts[0][3][5] = 1;
    gDiceRollCounts[0][5][3] = 1;
    gDiceRollCounts[1][6][6] = 1;
    diceRollsDialog(0);
    // The cell of roll i-j has id 9 + 6 * i + j, so 3-5 is in field 32 and 5-3 would be in field
    // 42.
    EXPECT_EQ(platform::getControlText(228, 9 + 6 * 3 + 5), " 1");
    EXPECT_EQ(platform::getControlText(228, 203), " 1");
    EXPECT_EQ(platform::getControlText(228, 105), " 1");
    // Both of side 0's rolls together; a 3 occurs once in each of them, which gives the 2 in field
    // 409 as well.
    EXPECT_EQ(platform::getControlText(228, 199), " 2");
    EXPECT_EQ(platform::getControlText(228, 409), " 2") << "occurrences of the number 3";
    EXPECT_EQ(platform::getControlText(228, 720), " 0.0% of the dice rolls were doubles - 16.7% (1/6) is expected");
    // Two rolls of 8 pips average 8.00. The expected figure counts doubles four times over: 294
    // pips over the 36 ordered rolls is 8.17.
    EXPECT_EQ(platform::getControlText(228, 721), " The average roll was 8.00 - 8.17 is expected");
    // The event is reported as handled even though the window stays open, so the return value does
    // not tell whether a window closed.
    EXPECT_TRUE(handleToolsDialogEvent(228, 23, 2));
    EXPECT_TRUE(platform::windowExists(228)) << "Cancel does not close it";
    handleToolsDialogEvent(228, 23, 1);
    EXPECT_FALSE(platform::windowExists(228));

    EXPECT_EQ(doublesLineText(1).substr(0, 6), "100.0%");
    // A 6-6 counts as 24 pips, not 12. The number is padded to five characters, so 24.00 takes the
    // place of the blank that stands before 8.00.
    EXPECT_EQ(averageLineText(1), " The average roll was24.00 - 8.17 is expected");
    gDiceRollCounts[1][6][6] = 0;
    EXPECT_EQ(doublesLineText(1).substr(0, 5), " 0.0%") << "no rolls: no division by zero";
    // Ten of each ordered roll make 360 rolls with 60 doubles, or 16.7%, and 2940 pips, or 8.17 a
    // roll, so both lines must meet their own expected figures.
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 6; ++j) gDiceRollCounts[1][i][j] = 10;
    EXPECT_EQ(doublesLineText(1).substr(0, 5), "16.7%");
    EXPECT_EQ(averageLineText(1), " The average roll was 8.17 - 8.17 is expected");
}

class EndGameTest : public StatsWindowsTest {
protected:
    void SetUp() override
    {
        StatsWindowsTest::SetUp();
        setupStartPosition();
        // Counts requests for a new game instead of starting one, so the board and flags a test
        // has set stay as the command left them.
        tools::toolHooks().startNewGame = [this](Flag) { ++newGames; };
    }
    // The kind of play, whether the match is over, and a board played out (all of side 0's men off) or not.
    static void endedGame(int playType, bool matchOver, bool finished)
    {
        gPlayType = static_cast<std::uint8_t>(playType);
        gMatchOver = toFlag(matchOver);
        // The men go onto an empty board; added to the start position they would give side 0 more
        // than its 15.
        clearBoard();
        // Point 26 holds side 0's men borne off. The board is all that differs between a finished
        // and an unfinished game here; the game flags are left for the test to set.
        if (finished) addPiecesToPoint(0, 26, 15);
        else setupStartPosition();
    }
    int newGames = 0;
};

TEST_F(EndGameTest, ButtonsByKindOfPlayAndHowTheGameEnded)
{
    struct Case { int playType; bool finished; bool matchOver; std::vector<int> present, absent; };
    // Button 121 appears only for the single game that ended with men still on the board, not for
    // play type 3 in the same position. In match play 122 replaces the replay buttons 119 and 120,
    // and 124 gives way to 123 once the match is over.
    const Case cases[] = {
        {play::_singleGame, true, false, {119, 120, 1, 2, 10}, {121, 122, 123, 124, 12}},
        {play::_singleGame, false, false, {121, 119, 120}, {122}},
        {3, false, false, {119, 120}, {121}},
        {play::_matchPlay, true, false, {124, 122, 12, 27, 51}, {119, 120, 121, 123}},
        {play::_matchPlay, true, true, {123, 122}, {124}},
    };
    for (const Case& c : cases) {
        // endedGame takes matchOver before finished, the reverse of the order in Case; both are
        // bool, so the compiler would not notice a swap.
        endedGame(c.playType, c.matchOver, c.finished);
        endGameDialog("Ann won");
        for (int id : c.present) EXPECT_TRUE(platform::controlExists(227, id)) << c.playType << " " << id;
        for (int id : c.absent) EXPECT_FALSE(platform::controlExists(227, id)) << c.playType << " " << id;
        EXPECT_EQ(platform::getControlText(227, 13), "Ann won");
        // Closed directly and not through a command, since commands 1 and 2 would also ask for a
        // new game or post the quit event.
        platform::closeWindow(227);
    }
}

TEST_F(EndGameTest, ALongRowLabelWidensTheWindowByItsExcess)
{
    gPlayType = play::_singleGame;
    endGameDialog("r");
    // The window is 395 wide as long as the widest of the three row labels fits in 83 pixels, and
    // grows by the excess: a label of 120 would make it 395 + 37 = 432.
    int widest = 0;
    for (int m : {35, 37, 38}) widest = std::max(widest, platform::textWidth(messageText(m), 0, 13));
    EXPECT_EQ(platform::windowContentRect(227).width(), 395 + std::max(0, widest - 83));
    platform::closeWindow(227);
    // This text is meant to be both the widest label and wider than 83, so the expected width
    // below needs neither the search for the widest nor the floor at zero.
    gMessages[37] = "A row label much longer than any of the others in this table";
    endGameDialog("r");
    EXPECT_EQ(platform::windowContentRect(227).width(),
              395 + platform::textWidth(messageText(37), 0, 13) - 83);
}

// The result's lines, its own and those a long line wraps into, all stand above the table, whose rows
// and the buttons below them move down by the room taken, inside the window.
TEST_F(EndGameTest, TheResultHasRoomForEachOfItsLinesAboveTheTable)
{
    const std::string first = "Ann wins a single game - 1 point";
    const std::string longLine = "Ann wins a backgammon and with it the match and every point the cube had in it";
    struct Case { int playType; std::string text; };
    // A \r starts a new line. The cases cover one, two and three given lines, a first line long
    // enough to wrap, and match play, where the match line stands above the result.
    const Case cases[] = {
        {play::_singleGame, first},
        {play::_singleGame, first + "\rWon by a declined double"},
        {play::_singleGame, first + "\rWon by a resignation\r - not counted"},
        {play::_singleGame, longLine + "\rWon by a declined double"},
        {play::_matchPlay, first + "\rWon by a declined double"},
    };
    for (const Case& c : cases) {
        endedGame(c.playType, false, true);
        endGameDialog(c.text);
        const QRect window = platform::windowContentRect(227);
        const QRect result = platform::controlRect(227, 13);
        // Measured at the width the control really has, so lines made by wrapping count along with
        // those made by \r.
        const int needed = platform::textHeight(c.text, 0, 12, result.width());
        EXPECT_GE(result.height(), needed) << c.text;
        // Checked apart from the control's height: a result control that is tall enough could
        // still reach down over the table's first row.
        EXPECT_GE(platform::controlRect(227, 14).top(), result.top() + needed) << c.text;
        if (c.playType == play::_matchPlay) {
            EXPECT_GE(result.top(), platform::controlRect(227, 12).top() + platform::textHeight(endGameMatchLine(), 0, 12, 340));
        }
        // Match play has one row more, so its table ends with control 27 and not 26.
        // QRect::bottom() is the last pixel row inside the rectangle, so a button passing the
        // check below may start on the very next one.
        const int lastRow = platform::controlRect(227, c.playType == play::_matchPlay ? 27 : 26).bottom();
        // The cast gives the braced list a single element type, which the range-for needs to
        // deduce it.
        for (int id : {1, 2, static_cast<int>(endgame::_printButton)}) {
            const QRect button = platform::controlRect(227, id);
            EXPECT_GT(button.top(), lastRow) << c.text << ", button " << id;
            EXPECT_LE(button.bottom(), window.height()) << c.text << ", button " << id;
        }
        platform::closeWindow(227);
    }
}

TEST_F(EndGameTest, MatchLineCountsTheGamesOfTheMatch)
{
    gPlayType = play::_matchPlay;
    gMatchLength = 7;
    gSessionStats.gamesWon[0] = 2;
    gSessionStats.gamesWon[1] = 1;
    // The expected text is built from the message table, so it follows the loaded wording. Only a
    // first letter from a to z is raised to its capital, and an empty message is left alone.
    std::string word(messageText(330));
    if (!word.empty() && word[0] >= 'a' && word[0] <= 'z') word[0] = static_cast<char>(word[0] - 32);
    // The 3 is the sum of both sides' games won this session, 2 + 1, followed by the match length.
    EXPECT_EQ(endGameMatchLine(), word + " 3 - 7 " + std::string(messageText(288)));
}

TEST_F(EndGameTest, CommandsStartReplayContinueAndQuit)
{
    gPlayType = play::_singleGame;
    endGameDialog("r");
    handleToolsDialogEvent(227, 23, endgame::_replayOpponents);
    EXPECT_EQ(newGames, 1);
    // Replaying with the opponent's dice sets both flags: the same dice are used again, and the
    // opening roll is swapped once.
    EXPECT_TRUE(isSet(gGame.replaySameDice));
    EXPECT_TRUE(isSet(gGame.swapOpeningDiceOnce));
    EXPECT_FALSE(platform::windowExists(227));

    // Clears the two replay flags, so the check after command 1 sees only what that command does.
    gGame = GameStateRec{};
    endGameDialog("r");
    handleToolsDialogEvent(227, 23, 1);
    EXPECT_EQ(newGames, 2);
    EXPECT_FALSE(isSet(gGame.replaySameDice));

    // Continuing a resigned game: not counted again, the computer plays on.
    int computerTurns = 0;
    tools::toolHooks().computerRollsAndMoves = [&] { ++computerTurns; };
    // A resigned game with the computer, side 1, to move. The board is still the start position,
    // so the window offers to continue.
    gGame.conceded = kTrue;
    gGame.gameOver = kTrue;
    gGame.sideToMove = 1;
    endGameDialog("r");
    handleToolsDialogEvent(227, 1, endgame::_continueGame);
    EXPECT_TRUE(isSet(gGame.notCounted));
    EXPECT_FALSE(isSet(gGame.conceded));
    EXPECT_FALSE(isSet(gGame.gameOver));
    EXPECT_EQ(computerTurns, 1);

    // The human's resignation played on with the roll showing: its buttons, gone with the end of the
    // game, are offered again.
    gGame.conceded = kTrue;
    gGame.gameOver = kTrue;
    gGame.sideToMove = 0;
    gGame.diceShowing = kTrue;
    // Puts the buttons in the hidden state first, so that finding them shown afterwards proves
    // that continuing the game brought them back.
    hideRollButtons();
    hideMoveButtons();
    endGameDialog("r");
    handleToolsDialogEvent(227, 1, endgame::_continueGame);
    // Still 1 from the earlier part: with side 0 to move, the computer is not asked to roll.
    EXPECT_EQ(computerTurns, 1);
    EXPECT_TRUE(isButtonShown(flow::_suggestionsButton));
    EXPECT_TRUE(isButtonShown(flow::_undoRollButton));

    // Match Stats stacks the session window; Cancel (the shell posts it for Escape) quits.
    gPlayType = play::_matchPlay;
    endGameDialog("r");
    handleToolsDialogEvent(227, 1, endgame::_matchStats);
    EXPECT_TRUE(platform::windowExists(224));
    EXPECT_TRUE(platform::windowExists(227));
    EXPECT_EQ(previous, 227);
    handleToolsDialogEvent(224, 1, 1);
    EXPECT_FALSE(platform::windowExists(224));
    EXPECT_EQ(activeDialog, 227);
    // Empties the queue, so the event taken below can only come from the Cancel that follows.
    platform::privateEvents().clear();
    handleToolsDialogEvent(227, 23, 2);
    platform::PrivateEvent e;
    ASSERT_TRUE(platform::privateEvents().take(e));
    EXPECT_EQ(e.kind, endgame::_quitProgram);
}

TEST_F(EndGameTest, StartNewMatchAfterTheMatchLeavesMatchPlayWithoutANewGame)
{
    gPlayType = play::_matchPlay;
    // The button for a new match is offered only once the match is over, and a command without its
    // button is ignored.
    gMatchOver = kTrue;
    int dialogs = 0;
    tools::toolHooks().newMatchDialog = [&] { ++dialogs; };
    endGameDialog("r");
    handleToolsDialogEvent(227, 23, endgame::_startNewMatch);
    // The play type has to change at once, before the new-match dialog has been answered; here
    // that dialog is only a counter.
    EXPECT_NE(gPlayType, play::_matchPlay);
    EXPECT_EQ(newGames, 0);
    EXPECT_EQ(dialogs, 1);
}

// A command whose button the window does not offer does nothing, however it arrives: spoken commands
// post these ids without looking at the buttons.
TEST_F(EndGameTest, CommandsOfButtonsNotOfferedDoNothing)
{
    struct Case { int playType; bool finished; bool matchOver; int command; };
    const Case cases[] = {
        {play::_singleGame, true, false, endgame::_continueGame},   // won by bearing off
        {3, false, false, endgame::_continueGame},                  // money play never continues
        {play::_matchPlay, true, false, endgame::_replaySame},
        {play::_matchPlay, true, false, endgame::_replayOpponents},
        {play::_matchPlay, true, false, endgame::_startNewMatch},
        {play::_matchPlay, true, true, endgame::_endMatchPlay},
        {play::_singleGame, true, false, endgame::_matchStats},
    };
    int dialogs = 0;
    tools::toolHooks().newMatchDialog = [&] { ++dialogs; };
    for (const Case& c : cases) {
        endedGame(c.playType, c.matchOver, c.finished);
        // Starts each case with clear flags, so one that is set afterwards was set by this case's
        // command.
        gGame = GameStateRec{};
        gGame.gameOver = kTrue;
        // An unfinished board needs a resignation to have ended the game, so the flag is the
        // opposite of finished.
        gGame.conceded = toFlag(!c.finished);
        endGameDialog("r");
        // Confirms the premise before the command is sent: were the button there, the command
        // would rightly act and the checks below would mean nothing.
        ASSERT_FALSE(platform::controlExists(227, c.command)) << c.command;
        handleToolsDialogEvent(227, 23, c.command);
        EXPECT_TRUE(platform::windowExists(227)) << c.command;
        EXPECT_TRUE(isSet(gGame.gameOver)) << c.command;
        EXPECT_FALSE(isSet(gGame.notCounted)) << c.command;
        EXPECT_FALSE(isSet(gGame.replaySameDice)) << c.command;
        // Catches the commands that would leave match play; the check for window 224 catches the
        // one that opens the statistics.
        EXPECT_EQ(gPlayType, c.playType) << c.command;
        EXPECT_FALSE(platform::windowExists(224)) << c.command;
        platform::closeWindow(227);
    }
    EXPECT_EQ(newGames, 0);
    EXPECT_EQ(dialogs, 0);
}

// Escape from the match statistics over the end-of-game window: its spoken commands are heard again.
TEST_F(EndGameTest, EscapeFromMatchStatsPutsTheEndGameCommandsBack)
{
    // Gives each slot a different value, so comparing the active model with a slot shows which one
    // was chosen.
    for (int slot = 0; slot <= 9; ++slot) gLanguageModels[slot] = 100 + slot;
    gPlayType = play::_matchPlay;
    endGameDialog("r");
    EXPECT_EQ(gActiveLanguageModel, gLanguageModels[srmodel::_endGameModel]);
    handleToolsDialogEvent(227, 1, endgame::_matchStats);
    ASSERT_TRUE(platform::windowExists(224));
    EXPECT_EQ(gActiveLanguageModel, gLanguageModels[srmodel::_simpleDialogModel]);
    // Escape reaches the window as Cancel.
    handleToolsDialogEvent(224, 23, 2);
    EXPECT_FALSE(platform::windowExists(224));
    EXPECT_EQ(activeDialog, 227);
    EXPECT_EQ(gActiveLanguageModel, gLanguageModels[srmodel::_endGameModel]);
}

// A name too long for its column heads it from its start and ends in an ellipsis, in each statistics
// window; a name that fits is shown whole, and both are kept whole.
TEST_F(StatsWindowsTest, ALongNameHeadsItsColumnFromItsStart)
{
    const std::string longName = "Maximilian Alexander Habsburg";
    gPlayers[0].name = longName;
    gPlayers[1].name = "Bo";
    // Pairs each window's number with the function that opens it, as the controls are looked up by
    // that number.
    const std::pair<int, std::function<void()>> windows[] = {
        {226, totalStatsDialog}, {224, sessionStatsDialog}, {225, gameStatsDialog}, {260, rolloutStatsDialog},
    };
    for (const auto& [window, open] : windows) {
        open();
        // qobject_cast gives null when the control is missing or is not a label, and the asserts
        // stop the test before the pointers are used.
        auto* first = qobject_cast<QLabel*>(platform::controlWidget(window, 14));
        auto* second = qobject_cast<QLabel*>(platform::controlWidget(window, 15));
        ASSERT_NE(first, nullptr) << window;
        ASSERT_NE(second, nullptr) << window;
        const QString shown = first->text();
        // Dropping the last character, the ellipsis, must leave a beginning of the full name. The
        // size check rules out a lone ellipsis, whose empty remainder would pass as a beginning.
        EXPECT_TRUE(shown.endsWith(QChar(0x2026)) && shown.size() > 1 &&
                    QString::fromStdString(longName).startsWith(shown.chopped(1)))
            << window << " shows \"" << shown.toStdString() << "\"";
        EXPECT_EQ(second->text(), "Bo") << window;
        EXPECT_EQ(textfit::describe(textfit::checkWindow(window)), "") << window;
        // The control still returns the full name; only the text painted by the label is
        // shortened.
        EXPECT_EQ(platform::getControlText(window, 14), longName) << window;
        platform::closeWindow(window);
    }
}

} // namespace
