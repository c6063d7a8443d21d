// A new game that starts while Ann's move is under way, from the Game menu's End Match: the buttons of
// that move go with it, and the new game begins with Roll as any other.
#include <ostream>
#include <string>

#include "engine/EngineRecords.h"
#include "model/GameState.h"
#include "model/MatchState.h"
#include "tests/support/BoardInput.h"

// After the game headers: Qt's keyword macros would clash with their field names.
#include "tests/support/ProgramFixture.h"

namespace bgtest {
namespace {

constexpr int kGameMenu = 3;
constexpr int kMatchItem = 4;
constexpr int kNewMatchWindow = 254;
constexpr int kMatchLengthField = 125;
constexpr int kRollButton = 3;
constexpr int kTakeBackMoveButton = 4;
constexpr int kDoneButton = 14;

struct MidTurnCase {
    const char* name;
    bool wholeMove;   // every man of the roll moved and Done waits, or only the first
    friend void PrintTo(const MidTurnCase& c, std::ostream* os) { *os << c.name; }
};

class EndMatchMidTurn : public ProgramTest, public ::testing::WithParamInterface<MidTurnCase> {};

TEST_P(EndMatchMidTurn, TheNewGameKeepsNoButtonOfTheMoveLeft)
{
    startAsUsual({"CUBEUSED  0", "CLICKAFTERYOURMOVE  -1"});
    ASSERT_EQ(platform::frontWindow(), 1);
    chooseMenuItem(kGameMenu, kMatchItem);
    ASSERT_EQ(platform::frontWindow(), kNewMatchWindow);
    typeInto(kNewMatchWindow, kMatchLengthField, "5");
    clickControl(kNewMatchWindow, 1);
    ASSERT_EQ(gPlayType, 2);
    playOnFromTheStart(0);
    gTurns[gGame.turnIndex].dice[0] = 3;
    gTurns[gGame.turnIndex].dice[1] = 1;
    clickControl(1, kRollButton);
    // 8/5 6/5, by clicking each man and then its point.
    boardinput::Player ann;
    ann.makeStep(2, 0, {{8, 5}, {6, 5}});
    settle();
    if (GetParam().wholeMove) {
        ann.makeStep(2, 0, {{6, 5}});
        settle();
        ASSERT_TRUE(platform::isControlShown(1, kDoneButton));
    }
    ASSERT_TRUE(platform::isControlShown(1, kTakeBackMoveButton));

    chooseMenuItem(kGameMenu, kMatchItem);
    ASSERT_NE(gPlayType, 2) << "the match has ended";
    ASSERT_TRUE(isSet(gGame.openingRollPending)) << "a new game has begun";
    keepPicture(1, std::string("end-match-mid-turn-") + GetParam().name);
    EXPECT_TRUE(platform::isControlShown(1, kRollButton));
    EXPECT_FALSE(platform::isControlShown(1, kTakeBackMoveButton));
    EXPECT_FALSE(platform::isControlShown(1, kDoneButton));
}

INSTANTIATE_TEST_SUITE_P(OneManOrTheWholeMove, EndMatchMidTurn,
                         ::testing::Values(MidTurnCase{"oneManMoved", false}, MidTurnCase{"moveMade", true}),
                         [](const ::testing::TestParamInfo<MidTurnCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace bgtest
