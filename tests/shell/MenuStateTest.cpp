/*
 * Drives the menu state code against real Qt menus and reads the result back as enabled flags,
 * check marks and item texts. Each test starts from freshly built menus with a board window in
 * front, changes the global records the menu code reads (board name, game flags, sound settings,
 * language), and then calls enableMenus or a toggle. The tests therefore set those globals before
 * the refreshing call, since the menus follow them only when it runs. Menu items count from 1,
 * while the QAction lists behind them count from 0.
 */
#include "tests/shell/MenuStateFixture.h"

#include "board/BoardImageSet.h"
#include "model/GameState.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "shell/FullScreen.h"
#include "shell/Sounds.h"

#include <QAction>
#include <QMenu>

using namespace menus;

namespace {

class MenuStateTest : public shelltest::MenuTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first: it fills the language item map and opens the board
        // window before the menus are built.
        MenuTest::SetUp();
        buildMenus();
    }
};

TEST_F(MenuStateTest, EnableMenusKeepsTheBuiltInBoardInUseDisabled)
{
    gBoardName = gMediumBoardName.view();
    enableMenus();
    // Item 0 stands for the menu itself, so this checks the titles and not single commands.
    for (int menu = _fileMenu; menu <= _helpMenu; ++menu) EXPECT_TRUE(platform::isMenuItemEnabled(menu, 0));
    EXPECT_FALSE(platform::isMenuItemEnabled(_fileMenu, 4));
    EXPECT_TRUE(platform::isMenuItemEnabled(_fileMenu, 5));
    // Enables the item behind the back of enableMenus, to show that the next refresh disables it
    // again because the medium board is still in use.
    enableMediumBoardItem(1);
    enableMenus();
    EXPECT_FALSE(platform::isMenuItemEnabled(_fileMenu, 4));

    gBoardName = "Marble";
    enableMenus();
    EXPECT_TRUE(platform::isMenuItemEnabled(_fileMenu, 4));
    EXPECT_TRUE(platform::isMenuItemEnabled(_fileMenu, 5));
}

// Qt draws a box beside every checkable item, so an item may be checkable only while it carries its mark.
std::vector<std::string> itemsWithAnEmptyBox()
{
    std::vector<std::string> found;
    // The int casts give the braced list one element type, which the range-for needs to deduce it.
    for (int menu : {int(_fileMenu), int(_editMenu), int(_gameMenu), int(_boardMenu), int(_statsMenu),
                     int(_helpMenu), int(gLanguageMenu), int(gSoundLevelMenu)}) {
        const QList<QAction*> actions = platform::menuWidget(menu)->actions();
        for (int k = 0; k < actions.size(); ++k)
            if (actions[k]->isCheckable() && !actions[k]->isChecked())
                found.push_back(platform::menuTitle(menu) + " item " + std::to_string(k + 1));
    }
    return found;
}

TEST_F(MenuStateTest, OnlyMarkedItemsCarryACheckBox)
{
    gBoardName = gMediumBoardName.view();
    enableMenus();
    EXPECT_EQ(itemsWithAnEmptyBox(), std::vector<std::string>{});
    // Index 3 is item 4 and index 4 is item 5, the two built-in boards: the one in use is
    // disabled, not marked.
    EXPECT_FALSE(platform::menuWidget(_fileMenu)->actions().at(3)->isCheckable());
    EXPECT_FALSE(platform::menuWidget(_fileMenu)->actions().at(4)->isCheckable());
    EXPECT_TRUE(platform::isMenuItemChecked(gLanguageMenu, 1));
    EXPECT_TRUE(platform::isMenuItemChecked(gSoundLevelMenu, soundLevelMenuItem()));

    // Marks that come and go leave plain items behind.
    toggleFullScreen();
    toggleManualDice();
    EXPECT_TRUE(platform::isMenuItemChecked(_boardMenu, 2));
    EXPECT_TRUE(platform::isMenuItemChecked(_boardMenu, 8));
    toggleFullScreen();
    toggleManualDice();
    // Level 3 puts the mark on item 4, because item 1 is taken by the silent setting. The language
    // mark moves from item 1 to item 2.
    setSoundLevel(3, true);
    changeLanguage(2);
    gBoardName = "Marble";
    enableMenus();
    EXPECT_FALSE(platform::menuWidget(_boardMenu)->actions().at(1)->isCheckable());
    EXPECT_TRUE(platform::isMenuItemChecked(gLanguageMenu, 2));
    EXPECT_TRUE(platform::isMenuItemChecked(gSoundLevelMenu, 4));
    EXPECT_EQ(itemsWithAnEmptyBox(), std::vector<std::string>{});
}

TEST_F(MenuStateTest, EnableMenusDoesNothingWhileADialogOrAutoFinishRuns)
{
    // Nothing in this test disables the game menu, so both checks rely on it being still disabled
    // after the build. A refresh that got past either condition would enable it.
    gAutoFinish = kTrue;
    enableMenus();
    EXPECT_FALSE(platform::isMenuItemEnabled(_gameMenu, 0));
    gAutoFinish = kFalse;
    platform::createWindow(240, platform::WindowClass::movableModal, "Dialog", QSize(100, 100));
    platform::selectWindow(240);
    QTest::qWait(20);
    enableMenus();
    EXPECT_FALSE(platform::isMenuItemEnabled(_gameMenu, 0));
}

TEST_F(MenuStateTest, TakeBackTurnIsOffWhileDiceShowOrTwoHumansPlay)
{
    for (auto [twoHumans, diceShowing, enabled] :
         {std::tuple{kFalse, kFalse, true}, std::tuple{kTrue, kFalse, false}, std::tuple{kFalse, kTrue, false}}) {
        // Enabled by hand before each row. Otherwise the item switched off by the two-humans row
        // would still be off in the dice row, which would then pass without testing anything.
        platform::enableMenuItem(_boardMenu, 15);
        gGame.twoHumans = twoHumans;
        gGame.diceShowing = diceShowing;
        enableMenus();
        EXPECT_EQ(platform::isMenuItemEnabled(_boardMenu, 15), enabled);
    }
}

TEST_F(MenuStateTest, ManualDiceTwiceLeavesItOffAndUnchecked)
{
    toggleManualDice();
    EXPECT_EQ(gOptions.manualDice, kTrue);
    EXPECT_TRUE(platform::isMenuItemChecked(_boardMenu, 8));
    // A refresh between the two toggles must keep the mark, as manual dice are still on.
    enableMenus();
    EXPECT_TRUE(platform::isMenuItemChecked(_boardMenu, 8));
    toggleManualDice();
    EXPECT_EQ(gOptions.manualDice, kFalse);
    EXPECT_FALSE(platform::isMenuItemChecked(_boardMenu, 8));
    EXPECT_TRUE(platform::isMenuItemEnabled(_boardMenu, 8));
}

// The menus are built anew for another language: the marks of what is in force come back with them.
TEST_F(MenuStateTest, FullScreenAndManualDiceKeepTheirMarksAcrossALanguageChange)
{
    installMenuCommandHandler();
    enableMenus();
    // Triggers the action as a click would, so the command passes through the installed handler.
    // The action is looked up on each call because a language change rebuilds the menus.
    auto choose = [](int menu, int item) { platform::menuWidget(menu)->actions().at(item - 1)->trigger(); };
    choose(_boardMenu, 2);
    choose(_boardMenu, 8);
    ASSERT_EQ(gOptions.screenBlack, kTrue);
    choose(gLanguageMenu, 2);
    ASSERT_EQ(gLanguage, 2);
    EXPECT_TRUE(platform::isMenuItemChecked(_boardMenu, 2));
    EXPECT_TRUE(platform::isMenuItemChecked(_boardMenu, 8));
    choose(_boardMenu, 2);
    EXPECT_FALSE(platform::isMenuItemChecked(_boardMenu, 2));
    EXPECT_EQ(itemsWithAnEmptyBox(), std::vector<std::string>{});
}

TEST_F(MenuStateTest, TheSoundLevelMarkFollowsTheSwitchAndTheLevel)
{
    // With sound off the mark sits on item 1 whatever the level is. With sound on it sits on level
    // plus one, so level 6 marks item 7.
    gSoundSpeech.soundLevel = 6;
    gSoundSpeech.sound = kFalse;
    checkSoundLevelItem();
    EXPECT_TRUE(platform::isMenuItemChecked(gSoundLevelMenu, 1));
    EXPECT_FALSE(platform::isMenuItemChecked(gSoundLevelMenu, 7));
    gSoundSpeech.sound = kTrue;
    enableMenus();
    EXPECT_TRUE(platform::isMenuItemChecked(gSoundLevelMenu, 7));
    EXPECT_FALSE(platform::isMenuItemChecked(gSoundLevelMenu, 1));
}

TEST_F(MenuStateTest, TheGameLogicsMenuServicesReachTheseMenus)
{
    installMenuServiceHooks();
    setMenuItemEnabled(_statsMenu, 3, false);
    EXPECT_FALSE(platform::isMenuItemEnabled(_statsMenu, 3));
    services::setMenuItemText(_gameMenu, 4, "End Match");
    EXPECT_EQ(platform::menuItemText(_gameMenu, 4), "End Match");
    EXPECT_EQ(services::skillLevelMenuText(5), "Expert");
    // Skill level 6 and language 7 are past the last known entries: the answers are an empty text
    // and _noLanguageItem, as the fixture maps only languages 1 to 6.
    EXPECT_EQ(services::skillLevelMenuText(6), "");
    EXPECT_EQ(services::languageMenuItem(7), _noLanguageItem);
}

} // namespace
