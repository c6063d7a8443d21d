// Preferences as a user sets them: a change on each of the five panes, reached by their tabs, then OK,
// and each change seen in the play that follows: the cube no longer offered, the men moved by the new
// method, the dice sound started, the tutor's grade, the pip counts on the board and the dice rolled
// without a click.
#include "model/GameState.h"
#include "model/Settings.h"
#include "shell/Sounds.h"
#include "tests/acceptance/AcceptanceFixture.h"

#include <QTabBar>

namespace acceptance {
namespace {

constexpr int kPreferencesItem = 3;
constexpr int kTabs = 3;

class PreferencesPanes : public AcceptanceTest {
protected:
    // A click on the pane's tab at the top of the window.
    void showPane(int tab)
    {
        auto* tabs = qobject_cast<QTabBar*>(platform::controlWidget(kPreferences, kTabs));
        ASSERT_NE(tabs, nullptr) << "Preferences has no tabs";
        ASSERT_LT(tab - 1, tabs->count());
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab - 1).center());
        stepDone("the tab of pane " + std::to_string(tab));
        ASSERT_EQ(tabs->currentIndex(), tab - 1);
    }

    // What the user sees of the five settings while the game is played on for a few turns.
    struct Seen {
        bool doubleOffered = false, soundStarted = false, graded = false, rolledByClick = false;
    };
    Seen playOn(int turns)
    {
        Seen seen;
        const int until = gGame.turnIndex + turns;
        EXPECT_TRUE(playUntil([&] {
            seen.doubleOffered = seen.doubleOffered || (humanToRoll() && platform::isControlShown(kBoard, kDouble));
            seen.rolledByClick = seen.rolledByClick || humanToRoll();
            seen.soundStarted = seen.soundStarted || gLastSoundStarted != 0;
            seen.graded = seen.graded || isSet(gTutor.graded);
            return gGame.turnIndex >= until && humanMoving();
        }));
        return seen;
    }
};

TEST_F(PreferencesPanes, AChangeOnEachPaneTakesEffectAfterOk)
{
    habits.method = 2;
    startAs({"MOVEMETHOD  2", "CUBEUSED  1", "TUTORACTIVE  0", "TUTORDISPLAY  1", "AUTOROLL  0", "SHOWPIPCOUNT  0"}, 81);
    const Seen before = playOn(4);
    EXPECT_TRUE(before.doubleOffered && before.rolledByClick);
    EXPECT_FALSE(before.soundStarted || before.graded);

    choose(kEditMenu, kPreferencesItem);
    ASSERT_EQ(front(), kPreferences);
    showPane(1);
    click(kPreferences, 10);   // Use the doubling cube, off
    showPane(2);
    click(kPreferences, 55);   // Move pieces by: Click the target point
    showPane(3);
    click(kPreferences, 22);   // Sound
    showPane(4);
    click(kPreferences, 62);   // Use the tutor, with its face
    showPane(5);
    click(kPreferences, 58);   // Roll the dice automatically
    click(kPreferences, 74);   // Show the pip counts
    click(kPreferences, 1);
    ASSERT_NE(front(), kPreferences);

    // The man in hand is put down by the new method: a click on its target.
    habits.method = 4;
    moveMen();
    const Seen after = playOn(6);
    EXPECT_TRUE(after.soundStarted) << "no sound after Sound was set";
    EXPECT_TRUE(after.graded) << "no grade from the tutor";
    EXPECT_FALSE(after.doubleOffered) << "the Double button stays with the cube off";
    EXPECT_FALSE(after.rolledByClick) << "the dice waited for a click after Roll the dice automatically";
    // The board shows the pip counts: it is not the board composed without them.
    ASSERT_EQ(boardinput::pixelsUnlikeTheRecords(), 0);
    gOptions.showPipCount = kFalse;
    EXPECT_GT(boardinput::pixelsUnlikeTheRecords(), 0) << "no pip counts on the board";
    gOptions.showPipCount = kTrue;
}

} // namespace
} // namespace acceptance
