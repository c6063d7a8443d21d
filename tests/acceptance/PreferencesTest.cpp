// Preferences as a user changes them: each pane chosen by its tab, a box on it clicked, OK; the changes
// hold in the game and after the program is started again. Then the direction of play changed from the
// Board menu, and the game played on through the mouse on the board turned the other way.
#include <map>
#include <set>

#include "model/GameState.h"
#include "model/Settings.h"
#include "tests/acceptance/AcceptanceFixture.h"

#include <QTabBar>

namespace acceptance {
namespace {

constexpr int kPreferencesItem = 3;
constexpr int kPreferencesTabs = 3;
constexpr int kChangeDirectionItem = 4;

class Preferences : public AcceptanceTest {
protected:
    // Boxes a user may click, the first shown on each pane taken, and the settings they stand for (the
    // sounds themselves stay off: no sound device is there to play them).
    static std::map<int, Flag*> boxes()
    {
        return {{13, &gRules.offerConcessions}, {43, &gMoving.smartPlacement}, {24, &gSoundSpeech.pieceSound},
                {62, &gTutor.tutorActive},      {74, &gOptions.showPipCount}};
    }
    void clickTab(int index)
    {
        auto* tabs = qobject_cast<QTabBar*>(platform::controlWidget(kPreferences, kPreferencesTabs));
        ASSERT_NE(tabs, nullptr) << "Preferences has no tabs";
        ASSERT_LT(index, tabs->count());
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
        stepDone("tab " + std::to_string(index + 1) + " of Preferences");
    }
};

TEST_F(Preferences, EachPaneChangedByOkHoldsAndTheBoardTurnsForTheOtherDirection)
{
    startAs({}, 29);
    ASSERT_TRUE(playUntil([] { return humanToRoll(); }));
    choose(kEditMenu, kPreferencesItem);
    ASSERT_EQ(front(), kPreferences);

    std::map<int, Flag> wanted;   // box id: the setting it should hold after OK
    std::set<int> panesChanged;
    const std::map<int, Flag*> all = boxes();
    for (int tab = 0; tab < 5; ++tab) {
        clickTab(tab);
        ASSERT_FALSE(::testing::Test::HasFailure());
        for (const auto& [id, setting] : all) {
            QWidget* box = platform::controlWidget(kPreferences, id);
            if (wanted.count(id) || !box || !box->isVisible() || !box->isEnabled()) continue;
            wanted[id] = isSet(*setting) ? kFalse : kTrue;
            click(kPreferences, id);
            panesChanged.insert(tab);
            break;
        }
    }
    EXPECT_EQ(panesChanged.size(), 5u) << "a pane of Preferences showed none of the boxes";
    click(kPreferences, 1);
    EXPECT_NE(front(), kPreferences) << "OK did not close Preferences";
    for (const auto& [id, value] : wanted) EXPECT_EQ(*all.at(id), value) << "OK did not keep box " << id;

    // The user's next start: what was set comes back from the preferences file.
    quitProgram();
    startProgram();
    for (const auto& [id, value] : wanted) EXPECT_EQ(*all.at(id), value) << "box " << id << " was not kept for the next start";

    // Board > Change Direction of Play, then a move made by the mouse on the board as it now stands.
    const int direction = gMoving.playDirection;
    ASSERT_TRUE(playUntil([] { return humanToRoll(); }));
    choose(kBoardMenu, kChangeDirectionItem);
    EXPECT_NE(gMoving.playDirection, direction);
    ASSERT_TRUE(playUntilHumanMoves());
    moveMen();
    ASSERT_TRUE(playUntil([] { return humanToRoll(); }));
}

} // namespace
} // namespace acceptance
