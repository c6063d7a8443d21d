// The dialogs in the running program, used as a person uses them: start-up, the names, the double, two
// humans and the board direction, match play at start-up and the swap of the opening dice.
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/MessageTable.h"
#include "model/Places.h"
#include "model/Players.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "flow/ButtonCode.h"
#include "speech/SpeechRecognition.h"

// After the game headers: Qt's keyword macros would clash with their field names.
#include "tests/support/ProgramFixture.h"


namespace bgtest {
namespace {

std::string msg(int n) { return std::string(messageText(n)); }

constexpr int kNamesWindow = 229;
constexpr int kDoubleWindow = 234;
constexpr int kTwoHumansWindow = 247;
constexpr int kGameMenu = 3;

// A game under way at this position: the opening made, the side to move without dice. Stacks are
// {side, place, men}; the men of a side not listed are in its tray.
void playOnFrom(std::initializer_list<std::array<int, 3>> stacks, int sideToMove)
{
    clearBoard();
    for (const auto& s : stacks) addPiecesToPoint(s[0], s[1], s[2]);
    fillTraysWithMissingPieces();
    gGame.openingRollPending = kFalse;
    gGame.diceShowing = kFalse;
    gGame.sideToMove = static_cast<std::int16_t>(sideToMove);
    gGame.turnIndex = 3;
    gTurns[3].side = static_cast<std::int16_t>(sideToMove);
    services::setButtonsForTurn();
    redrawBoard();
}

class PlayingProgramTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        leavePreferences({"PLAYERNAME0  Wilhelmina", "CUBEUSED  -1", "BEAVERSALLOWED  0"});
        startProgram();
        ASSERT_EQ(platform::frontWindow(), 1);
    }
};

TEST_F(ProgramTest, TheNameGivenAtTheFirstStartIsGreetedAndTheGreetingStaysWithTheFirstGame)
{
    startProgram();
    ASSERT_EQ(platform::frontWindow(), kNamesWindow) << "a first start asks for the name";
    typeInto(kNamesWindow, 11, "Wilhelmina");
    clickControl(kNamesWindow, 1);
    EXPECT_FALSE(platform::windowExists(kNamesWindow));
    EXPECT_EQ(statusLine(), msg(109) + " Wilhelmina");
    EXPECT_TRUE(platform::isControlShown(1, 3)) << "the first game waits for the roll";

    // The next start greets by the name, and its first game leaves the greeting too.
    restartProgram();
    EXPECT_EQ(platform::frontWindow(), 1);
    EXPECT_EQ(statusLine(), msg(109) + " Wilhelmina");
    EXPECT_TRUE(platform::isControlShown(1, 3));
}

TEST_F(PlayingProgramTest, TheDoubleWindowsInformationButtonsAnswerOnTheBoardsStatusLineAndLeaveItOpen)
{
    // The computer's last men at home, the human's far from theirs: the computer doubles.
    playOnFrom({{1, 24, 2}, {1, 23, 2}, {1, 22, 2}, {0, 12, 3}, {0, 11, 3}, {0, 10, 2}, {0, 9, 2}}, 1);
    postPrivateEvent(100);
    settle();
    ASSERT_EQ(platform::frontWindow(), kDoubleWindow) << "the computer doubles";
    for (const int hold : {50, 150}) {
        clickControl(kDoubleWindow, 12, hold);
        EXPECT_EQ(statusLine().rfind(msg(8) + ":", 0), 0u) << statusLine();
        clickControl(kDoubleWindow, 13, hold);
        EXPECT_EQ(statusLine().rfind(msg(98), 0), 0u) << statusLine();
        clickControl(kDoubleWindow, 14, hold);
        EXPECT_TRUE(statusLine() == msg(145) || statusLine() == msg(146)) << statusLine();
        EXPECT_EQ(platform::frontWindow(), kDoubleWindow) << "the double is still to be answered";
    }
    EXPECT_EQ(gCube.value, 2);
    clickControl(kDoubleWindow, 1);
    EXPECT_FALSE(platform::windowExists(kDoubleWindow));
    EXPECT_EQ(gCube.owner, 0) << "taken: the human owns the cube";
}

TEST_F(PlayingProgramTest, ATakeBetweenTwoHumansStartsNoComputerMoveAndGivesTheEarlierSpokenCommandsBack)
{
    chooseMenuItem(kGameMenu, 9);
    ASSERT_EQ(platform::frontWindow(), kTwoHumansWindow);
    typeInto(kTwoHumansWindow, 12, "Bartholomew");
    clickControl(kTwoHumansWindow, 1);
    ASSERT_TRUE(isSet(gGame.twoHumans));
    playOnFrom({{0, 6, 5}, {0, 8, 3}, {0, 13, 5}, {0, 24, 2}, {1, 19, 5}, {1, 17, 3}, {1, 12, 5}, {1, 1, 2}}, 0);
    // Models told apart without a recognizer: a window only moves them between the slots.
    for (int slot = 0; slot <= 9; ++slot) gLanguageModels[slot] = 100 + slot;
    selectSpeechModelForButtons();
    const auto before = gActiveLanguageModel;
    const int turn = gGame.turnIndex;
    ASSERT_TRUE(platform::isControlShown(1, 8)) << "the double button is offered";
    clickControl(1, 8);
    ASSERT_EQ(platform::frontWindow(), kDoubleWindow) << "the other human is asked";
    EXPECT_EQ(gActiveLanguageModel, gLanguageModels[5]);
    clickControl(kDoubleWindow, 1);
    EXPECT_FALSE(platform::windowExists(kDoubleWindow));
    EXPECT_EQ(gCube.value, 2);
    EXPECT_EQ(gCube.owner, 1);
    // The doubler rolls next: nobody moved, the computer least of all.
    EXPECT_EQ(gGame.sideToMove, 0);
    EXPECT_EQ(gGame.turnIndex, turn);
    EXPECT_FALSE(isSet(gGame.diceShowing));
    EXPECT_EQ(gActiveLanguageModel, before);
}

} // namespace
} // namespace bgtest
