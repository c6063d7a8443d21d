// Board set-up mode: arranging men by hand and starting play from the set-up window's choices.
#include "tests/flow/FlowDriver.h"

#include "flow/BoardSetup.h"
#include "flow/FlowEngine.h"
#include "flow/SetupWindow.h"
#include "platform/gui/Windows.h"

using namespace flowtest;

namespace {

class Setup : public FlowGame {
protected:
    // Empties the private event queue without running any handler, so a test can see what was
    // requested and then call the handler itself. A second call returns nothing unless more has
    // been posted.
    std::vector<int> takeQueued()
    {
        std::vector<int> kinds;
        platform::PrivateEvent event;
        while (platform::privateEvents().take(event)) kinds.push_back(event.kind);
        return kinds;
    }
    // Stands in for the set-up window's OK: the choices must be read into the game state first,
    // because play starts from that state.
    void finish(const SetupChoices& choices)
    {
        readSetupControls(choices);
        startFromSetup();
    }
};

TEST_F(Setup, ClearingPutsEveryManInItsTrayAndOnlyTheDoneButtonShows)
{
    startNewGame(true);
    // The count carries over from game to game, so the checks compare with this reading rather
    // than with a fixed number.
    const int setups = gGame.boardSetups;
    enterBoardSetup(true);
    EXPECT_EQ(gBoardSetupMode, kTrue);
    EXPECT_EQ(gPoints[26].count, 15);
    EXPECT_EQ(gPoints[26].owner, 0);
    EXPECT_EQ(gPoints[27].count, 15);
    EXPECT_EQ(gPoints[27].owner, 1);
    EXPECT_EQ(gGame.boardSetups, setups + 1);
    EXPECT_TRUE(isButtonShown(flow::_setupDoneButton));
    EXPECT_FALSE(isButtonShown(flow::_rollButton));
    // Method 3 is free placement. The players' own methods are kept in gSavedMoveMethods until
    // Done is accepted.
    EXPECT_EQ(gPlayers[0].moveMethod, 3);
    // Roll does nothing while the men are arranged.
    handleRollButton();
    EXPECT_TRUE(takeQueued().empty());
    EXPECT_EQ(gGame.diceShowing, kFalse);

    // With men on the board, Done gives back the move methods; a new game keeps the count.
    setPosition({{0, 6, 15}, {1, 19, 15}});
    handleSetupDoneButton();
    EXPECT_EQ(gPlayers[0].moveMethod, gSavedMoveMethods[0]);
    EXPECT_FALSE(isButtonShown(flow::_setupDoneButton));
    startNewGame(true);
    EXPECT_EQ(gGame.boardSetups, setups + 1);
}

TEST_F(Setup, DoneRefusesAPositionThatCannotBePlayedAndKeepsArranging)
{
    // Runs each arrangement through Done and compares the outcome with the table. A refusal must
    // leave the whole arranging state as it was, and an acceptance must open the set-up window.
    std::vector<std::string> notices;
    services::hooks().showInformationMessage = [&notices](std::string_view text) { notices.emplace_back(text); };
    gPlayers[0].name = "Ann";
    gPlayers[1].name = "Bob";
    // Each side on the bar, and the other's six entry points held: closed out.
    const std::initializer_list<Stack> bothClosedOut = {{0, 25, 1}, {0, 1, 2}, {0, 2, 2}, {0, 3, 2}, {0, 4, 2}, {0, 5, 2},
                                                        {0, 6, 2}, {1, 0, 1}, {1, 19, 2}, {1, 20, 2}, {1, 21, 2},
                                                        {1, 22, 2}, {1, 23, 2}, {1, 24, 2}};
    struct Case {
        const char* what;
        // Run after set-up mode has been entered, so it replaces the emptied board. The first case
        // enters the mode again and so leaves all the men in the trays.
        std::function<void()> arrange;
        std::string refusal;   // empty: accepted
    };
    // In each stack the numbers are side, place and count. Place 25 is the bar for side 0 and
    // place 0 the bar for side 1. Being closed out is refused only when it holds for both sides,
    // since otherwise one of them can still move.
    const Case cases[] = {
        {"every man in the trays", [] { enterBoardSetup(true); }, "Ann " + msg(378)},
        {"the second side all borne off", [] { setPosition({{0, 6, 3}}); }, "Bob " + msg(378)},
        {"both closed out", [&] { setPosition(bothClosedOut); }, msg(379)},
        {"one side closed out", [] { setPosition({{0, 25, 1}, {1, 19, 2}, {1, 20, 2}, {1, 21, 2}, {1, 22, 2},
                                                  {1, 23, 2}, {1, 24, 2}, {0, 6, 4}}); }, ""},
        {"men partly borne off", [] { setPosition({{0, 1, 1}, {1, 24, 1}}); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startNewGame(true);
        enterBoardSetup(true);
        c.arrange();
        // Drops whatever was announced while arranging, so that the count below belongs to Done
        // alone.
        notices.clear();
        handleSetupDoneButton();
        if (c.refusal.empty()) {
            EXPECT_TRUE(notices.empty());
            EXPECT_FALSE(isButtonShown(flow::_setupDoneButton));
            EXPECT_TRUE(platform::windowExists(setupwin::_boardSetupWindow));
        } else {
            // An assertion that stops the test, because the next line reads the first element.
            ASSERT_EQ(notices.size(), 1u);
            EXPECT_EQ(notices[0], c.refusal);
            // Still arranging: the Done button there, free placement kept, no set-up window.
            EXPECT_EQ(gBoardSetupMode, kTrue);
            EXPECT_TRUE(isButtonShown(flow::_setupDoneButton));
            EXPECT_EQ(gPlayers[0].moveMethod, 3);
            EXPECT_EQ(gPlayers[1].moveMethod, 3);
            EXPECT_FALSE(platform::windowExists(setupwin::_boardSetupWindow));
        }
        // An accepted case leaves the set-up window open. Without this the next refused case would
        // find that window and fail.
        platform::closeAllWindows();
    }
}

TEST_F(Setup, AGameNeitherSideCanMoveEndsAsAbandonedInsteadOfPassing)
{
    std::vector<std::string> notices;
    services::hooks().showInformationMessage = [&notices](std::string_view text) { notices.emplace_back(text); };
    // The game must be under way before the position is replaced, because starting it sets up a
    // board of its own.
    startMidGame();
    // As a saved game could bring it: both sides on the bar against closed boards, the computer just moved.
    setPosition({{0, 25, 1}, {0, 1, 2}, {0, 2, 2}, {0, 3, 2}, {0, 4, 2}, {0, 5, 2}, {0, 6, 2}, {1, 0, 1}, {1, 19, 2},
                 {1, 20, 2}, {1, 21, 2}, {1, 22, 2}, {1, 23, 2}, {1, 24, 2}});
    gGame.sideToMove = 1;
    // Set by hand so that the check for kFalse below proves that ending the game releases the
    // board.
    gBoardBusy = kTrue;
    endOfTurn();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], msg(380));
    // The abandoned game is counted under side 1, the side whose turn was ending.
    EXPECT_EQ(gSessionStats.gamesAborted[1], 1);
    EXPECT_EQ(gBoardBusy, kFalse);
    // The next game has begun.
    EXPECT_EQ(gGame.turnIndex, 1);
    EXPECT_EQ(gGame.openingRollPending, kTrue);
}

TEST_F(Setup, TheWindowsChoicesGiveSideToMoveAndCube)
{
    struct Case {
        SetupChoices choices;
        int side, cubeValue, cubeOwner;
    };
    // The cube doubles with each level above the first: level 3 gives 4 and level 7 gives 64. At
    // level 1 the cube stays centred whichever owner is chosen. The third case follows one with an
    // owned cube at 4, so it also shows that the old value and owner are replaced.
    const Case cases[] = {
        {SetupChoices{}, 1, 1, game::_cubeCentred},                                       // nothing touched
        {SetupChoices{1, 1, 1, 3, 1, false, false}, 0, 4, 0},                             // level 3, radio 20
        {SetupChoices{2, 1, 1, 1, 2, false, false}, 1, 1, game::_cubeCentred},            // level 1, radio 21
        {SetupChoices{1, 1, 1, 7, 2, false, false}, 0, 64, 1},
    };
    for (const Case& c : cases) {
        readSetupControls(c.choices);
        EXPECT_EQ(gGame.sideToMove, c.side);
        EXPECT_EQ(gCube.value, c.cubeValue);
        EXPECT_EQ(gCube.owner, c.cubeOwner);
        EXPECT_EQ(gGame.diceShowing, kFalse);
    }
}

TEST_F(Setup, TheStartPositionByHandWithDiceShownIsAnOpeningRollForTheHigherDie)
{
    startNewGame(true);
    // With false the men stay on their starting places. That is what makes the dice below count as
    // an opening roll, unlike the rearranged position in the next test.
    enterBoardSetup(false);
    SetupChoices c;
    c.sideGroup = 1;
    // The lower die is given first on purpose. Afterwards 5 stands in gDice[0] and in side 0's
    // slot, and 2 goes to side 1, so the chosen side has won the opening.
    c.die1 = 2;
    c.die2 = 5;
    c.diceRolled = true;
    finish(c);
    EXPECT_EQ(gBoardSetupMode, kFalse);
    EXPECT_EQ(gGame.openingRollPending, kTrue);
    EXPECT_EQ(gGame.howGameBegan, game::_beganSetUp);
    EXPECT_EQ(gDice[0].value, 5);
    EXPECT_EQ(gDice[1].value, 2);
    EXPECT_EQ(gDiceSlots[0][0].value, 5);
    EXPECT_EQ(gDiceSlots[1][0].value, 2);
    // Tells the coming roll to keep these dice instead of throwing new ones; the 5 is checked
    // again after rollForHuman.
    EXPECT_EQ(gDiceAlreadyRolled, kTrue);
    EXPECT_EQ(gGame.offerCounter, 2);
    // Reading the queue also removes the event, so the handler is called directly below.
    EXPECT_EQ(takeQueued(), std::vector<int>{flow::_rollForHuman});
    // Play goes on from there to the end of the game.
    rollForHuman();
    EXPECT_EQ(gDice[0].value, 5);
    ASSERT_TRUE(playToEnd());
}

TEST_F(Setup, AComputerOnRollPlaysTheDiceSetInTheWindow)
{
    // Here the computer is on roll with a double, in a position that cannot be taken for the
    // start. Four fours must all be available and all be played.
    startNewGame(true);
    enterBoardSetup(true);
    // A position of its own, not the start: each side with men on two points.
    clearBoard();
    // Each side gets its full fifteen men, 8 + 7; the final positionFault check looks at the whole
    // position after the play.
    addPiecesToPoint(0, 13, 8);
    addPiecesToPoint(0, 6, 7);
    addPiecesToPoint(1, 12, 8);
    addPiecesToPoint(1, 19, 7);
    SetupChoices c;
    c.sideGroup = 2;
    c.die1 = 4;
    c.die2 = 4;
    c.diceRolled = true;
    finish(c);
    EXPECT_EQ(gGame.openingRollPending, kFalse);
    EXPECT_EQ(gDoublesRolled, kTrue);
    // A double fills all four dice entries, one for each move allowed.
    for (int k = 0; k <= 3; ++k) EXPECT_EQ(gDice[k].value, 4);
    EXPECT_EQ(gTurns[gGame.turnIndex].diceMovesAllowed, 4);
    // Side 0 still stands as the side to move although the computer is to play. The queued event,
    // not this field, shows who begins.
    EXPECT_EQ(gGame.sideToMove, 0);
    EXPECT_EQ(takeQueued(), std::vector<int>{flow::_startComputerTurn});
    startComputerTurn();
    EXPECT_EQ(gTurns[1].dice[0], 4);
    EXPECT_EQ(gTurns[1].movesMade, 4);
    // The computer's turn is over by now and the move has passed back to the human.
    EXPECT_EQ(gGame.sideToMove, 0);
    EXPECT_TRUE(positionFault().empty()) << positionFault();
}

TEST_F(Setup, WithoutDiceRolledTheHumanMustPressRoll)
{
    startNewGame(true);
    enterBoardSetup(false);
    SetupChoices c;
    c.sideGroup = 1;
    c.diceRolled = false;
    finish(c);
    EXPECT_EQ(gGame.diceShowing, kFalse);
    // With no event queued nothing goes on by itself, so the Roll button has to be there.
    EXPECT_TRUE(takeQueued().empty());
    EXPECT_TRUE(isButtonShown(flow::_rollButton));
}

} // namespace

#include "flow/SetupWindow.h"
#include "model/MessageTable.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Windows.h"
#include "tests/support/TextFit.h"

namespace {

class SetupWindow : public Setup {
protected:
    void TearDown() override { platform::closeAllWindows(); }
    static bool shown(int id) { return platform::isControlShown(setupwin::_boardSetupWindow, id); }
    // Setting a control's value does not run its command, so both steps are needed to imitate a
    // click. The value goes first because the handler acts on the control's new state.
    static void click(int id, int value)
    {
        platform::setControlValue(setupwin::_boardSetupWindow, id, value);
        handleSetupWindowCommand(id);
    }
};

TEST_F(SetupWindow, TheDiceBoxesShowAndHideThePopupsAndOkStartsPlay)
{
    startNewGame(true);
    enterBoardSetup(false);
    handleSetupDoneButton();
    ASSERT_TRUE(platform::windowExists(setupwin::_boardSetupWindow));
    platform::showWindow(setupwin::_boardSetupWindow);
    // Two boxes decide what is seen. Box 10 shows only while box 11 is ticked, and the die pop-ups
    // 22 and 23 show only while 11 is ticked and 10 is not.
    EXPECT_FALSE(shown(22));
    EXPECT_FALSE(shown(10));
    click(11, 1);
    EXPECT_TRUE(shown(22));
    EXPECT_TRUE(shown(23));
    EXPECT_TRUE(shown(10));
    click(10, 1);
    EXPECT_FALSE(shown(22));
    // Unticking box 11 hides box 10 but leaves its tick, which still counts when 11 is ticked
    // again.
    click(11, 0);
    EXPECT_FALSE(shown(10));
    click(11, 1);
    EXPECT_FALSE(shown(22));   // random dice still ticked

    // These values are set without running their commands; OK reads the controls as they stand
    // when it is pressed.
    platform::setControlValue(setupwin::_boardSetupWindow, 16, 1);   // side 0 on roll
    platform::setControlValue(setupwin::_boardSetupWindow, 19, 3);   // cube 4
    platform::setControlValue(setupwin::_boardSetupWindow, 13, 1);   // owned by side 0
    handleSetupWindowCommand(1);
    EXPECT_FALSE(platform::windowExists(setupwin::_boardSetupWindow));
    EXPECT_EQ(gBoardSetupMode, kFalse);
    EXPECT_EQ(gCube.value, 4);
    EXPECT_EQ(gCube.owner, 0);
    EXPECT_EQ(gGame.diceShowing, kTrue);
    // The random-dice box is still ticked, so no exact value can be expected, only one from 1 to
    // 6.
    EXPECT_GE(gDice[0].value, 1);
    EXPECT_LE(gDice[0].value, 6);
    EXPECT_EQ(takeQueued(), std::vector<int>{flow::_rollForHuman});
}

// Each pop-up carries its title before it, shown and hidden with it, and the window's words fit in every
// language.
TEST_F(SetupWindow, EachPopupHasItsTitleBeforeItAndTheWordsFitInEveryLanguage)
{
    constexpr int w = setupwin::_boardSetupWindow;
    // A title's control number is its pop-up's plus 100, so 22 has its title in control 122.
    constexpr std::pair<int, int> kTitled[] = {{22, 30}, {23, 31}, {19, 32}};   // pop-up, its title's message
    for (int language = 1; language <= 6; ++language) {
        gLanguage = static_cast<std::int16_t>(language);
        // The texts must be loaded after the language is set and before the window is built, or
        // the window would carry the previous language's words.
        loadMessagesAndDefaultNames();
        SCOPED_TRACE(gLanguages[language].name.str());
        startNewGame(true);
        enterBoardSetup(false);
        handleSetupDoneButton();
        ASSERT_TRUE(platform::windowExists(w));
        platform::showWindow(w);
        EXPECT_FALSE(shown(122));
        // The die pop-ups and their titles appear only with this box ticked, and the loop below
        // expects all three pairs to be visible.
        click(11, 1);
        for (const auto& [popup, message] : kTitled) {
            EXPECT_TRUE(shown(popup + 100)) << popup;
            EXPECT_EQ(platform::getControlText(w, popup + 100), messageText(message));
            EXPECT_LE(platform::controlRect(w, popup + 100).right(), platform::controlRect(w, popup).left());
        }
        // The check returns a description of what does not fit, so an empty text means success.
        EXPECT_EQ(textfit::describe(textfit::checkWindow(w)), "");
        click(10, 1);
        EXPECT_FALSE(shown(122));
        EXPECT_FALSE(shown(123));
        // The cube's title does not depend on the dice boxes and stays when the two dice titles
        // go.
        EXPECT_TRUE(shown(119));
        platform::closeAllWindows();
        // Closing the windows does not go through OK, which would have ended set-up mode, so it is
        // ended by hand before the next language.
        gBoardSetupMode = kFalse;
    }
}

} // namespace
