// The session ended by the system (a logout) while the computer's double, or its offer to resign, waits
// for Ann's answer: the game she saves on exit, or the match game, comes back at the next start with the
// computer to move, and the computer begins its turn again. Between two people, a double whose answer the
// session cut off is saved as not made.
#include <csignal>
#include <ostream>
#include <string>
#include <vector>

#include "model/GameState.h"
#include "model/MatchState.h"
#include "model/RunFlags.h"
#include "model/Stats.h"

// After the game headers: Qt's keyword macros would clash with their field names.
#include "tests/support/ProgramFixture.h"

namespace bgtest {
namespace {

constexpr int kGameMenu = 3;
constexpr int kNewMatchItem = 4;
constexpr int kNewMatchWindow = 254;
constexpr int kMatchLengthField = 125;
constexpr int kDoubleWindow = 234;
constexpr int kQuestionWindow = 249;
constexpr int kYes = 1;

constexpr int kResignationOfferWindow = 246;

// The system ends the session, as a logout does, and the user starts the program again.
class LoggedOutTest : public ProgramTest {
protected:
    void logOutAndStartAgain()
    {
        std::raise(SIGTERM);
        settle();
        ASSERT_TRUE(waitFor([] { return platform::frontWindow() == 1; }));
        stopProgram();
        startProgram();
    }
};

struct QuitCase {
    const char* name;
    bool match;
    bool offerToResign;   // the computer, far behind, offers to resign instead of doubling
    friend void PrintTo(const QuitCase& c, std::ostream* os) { *os << c.name; }
};

class QuitWhileTheComputerWaits : public LoggedOutTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitWhileTheComputerWaits, TheNextStartOffersItAgain)
{
    const bool match = GetParam().match;
    const bool offer = GetParam().offerToResign;
    // A match is saved at every end of session and asked after at the next start.
    std::vector<std::string> preferences;
    if (!match) preferences = {"SAVEGAMEONEXIT  -1", "LOADGAMEONSTARTUP  -1"};
    if (offer) preferences.insert(preferences.end(), {"OFFERCONCESSIONS  -1", "CUBEUSED  0"});
    startAsUsual(preferences);
    const int waiting = offer ? kResignationOfferWindow : kDoubleWindow;
    ASSERT_EQ(platform::frontWindow(), 1);
    if (match) {
        chooseMenuItem(kGameMenu, kNewMatchItem);
        ASSERT_EQ(platform::frontWindow(), kNewMatchWindow);
        typeInto(kNewMatchWindow, kMatchLengthField, "5");
        clickControl(kNewMatchWindow, 1);
        ASSERT_EQ(gMatchLength, 5);
        gSessionStats.pointsWon[0] = 2;
        gSessionStats.pointsWon[1] = 1;
    }
    // The computer's men nearly home, Ann's far from hers: the computer doubles at the start of its turn.
    // The other way round it offers to resign.
    if (offer) playOnFrom({{0, 1, 2}, {0, 2, 2}, {0, 3, 2}, {1, 13, 5}, {1, 14, 5}, {1, 15, 5}}, 1);
    else playOnFrom({{1, 24, 2}, {1, 23, 2}, {1, 22, 2}, {0, 12, 3}, {0, 11, 3}, {0, 10, 2}, {0, 9, 2}}, 1);
    postPrivateEvent(100);
    settle();
    ASSERT_EQ(platform::frontWindow(), waiting);

    ASSERT_NO_FATAL_FAILURE(logOutAndStartAgain());
    if (match) {
        ASSERT_EQ(platform::frontWindow(), kQuestionWindow) << "the match in progress is offered";
        clickControl(kQuestionWindow, kYes);
    }
    EXPECT_EQ(informationShown, std::vector<std::string>{}) << "nothing was refused";
    ASSERT_EQ(platform::frontWindow(), waiting) << "status \"" << statusLine() << "\"";
    EXPECT_EQ(gGame.sideToMove, 1);
    if (offer) {
        EXPECT_EQ(gPoints[15].count, 5);
        // Ann's nine men off in the tray she bears off into; the computer has none off.
        EXPECT_EQ(gPoints[26].count, 9);
        EXPECT_EQ(gPoints[27].count, 0);
    } else {
        EXPECT_EQ(gCube.value, 2);
        EXPECT_EQ(gPoints[22].count, 2);
        EXPECT_EQ(gPoints[9].count, 2);
        // Ann's five men off in the tray she bears off into, the computer's nine in its own.
        EXPECT_EQ(gPoints[26].count, 5);
        EXPECT_EQ(gPoints[27].count, 9);
    }
    EXPECT_EQ(gPoints[26].owner, 0);
    if (match) {
        EXPECT_EQ(gPlayType, 2);
        EXPECT_EQ(gMatchLength, 5);
        EXPECT_EQ(gSessionStats.pointsWon[0], 2);
        EXPECT_EQ(gSessionStats.pointsWon[1], 1);
    }
}

// A session ended after a game the computer won, when the winner of the last game begins the next: the
// game saved on exit is the next one's start with the computer to move, and the next start plays it on
// with the computer's first turn instead of calling it a game for two people.
class QuitAfterAGame : public LoggedOutTest {};

TEST_F(QuitAfterAGame, TheNextGameTheComputerBeginsIsLoadedAtTheNextStart)
{
    startAsUsual({"SAVEGAMEONEXIT  -1", "LOADGAMEONSTARTUP  -1", "WHOROLLSFIRST  2", "CUBEUSED  0",
                  "OFFERCONCESSIONS  0"});
    ASSERT_EQ(platform::frontWindow(), 1);
    // The computer's last man bears off with any roll.
    playOnFrom({{1, 24, 1}, {0, 6, 2}}, 1);
    postPrivateEvent(100);
    settle();
    ASSERT_TRUE(isSet(gGame.gameOver));
    ASSERT_EQ(gSessionStats.header, 1) << "the computer won";

    ASSERT_NO_FATAL_FAILURE(logOutAndStartAgain());
    EXPECT_EQ(informationShown, std::vector<std::string>{}) << "nothing was refused";
    EXPECT_FALSE(isSet(gGame.gameOver));
    EXPECT_FALSE(isSet(gGame.openingRollPending));
    EXPECT_EQ(gTurns[1].side, 1) << "the computer began";
    EXPECT_GT(gTurns[1].movesMade, 0);
    EXPECT_EQ(gGame.turnIndex, 2);
    EXPECT_EQ(gGame.sideToMove, 0);
}

// Two people at the board: the session ends while the other player's answer to a double is still open.
// Nobody took that double, so the game saved on exit comes back as it stood before it: the doubler on
// roll with the cube where it was, free to double again, instead of a cube the other player never took.
class QuitWhileAPlayerIsAsked : public LoggedOutTest, public ::testing::WithParamInterface<int> {};

TEST_P(QuitWhileAPlayerIsAsked, TheDoubleIsNotSavedAsTaken)
{
    const int doubler = GetParam();
    constexpr int kDoubleButton = 8;
    startAsUsual({"SAVEGAMEONEXIT  -1", "LOADGAMEONSTARTUP  -1", "CUBEUSED  -1", "BEAVERSALLOWED  0",
                  "OFFERCONCESSIONS  0"});
    ASSERT_EQ(platform::frontWindow(), 1);
    shareTheBoardWith("Ben");
    // The opening position after Ann's 3-1: an even game, in which the computer does not double.
    playOnFrom({{0, 6, 4}, {0, 5, 2}, {0, 8, 2}, {0, 13, 5}, {0, 24, 2}, {1, 19, 5}, {1, 17, 3}, {1, 12, 5}, {1, 1, 2}},
               doubler);
    ASSERT_TRUE(platform::isControlShown(1, kDoubleButton));
    clickControl(1, kDoubleButton);
    ASSERT_EQ(platform::frontWindow(), kDoubleWindow) << "the other player is asked";

    ASSERT_NO_FATAL_FAILURE(logOutAndStartAgain());
    EXPECT_EQ(informationShown, std::vector<std::string>{}) << "nothing was refused";
    ASSERT_EQ(platform::frontWindow(), 1) << "status \"" << statusLine() << "\"";
    EXPECT_EQ(gCube.value, 1) << "the double was never taken";
    EXPECT_EQ(gCube.owner, 2);
    EXPECT_EQ(gPoints[5].count, 2);
    if (doubler == 0) {
        EXPECT_EQ(gGame.sideToMove, 0);
        EXPECT_FALSE(isSet(gGame.diceShowing));
        EXPECT_TRUE(platform::isControlShown(1, kDoubleButton)) << "Ann may double again";
    } else {
        // Ben's side is the computer's again: it begins the turn Ben had not rolled.
        EXPECT_GT(gTurns[gGame.turnIndex - 1].movesMade, 0);
        EXPECT_EQ(gTurns[gGame.turnIndex - 1].side, 1);
        EXPECT_EQ(gGame.sideToMove, 0);
    }
}

// The session ends while Ann arranges men on an emptied board, either right after the start brought her
// saved game back or after she resigned that game and began another. A board that cannot be played is not
// saved, and neither comes the game saved before back: she had given up its position, or played it to its
// end and been counted for it. The next start begins a new game, without a word.
struct ArrangeCase {
    const char* name;
    bool resignFirst;
    friend void PrintTo(const ArrangeCase& c, std::ostream* os) { *os << c.name; }
};

class QuitWhileArranging : public LoggedOutTest, public ::testing::WithParamInterface<ArrangeCase> {};

TEST_P(QuitWhileArranging, TheNextStartBeginsANewGame)
{
    constexpr int kBoardMenu = 4;
    constexpr int kSetUpEmptyBoardItem = 11;
    constexpr int kResignItem = 7;
    constexpr int kResignWindow = 235;
    constexpr int kEndOfGameWindow = 227;
    constexpr int kNewGame = 1;
    startAsUsual({"SAVEGAMEONEXIT  -1", "LOADGAMEONSTARTUP  -1", "CUBEUSED  0"});
    playOnFrom({{0, 6, 5}, {0, 8, 3}, {0, 13, 4}, {0, 11, 1}, {0, 24, 2}, {1, 19, 5}, {1, 17, 3}, {1, 12, 5}, {1, 1, 2}},
               0);
    quitProgram();
    startProgram();
    ASSERT_EQ(gPoints[11].count, 1) << "the game saved on exit";
    if (GetParam().resignFirst) {
        chooseMenuItem(kGameMenu, kResignItem);
        ASSERT_EQ(platform::frontWindow(), kResignWindow);
        clickControl(kResignWindow, 1);
        ASSERT_EQ(platform::frontWindow(), kEndOfGameWindow);
        ASSERT_EQ(gRunningStats.gamesWon[1], 1) << "the resigned game is counted";
        clickControl(kEndOfGameWindow, kNewGame);
        ASSERT_EQ(platform::frontWindow(), 1);
    }

    chooseMenuItem(kBoardMenu, kSetUpEmptyBoardItem);
    ASSERT_TRUE(isSet(gBoardSetupMode));
    ASSERT_EQ(gPoints[26].count, 15);
    ASSERT_NO_FATAL_FAILURE(logOutAndStartAgain());
    EXPECT_EQ(informationShown, std::vector<std::string>{}) << "nothing was refused";
    EXPECT_FALSE(isSet(gBoardSetupMode));
    EXPECT_TRUE(isSet(gGame.openingRollPending)) << "a new game";
    EXPECT_EQ(gPoints[11].count, 0) << "the game saved before came back";
    EXPECT_EQ(gPoints[13].count, 5);
    EXPECT_EQ(gPoints[6].count, 5);
    EXPECT_EQ(gPoints[26].count, 0);
}

INSTANTIATE_TEST_SUITE_P(RightAfterLoadingOrAfterResigning, QuitWhileArranging,
                         ::testing::Values(ArrangeCase{"rightAfterLoading", false}, ArrangeCase{"afterResigningIt", true}),
                         [](const ::testing::TestParamInfo<ArrangeCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(EitherDoubler, QuitWhileAPlayerIsAsked, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 0 ? "annDoubles" : "benDoubles");
                         });

INSTANTIATE_TEST_SUITE_P(SingleGameMatchAndOffer, QuitWhileTheComputerWaits,
                         ::testing::Values(QuitCase{"savedOnExit", false, false}, QuitCase{"matchGame", true, false},
                                           QuitCase{"offerToResign", false, true}),
                         [](const ::testing::TestParamInfo<QuitCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace bgtest
