// Once the opening roll is played, the tray of the side that played it shows the two dice it played,
// whether it won the roll or was given it by Switch Sides, the computer or the user.
#include <algorithm>
#include <ostream>
#include <string>

#include "model/Dice.h"
#include "model/GameRecord.h"
#include "model/GameState.h"

// After the game headers: Qt's keyword macros would clash with their field names.
#include "tests/support/BoardInput.h"
#include "tests/support/ProgramFixture.h"

namespace bgtest {
namespace {

constexpr int kRollButton = 3;
constexpr int kBoardMenu = 4;
constexpr int kSwitchSidesItem = 6;

struct OpeningCase {
    const char* name;
    int annsDie;
    int computersDie;
    bool switched;   // Ann wins the roll and hands it to the computer
};
std::ostream& operator<<(std::ostream& os, const OpeningCase& c) { return os << c.name; }

class OpeningTray : public ProgramTest, public ::testing::WithParamInterface<OpeningCase> {};

// The tray's two dice, higher first.
std::string trayOf(int side)
{
    const int a = gDiceSlots[side][0].value, b = gDiceSlots[side][1].value;
    return std::to_string(std::max(a, b)) + "-" + std::to_string(std::min(a, b));
}

TEST_P(OpeningTray, ShowsBothDiceTheComputerPlayed)
{
    const OpeningCase& c = GetParam();
    startAsUsual();
    // Dice left in the trays by the game before, unlike either opening die.
    for (int side = 0; side <= 1; ++side)
        for (int place = 0; place <= 1; ++place) gDiceSlots[side][place].value = 6;
    gTurns[gGame.turnIndex].dice[0] = static_cast<std::int16_t>(c.annsDie);
    gTurns[gGame.turnIndex].dice[1] = static_cast<std::int16_t>(c.computersDie);
    clickControl(1, kRollButton);
    if (c.switched) {
        ASSERT_EQ(gGame.sideToMove, 0) << "Ann won the opening roll";
        chooseMenuItem(kBoardMenu, kSwitchSidesItem);
    }
    ASSERT_TRUE(waitFor([] { return gGame.sideToMove == 0 && gGame.turnIndex == 2 && platform::isControlShown(1, kRollButton); }))
        << "the computer played the opening roll";
    settle();
    EXPECT_EQ(trayOf(1), "3-2");
    keepPicture(1, std::string("opening-tray-") + c.name);

    clickControl(1, kRollButton);
    ASSERT_TRUE(isSet(gGame.diceShowing));
    EXPECT_EQ(trayOf(1), "3-2") << "beside Ann's roll";
}

// The user wins the opening roll and plays it with the mouse: the user's tray shows both dice played
// while the computer plays its first roll, and after it.
TEST_F(ProgramTest, TheUsersTrayShowsBothDiceOfTheOpeningRollPlayed)
{
    startAsUsual();
    for (int side = 0; side <= 1; ++side)
        for (int place = 0; place <= 1; ++place) gDiceSlots[side][place].value = 6;
    gTurns[gGame.turnIndex].dice[0] = 3;
    gTurns[gGame.turnIndex].dice[1] = 2;
    clickControl(1, kRollButton);
    ASSERT_EQ(gGame.sideToMove, 0) << "Ann won the opening roll";
    boardinput::Player ann;
    ann.makeStep(gMoving.moveMethod, 0, {{13, 10}});
    settle();
    ann.makeStep(gMoving.moveMethod, 0, {{13, 11}});
    ASSERT_TRUE(waitFor([] { return gGame.sideToMove == 0 && gGame.turnIndex == 3 && platform::isControlShown(1, kRollButton); }))
        << "Ann played the opening roll and the computer its first";
    settle();
    EXPECT_EQ(trayOf(0), "3-2");
    keepPicture(1, "opening-tray-user");
}

INSTANTIATE_TEST_SUITE_P(, OpeningTray,
                         ::testing::Values(OpeningCase{"won", 2, 3, false}, OpeningCase{"switched", 3, 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace bgtest
