// A game saved on quitting comes back at the next start as it was left, the notice of its return on the
// status line; what the user then does to it is the user's own turn going on.
#include <string>

#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/MessageTable.h"
#include "model/Places.h"
#include "model/Settings.h"

// After the game headers: Qt's keyword macros would clash with their field names.
#include "tests/support/BoardInput.h"
#include "tests/support/ProgramFixture.h"

namespace bgtest {
namespace {

constexpr int kRollButton = 3;
constexpr int kTakeBackMoveButton = 4;
constexpr int kRestoredNotice = 142;
constexpr int kFileMenu = 1;
constexpr int kLoadSavedGameItem = 7;
constexpr int kStatisticsMenu = 5;
constexpr int kGameStatisticsItem = 2;
constexpr int kGameStatisticsWindow = 225;
constexpr int kPipsRolled[2] = {49, 50};

class RestoredGame : public ProgramTest {
protected:
    // Ann rolls, moves one man from her 8 point with the first die and quits; the game comes back at the
    // next start. Returns the place the man went to.
    int quitAfterOneManMoved()
    {
        startAsUsual({"SAVEGAMEONEXIT  -1", "LOADGAMEONSTARTUP  -1"});
        playOnFromTheStart(0);
        clickControl(1, kRollButton);
        const int to = 8 - gDice[0].value;
        boardinput::Player ann;
        ann.makeStep(gMoving.moveMethod, 0, {{8, to}});
        settle();
        EXPECT_EQ(gPoints[8].count, 2) << "the man did not move";
        quitProgram();
        startProgram();
        EXPECT_EQ(statusLine(), messageText(kRestoredNotice));
        return to;
    }
};

TEST_F(RestoredGame, TakingBackTheMovedManClearsTheNoticeOfTheReturn)
{
    const int to = quitAfterOneManMoved();
    const int before = gPoints[to].count;
    clickControl(1, kTakeBackMoveButton);
    EXPECT_EQ(gPoints[8].count, 3) << "the man went back";
    EXPECT_EQ(gPoints[to].count, before - 1);
    EXPECT_EQ(statusLine(), "") << "the notice is of the start, not of the man taken back";
    keepPicture(1, "restored-game-taken-back");
}

// The game window counts the rolls of the game on the board: a saved game loaded over one in progress
// starts with none, as the file keeps none of the rolls made before it was saved.
TEST_F(RestoredGame, AGameLoadedOverAnotherCountsNoneOfItsRolls)
{
    quitAfterOneManMoved();
    playOnFromTheStart(0);
    clickControl(1, kRollButton);
    const auto pipsShown = [](int side) {
        chooseMenuItem(kStatisticsMenu, kGameStatisticsItem);
        const std::string shown = platform::getControlText(kGameStatisticsWindow, kPipsRolled[side]);
        keepPicture(kGameStatisticsWindow, "game-statistics");
        clickControl(kGameStatisticsWindow, 1);
        return shown;
    };
    const int rolled = gDice[0].value == gDice[1].value ? 4 * gDice[0].value : gDice[0].value + gDice[1].value;
    ASSERT_EQ(pipsShown(0), " " + std::to_string(rolled)) << "the roll is counted for Ann";

    chooseMenuItem(kFileMenu, kLoadSavedGameItem);
    ASSERT_EQ(gPoints[8].count, 2) << "the saved game, with its man moved, is on the board";
    EXPECT_EQ(pipsShown(0), " 0");
    EXPECT_EQ(pipsShown(1), " 0");
}

} // namespace
} // namespace bgtest
