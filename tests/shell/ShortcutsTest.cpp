/*
 * Feeds keys to the shortcut routine and checks the hook calls, settings and status text that
 * follow, then does the same for starting and stopping automatic play. Keys go in either directly
 * through type() or as Qt key clicks on the board window, which also pass through the installed
 * event handlers. The last accepted key is kept in gLastKey between calls, so the order of keys
 * within a test matters. The hooks read the fixture's shownButton and race at the moment of the
 * call, so a test can change them between two keys.
 */
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/MessageTable.h"
#include "model/RunFlags.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "platform/gui/Windows.h"
#include "shell/ApplicationEvents.h"
#include "shell/KeyboardShortcuts.h"
#include "shell/ShellRecords.h"
#include "shell/Startup.h"
#include "tests/shell/ShellFixture.h"

namespace {

class ShortcutsTest : public shelltest::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // Window 1 has to exist and be the selected one, because shortcuts are refused while
        // another window is in front.
        platform::createWindow(1, platform::WindowClass::document, "Board", QSize(800, 600));
        platform::selectWindow(1);
        // This hook just notes the call, so a level found in gSoundSpeech afterwards was stored by
        // the shortcut code itself.
        shell::upper().setSoundLevel = [this](int level) { calls.push_back("setSoundLevel " + std::to_string(level)); };
        shell::upper().isButtonShown = [this](int id) { return id == shownButton; };
        shell::upper().isRace = [this] { return race; };
        setDefaultOptions();
    }
    void type(const std::string& keys)
    {
        // The cast keeps a character code above 127 from becoming negative where char is signed.
        for (char c : keys) handleKeyBoardShortcut(static_cast<unsigned char>(c));
    }
    // 0 stands for no button, as it matches neither 10 nor 14, the ids the tests show.
    int shownButton = 0;
    bool race = true;
};

TEST_F(ShortcutsTest, SoundLevelAfterL)
{
    // The digit counts as a level because the key before it was "l"; the capital letter works the
    // same way.
    type("l5");
    EXPECT_EQ(gSoundSpeech.soundLevel, 5);
    type("L3");
    EXPECT_EQ(gSoundSpeech.soundLevel, 3);
    type("7");   // the last key was "3"
    EXPECT_EQ(gSoundSpeech.soundLevel, 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"setSoundLevel 5", "setSoundLevel 3"}));
    EXPECT_EQ(gLastKey.view(), "7");
}

TEST_F(ShortcutsTest, OnlyTheBoardWindowTakesShortcuts)
{
    platform::createWindow(229, platform::WindowClass::movableModal, "Names", QSize(200, 100));
    platform::selectWindow(229);
    EXPECT_EQ(handleKeyBoardShortcut('p'), status::_eventNotHandledErr);
    EXPECT_TRUE(calls.empty());
    // A refused key leaves no trace, so it cannot become the first half of a two-key shortcut
    // later.
    EXPECT_TRUE(gLastKey.empty());
}

TEST_F(ShortcutsTest, AutoPlayKeyDuringARolloutIsNotEvenRemembered)
{
    // Gives gLastKey a known value: if the refused "A" were remembered, it would replace this "L".
    type("L");
    gAutoPlay = kTrue;
    gRolloutRunning = kTrue;
    type("A");
    EXPECT_EQ(gAutoPlay, kTrue);
    EXPECT_EQ(gLastKey.view(), "L");

    gRolloutRunning = kFalse;
    type("A");
    EXPECT_EQ(gAutoPlay, kFalse);
    EXPECT_EQ(gStatusText.view(), "Auto Play has stopped");
}

TEST_F(ShortcutsTest, SpaceRollsOrFinishesPlusOnlyRolls)
{
    gGame.diceShowing = kFalse;
    // With no dice on the board both keys roll, hence two equal entries.
    type(" +");
    EXPECT_EQ(calls, (std::vector<std::string>{"handleRollButton", "handleRollButton"}));

    calls.clear();
    gGame.diceShowing = kTrue;
    type(" +");
    EXPECT_TRUE(calls.empty());
    shownButton = 14;
    // Button 14 is shown now, yet one entry is expected from two keys: the plus does nothing and
    // the space finishes the move.
    type("+ ");
    EXPECT_EQ(calls, std::vector<std::string>{"madeGoodMove"});

    calls.clear();
    shownButton = 0;
    gGame.diceShowing = kFalse;
    // The dice are again not showing, so it is the setup mode alone that stops both keys.
    gBoardSetupMode = kTrue;
    type(" +");
    EXPECT_TRUE(calls.empty());
}

// Keys typed on the board while the computer's turn runs: only the harmless ones act.
TEST_F(ShortcutsTest, WhileTheComputerMovesOnlyHarmlessKeysAct)
{
    installApplicationEventHandlers();
    shell::upper().updateBoardCursor = [] {};  // the application's activation, not a key
    auto note = [this](const char* name) { return [this, name] { calls.push_back(name); }; };
    shell::upper().writeRandomDiceRollsAnalysis = note("writeRandomDiceRollsAnalysis");
    shell::upper().writeDiceRollsAnalysis = note("writeDiceRollsAnalysis");
    shell::upper().toggleFullScreen = note("toggleFullScreen");
    shell::upper().computerTakeDecision = [this] {
        calls.push_back("computerTakeDecision");
        return true;
    };
    shell::upper().noDieUsed = [] { return true; };
    shell::upper().playRankedMove = [this](int, bool) {
        calls.push_back("playRankedMove");
        return true;
    };
    // The suggestion keys can put a question to the player; an empty hook keeps a dialog from
    // opening in the middle of the loop.
    services::hooks().questionDialog = [](std::string_view, int) {};
    // The "s" and "m" cases need this button on show, or they would do nothing even on an idle
    // board.
    shownButton = 10;
    struct Case {
        const char* keys;
        std::vector<std::string> acts;  // when the board is not busy
        bool actsWhileBusy;
    };
    const std::vector<Case> cases = {
        {"c", {"showCubeAdvice"}, false},
        {"C", {"computerTakeDecision"}, false},
        {"i", {"instantReplay"}, false},
        {"w", {"showStatusReport"}, false},
        {"z", {"toggleFullScreen"}, false},
        {"h", {"displayButtonHelp"}, false},
        {"a", {"writeRandomDiceRollsAnalysis"}, false},
        {"D", {"writeDiceRollsAnalysis"}, false},
        {"s", {"displaySuggestionsDialog"}, false},
        {"m", {"playRankedMove"}, false},
        {" ", {"handleRollButton"}, false},
        {"+", {"handleRollButton"}, false},
        {"p", {"showPipCount"}, true},
        {"r", {"showRollsLeft"}, true},
        {"L5", {"setSoundLevel 5"}, true},
    };
    QWidget* board = platform::windowContent(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        for (Flag busy : {kFalse, kTrue}) {
            gBoardBusy = busy;
            calls.clear();
            // Real key clicks are used here instead of type(), so the keys take the route through
            // the application's event handlers.
            QTest::keyClicks(board, c.keys);
            // The || binds tighter than the ?:, so the listed calls are expected when the board is
            // idle or the key is harmless. "p" gives showPipCount both times, "c" gives
            // showCubeAdvice when idle and an empty list when busy.
            EXPECT_EQ(calls, busy == kFalse || c.actsWhileBusy ? c.acts : std::vector<std::string>{});
        }
    }
    // "A" still stops Auto Play.
    gAutoPlay = kTrue;
    // The board still counts as busy here, because the last pass of the loop left gBoardBusy at
    // kTrue.
    QTest::keyClicks(board, "A");
    EXPECT_EQ(gAutoPlay, kFalse);
}

TEST_F(ShortcutsTest, SuggestionKeysNeedTheSuggestionsButton)
{
    shell::upper().noDieUsed = [] { return true; };
    bool played = false;
    // Assigns and returns in one step: the move counts as played when the key asks for rank 0.
    shell::upper().playRankedMove = [&](int rank, bool) { return played = rank == 0; };
    std::string asked;
    services::hooks().questionDialog = [&](std::string_view text, int) { asked = text; };
    type("sm");
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(played);

    shownButton = 10;
    type("sm");
    EXPECT_TRUE(called("displaySuggestionsDialog"));
    EXPECT_TRUE(played);
    EXPECT_EQ(asked, messageText(236));
}

TEST_F(ShortcutsTest, AutoFinishRefusesOutsideARaceAndRunsOnce)
{
    race = false;
    startAutoFinish();
    EXPECT_EQ(gAutoFinish, kFalse);
    EXPECT_EQ(gStatusText.view(), "Must be a running game for Auto Finish");

    race = true;
    startAutoFinish();
    EXPECT_EQ(gAutoFinish, kTrue);
    EXPECT_EQ(gAutoPlay, kTrue);
    EXPECT_EQ(calls, (std::vector<std::string>{"disableMenus", "handleRollButton"}));
    calls.clear();
    // Auto Finish is already on, so a second start must neither disable the menus nor roll again.
    startAutoFinish();
    EXPECT_TRUE(calls.empty());
}

TEST_F(ShortcutsTest, AutoFinishMidMoveTakesBackThenRollsAgain)
{
    gGame.sideToMove = 0;
    gGame.diceShowing = kTrue;
    // Two moves made means two moves taken back. They go before undoRoll, and the new roll comes
    // last.
    gTurns[gGame.turnIndex].movesMade = 2;
    startAutoFinish();
    EXPECT_EQ(calls, (std::vector<std::string>{"disableMenus", "takeBackOneMove", "takeBackOneMove", "undoRoll",
                                               "handleRollButton"}));
}

TEST_F(ShortcutsTest, StopAutoPlayGivesBackEverySettingAndTheTutor)
{
    gTutor.tutorActive = kTrue;
    gTutor.displayMode = 3;
    gOptions.manualDice = kTrue;
    gMoving.pieceSpeed = 4;
    // The copies are taken after the changes above and before the start, so they hold what the
    // player had chosen. The piece speed, for example, goes from 4 to 11 during fast play and must
    // come back as 4.
    const SoundSpeechRec soundBefore = gSoundSpeech;
    const MovingRec movingBefore = gMoving;
    const OptionsRec optionsBefore = gOptions;

    startAutoFinish();
    EXPECT_EQ(gTutor.tutorActive, kFalse);
    EXPECT_EQ(gMoving.pieceSpeed, 11);
    EXPECT_EQ(gOptions.manualDice, kFalse);

    stopAutoPlay();
    EXPECT_EQ(gAutoFinish, kFalse);
    EXPECT_EQ(gAutoPlay, kFalse);
    EXPECT_EQ(gSoundSpeech, soundBefore);
    EXPECT_EQ(gMoving, movingBefore);
    EXPECT_EQ(gOptions, optionsBefore);
    EXPECT_EQ(gTutor.tutorActive, kTrue);
    EXPECT_EQ(gTutor.displayMode, 3);
    EXPECT_TRUE(called("enableMenus"));
}

TEST_F(ShortcutsTest, StopAutoPlayWithoutAutoPlayKeepsTheCurrentSettings)
{
    // Saved copies left from an earlier fast play must not overwrite settings changed since.
    gSoundSpeechSaved = gSoundSpeech;
    // Changed after the copy was made, so a restore would bring back the old level instead of 2.
    gSoundSpeech.soundLevel = 2;
    stopAutoPlay();
    EXPECT_EQ(gSoundSpeech.soundLevel, 2);
}

} // namespace
