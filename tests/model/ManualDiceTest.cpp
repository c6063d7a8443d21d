/*
 * Checks dice entered by hand, from single button presses up to a whole roll for a turn. The first
 * face pressed becomes die one and the second die two, which ends the window; the roll then takes
 * both from shared storage, where 0 means not chosen yet. The fixture replaces the window with a
 * script of presses that goes through the same logic, and logs the hook calls so that their order
 * can be checked. Equal faces on the opening roll bring the window back, and a die left unchosen
 * is filled in by the roll.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/Dice.h"
#include "model/DiceOnBoard.h"
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/ManualDice.h"
#include "model/Players.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "platform/core/Random.h"
#include "tests/support/Reset.h"

namespace {

struct ManualDice : ::testing::Test {
    // Having the board window active means no other dialog is open, the condition for showing the
    // dice window.
    int openDialog = manualdice::_boardWindow;
    std::vector<std::string> calls;
    // The faces the user presses in each opening of the window, and whether OK ends it early.
    std::vector<std::vector<int>> presses;
    std::size_t windowsOpened = 0;

    void SetUp() override
    {
        bgtest::resetAllRecords();
        // Seeding comes first so that random numbers drawn afterwards repeat from run to run.
        platform::seedRandom(11);
        fillDicePool();
        // Installed before the hooks below, so that the fixture's versions win wherever both set
        // the same one.
        installDiceServices();
        auto& h = services::hooks();
        h.activeDialog = [this] { return openDialog; };
        h.setActiveDialog = [this](int w) {
            openDialog = w;
            calls.push_back("active " + std::to_string(w));
        };
        h.closeActiveDialog = [this] {
            openDialog = manualdice::_boardWindow;
            calls.push_back("close");
        };
        h.disableMenus = [this] { calls.push_back("menus off"); };
        // The window as the dialogs run it: each press goes to the logic until it says the window ends;
        // a window left running when the presses run out is ended by its OK command.
        h.runManualDiceWindow = [this] {
            // Logs the dice as the window opens: "window 00" proves they were cleared before it
            // ran, not after.
            calls.push_back("window " + std::to_string(gManualDice[0]) + std::to_string(gManualDice[1]));
            // A fatal assertion leaves just this lambda, which works because it returns nothing;
            // the test itself goes on.
            ASSERT_EQ(openDialog, manualdice::_inputDiceWindow);
            // An opening beyond the script gets no presses and is ended by OK at once, so a
            // surplus reopening shows in the counter instead of reading past the list.
            std::vector<int> faces = windowsOpened < presses.size() ? presses[windowsOpened] : std::vector<int>{};
            ++windowsOpened;
            for (int face : faces)
                if (chooseManualDie(face) == ManualDiceStep::end) return;
            acceptManualDice();
        };
        gPlayers[0].kind = 0;
        gPlayers[1].kind = 1;
        gPlayers[1].direction = 1;
        gOptions.manualDice = kTrue;
    }
};

TEST_F(ManualDice, WindowLayoutHasSixFaceButtonsUnderEachOtherAndAHiddenOk)
{
    ManualDiceWindowLayout layout = manualDiceWindowLayout();
    EXPECT_EQ(layout.window, 250);
    EXPECT_EQ(layout.title, "Input Dice Roll");
    EXPECT_EQ(layout.width, 210);
    EXPECT_EQ(layout.height, 220);
    EXPECT_EQ(layout.faceTextSize, 16);
    for (int face = 1; face <= 6; ++face) {
        const ManualDiceButton& b = layout.faceButtons[face - 1];
        // Face buttons use ids 3 to 8, because id 1 belongs to OK.
        EXPECT_EQ(b.id, face + 2);
        EXPECT_EQ(b.title, " " + std::to_string(face));
        // Buttons are 26 high and 35 apart: face 1 spans 10 to 36 and face 6 spans 185 to 211,
        // still inside the height of 220.
        EXPECT_EQ(b.bounds, platform::makeRect(65, 10 + 35 * (face - 1), 145, 36 + 35 * (face - 1)));
    }
    EXPECT_EQ(layout.okButton.id, 1);
    EXPECT_GT(layout.okButton.bounds.left, layout.width) << "the OK button lies outside the window";
}

TEST_F(ManualDice, FirstTwoFacesAreDieOneAndDieTwo)
{
    struct Case {
        const char* name;
        std::vector<int> commands;
        int die1, die2;
        int endsAfter;   // 1-based command that ends the window; 0 none
    };
    // In the third row only 3 and 5 are faces. They arrive as commands 4 and 6, so the window ends
    // after command 6.
    const Case cases[] = {
        {"6 then 2 keeps its order", {6, 2}, 6, 2, 2},
        {"the same face twice is a double", {4, 4}, 4, 4, 2},
        {"commands that are no face change nothing", {0, 7, -1, 3, 99, 5}, 3, 5, 6},
        {"one face only", {2}, 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Zero marks a die as open; left-over values would keep the next row's first face from
        // being taken as die one.
        gManualDice[0] = gManualDice[1] = 0;
        int endedAt = 0;
        // Commands go on after the window has ended, so only the first end is noted.
        for (std::size_t k = 0; k < c.commands.size(); ++k)
            if (chooseManualDie(c.commands[k]) == ManualDiceStep::end && endedAt == 0) endedAt = static_cast<int>(k + 1);
        EXPECT_EQ(gManualDice[0], c.die1);
        EXPECT_EQ(gManualDice[1], c.die2);
        EXPECT_EQ(endedAt, c.endsAfter);
    }
    // The last row left die two at 0, and accepting still ends the window.
    EXPECT_EQ(acceptManualDice(), ManualDiceStep::end);
}

TEST_F(ManualDice, ReturnAndEnterAreIgnoredOtherKeysGoOn)
{
    EXPECT_TRUE(manualDiceKeyIgnored(13));
    EXPECT_TRUE(manualDiceKeyIgnored(3));
    EXPECT_FALSE(manualDiceKeyIgnored(27));
    EXPECT_FALSE(manualDiceKeyIgnored('4'));
}

TEST_F(ManualDice, WindowRunsAsTheOpenDialogWithClearedDiceAndClosesAfterwards)
{
    gManualDice[0] = 5;
    gManualDice[1] = 1;
    presses = {{6, 2}};
    inputDiceRolls();
    // The dialog must be active before it runs, as the window hook asserts, and it is closed last,
    // giving activity back to the board.
    EXPECT_EQ(calls, (std::vector<std::string>{"active 250", "menus off", "window 00", "close"}));
    EXPECT_EQ(gManualDice[0], 6);
    EXPECT_EQ(gManualDice[1], 2);
    EXPECT_EQ(openDialog, manualdice::_boardWindow);
}

TEST_F(ManualDice, AnotherOpenDialogKeepsThePreviousManualDice)
{
    gManualDice[0] = 5;
    gManualDice[1] = 1;
    // Any value other than the board window will do: nothing opens, and the dice are not cleared
    // either.
    openDialog = 249;
    inputDiceRolls();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(gManualDice[0], 5);
    EXPECT_EQ(gManualDice[1], 1);
}

TEST_F(ManualDice, TheRollTakesTheChosenDice)
{
    gGame.turnIndex = 4;
    gGame.sideToMove = 0;
    presses = {{6, 2}};
    rollDiceForTurn();
    EXPECT_EQ(gLastRollSource, RollSource::manual);
    EXPECT_EQ(gTurns[4].dice[0], 6);
    EXPECT_EQ(gTurns[4].dice[1], 2);
}

TEST_F(ManualDice, EqualOpeningFacesOpenTheWindowAgain)
{
    gGame.turnIndex = 1;
    gGame.openingRollPending = kTrue;
    gRules.cubeUsed = kFalse;
    // 3-3 names no starter and is asked again. 6-2 is stored as 2 and 6, and the higher second die
    // gives side 1 the first turn.
    presses = {{3, 3}, {6, 2}};
    rollDiceForTurn();
    EXPECT_EQ(windowsOpened, 2u);
    // The opening roll exchanges the two dice: side 1 has the 6 and starts.
    EXPECT_EQ(gTurns[1].dice[0], 2);
    EXPECT_EQ(gTurns[1].dice[1], 6);
    EXPECT_EQ(gGame.sideToMove, 1);
}

TEST_F(ManualDice, WindowEndedBeforeTheSecondFaceStillGivesARollOfTwoDice)
{
    gGame.turnIndex = 4;
    presses = {{5}};
    rollDiceForTurn();
    EXPECT_EQ(gTurns[4].dice[0], 5);
    // The second die was not chosen and its replacement is not known beforehand, so just its range
    // is checked.
    EXPECT_GE(gTurns[4].dice[1], 1);
    EXPECT_LE(gTurns[4].dice[1], 6);
}

} // namespace
