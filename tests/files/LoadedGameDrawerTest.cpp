// A saved game holds no turn before the one in progress, so once it is loaded the drawer's last turn is
// empty, as at a new game: neither the drawer's first words nor the last turn of the game it replaced.
#include <string>

#include "model/GameState.h"

// After the game headers: Qt's keyword macros would clash with their field names.
#include "tests/support/ProgramFixture.h"

namespace bgtest {
namespace {

constexpr int kDrawer = 6;
constexpr int kLastTurnLine1 = 27;
constexpr int kLastTurnLine2 = 28;
constexpr int kFileMenu = 1;
constexpr int kLoadSavedGameItem = 7;

std::string lastTurnShown()
{
    return platform::getControlText(kDrawer, kLastTurnLine1) + "|" + platform::getControlText(kDrawer, kLastTurnLine2);
}

TEST_F(ProgramTest, ALoadedGameShowsNoLastTurn)
{
    startAsUsual({"SAVEGAMEONEXIT  -1", "LOADGAMEONSTARTUP  -1", "DRAWEROPEN  -1"});
    playOnFrom({{0, 6, 5}, {0, 8, 3}, {0, 13, 4}, {0, 11, 1}, {0, 24, 2}, {1, 19, 5}, {1, 17, 3}, {1, 12, 5}, {1, 1, 2}},
               0);
    quitProgram();

    startProgram();
    ASSERT_EQ(gPoints[11].count, 1) << "the game saved on exit is loaded at the start";
    EXPECT_EQ(lastTurnShown(), "|") << "loaded at the start";

    // The computer plays a turn, which the drawer shows; then the saved game replaces the game.
    playOnFrom({{1, 24, 2}, {1, 13, 5}, {1, 8, 3}, {1, 6, 5}, {0, 1, 2}, {0, 12, 5}, {0, 17, 3}, {0, 20, 5}}, 1);
    postPrivateEvent(100);
    settle();
    ASSERT_EQ(gGame.sideToMove, 0);
    ASSERT_NE(platform::getControlText(kDrawer, kLastTurnLine1), "") << "the computer's turn is shown";
    chooseMenuItem(kFileMenu, kLoadSavedGameItem);
    ASSERT_EQ(gPoints[11].count, 1) << "the saved game is loaded";
    EXPECT_EQ(lastTurnShown(), "|") << "loaded from the File menu";
}

} // namespace
} // namespace bgtest
