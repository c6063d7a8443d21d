// The dialogs in the running program, used as a person uses them: start-up, the names, the double, two
// humans and the board direction, match play at start-up and the swap of the opening dice.
#include "board/BoardGeometry.h"
#include "model/DiceTable.h"
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/MessageTable.h"
#include "model/Places.h"
#include "model/Players.h"
#include "model/RunFlags.h"
#include "model/Services.h"
#include "model/MatchState.h"
#include "model/Settings.h"
#include "flow/ButtonCode.h"
#include "platform/gui/Drawing.h"
#include "speech/SpeechRecognition.h"
#include "tools/RolloutRecords.h"

// After the game headers: Qt's keyword macros would clash with their field names.
#include "tests/support/ProgramFixture.h"

#include <QTabBar>
#include <QTimer>


namespace bgtest {
namespace {

// Runs the whole program and drives it through its windows and menus, then checks the game's
// global state, the status line and the preferences file. A test leaves its preferences on disk
// first, starts the program, and then clicks and types by window and control number. Restarting in
// the middle of a test carries state over through files, which is how the start-up cases for
// loaded games, continued matches and fast play are reached. ASSERT guards the steps that later
// ones stand on, such as the right window being in front, while EXPECT lets the remaining checks
// still report.
std::string msg(int n) { return std::string(messageText(n)); }

// Window and menu numbers as the fixture's helpers take them. The board itself is window 1 and is
// written as a plain 1 throughout.
constexpr int kNamesWindow = 229;
constexpr int kDoubleWindow = 234;
constexpr int kTwoHumansWindow = 247;
constexpr int kGameMenu = 3;
constexpr int kBoardMenu = 4;
constexpr int kQuestionWindow = 249;
constexpr int kSwapDiceWindow = 245;
constexpr int kNewMatchWindow = 254;
constexpr int kResignWindow = 235;
constexpr int kEndOfGameWindow = 227;

// A game is on the board and waits for the user: the opening roll to make, nothing open, nothing queued.
void expectOneGameWaitingForTheRoll()
{
    EXPECT_EQ(platform::frontWindow(), 1);
    EXPECT_TRUE(isSet(gGame.openingRollPending));
    EXPECT_TRUE(platform::isControlShown(1, 3) && platform::isControlEnabled(1, 3)) << "the Roll button";
    EXPECT_TRUE(platform::menuWidget(kGameMenu)->menuAction()->isEnabled()) << "the menus";
    // Window, button and menus can all look right while another event still waits in the queue, so
    // the count is checked as well.
    EXPECT_EQ(platform::privateEvents().pending(), 0) << "no second game on its way";
}

// Starts each test at the board: with a player name in the preferences the names window does not
// come up. A failed ASSERT in SetUp makes GoogleTest skip the test body, so the tests can rely on
// window 1 being in front.
class PlayingProgramTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        leavePreferences({"PLAYERNAME0  Wilhelmina", "CUBEUSED  -1", "BEAVERSALLOWED  0"});
        startProgram();
        ASSERT_EQ(platform::frontWindow(), 1);
    }
};

TEST_F(ProgramTest, TheNameGivenAtTheFirstStartIsGreetedAndTheGreetingStaysWithTheFirstGame)
{
    startProgram();
    ASSERT_EQ(platform::frontWindow(), kNamesWindow) << "a first start asks for the name";
    typeInto(kNamesWindow, 11, "Wilhelmina");
    clickControl(kNamesWindow, 1);
    EXPECT_FALSE(platform::windowExists(kNamesWindow));
    EXPECT_EQ(statusLine(), msg(109) + " Wilhelmina");
    EXPECT_TRUE(platform::isControlShown(1, 3)) << "the first game waits for the roll";
    keepPicture(1, "greeting-after-the-names");

    // The next start greets by the name, and its first game leaves the greeting too.
    restartProgram();
    EXPECT_EQ(platform::frontWindow(), 1);
    EXPECT_EQ(statusLine(), msg(109) + " Wilhelmina");
    EXPECT_TRUE(platform::isControlShown(1, 3));
}

TEST_F(ProgramTest, AGameLoadedAtStartUpIsTheFirstGameSoTheNextNewGameClearsTheStatusLine)
{
    leavePreferences({"PLAYERNAME0  Wilhelmina", "SAVEGAMEONEXIT  -1", "LOADGAMEONSTARTUP  -1"});
    startProgram();
    // The first start has no game to load. Quitting it saves one, and the second start loads that,
    // which the check of howGameBegan confirms.
    restartProgram();
    ASSERT_EQ(gGame.howGameBegan, game::_beganRestarted) << "the saved game is loaded";
    // Puts a known text on the status line, so that the empty line at the end shows a clearing and
    // not a line that was empty all along.
    showStatusMessage("a note of the loaded game");
    chooseMenuItem(kGameMenu, 1);
    EXPECT_EQ(gGame.howGameBegan, game::_beganNewGame);
    EXPECT_EQ(statusLine(), "");
}

TEST_F(ProgramTest, AMatchContinuedAtStartUpIsTheFirstGameSoTheNextNewGameClearsTheStatusLine)
{
    leavePreferences({"PLAYERNAME0  Wilhelmina"});
    startProgram();
    chooseMenuItem(kGameMenu, 4);
    clickControl(kNewMatchWindow, 1);
    // Play type 2 is match play and 1 is single games. The restart asks its question only because
    // match play was saved.
    ASSERT_EQ(gPlayType, 2);
    restartProgram();
    ASSERT_EQ(platform::frontWindow(), kQuestionWindow) << "a match is in progress";
    clickControl(kQuestionWindow, 1);
    // This text is also what the next game has to clear, so it must be there before the
    // resignation.
    ASSERT_EQ(statusLine(), msg(295)) << "the match goes on";
    // The user resigns the game; the end-of-game window starts the next one.
    chooseMenuItem(kGameMenu, 7);
    ASSERT_EQ(platform::frontWindow(), kResignWindow);
    clickControl(kResignWindow, 1);
    ASSERT_EQ(platform::frontWindow(), kEndOfGameWindow);
    clickControl(kEndOfGameWindow, 1);
    EXPECT_EQ(gPlayType, 2);
    EXPECT_EQ(gGame.howGameBegan, game::_beganNewGame);
    EXPECT_EQ(statusLine(), "");
}

TEST_F(PlayingProgramTest, TheDoubleWindowsInformationButtonsAnswerOnTheBoardsStatusLineAndLeaveItOpen)
{
    // The computer's last men at home, the human's far from theirs: the computer doubles.
    playOnFrom({{1, 24, 2}, {1, 23, 2}, {1, 22, 2}, {0, 12, 3}, {0, 11, 3}, {0, 10, 2}, {0, 9, 2}}, 1);
    postPrivateEvent(100);
    settle();
    ASSERT_EQ(platform::frontWindow(), kDoubleWindow) << "the computer doubles";
    // Each button is pressed with a shorter and a longer hold, and both must give the same kind of
    // answer.
    for (const int hold : {50, 150}) {
        clickControl(kDoubleWindow, 12, hold);
        // rfind with position 0 tests only whether the line starts with the text; what follows it
        // is left open.
        EXPECT_EQ(statusLine().rfind(msg(8) + ":", 0), 0u) << statusLine();
        clickControl(kDoubleWindow, 13, hold);
        EXPECT_EQ(statusLine().rfind(msg(98), 0), 0u) << statusLine();
        clickControl(kDoubleWindow, 14, hold);
        EXPECT_TRUE(statusLine() == msg(145) || statusLine() == msg(146)) << statusLine();
        EXPECT_EQ(platform::frontWindow(), kDoubleWindow) << "the double is still to be answered";
    }
    // The cube already stands at 2 while the double is unanswered. The take shows in the owner.
    EXPECT_EQ(gCube.value, 2);
    clickControl(kDoubleWindow, 1);
    EXPECT_FALSE(platform::windowExists(kDoubleWindow));
    EXPECT_EQ(gCube.owner, 0) << "taken: the human owns the cube";
    // The message after the check is evaluated only when it fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(informationShown.empty()) << informationShown.front();
}

TEST_F(PlayingProgramTest, ATakeBetweenTwoHumansStartsNoComputerMoveAndGivesTheEarlierSpokenCommandsBack)
{
    chooseMenuItem(kGameMenu, 9);
    ASSERT_EQ(platform::frontWindow(), kTwoHumansWindow);
    typeInto(kTwoHumansWindow, 12, "Bartholomew");
    clickControl(kTwoHumansWindow, 1);
    ASSERT_TRUE(isSet(gGame.twoHumans));
    // The normal opening position with 15 men a side and side 0 to move.
    playOnFrom({{0, 6, 5}, {0, 8, 3}, {0, 13, 5}, {0, 24, 2}, {1, 19, 5}, {1, 17, 3}, {1, 12, 5}, {1, 1, 2}}, 0);
    // Models told apart without a recognizer: a window only moves them between the slots.
    for (int slot = 0; slot <= 9; ++slot) gLanguageModels[slot] = 100 + slot;
    selectSpeechModelForButtons();
    // Noted after the board's buttons have selected their model, because this is the one that must
    // be active again once the double window closes. In between, slot 5 is expected.
    const auto before = gActiveLanguageModel;
    const int turn = gGame.turnIndex;
    ASSERT_TRUE(platform::isControlShown(1, 8)) << "the double button is offered";
    clickControl(1, 8);
    ASSERT_EQ(platform::frontWindow(), kDoubleWindow) << "the other human is asked";
    EXPECT_EQ(gActiveLanguageModel, gLanguageModels[5]);
    clickControl(kDoubleWindow, 1);
    EXPECT_FALSE(platform::windowExists(kDoubleWindow));
    EXPECT_EQ(gCube.value, 2);
    EXPECT_EQ(gCube.owner, 1);
    // The doubler rolls next: nobody moved, the computer least of all.
    EXPECT_EQ(gGame.sideToMove, 0);
    // An unchanged turn index together with undisplayed dice shows that the take neither passed
    // the turn on nor rolled.
    EXPECT_EQ(gGame.turnIndex, turn);
    EXPECT_FALSE(isSet(gGame.diceShowing));
    EXPECT_EQ(gActiveLanguageModel, before);
}

TEST_F(PlayingProgramTest, LeavingTwoHumansPlayKeepsTheTurnedBoardLaidOutAsItsSetting)
{
    chooseMenuItem(kBoardMenu, 4);
    ASSERT_EQ(gMoving.playDirection, 1);
    // The rectangles are copied by value, so a later new layout of the board cannot change what is
    // compared. The first index of the dice and cube tables is the direction, here 1.
    const BoardRect point13 = gPointRects[13];
    const BoardRect dice = gDieRects[1][0][0];
    const BoardRect cube = gCubeRects[1][2];
    keepPicture(1, "direction-before-two-humans");

    chooseMenuItem(kGameMenu, 9);
    typeInto(kTwoHumansWindow, 12, "Bartholomew");
    clickControl(kTwoHumansWindow, 1);
    ASSERT_TRUE(isSet(gGame.twoHumans));
    chooseMenuItem(kGameMenu, 9);
    ASSERT_FALSE(isSet(gGame.twoHumans));

    // The points, the tray dice and the cube are where the turned board had them, and the setting agrees.
    EXPECT_EQ(gMoving.playDirection, 1);
    EXPECT_EQ(gPointRects[13], point13);
    // The index comes from the setting as it is now. If the setting fell back to 0 while the
    // points stayed turned, or the other way round, the comparisons would show the two
    // disagreeing.
    const int direction = gMoving.playDirection == 1 ? 1 : 0;
    EXPECT_EQ(gDieRects[direction][0][0], dice);
    EXPECT_EQ(gCubeRects[direction][2], cube);
    keepPicture(1, "direction-after-two-humans");
    quitProgram();
    // The carriage return ends the line in the file, so a longer number beginning with 1 would not
    // match.
    EXPECT_NE(preferencesFile().find("PLAYDIRECTION   1\r"), std::string::npos) << "the next start keeps it";
}

TEST_F(ProgramTest, AMatchThatCannotBeContinuedAtStartUpAndOneNotWantedBothLeaveOneGame)
{
    leavePreferences({"PLAYERNAME0  Wilhelmina"});
    startProgram();
    chooseMenuItem(kGameMenu, 4);
    ASSERT_EQ(platform::frontWindow(), kNewMatchWindow);
    clickControl(kNewMatchWindow, 1);
    ASSERT_EQ(gPlayType, 2);
    quitProgram();
    // The saved match game is gone: Yes can only fall back to single games.
    std::remove(settingsFilePath("lastMPGame", false).c_str());
    // Yes has to come first: its round ends with match play still in the files, so the second
    // start asks again. No start follows the round with no.
    for (const int answer : {1, 2}) {
        SCOPED_TRACE(answer == 1 ? "continue: yes" : "continue: no");
        startProgram();
        ASSERT_EQ(platform::frontWindow(), kQuestionWindow) << "a match is in progress";
        // Drops messages gathered earlier, so the comparison below demands exactly one message
        // after yes and none after no.
        informationShown.clear();
        clickControl(kQuestionWindow, answer);
        if (answer == 1) EXPECT_EQ(informationShown, std::vector<std::string>{msg(294)});
        else EXPECT_TRUE(informationShown.empty());
        EXPECT_EQ(gPlayType, 1);
        expectOneGameWaitingForTheRoll();
        if (answer == 1) {
            // Still match play in the files: the next start asks again.
            stopProgram();
        }
    }
}

TEST_F(ProgramTest, TheSwapQuestionBeforeTheOpeningRollExchangesTheDiceFromTheDiceFile)
{
    leavePreferences({"PLAYERNAME0  Wilhelmina", "USEFILEDICE  -1", "ASKTOSWAPDICE  -1", "WHOROLLSFIRST   1"});
    startProgram();
    for (const int answer : {2, 1}) {
        SCOPED_TRACE(answer == 1 ? "swap: yes" : "swap: no");
        ASSERT_EQ(platform::frontWindow(), kSwapDiceWindow) << "asked before the opening roll";
        // Copied before the question is answered, so the expected dice do not depend on anything
        // the answer does to the table.
        const DiceTableEntry first = gDiceTable[1];
        clickControl(kSwapDiceWindow, answer);
        EXPECT_FALSE(platform::windowExists(kSwapDiceWindow));
        clickControl(1, 3);
        // With no, the entry's second die comes first; with yes, the first one does. For an entry
        // of 5 and 2, no gives 2 and 5 and side 1 starts, while yes gives 5 and 2 and side 0
        // starts.
        const int die1 = answer == 1 ? first.die1 : first.die2;
        const int die2 = answer == 1 ? first.die2 : first.die1;
        EXPECT_EQ(gTurns[1].dice[0], die1);
        EXPECT_EQ(gTurns[1].dice[1], die2);
        EXPECT_EQ(gTurns[1].side, die1 > die2 ? 0 : 1) << "the higher die starts";
        // A new game brings the swap question up again for the next round.
        chooseMenuItem(kGameMenu, 1);
    }
}

// The Preferences' fast-play box clicked, then OK, as a person does it through the Edit menu.
void clickFastPlayBox()
{
    ProgramTest::chooseMenuItem(2, 3);
    // A failed ASSERT here leaves only this helper, not the calling test, so the callers check the
    // fastPlay flag themselves.
    ASSERT_EQ(platform::frontWindow(), 222);
    auto* tabs = qobject_cast<QTabBar*>(platform::controlWidget(222, 3));
    ASSERT_NE(tabs, nullptr);
    // The tab with index 4 is opened first, by a real click on its centre, because the box is on
    // that page.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(4).center());
    ProgramTest::clickControl(222, 65);
    ProgramTest::clickControl(222, 1);
}

// Joins the five settings that fast play overrides into one string, in a fixed order, so that one
// comparison covers them all and a failure prints them together.
std::string forcedSettings()
{
    return std::to_string(gMoving.pieceSpeed) + " " + std::to_string(gMoving.moveDelay) + " " +
           std::to_string(gMoving.clickAfterYourMove) + " " + std::to_string(gMoving.automaticPass) + " " +
           std::to_string(gSoundSpeech.sound);
}

TEST_F(ProgramTest, FastPlayGivesBackTheUsersSettingsAfterARestartAndARollout)
{
    // Every value here differs from the one fast play forces, so a setting that is not given back
    // shows up.
    leavePreferences({"PLAYERNAME0  Wilhelmina", "PIECESPEED   4", "MOVEDELAY   3", "CLICKAFTERYOURMOVE  -1",
                      "AUTOPASS   0", "SOUND  -1"});
    startProgram();
    // A -1 in the preferences file reads as 255 in memory: CLICKAFTERYOURMOVE and SOUND become the
    // two 255s, and AUTOPASS stays 0.
    const std::string users = "4 3 255 0 255";
    const std::string fast = "11 0 0 255 0";
    ASSERT_EQ(forcedSettings(), users);
    clickFastPlayBox();
    ASSERT_TRUE(isSet(gOptions.fastPlay));
    EXPECT_EQ(forcedSettings(), fast);

    restartProgram();
    EXPECT_TRUE(isSet(gOptions.fastPlay)) << "the next start is in fast play";
    EXPECT_EQ(forcedSettings(), fast);

    // A short rollout, which writes the preferences and reads them back when it ends.
    chooseMenuItem(kGameMenu, 11);
    ASSERT_EQ(platform::frontWindow(), rollout::_rolloutSetupWindow);
    typeInto(rollout::_rolloutSetupWindow, 3, "3");
    typeInto(rollout::_rolloutSetupWindow, 9, "1");
    clickControl(rollout::_rolloutSetupWindow, 1);
    // The third game can be counted while events are still queued, so the wait also asks for an
    // empty queue before the progress window is closed.
    ASSERT_TRUE(waitFor([] { return gRollout.gamesPlayed >= 3 && platform::privateEvents().pending() == 0; }, 120000))
        << "the rollout plays its games";
    settle();
    ASSERT_TRUE(platform::windowExists(rollout::_rolloutProgressWindow));
    clickControl(rollout::_rolloutProgressWindow, 2);
    EXPECT_TRUE(isSet(gOptions.fastPlay));
    EXPECT_EQ(forcedSettings(), fast);

    // The same click now turns the box off. The user's values must have survived the restart and
    // the rollout's writing and reading of the preferences, both done while the forced ones were
    // in effect.
    clickFastPlayBox();
    EXPECT_FALSE(isSet(gOptions.fastPlay));
    EXPECT_EQ(forcedSettings(), users) << "the user's own values, not fast play's";
}

} // namespace
} // namespace bgtest
