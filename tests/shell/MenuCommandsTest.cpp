// Places.h names a member "slots", which Qt's headers make a keyword: it comes first.
#include "model/Places.h"

#include "tests/shell/MenuStateFixture.h"

#include "board/BoardImageSet.h"
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/MatchState.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "board/BoardLoading.h"
#include "files/SavedGame.h"
#include "platform/gui/FilePanels.h"
#include "dialogs/DialogHooks.h"
#include "shell/Help.h"
#include "shell/ShellHooks.h"

using namespace menus;

namespace {

// Puts recorders in place of the actions behind the menus: each writes its name, and the arguments
// that matter, into calls, so comparing the list also proves the order. loadGame and
// loadBoardGraphics answer from fields a test can change.
class MenuCommandsTest : public shelltest::MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        buildMenus();
        // Makes a recorder that fits actions of differing signatures: the generic lambda accepts
        // and ignores whatever arguments it is given. The name is captured by value, since the
        // parameter is gone by the time the action is called.
        auto note = [this](std::string name) { return [this, name](auto&&...) { calls.push_back(name); }; };
        MenuActions& a = menuActions();
        a.loadGame = [this](std::string_view name, bool askUser) {
            calls.push_back(std::string("loadGame ") + (askUser ? "ask" : "quiet") + (name.empty() ? "" : " named"));
            return loadGameSucceeds;
        };
        a.setSaveFileName = [this](std::string_view name) { calls.push_back("saveAs " + std::string(name)); };
        // Only the flags that are true are spelled out, so saveGame(false, true, true) is recorded
        // as "saveGame comment message".
        a.saveGame = [this](bool askUser, bool askComment, bool showMessage) {
            calls.push_back(std::string("saveGame") + (askUser ? " ask" : "") + (askComment ? " comment" : "") +
                            (showMessage ? " message" : ""));
        };
        a.printGame = note("printGame");
        a.endSession = note("endSession");
        a.updateUndoMenuItem = note("updateUndoMenuItem");
        a.takeBackTurn = note("takeBackTurn");
        a.takeBackCube = note("takeBackCube");
        a.undoRoll = note("undoRoll");
        a.takeBackMove = note("takeBackMove");
        a.startNewGame = note("startNewGame");
        a.abandonGame = note("abandonGame");
        a.newMatchDialog = note("newMatchDialog");
        a.concedeGame = note("concedeGame");
        a.toggleHumanPlay = note("toggleHumanPlay");
        a.openRolloutSetupDialog = note("openRolloutSetupDialog");
        a.toggleDirection = note("toggleDirection");
        a.swapPieceColors = note("swapPieceColors");
        a.switchSides = note("switchSides");
        a.composeBoard = note("composeBoard");
        // The flag is part of the record, because a plain note would hide which of Board items 10
        // and 11 was chosen.
        a.enterBoardSetup = [this](bool empty) { calls.push_back(empty ? "setUpEmpty" : "setUpKeeping"); };
        a.startAutoFinish = note("startAutoFinish");
        a.humanPlayDialog = note("humanPlayDialog");
        a.enterNameDialog = note("enterNameDialog");
        a.gameStatsDialog = note("gameStatsDialog");
        a.sessionStatsDialog = note("sessionStatsDialog");
        a.totalStatsDialog = note("totalStatsDialog");
        a.diceRollsDialog = [this](int side) { calls.push_back("diceRolls " + std::to_string(side)); };
        a.rolloutStatsDialog = note("rolloutStatsDialog");
        a.aboutDialog = note("aboutDialog");
        a.creditsDialog = note("creditsDialog");
        a.preferencesDialog = note("preferencesDialog");
        a.loadBoardGraphics = [this] {
            calls.push_back("loadBoardGraphics");
            return boardLoads;
        };
        a.redrawBoardWindow = note("redraw");
        a.oneLineDialog = note("oneLineDialog");
        a.pingHost = [this](std::string_view, int) {
            calls.push_back("pingHost");
            return false;
        };
        services::hooks().questionDialog = [this](std::string_view, int kind) {
            calls.push_back("question " + std::to_string(kind));
        };
        services::hooks().isModifierKeyDown = [this](services::Modifier key) { return key == heldKey; };
        services::hooks().showStatusMessage = [this](std::string_view text, bool) { status.emplace_back(text); };
        services::hooks().showInformationMessage = [this](std::string_view text) { information.emplace_back(text); };
    }

    // Runs one command and returns what it recorded. The list is emptied first, so nothing carries
    // over from the command before, and the command code is 0, so the menu and item numbers have
    // to decide what runs.
    std::vector<std::string> run(int menu, int item)
    {
        calls.clear();
        dispatchMenuCommand(menu, item, 0);
        return calls;
    }

    std::vector<std::string> calls;
    std::vector<std::string> status;
    std::vector<std::string> information;
    bool loadGameSucceeds = true;
    bool boardLoads = true;
    // Control counts as held by default, so the expected lists also show that it does not change
    // the commands.
    services::Modifier heldKey = services::Modifier::control;
};

using Calls = std::vector<std::string>;

TEST_F(MenuCommandsTest, EachItemRunsItsCommand)
{
    gBoardName = "Marble";
    struct Case {
        int menu, item;
        Calls expected;
    };
    // The item numbers count separators too: Help item 8 is one and runs nothing. Edit item 3
    // still reaches the preferences although the built Edit menu shows Undo alone. The saves set
    // the file name before they write; File items 9 and 10 differ in whether the user is asked.
    const Case cases[] = {
        {_fileMenu, 7, {"loadGame quiet"}},
        {_fileMenu, 8, {"loadGame ask"}},
        {_fileMenu, 9, {"saveAs savedGame", "saveGame comment message"}},
        {_fileMenu, 10, {"saveAs savedGame", "saveGame ask comment message"}},
        {_fileMenu, 12, {"printGame"}},
        {_fileMenu, 15, {"endSession"}},
        {_fileMenu, 2, {}},
        {_fileMenu, 6, {}},
        {_editMenu, 3, {"preferencesDialog"}},
        {_gameMenu, 2, {"question 2"}},
        {_gameMenu, 4, {"newMatchDialog"}},
        {_gameMenu, 7, {"concedeGame"}},
        {_gameMenu, 9, {"toggleHumanPlay"}},
        {_gameMenu, 11, {"openRolloutSetupDialog"}},
        {_boardMenu, 4, {"toggleDirection"}},
        {_boardMenu, 5, {"swapPieceColors"}},
        {_boardMenu, 6, {"switchSides", "composeBoard"}},
        {_boardMenu, 10, {"setUpKeeping"}},
        {_boardMenu, 11, {"setUpEmpty"}},
        {_boardMenu, 13, {"startAutoFinish"}},
        {_boardMenu, 15, {"takeBackTurn"}},
        {_statsMenu, 1, {"enterNameDialog"}},
        {_statsMenu, 2, {"gameStatsDialog"}},
        {_statsMenu, 3, {"sessionStatsDialog"}},
        {_statsMenu, 4, {"totalStatsDialog"}},
        {_statsMenu, 5, {"diceRolls 0"}},
        {_statsMenu, 6, {"diceRolls 1"}},
        {_statsMenu, 8, {"rolloutStatsDialog"}},
        {_helpMenu, 13, {"pingHost", "question 4"}},
        {_helpMenu, 8, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(run(c.menu, c.item), c.expected) << c.menu << " item " << c.item;
    gGame.twoHumans = kTrue;
    EXPECT_EQ(run(_statsMenu, 1), Calls{"humanPlayDialog"});
}

TEST_F(MenuCommandsTest, ABusyBoardDropsEverythingButPreferencesAndAbout)
{
    gBoardBusy = kTrue;
    EXPECT_EQ(run(_gameMenu, 7), Calls{});
    EXPECT_EQ(run(_fileMenu, 7), Calls{});
    calls.clear();
    // These two get through while the board is busy and come with their command codes, so they are
    // dispatched directly: run would pass 0 and clear the first record before the second.
    dispatchMenuCommand(_applicationMenu, 3, platform::fourCharCode("pref"));
    dispatchMenuCommand(_applicationMenu, 1, platform::fourCharCode("abou"));
    EXPECT_EQ(calls, (Calls{"preferencesDialog", "aboutDialog"}));
}

TEST_F(MenuCommandsTest, TheApplicationMenuAndFileCommandsReportAsTheRoutingSays)
{
    EXPECT_TRUE(dispatchMenuCommand(_fileMenu, 12, 0));
    EXPECT_FALSE(dispatchMenuCommand(_gameMenu, 7, 0));
    calls.clear();
    gLastChosenMenuItem = 0;
    // Through the callback, the credits open at once while the Game item's action is not run
    // within the call, so the list holds the credits alone.
    menuCallback(_applicationMenu, 2, 0);
    menuCallback(_gameMenu, 7, 0);
    EXPECT_EQ(calls, Calls{"creditsDialog"});
}

TEST_F(MenuCommandsTest, NewGameCountsALostGameOnceTheGameHasBegun)
{
    // Move index 1 with no dice showing counts as not begun, so a new game simply starts. Dice
    // showing at index 1, or index 4 without dice, is each enough to make it an abandoned game.
    gGame.moveIndex = 1;
    gGame.diceShowing = kFalse;
    EXPECT_EQ(run(_gameMenu, 1), Calls{"startNewGame"});
    gGame.diceShowing = kTrue;
    EXPECT_EQ(run(_gameMenu, 1), Calls{"abandonGame"});
    gGame.diceShowing = kFalse;
    gGame.moveIndex = 4;
    EXPECT_EQ(run(_gameMenu, 1), Calls{"abandonGame"});
}

TEST_F(MenuCommandsTest, OpenGameWithCommandHeldDoesNothing)
{
    heldKey = services::Modifier::command;
    // The command key stops item 8 only; item 7, with the same key held, still loads.
    EXPECT_EQ(run(_fileMenu, 8), Calls{});
    EXPECT_EQ(run(_fileMenu, 7), Calls{"loadGame quiet"});
}

TEST_F(MenuCommandsTest, UndoTakesBackWhatTheUndoKindNames)
{
    struct Case {
        std::int16_t kind;
        Calls expected;
    };
    for (const auto& c : {Case{0, {"updateUndoMenuItem"}}, Case{1, {"updateUndoMenuItem", "takeBackTurn"}},
                          Case{2, {"updateUndoMenuItem", "takeBackCube"}}, Case{3, {"updateUndoMenuItem", "undoRoll"}},
                          Case{4, {"updateUndoMenuItem", "takeBackMove"}}}) {
        // The kind is read from the current turn, so it is set there before each run. The menu
        // item is updated first whatever the kind, and kind 0 stops after that, taking nothing
        // back.
        gTurns[gGame.turnIndex].undoKind = c.kind;
        EXPECT_EQ(run(_editMenu, 1), c.expected) << c.kind;
    }
}

TEST_F(MenuCommandsTest, ContinuingAMatchThatCannotGoOnEndsMatchPlay)
{
    gPlayType = 2;
    services::hooks().readSessionInfo = [] { return false; };
    run(_gameMenu, 5);
    EXPECT_EQ(gPlayType, 1);
    ASSERT_EQ(information.size(), 1u);
    EXPECT_EQ(information[0], messageText(294));
}

TEST_F(MenuCommandsTest, LoadingABuiltInBoardAlreadyInUseDoesNothing)
{
    // With the medium board's own name in use, File item 4 ends before loading. With Marble in use
    // the same item loads, redraws and leaves the medium board's kind, name, preference and
    // shadows set.
    gBoardName = gMediumBoardName.view();
    EXPECT_EQ(run(_fileMenu, 4), Calls{});
    gBoardName = "Marble";
    EXPECT_EQ(run(_fileMenu, 4), (Calls{"loadBoardGraphics", "redraw"}));
    EXPECT_EQ(gBoardKind, 0);
    EXPECT_EQ(gBoardName.view(), gMediumBoardName.view());
    EXPECT_EQ(gPreferredDefaultBoard, 1);
    EXPECT_EQ(gPieceShadows, -1);
    EXPECT_EQ(run(_fileMenu, 5), (Calls{"loadBoardGraphics", "redraw"}));
    EXPECT_EQ(gBoardKind, 1);
    EXPECT_EQ(gPreferredDefaultBoard, 2);
}

// File > Load Board File... asks for the board's folder and loads it as a dropped folder; a cancelled
// panel, a board that does not load and the Option key change nothing of the board shown.
TEST_F(MenuCommandsTest, LoadingABoardFileAsksForItsFolder)
{
    gBoardKind = 0;
    gPieceShadows = -1;
    gBoardName = "builtInLargeBoard";
    gBoardFilePath = "/boards/Old";
    gBoardFileUrl = "/boards/Old";
    std::vector<std::string> titles;
    // Empty means the user cancelled. The responder captures it by reference, so assigning a
    // folder further down changes what the next panel answers.
    std::optional<std::string> answer;
    platform::setFilePanelResponder([&](const platform::FilePanelRequest& request) {
        EXPECT_EQ(request.kind, platform::FilePanelKind::folder);
        titles.push_back(request.title);
        return answer;
    });
    // These five values describe the board shown. A cancelled or failed load must leave them
    // together as they were, or the name and path would no longer fit the picture.
    auto unchanged = [&](const char* when) {
        EXPECT_EQ(gBoardKind, 0) << when;
        EXPECT_EQ(gPieceShadows, -1) << when;
        EXPECT_EQ(gBoardName.view(), "builtInLargeBoard") << when;
        EXPECT_EQ(gBoardFilePath, "/boards/Old") << when;
        EXPECT_EQ(gBoardFileUrl, "/boards/Old") << when;
    };
    for (services::Modifier key : {services::Modifier::control, services::Modifier::option}) {
        heldKey = key;
        EXPECT_EQ(run(_fileMenu, 3), Calls{});
        unchanged("cancelled");
    }
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[0], "Load Board File");

    // A folder that does not load leaves everything as it was.
    answer = "/boards/Felt";
    boardLoads = false;
    bool dropped = false;
    // Replaces the recorder to look at the globals during the load: /boards/Felt must already have
    // given the name Felt, kind 5 and the dropped flag. Afterwards is too late, since a failed
    // load puts them back.
    menuActions().loadBoardGraphics = [&] {
        calls.push_back("loadBoardGraphics " + gBoardName.str());
        dropped = gFileDropped != kFalse && gBoardKind == 5 && gBoardFileUrl == "/boards/Felt";
        return boardLoads;
    };
    EXPECT_EQ(run(_fileMenu, 3), Calls{"loadBoardGraphics Felt"});
    EXPECT_TRUE(dropped);
    EXPECT_EQ(gFileDropped, kFalse);
    unchanged("not loaded");

    // One that loads is the board in use: its name and path are kept. Without a board-loading picture
    // nothing waits or closes.
    boardLoads = true;
    int closes = 0;
    services::hooks().closeActiveDialog = [&] { ++closes; };
    EXPECT_EQ(run(_fileMenu, 3), (Calls{"loadBoardGraphics Felt", "redraw"}));
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(gBoardName.view(), "Felt");
    EXPECT_EQ(gBoardFilePath, "/boards/Felt");
    EXPECT_EQ(gPieceShadows, 0);

    // A dropped description reads nothing.
    calls.clear();
    handleLoadNewBoard(3, true);
    EXPECT_EQ(calls, Calls{});
    // The responder refers to locals of this test, so it is taken out before they go out of scope.
    platform::setFilePanelResponder({});
}

TEST_F(MenuCommandsTest, HelpItemsFiveAndSixSwapTheirTopicsButNameTheirOwnPages)
{
    // The titles are loaded first, since the checks read them from gHelpTitles. Item 5 opens topic
    // 6 and item 6 opens topic 5, while the status text names the page after the item itself. Item
    // 9 opens topic 11.
    loadHelpTitles();
    run(_helpMenu, 5);
    EXPECT_EQ(status.back(), "English Spoken Commands.html");
    EXPECT_EQ(platform::windowTitle(help::_helpWindow), gHelpTitles[6][1].view());
    closeHelpWindow();
    run(_helpMenu, 6);
    EXPECT_EQ(status.back(), "English Options and Preferences.html");
    EXPECT_EQ(platform::windowTitle(help::_helpWindow), gHelpTitles[5][1].view());
    closeHelpWindow();
    run(_helpMenu, 9);
    EXPECT_EQ(status.back(), "English Keyboard Shortcuts.html");
    EXPECT_EQ(platform::windowTitle(help::_helpWindow), gHelpTitles[11][1].view());
}

TEST_F(MenuCommandsTest, TheSoundLevelSubmenuSetsTheLevelOrSwitchesSoundOff)
{
    gSoundSpeech.sound = kTrue;
    gSoundSpeech.soundLevel = 4;
    dispatchMenuCommand(gSoundLevelMenu, 1, 0);
    EXPECT_EQ(gSoundSpeech.sound, kFalse);
    // Switching off keeps level 4, so the level is still there when sound comes back.
    EXPECT_EQ(gSoundSpeech.soundLevel, 4);
    EXPECT_TRUE(platform::isMenuItemChecked(gSoundLevelMenu, 1));
    dispatchMenuCommand(gSoundLevelMenu, 8, 0);
    EXPECT_EQ(gSoundSpeech.sound, kTrue);
    // The level is the item number less one: item 8 gives 7. Choosing a level also turns the sound
    // back on.
    EXPECT_EQ(gSoundSpeech.soundLevel, 7);
    EXPECT_TRUE(platform::isMenuItemChecked(gSoundLevelMenu, 8));
    EXPECT_FALSE(platform::isMenuItemChecked(gSoundLevelMenu, 1));
}

} // namespace

namespace {

TEST_F(MenuCommandsTest, StartUpsTableReachesTheseMenusAndKeepsEntriesAlreadyFilled)
{
    bool keptOwn = false;
    // Filled before the installation, which must leave it in place and fill only the empty
    // entries.
    shell::upper().enableMenus = [&] { keptOwn = true; };
    installShellMenuServices();
    ASSERT_TRUE(shell::upper().doMenuCommand);
    ASSERT_TRUE(shell::upper().helpWindowOpen);
    ASSERT_TRUE(dialogs::hooks().showHelpTopic);
    shell::upper().enableMenus();
    EXPECT_TRUE(keptOwn);
    shell::upper().disableMenus();
    EXPECT_FALSE(platform::isMenuItemEnabled(_fileMenu, 0));
    menuActions().toggleDirection = [this] { calls.push_back("toggleDirection"); };
    calls.clear();
    shell::upper().doMenuCommand(_boardMenu, 4);
    EXPECT_EQ(calls, Calls{"toggleDirection"});
    // Asked on both sides of showHelpTopic, so the answer is shown to follow the window and not to
    // be a fixed value.
    EXPECT_FALSE(shell::upper().helpWindowOpen());
    dialogs::hooks().showHelpTopic(1, 1);
    EXPECT_TRUE(shell::upper().helpWindowOpen());
}

} // namespace
