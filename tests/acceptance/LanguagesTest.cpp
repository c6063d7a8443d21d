// The program in each of its six languages, chosen from the Language menu as a user does: a game played
// to the human's move, then every window the user can open from there, each measured as it comes to the
// front (every text must fit its control), the drawer and the board's buttons checked after the change of
// language and after a change of board size, and Preferences left by Cancel without a change.
#include "model/GameState.h"
#include "model/Settings.h"
#include "tests/acceptance/AcceptanceFixture.h"
#include "tests/support/TextFit.h"

#include <QMenu>
#include <QMenuBar>

namespace acceptance {
namespace {

constexpr int kLanguageMenu = 10;

class Languages : public AcceptanceTest, public ::testing::WithParamInterface<int> {
protected:
    // File > Language > the language's item: the submenu opened from its item, then the item clicked.
    void chooseLanguage(int item)
    {
        auto* bar = platform::windowFrame(kBoard)->findChild<QMenuBar*>();
        ASSERT_NE(bar, nullptr);
        QMenu* file = platform::menuWidget(kFileMenu);
        QMenu* languages = platform::menuWidget(kLanguageMenu);
        ASSERT_TRUE(file && languages);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file->menuAction()).center());
        ASSERT_TRUE(waitFor([file] { return file->isVisible(); }, 2000)) << "the File menu did not open";
        QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(languages->menuAction()).center());
        ASSERT_TRUE(waitFor([languages] { return languages->isVisible(); }, 2000)) << "the Language menu did not open";
        QAction* chosen = languages->actions().value(item - 1);
        ASSERT_NE(chosen, nullptr);
        QTest::mouseClick(languages, Qt::LeftButton, {}, languages->actionGeometry(chosen).center());
        settle();
        check("language item " + std::to_string(item));
    }

    // A window opened from a menu comes to the front (its texts are measured then) and is closed by a
    // click on its Cancel, or on its OK where it has no Cancel.
    void openAndClose(int menu, int item, const char* what)
    {
        choose(menu, item);
        const int window = front();
        EXPECT_GT(window, kBoard) << what << " did not come to the front";
        if (window <= kBoard) return;
        const int button = platform::controlWidget(window, 2) != nullptr ? 2 : 1;
        click(window, button);
        EXPECT_FALSE(platform::windowExists(window) && platform::isWindowVisible(window))
            << what << " (window " << window << ") stays after a click on control " << button;
    }
};

TEST_P(Languages, EveryWindowShowsItsTextsWholeAfterTheLanguageIsChosen)
{
    const int language = GetParam();
    startAs({}, 60 + language);
    if (language != 1) chooseLanguage(language);
    ASSERT_EQ(gLanguage, language);
    ASSERT_TRUE(playUntilHumanMoves());

    // The drawer, opened by Info: its names, scores and six buttons (the checks after each step).
    click(kBoard, kInfo);
    ASSERT_TRUE(isSet(gDrawerOpen));
    // The board's own row: its buttons and the status line.
    EXPECT_TRUE(textfit::checkWindow(kBoard).empty()) << textfit::describe(textfit::checkWindow(kBoard));

    // Preferences: a setting changed and Cancel (Escape) keeps what was set.
    choose(kEditMenu, 3);
    ASSERT_EQ(front(), kPreferences);
    const std::pair<int, Flag*> boxes[] = {{10, &gRules.cubeUsed},
                                           {22, &gSoundSpeech.sound},
                                           {41, &gMoving.automaticMoves},
                                           {47, &gOptions.saveGameOnExit}};
    Flag* changed = nullptr;
    Flag was = kFalse;
    for (const auto& [id, setting] : boxes) {
        QWidget* box = platform::controlWidget(kPreferences, id);
        if (!box || !box->isVisible()) continue;
        changed = setting;
        was = *setting;
        click(kPreferences, id);
        break;
    }
    ASSERT_NE(changed, nullptr) << "no check box on the first pane of Preferences";
    dismiss();
    EXPECT_NE(front(), kPreferences);
    EXPECT_EQ(*changed, was) << "Cancel kept a change";

    openAndClose(kStatsMenu, 2, "This Game");
    openAndClose(kStatsMenu, 3, "This Session");
    openAndClose(kStatsMenu, 4, "All Games");
    openAndClose(kStatsMenu, 5, "Your Dice Rolls");
    openAndClose(kGameMenu, 11, "Roll Out Position");

    // The other board size and back: the buttons and the drawer are laid out again, whole.
    constexpr int kMediumBoard = 4, kSmallBoard = 5;
    const bool small = !platform::isMenuItemEnabled(kFileMenu, kSmallBoard);
    choose(kFileMenu, small ? kMediumBoard : kSmallBoard);
    choose(kFileMenu, small ? kSmallBoard : kMediumBoard);
    EXPECT_TRUE(textfit::checkWindow(kBoard).empty()) << textfit::describe(textfit::checkWindow(kBoard));

    if (language != 1) {
        chooseLanguage(1);
        EXPECT_EQ(gLanguage, 1);
    }
    ASSERT_TRUE(isSet(gDrawerOpen));
    ASSERT_TRUE(playUntilHumanMoves());
}

INSTANTIATE_TEST_SUITE_P(Acceptance, Languages, ::testing::Values(1, 2, 3, 4, 5, 6),
                         [](const ::testing::TestParamInfo<int>& info) { return "Language" + std::to_string(info.param); });

} // namespace
} // namespace acceptance
