// The opening roll in the running program, as the user sees it.
#include <utility>
#include <vector>

#include "model/Dice.h"
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/Settings.h"

// After the game headers: Qt's keyword macros would clash with their field names.
#include "tests/support/ProgramFixture.h"

#include <QEvent>
#include <QObject>

namespace bgtest {
namespace {

constexpr int kBoardMenu = 4;
constexpr int kManualDiceItem = 8;
constexpr int kManualDiceWindow = 250;
constexpr int kFaceThree = 5;
constexpr int kRollButton = 3;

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

} // namespace
} // namespace bgtest
