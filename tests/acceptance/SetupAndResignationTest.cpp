// Board set-up as a user arranges a position, the men carried from the trays to their points by the
// mouse, then played out from there; and the computer offering to resign in a position it cannot win,
// declined once, then accepted.
#include "flow/FlowRecords.h"
#include "model/GameState.h"
#include "model/Places.h"
#include "model/RunFlags.h"
#include "model/Settings.h"
#include "tests/acceptance/AcceptanceFixture.h"

namespace acceptance {
namespace {

constexpr int kSetUpEmptyBoardItem = 11;
constexpr int kSetupDone = 12;
constexpr int kHumanOnRoll = 17;

class SetupAndResignation : public AcceptanceTest {};

TEST_F(SetupAndResignation, AnArrangedRaceIsPlayedOutFromWhereTheMenStand)
{
    startAs({}, 121);
    ASSERT_TRUE(playUntil([] { return humanToRoll() && gGame.turnIndex >= 2; }));
    choose(kBoardMenu, kSetUpEmptyBoardItem);
    ASSERT_TRUE(isSet(gBoardSetupMode));
    ASSERT_EQ(gPoints[26].count + gPoints[27].count, 30) << "the empty board keeps men on its points";

    // Each side's men from its tray: the human's to points 1 to 3, the computer's to 20 to 24.
    const std::pair<int, int> arranged[] = {{0, 1}, {0, 1}, {0, 2}, {0, 3}, {0, 3}, {0, 3},
                                            {1, 24}, {1, 24}, {1, 23}, {1, 22}, {1, 20}, {1, 20}};
    for (const auto& [side, place] : arranged) {
        const int tray = side == 0 ? 26 : 27;
        boardinput::Snapshot expected = boardinput::snapshot();
        expected[tray].second -= 1;
        expected[place] = {side, expected[place].second + 1};
        if (expected[tray].second == 0) expected[tray].first = 99;
        player.makeStep(3, side, {{tray, place}});
        stepDone("a man of side " + std::to_string(side) + " from the tray to " + std::to_string(place));
        ASSERT_EQ(boardinput::snapshot(), expected) << boardinput::describe(boardinput::snapshot());
    }
    const boardinput::Snapshot arrangedMen = boardinput::snapshot();
    click(kBoard, kSetupDone);
    ASSERT_EQ(front(), kSetupWindow);
    click(kSetupWindow, kHumanOnRoll);
    click(kSetupWindow, 1);
    EXPECT_FALSE(isSet(gBoardSetupMode));
    EXPECT_EQ(boardinput::snapshot(), arrangedMen);
    EXPECT_EQ(gGame.howGameBegan, game::_beganSetUp);
    ASSERT_TRUE(playToEndOfGame(400));
    EXPECT_TRUE(gPoints[26].count == 15 || gPoints[27].count == 15);
}

TEST_F(SetupAndResignation, TheComputerOffersToResignAHopelessGame)
{
    int offers = 0;
    habits.answerResignation = [&offers] { return ++offers == 1 ? 2 : 1; };
    startAs({"CUBEUSED  0"}, 122);
    // Preferences, Rules: Computer may resign.
    choose(kEditMenu, 3);
    ASSERT_EQ(front(), kPreferences);
    click(kPreferences, 13);
    click(kPreferences, 1);
    ASSERT_TRUE(isSet(gRules.offerConcessions));
    // The human bears off from the lowest three points; the computer's fifteen are all still on the far side.
    bgtest::playOnFrom({{0, 1, 5}, {0, 2, 5}, {0, 3, 5}, {1, 7, 8}, {1, 8, 7}}, 0);
    check("the hopeless position");
    ASSERT_TRUE(playToEndOfGame(400));
    ASSERT_EQ(offers, 2) << "the computer offered to resign " << offers << " times";
    EXPECT_TRUE(isSet(gGame.conceded));
    EXPECT_EQ(gGame.winner, 0);
    EXPECT_LT(gPoints[26].count, 15) << "the game was played out, not resigned";
}

} // namespace
} // namespace acceptance
