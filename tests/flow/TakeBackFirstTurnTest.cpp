// Take back turn in a game the computer began, from a position set up or loaded with it on roll: Ann has
// no turn of her own before the computer's first, so the computer plays its turn again and the roll is
// never hers.
#include <array>
#include <initializer_list>
#include <ostream>
#include <string>

#include "files/SavedGame.h"
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/Places.h"

// After the game headers: Qt's keyword macros would clash with their field names.
#include "tests/support/ProgramFixture.h"

namespace bgtest {
namespace {

constexpr int kFileMenu = 1;
constexpr int kLoadSavedGameItem = 7;
constexpr int kBoardMenu = 4;
constexpr int kSetUpBoardItem = 10;
constexpr int kTakeBackTurnItem = 15;
constexpr int kSetupDoneButton = 12;
constexpr int kSetupWindow = 223;
constexpr int kSecondPlayerOnRoll = 18;
constexpr int kRollButton = 3;


int pipsOf(int side)
{
    int pips = 0;
    for (int p = 1; p <= 24; ++p)
        if (gPoints[p].owner == side) pips += gPoints[p].count * (side == 0 ? p : 25 - p);
    return pips;
}

struct BeganCase {
    const char* name;
    bool loaded;   // else set up on the board
    friend void PrintTo(const BeganCase& c, std::ostream* os) { *os << c.name; }
};

class ComputerBegan : public ProgramTest, public ::testing::WithParamInterface<BeganCase> {};

TEST_P(ComputerBegan, TakeBackTurnHasTheComputerPlayItsFirstTurnAgain)
{
    // Both sides bearing off, out of each other's way: no man can be hit and the game lasts past a turn each.
    const std::initializer_list<std::array<int, 3>> race = {{0, 1, 3},  {0, 2, 3},  {0, 3, 3},  {0, 4, 3},  {0, 5, 3},
                                                            {1, 20, 3}, {1, 21, 3}, {1, 22, 3}, {1, 23, 3}, {1, 24, 3}};
    startAsUsual({"CUBEUSED  0", "OFFERCONCESSIONS  0"});
    ASSERT_EQ(platform::frontWindow(), 1);
    if (GetParam().loaded) {
        SavedGameRec game;
        for (const auto& [side, place, men] : race) game.board[place] = side == 0 ? men : -men;
        game.trayDiceC = {3, 1};
        game.trayDiceH = {4, 2};
        game.activePlayer = 1;
        ASSERT_TRUE(platform::writeFileAtomic(settingsFilePath("savedGame"), savedGameText(game)));
        chooseMenuItem(kFileMenu, kLoadSavedGameItem);
    } else {
        playOnFrom(race, 0);
        chooseMenuItem(kBoardMenu, kSetUpBoardItem);
        clickControl(1, kSetupDoneButton);
        ASSERT_EQ(platform::frontWindow(), kSetupWindow);
        clickControl(kSetupWindow, kSecondPlayerOnRoll);
        clickControl(kSetupWindow, 1);
    }
    settle();
    EXPECT_EQ(informationShown, std::vector<std::string>{});
    // The computer has played its first turn; Ann is to roll.
    ASSERT_EQ(gGame.turnIndex, 2);
    ASSERT_EQ(gGame.sideToMove, 0);
    ASSERT_GT(gTurns[1].movesMade, 0);
    const auto computersDice = gTurns[1].dice;
    const int annsPips = pipsOf(0);

    chooseMenuItem(kBoardMenu, kTakeBackTurnItem);
    settle();
    EXPECT_EQ(gTurns[1].takenBack, 1);
    EXPECT_EQ(gGame.turnIndex, 2) << "the computer's turn is played again";
    EXPECT_EQ(gTurns[1].side, 1);
    EXPECT_GT(gTurns[1].movesMade, 0);
    EXPECT_EQ(gTurns[1].dice, computersDice) << "with the dice it rolled";
    ASSERT_EQ(gGame.sideToMove, 0);
    EXPECT_EQ(pipsOf(0), annsPips) << "Ann's men were not moved";

    clickControl(1, kRollButton);
    ASSERT_TRUE(isSet(gGame.diceShowing));
    EXPECT_EQ(gGame.turnIndex, 2) << "Ann rolls her own first turn";
    EXPECT_EQ(gDice[0].side, 0);
}

INSTANTIATE_TEST_SUITE_P(SetUpAndLoaded, ComputerBegan,
                         ::testing::Values(BeganCase{"setUp", false}, BeganCase{"loaded", true}),
                         [](const ::testing::TestParamInfo<BeganCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace bgtest
