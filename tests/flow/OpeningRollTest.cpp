// The opening roll in the running program, as the user sees it: the dice an automatic double shows and
// the prompt that goes with a won opening roll.
#include <string>
#include <utility>
#include <vector>

#include "model/Dice.h"
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/MessageTable.h"
#include "model/Settings.h"

// After the game headers: Qt's keyword macros would clash with their field names.
#include "tests/support/ProgramFixture.h"
#include "tests/support/TextFit.h"

#include <QEvent>
#include <QObject>

namespace bgtest {
namespace {

std::string msg(int n) { return std::string(messageText(n)); }

constexpr int kBoardMenu = 4;
constexpr int kManualDiceItem = 8;
constexpr int kManualDiceWindow = 250;
constexpr int kFaceThree = 5;
constexpr int kRollButton = 3;
constexpr int kUndoRollButton = 6;

// The dice of the roll each time the board window is painted while they show.
class DicePainted : public QObject {
public:
    std::vector<std::pair<int, int>> painted;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && isSet(gGame.diceShowing))
            painted.emplace_back(gDice[0].value, gDice[1].value);
        return false;
    }
};

// Manual dice, and the user answers every die with a 3: the equal opening dice double the cube, and the
// board shows them, not the last of the shaken faces, until they are taken away again.
TEST_F(ProgramTest, AnAutomaticDoubleShowsTheEqualDiceThatMadeIt)
{
    startAsUsual({"CUBEUSED  -1", "AUTODOUBLEMAX  3"});
    ASSERT_EQ(platform::frontWindow(), 1);
    chooseMenuItem(kBoardMenu, kManualDiceItem);
    ASSERT_TRUE(isSet(gOptions.manualDice));
    answers[kManualDiceWindow] = kFaceThree;
    DicePainted watcher;
    platform::windowContent(1)->installEventFilter(&watcher);
    clickControl(1, kRollButton);
    platform::windowContent(1)->removeEventFilter(&watcher);
    ASSERT_EQ(gCube.value, 2);
    ASSERT_TRUE(isSet(gGame.openingRollPending));
    ASSERT_FALSE(watcher.painted.empty());
    EXPECT_EQ(watcher.painted.back(), std::make_pair(3, 3)) << "the last dice painted before they went";
}

// Ann wins the opening roll and takes it back with Undo Roll: the prompt to play those dice goes with them,
// and comes back with the same dice when she rolls again.
TEST_F(ProgramTest, UndoingAWonOpeningRollTakesItsPromptAway)
{
    startAsUsual({"CUBEUSED  0"});
    ASSERT_EQ(platform::frontWindow(), 1);
    ASSERT_TRUE(isSet(gGame.openingRollPending));
    // The opening dice already drawn for this turn: Ann's 5 against the computer's 3.
    gTurns[gGame.turnIndex].dice[0] = 5;
    gTurns[gGame.turnIndex].dice[1] = 3;
    clickControl(1, kRollButton);
    ASSERT_EQ(gGame.sideToMove, 0);
    ASSERT_EQ(statusLine(), msg(326));
    clickControl(1, kUndoRollButton);
    ASSERT_FALSE(isSet(gGame.diceShowing));
    EXPECT_TRUE(platform::isControlShown(1, kRollButton));
    EXPECT_EQ(statusLine(), "");
    clickControl(1, kRollButton);
    EXPECT_EQ(statusLine(), msg(326));
    EXPECT_EQ(gDice[0].value, 5);
    EXPECT_EQ(gDice[1].value, 3);
}

// Ann wins the opening roll and hands it to the computer with Switch Sides: the computer plays those dice
// from her old men, and then it is her turn to roll, as after any turn of the computer's.
TEST_F(ProgramTest, SwitchingSidesOnAWonOpeningRollGivesTheTurnBackOnceTheComputerHasPlayedIt)
{
    constexpr int kSwitchSidesItem = 6;
    startAsUsual({"CUBEUSED  0"});
    ASSERT_EQ(platform::frontWindow(), 1);
    gTurns[gGame.turnIndex].dice[0] = 5;
    gTurns[gGame.turnIndex].dice[1] = 3;
    clickControl(1, kRollButton);
    ASSERT_EQ(gGame.sideToMove, 0);
    ASSERT_TRUE(isSet(gGame.openingRollPending));
    chooseMenuItem(kBoardMenu, kSwitchSidesItem);
    settle();
    EXPECT_NE(statusLine(), msg(326)) << "the prompt to play the won dice went with them";
    EXPECT_FALSE(isSet(gGame.openingRollPending));
    EXPECT_EQ(gTurns[1].dice[0] + gTurns[1].dice[1], 8) << "the computer played the opening dice";
    EXPECT_EQ(gGame.sideToMove, 0);
    EXPECT_TRUE(platform::isControlShown(1, kRollButton)) << "Ann has a Roll button";
}

// With Ctrl held, Switch Sides on her won opening roll only turns the position round: no computer turn
// comes, so the dice stay Ann's, and the move she picks takes her own men forward.
TEST_F(ProgramTest, SwitchingSidesWithCtrlHeldOnAWonOpeningRollLeavesTheDiceToTheUser)
{
    constexpr int kSwitchSidesItem = 6;
    constexpr int kSuggestionsButton = 10;
    constexpr int kSuggestionsWindow = 233;
    constexpr int kFirstSuggestion = 113;
    constexpr int kDoneButton = 14;
    startAsUsual({"CUBEUSED  0", "CLICKAFTERYOURMOVE  -1"});   // the move waits for Done
    ASSERT_EQ(platform::frontWindow(), 1);
    gTurns[gGame.turnIndex].dice[0] = 5;
    gTurns[gGame.turnIndex].dice[1] = 3;
    clickControl(1, kRollButton);
    ASSERT_EQ(gGame.sideToMove, 0);
    chooseMenuItem(kBoardMenu, kSwitchSidesItem, 1, Qt::ControlModifier);
    ASSERT_TRUE(isSet(gGame.diceShowing));
    EXPECT_EQ(gGame.sideToMove, 0) << "the dice are still Ann's to play";

    const auto pips = [](int side) {
        int sum = 0;
        for (int p = 0; p <= 25; ++p)
            if (gPoints[p].owner == side) sum += gPoints[p].count * (side == 0 ? p : 25 - p);
        return sum;
    };
    const int before[2] = {pips(0), pips(1)};
    clickControl(1, kSuggestionsButton);
    ASSERT_EQ(platform::frontWindow(), kSuggestionsWindow);
    clickControl(kSuggestionsWindow, kFirstSuggestion);
    EXPECT_EQ(pips(0), before[0] - 8) << "Ann's men went forward by her 5 and 3";
    EXPECT_EQ(pips(1), before[1]) << "the other side's men stayed where they were";
    // Done: the computer rolls dice of its own, which its turn records, and the prompt has gone.
    clickControl(1, kDoneButton);
    settle();
    EXPECT_NE(gTurns[1].dice[0], 0) << "the computer's turn rolled";
    EXPECT_NE(statusLine(), msg(326));
    EXPECT_TRUE(platform::isControlShown(1, kRollButton)) << "Ann rolls next";
}

// What the status line shows is read whole on the small board, the narrowest, in each of the six
// languages: the prompt of a won opening roll, rolled with the Roll button, and every other message the
// line shows on its own.
TEST_F(ProgramTest, StatusLineMessagesFitTheSmallBoardInEveryLanguage)
{
    const int alone[] = {11, 12, 13, 15, 16, 17, 18, 19, 20, 22, 77, 78, 79, 96, 97, 99, 103, 116, 124, 142, 157,
                         158, 174, 220, 271, 272, 273, 295, 300, 340, 341, 371, 375};
    for (int language = 1; language <= 6; ++language) {
        startAsUsual({"CUBEUSED  0", "LANGUAGE  " + std::to_string(language), "PREFERREDDEFAULTBOARD  2"});
        SCOPED_TRACE(gLanguages[language].name.str());
        ASSERT_EQ(gLanguage, language);
        ASSERT_EQ(gBoardKind, 1) << "the small board";
        gTurns[gGame.turnIndex].dice[0] = 5;
        gTurns[gGame.turnIndex].dice[1] = 3;
        clickControl(1, kRollButton);
        ASSERT_EQ(statusLine(), msg(326));
        EXPECT_EQ(textfit::describe(textfit::checkWindow(1)), "");
        for (const int n : alone) {
            showStatusMessage(messageText(n), false);
            EXPECT_EQ(textfit::describe(textfit::checkWindow(1)), "") << "message " << n;
        }
        restart();
    }
}

} // namespace
} // namespace bgtest
