// The players' names dialog and two-humans mode.
#include "tests/dialogs/DialogFixture.h"

#include "dialogs/NameDialogs.h"

#include <QLineEdit>
#include "files/Preferences.h"
#include "model/GameState.h"
#include "model/Players.h"
#include "model/RunFlags.h"
#include "model/Settings.h"
#include "model/Stats.h"
#include "shell/ShellHooks.h"
#include "tests/support/TestDirs.h"

namespace bgtest {
namespace {

constexpr int N = dlg::_enterNameWindow;
constexpr int H = dlg::_humanPlayWindow;

class NamesTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        gPlayers[0].name = gDefaultPlayerNames[0].view();
        gPlayers[1].name = gDefaultPlayerNames[1].view();
        services::hooks().refreshDrawer = record("drawer");
    }
};

TEST_F(NamesTest, OkTakesTheNamesGreetsANewNameAndRefreshesTheDrawer)
{
    enterNameDialog();
    ASSERT_EQ(front(), N);
    EXPECT_EQ(text(N, 11), msg(83));
    EXPECT_EQ(platform::windowContentRect(N).size(), QSize(270, 150));
    typeInto(N, 11, "Ann\r");
    typeInto(N, 12, "Robo");
    click(N, 1);
    EXPECT_FALSE(platform::windowExists(N));
    EXPECT_EQ(gPlayers[0].name.str(), "Ann");
    EXPECT_EQ(gPlayers[1].name.str(), "Robo");
    EXPECT_EQ(statusLines, std::vector<std::string>{msg(109) + " Ann"});
    EXPECT_EQ(calls, std::vector<std::string>{"drawer"});
}

TEST_F(NamesTest, EmptyFieldsTakeTheDefaultNamesWithoutAGreeting)
{
    enterNameDialog();
    typeInto(N, 11, "");
    typeInto(N, 12, "");
    key(Qt::Key_Return);
    EXPECT_EQ(gPlayers[0].name.str(), msg(83));
    EXPECT_EQ(gPlayers[1].name.str(), msg(82));
    EXPECT_TRUE(statusLines.empty());
}

TEST_F(NamesTest, NamesBecomeOneCleanLineAndComeBackUnchangedAfterARestart)
{
    useScratchHome("names-clean");
    struct Case { std::string typed; std::string kept; };
    const std::vector<Case> cases = {
        {"Ann\r", "Ann"},                            // the Return that ended the typing
        {"Ann\t\x1b" "Bo", "Ann Bo"},              // a pasted tab and Escape: one blank
        {"A\r\nB", "A B"},
        {"Ann \t", "Ann"},                           // trailing blanks go
        {"\x7f" "Cy", "Cy"},
        {std::string(30, 'x') + "\xc3\xa9", std::string(30, 'x')},  // cut before a character that does not fit
    };
    for (const Case& c : cases) {
        enterNameDialog();
        typeInto(N, 11, c.typed);
        typeInto(N, 12, c.typed);
        click(N, 1);
        EXPECT_EQ(gPlayers[0].name.str(), c.kept) << c.typed;
        EXPECT_EQ(gPlayers[1].name.str(), c.kept) << c.typed;
        writePreferences();
        gPlayers[0].name = "other";
        gPlayers[1].name = "other";
        loadPreferences();
        EXPECT_EQ(gPlayers[0].name.str(), c.kept) << "after a restart: " << c.typed;
        EXPECT_EQ(gPlayers[1].name.str(), c.kept) << "after a restart: " << c.typed;
    }
    toggleHumanPlay();
    typeInto(H, 11, "Di\tna");
    typeInto(H, 12, "Ed\x1b");
    click(H, 1);
    EXPECT_EQ(gPlayers[0].name.str(), "Di na");
    EXPECT_EQ(gPlayers[1].name.str(), "Ed");
}

// A long name is read from its first letter: the fields show the start of their texts when the window
// opens and when Tab moves into a field, with the whole text selected so that typing replaces it.
TEST_F(NamesTest, LongNamesShowTheirStartWhenTheWindowOpensAndAfterTab)
{
    const std::string first = "Maximilian Alexander Habsburg";
    const std::string second = "Bartholomew the Computer";
    gPlayers[0].name = first;
    gPlayers[1].name = second;
    enterNameDialog();
    auto* field1 = static_cast<QLineEdit*>(widget(N, 11));
    auto* field2 = static_cast<QLineEdit*>(widget(N, 12));
    ASSERT_NE(field1, nullptr);
    ASSERT_NE(field2, nullptr);
    QApplication::setActiveWindow(platform::windowFrame(N));  // as the window manager does
    ASSERT_TRUE(field1->hasFocus());
    EXPECT_EQ(field1->cursorPosition(), 0);
    EXPECT_EQ(field1->selectedText().toStdString(), first);
    EXPECT_EQ(field2->cursorPosition(), 0);
    QTest::keyClick(field1, Qt::Key_Tab);
    ASSERT_TRUE(field2->hasFocus());
    EXPECT_EQ(field2->cursorPosition(), 0);
    EXPECT_EQ(field2->selectedText().toStdString(), second);
    QTest::keyClicks(field2, "Robo");
    click(N, 1);
    EXPECT_EQ(gPlayers[0].name.str(), first);
    EXPECT_EQ(gPlayers[1].name.str(), "Robo");
}

TEST_F(NamesTest, EscapeChangesNothingAndOkContinuesStartUpOnlyDuringStartUp)
{
    dialogs::hooks().finishStartup = record("finishStartup");
    gStartingUp = kTrue;
    enterNameDialog();
    key(Qt::Key_Escape);
    EXPECT_EQ(front(), N);
    key(Qt::Key_Return);
    EXPECT_EQ(calls, (std::vector<std::string>{"drawer", "finishStartup"}));
    calls.clear();
    gStartingUp = kFalse;
    enterNameDialog();
    key(Qt::Key_Return);
    EXPECT_EQ(calls, std::vector<std::string>{"drawer"});
}

class TwoHumansTest : public NamesTest {
protected:
    void SetUp() override
    {
        NamesTest::SetUp();
        services::hooks().startNewSession = record("newSession");
        dialogs::hooks().startNewGame = [this](bool redraw) { calls.push_back(redraw ? "newGame redraw" : "newGame"); };
        gPlayers[0].name = "Ann";
        // The user turned the board before the mode: the setting and the record's board direction say so.
        gMoving.playDirection = 1;
        gPlayers[0].boardDirection = 1;
        gPlayers[0].moveMethod = 4;
        // The board's switch, as it mirrors the board and notes the direction for the side to move.
        dialogs::hooks().toggleDirection = [this] {
            calls.push_back("toggleDirection");
            gMoving.playDirection = static_cast<std::int16_t>(1 - gMoving.playDirection);
            gPlayers[gGame.sideToMove].boardDirection = gMoving.playDirection;
        };
        gPlayers[1].kind = 1;
        gTutor.tutorActive = kTrue;
        gRules.whoRollsFirst = 2;
        gSessionStats.header = 1;
        gSessionStats.gamesWon[0] = 3;
        gSessionStats.gamesWon[1] = 4;
    }
};

TEST_F(TwoHumansTest, SwitchingOnAsksForNamesAndOkStartsANewSession)
{
    toggleHumanPlay();
    ASSERT_EQ(front(), H);
    EXPECT_EQ(gGame.twoHumans, kFalse);
    EXPECT_EQ(gPlayers[1].kind, 0);
    EXPECT_EQ(gTutor.tutorActive, kFalse);
    EXPECT_EQ(text(H, 12), "");
    EXPECT_EQ(platform::menuItemText(3, 9), msg(218));
    EXPECT_FALSE(platform::isMenuItemEnabled(4, 15));
    key(Qt::Key_Return);
    EXPECT_EQ(gGame.twoHumans, kTrue);
    EXPECT_EQ(gPlayers[0].name.str(), "Ann");
    EXPECT_EQ(gPlayers[1].name.str(), msg(215));
    EXPECT_EQ(calls, std::vector<std::string>{"newSession"});
}

TEST_F(TwoHumansTest, AnEmptiedFirstFieldGivesMessage214AndLongNamesAreCutTo63)
{
    gPlayers[0].name = std::string(70, 'x');
    toggleHumanPlay();
    EXPECT_EQ(text(H, 11), std::string(63, 'x'));
    typeInto(H, 11, "");
    click(H, 1);
    EXPECT_EQ(gPlayers[0].name.str(), msg(214));
}

TEST_F(TwoHumansTest, ReopeningDuringPlayRenamesWithoutANewSession)
{
    toggleHumanPlay();
    key(Qt::Key_Return);
    calls.clear();
    humanPlayDialog();
    typeInto(H, 12, "Bo");
    key(Qt::Key_Escape);
    EXPECT_EQ(front(), H);
    key(Qt::Key_Return);
    EXPECT_EQ(gPlayers[1].name.str(), "Bo");
    EXPECT_EQ(calls, std::vector<std::string>{"drawer"});
}

TEST_F(TwoHumansTest, SwitchingOffPutsEverythingBackAndStartsANewGame)
{
    const PlayerRec computer = gPlayers[1];
    const StatsRec session = gSessionStats;
    toggleHumanPlay();
    key(Qt::Key_Return);
    gSessionStats.gamesWon[0] = 9;
    gSessionStats.header = 0;
    gRules.whoRollsFirst = 1;
    // The second player's turn had the board turned for them; every new game sets the directions of play.
    gGame.sideToMove = 1;
    dialogs::hooks().toggleDirection();
    gPlayers[0].direction = 0;
    gPlayers[1].direction = 1;
    calls.clear();
    toggleHumanPlay();
    EXPECT_EQ(gGame.twoHumans, kFalse);
    EXPECT_EQ(gPlayers[1].kind, 1);
    EXPECT_EQ(gPlayers[1].name.str(), computer.name.str());
    EXPECT_EQ(gPlayers[0].name.str(), "Ann");
    // The user's board direction, laid out again by the board's switch, not the direction of play.
    EXPECT_EQ(gMoving.playDirection, 1);
    EXPECT_EQ(gPlayers[0].boardDirection, 1);
    EXPECT_EQ(gPlayers[1].boardDirection, computer.boardDirection);
    EXPECT_EQ(gMoving.moveMethod, 4);
    EXPECT_EQ(gTutor.tutorActive, kTrue);
    EXPECT_EQ(gRules.whoRollsFirst, 2);
    EXPECT_EQ(gSessionStats.gamesWon[0], session.gamesWon[0]);
    EXPECT_EQ(gSessionStats.gamesWon[1], 4);
    EXPECT_EQ(gSessionStats.header, 1);
    EXPECT_TRUE(platform::isMenuItemEnabled(4, 15));
    EXPECT_EQ(platform::menuItemText(3, 9), msg(219));
    EXPECT_EQ(calls, (std::vector<std::string>{"toggleDirection", "drawer", "newGame redraw"}));
    // Leaving with the board already in the user's direction switches nothing.
    toggleHumanPlay();
    key(Qt::Key_Return);
    calls.clear();
    toggleHumanPlay();
    EXPECT_EQ(gMoving.playDirection, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"drawer", "newGame redraw"}));
}

TEST_F(TwoHumansTest, ABoardTurnedWhileTheComputerWasToMoveIsTheOneLeavingGivesBack)
{
    // Over a game the computer finished, the user turns the board back: the switch notes it for side 1.
    gGame.sideToMove = 1;
    dialogs::hooks().toggleDirection();
    ASSERT_EQ(gMoving.playDirection, 0);
    toggleHumanPlay();
    key(Qt::Key_Return);
    EXPECT_EQ(gPlayers[0].boardDirection, 0) << "the first human's turns keep the board as the user left it";
    calls.clear();
    toggleHumanPlay();
    EXPECT_EQ(gMoving.playDirection, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"drawer", "newGame redraw"}));
}

TEST_F(TwoHumansTest, QuittingBeforeTheNamesAreConfirmedPutsTheSavedStateBack)
{
    const std::string computerName = gPlayers[1].name.str();
    toggleHumanPlay();
    // The shell closes the open dialog first when the program quits.
    shell::call(shell::upper().closeActiveDialog);
    EXPECT_FALSE(platform::windowExists(H));
    EXPECT_EQ(gGame.twoHumans, kFalse);
    EXPECT_EQ(gPlayers[1].kind, 1);
    EXPECT_EQ(gPlayers[1].name.str(), computerName);
    EXPECT_EQ(gTutor.tutorActive, kTrue);
    EXPECT_TRUE(platform::isMenuItemEnabled(4, 15));
}

} // namespace
} // namespace bgtest
