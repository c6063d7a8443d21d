// A double offered in the running program, asked and answered as a person does: the question the cube
// window puts and what the status line says before and after the answer.
#include <cctype>
#include <ostream>
#include <string>

#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/MessageTable.h"
#include "model/Players.h"
#include "model/Settings.h"

// After the game headers: Qt's keyword macros would clash with their field names.
#include "tests/support/ProgramFixture.h"

namespace bgtest {
namespace {

std::string msg(int n) { return std::string(messageText(n)); }

constexpr int kNamesWindow = 229;
constexpr int kDoubleWindow = 234;
constexpr int kEndOfGameWindow = 227;
constexpr int kQuestionText = 10;
constexpr int kRollButton = 3;
constexpr int kDoubleButton = 8;
constexpr int kPass = 2;

// The computer's last men at home, the human's far from theirs: the computer doubles at the start of its
// turn.
void computerDoubles()
{
    playOnFrom({{1, 24, 2}, {1, 23, 2}, {1, 22, 2}, {0, 12, 3}, {0, 11, 3}, {0, 10, 2}, {0, 9, 2}}, 1);
    postPrivateEvent(100);
    ProgramTest::settle();
}

// Two people at the board, Ada on roll in the opening position: she doubles Ben.
void adaDoublesBen()
{
    ProgramTest::shareTheBoardWith("Ben");
    playOnFromTheStart(0);
    ASSERT_TRUE(platform::isControlShown(1, kDoubleButton));
    ProgramTest::clickControl(1, kDoubleButton);
}

struct OfferCase {
    const char* name;
    const char* playerName;  // nullptr: the default name
    bool twoHumans;
    const char* asked;       // the name the question starts with, if any
    friend void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.name; }
};

class DoubleOffer : public ProgramTest, public ::testing::WithParamInterface<OfferCase> {};

// The one who must answer is asked by name wherever a name is shown, and the question reads as a sentence
// where none is; the status line and the window put the same question.
TEST_P(DoubleOffer, TheQuestionIsPutToThePlayerWhoAnswers)
{
    const OfferCase& c = GetParam();
    leavePreferences({"PLAYERNAME0  " + (c.playerName ? std::string(c.playerName) : msg(83)), "CUBEUSED  -1",
                      "BEAVERSALLOWED  0", "SOUND  0", "SPEECH  0"});
    startProgram();
    // Still the default name: the names window asks again, and the user keeps it.
    if (platform::frontWindow() == kNamesWindow) clickControl(kNamesWindow, 1);
    ASSERT_EQ(platform::frontWindow(), 1);
    if (c.twoHumans) adaDoublesBen();
    else computerDoubles();
    ASSERT_EQ(platform::frontWindow(), kDoubleWindow) << "a double is offered";
    keepPicture(kDoubleWindow, std::string("double-offered-") + c.name);
    std::string question = msg(14);
    if (*c.asked != '\0') question = std::string(c.asked) + ", " + question;
    else question[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(question[0])));
    EXPECT_EQ(platform::getControlText(kDoubleWindow, kQuestionText), question);
    EXPECT_EQ(statusLine(), question);
}

INSTANTIATE_TEST_SUITE_P(
    EachAnswerer, DoubleOffer,
    ::testing::Values(OfferCase{"namedPlayer", "Wilhelmina", false, "Wilhelmina"},
                      OfferCase{"defaultName", nullptr, false, ""},
                      OfferCase{"secondOfTwoHumans", "Ada", true, "Ben"}),
    [](const ::testing::TestParamInfo<OfferCase>& info) { return std::string(info.param.name); });

class TwoHumansAnswer : public ProgramTest, public ::testing::WithParamInterface<int> {};

// Once Ben has taken the double, or beavered it, the status line says whose roll it is now: Ada's, the
// doubler's, with no word left of the question or of a computer.
TEST_P(TwoHumansAnswer, TheStatusLineTellsTheDoublerToRollOnceTheDoubleIsTaken)
{
    leavePreferences({"PLAYERNAME0  Ada", "CUBEUSED  -1", "BEAVERSALLOWED  -1", "SOUND  0", "SPEECH  0"});
    startProgram();
    ASSERT_EQ(platform::frontWindow(), 1);
    adaDoublesBen();
    ASSERT_EQ(platform::frontWindow(), kDoubleWindow);
    clickControl(kDoubleWindow, GetParam());
    ASSERT_FALSE(platform::windowExists(kDoubleWindow));
    ASSERT_EQ(gGame.sideToMove, 0);
    EXPECT_EQ(gCube.value, GetParam() == 16 ? 4 : 2);
    EXPECT_EQ(statusLine(), "Ada, " + msg(213));
    EXPECT_TRUE(platform::isControlShown(1, kRollButton));
}

INSTANTIATE_TEST_SUITE_P(TakeOrBeaver, TwoHumansAnswer, ::testing::Values(1, 16),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 16 ? "beaver" : "take");
                         });

// The human passes the computer's double: the computer wins, the end-of-game window tells the result, and
// the status line under it no longer asks a question that has been answered.
TEST_F(ProgramTest, PassingTheComputersDoubleLeavesNoQuestionOnTheStatusLine)
{
    leavePreferences({"PLAYERNAME0  Ada", "CUBEUSED  -1", "SOUND  0", "SPEECH  0"});
    startProgram();
    ASSERT_EQ(platform::frontWindow(), 1);
    computerDoubles();
    ASSERT_EQ(platform::frontWindow(), kDoubleWindow);
    ASSERT_EQ(statusLine(), "Ada, " + msg(14));
    clickControl(kDoubleWindow, kPass);
    ASSERT_EQ(platform::frontWindow(), kEndOfGameWindow);
    keepPicture(1, "double-passed-board");
    EXPECT_TRUE(isSet(gGame.doubleDropped));
    EXPECT_EQ(gGame.winner, 1);
    EXPECT_EQ(statusLine().find(msg(14)), std::string::npos) << statusLine();
}

} // namespace
} // namespace bgtest
