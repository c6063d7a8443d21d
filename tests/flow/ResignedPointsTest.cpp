// A resignation between two people in the running program: the offer names the game and the points that
// the result then counts, also where the rules count less than the level chosen.
#include <ostream>
#include <string>
#include <vector>

#include "model/GameState.h"
#include "model/MessageTable.h"

// After the game headers: Qt's keyword macros would clash with their field names.
#include "tests/support/ProgramFixture.h"

namespace bgtest {
namespace {

std::string msg(int n) { return std::string(messageText(n)); }

constexpr int kGameMenu = 3;
constexpr int kResignItem = 7;
constexpr int kLevelWindow = 236;
constexpr int kOfferWindow = 246;
constexpr int kOfferText = 11;
constexpr int kEndOfGameWindow = 227;
constexpr int kBackgammonLevel = 118;

struct ResignCase {
    const char* name;
    std::vector<std::string> rules;
    int cube;
    int countedKind;  // 1 single game, 2 gammon, 3 backgammon
    int points;
    friend void PrintTo(const ResignCase& c, std::ostream* os) { *os << c.name; }
};

class ResignedPoints : public ProgramTest, public ::testing::WithParamInterface<ResignCase> {};

// Ada resigns a backgammon to Ben, who reads the offer and accepts it.
TEST_P(ResignedPoints, TheOfferNamesWhatTheResultCounts)
{
    const ResignCase& c = GetParam();
    std::vector<std::string> preferences = {"PLAYERNAME0  Ada", "CUBEUSED  -1"};
    preferences.insert(preferences.end(), c.rules.begin(), c.rules.end());
    startAsUsual(preferences);
    ASSERT_EQ(platform::frontWindow(), 1);
    shareTheBoardWith("Ben");
    playOnFromTheStart(0);
    gCube.value = static_cast<std::int16_t>(c.cube);
    gCube.owner = c.cube == 1 ? 2 : 0;
    chooseMenuItem(kGameMenu, kResignItem);
    ASSERT_EQ(platform::frontWindow(), kLevelWindow);
    clickControl(kLevelWindow, kBackgammonLevel);
    ASSERT_EQ(platform::frontWindow(), kOfferWindow);
    const std::string offer = platform::getControlText(kOfferWindow, kOfferText);
    EXPECT_NE(offer.find(" " + msg(84 + c.countedKind) + " "), std::string::npos) << offer;
    EXPECT_NE(offer.find("- " + std::to_string(c.points) + " "), std::string::npos) << offer;
    clickControl(kOfferWindow, 1);
    ASSERT_EQ(platform::frontWindow(), kEndOfGameWindow);
    EXPECT_EQ(gGame.winner, 1);
    EXPECT_EQ(gGame.resultKind, c.countedKind);
    EXPECT_EQ(gGame.pointsWon, c.points);
}

INSTANTIATE_TEST_SUITE_P(
    UnderTheRules, ResignedPoints,
    ::testing::Values(ResignCase{"asChosen", {}, 2, 3, 6},
                      ResignCase{"jacobyWithTheCubeNeverTurned", {"JACOBYRULE  -1"}, 1, 1, 1},
                      ResignCase{"jacobyWithTheCubeTurned", {"JACOBYRULE  -1"}, 2, 3, 6},
                      ResignCase{"noBackgammons", {"NOBACKGAMMON  -1"}, 1, 2, 2}),
    [](const ::testing::TestParamInfo<ResignCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace bgtest
