// The cube's picture in the running program where a new face is drawn on the place the cube already
// stands: an automatic double of the opening roll and a beaver. The board must show it as a board composed
// afresh from the game does, with the soft edge of the face laid once.
#include <string>

#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/Settings.h"
#include "tests/support/BoardInput.h"

// After the game headers: Qt's keyword macros would clash with their field names.
#include "tests/support/ProgramFixture.h"

namespace bgtest {
namespace {

constexpr int kBoardMenu = 4;
constexpr int kManualDiceItem = 8;
constexpr int kManualDiceWindow = 250;
constexpr int kFaceThree = 5;
constexpr int kRollButton = 3;
constexpr int kDoubleButton = 8;

// Equal opening dice from the manual dice window double the centred cube, which stays centred.
TEST_F(ProgramTest, AnAutomaticDoubleDrawsTheNewFaceOnTheCubesPlaceOnce)
{
    startAsUsual({"CUBEUSED  -1", "AUTODOUBLEMAX  3"});
    ASSERT_EQ(platform::frontWindow(), 1);
    chooseMenuItem(kBoardMenu, kManualDiceItem);
    answers[kManualDiceWindow] = kFaceThree;
    clickControl(1, kRollButton);
    ASSERT_EQ(gCube.value, 2);
    ASSERT_EQ(gCube.owner, game::_cubeCentred);
    keepPicture(1, "automatic-double");
    EXPECT_EQ(boardinput::pixelsUnlikeTheRecords(), 0);
}

// Ann doubles with her men far from home against the computer's nearly borne off: it takes and beavers,
// and the 4 is drawn where the 2 it took stands.
TEST_F(ProgramTest, ABeaverDrawsTheNewFaceOnTheCubesPlaceOnce)
{
    startAsUsual({"CUBEUSED  -1", "BEAVERSALLOWED  -1"});
    ASSERT_EQ(platform::frontWindow(), 1);
    playOnFrom({{1, 24, 2}, {1, 23, 2}, {1, 22, 2}, {0, 12, 3}, {0, 11, 3}, {0, 10, 2}, {0, 9, 2}}, 0);
    ASSERT_TRUE(platform::isControlShown(1, kDoubleButton));
    clickControl(1, kDoubleButton);
    ASSERT_EQ(gCube.value, 4) << "the computer beavers";
    ASSERT_TRUE(isSet(gTurns[gGame.turnIndex].beaver));
    keepPicture(1, "beaver");
    EXPECT_EQ(boardinput::pixelsUnlikeTheRecords(), 0);
}

} // namespace
} // namespace bgtest
