// The computer offering to resign a game it cannot win, once the user has let it in Preferences: the offer
// declined once, made again some turns later and accepted.
#include "model/GameState.h"
#include "model/Settings.h"
#include "tests/acceptance/AcceptanceFixture.h"

namespace acceptance {
namespace {

constexpr int kPreferencesItem = 3;
constexpr int kComputerMayResign = 13;

class ComputerResigns : public AcceptanceTest {};

TEST_F(ComputerResigns, AHopelessGameIsOfferedDeclinedThenAccepted)
{
    int offers = 0;
    habits.answerResignation = [&offers] { return ++offers == 1 ? 2 : 1; };
    startAs({"CUBEUSED  0"}, 122);
    // Preferences, Rules: Computer may resign.
    choose(kEditMenu, kPreferencesItem);
    ASSERT_EQ(front(), kPreferences);
    click(kPreferences, kComputerMayResign);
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
