#include "tests/shell/MenuStateFixture.h"

#include "board/BoardImageSet.h"
#include "model/GameState.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "shell/Sounds.h"

using namespace menus;

namespace {

class MenuStateTest : public shelltest::MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        buildMenus();
    }
};

TEST_F(MenuStateTest, EnableMenusKeepsTheBuiltInBoardInUseDisabled)
{
    gBoardName = gMediumBoardName.view();
    enableMenus();
    for (int menu = _fileMenu; menu <= _helpMenu; ++menu) EXPECT_TRUE(platform::isMenuItemEnabled(menu, 0));
    EXPECT_FALSE(platform::isMenuItemEnabled(_fileMenu, 4));
    EXPECT_TRUE(platform::isMenuItemEnabled(_fileMenu, 5));
    enableMediumBoardItem(1);
    enableMenus();
    EXPECT_FALSE(platform::isMenuItemEnabled(_fileMenu, 4));

    gBoardName = "Marble";
    enableMenus();
    EXPECT_TRUE(platform::isMenuItemEnabled(_fileMenu, 4));
    EXPECT_TRUE(platform::isMenuItemEnabled(_fileMenu, 5));
}

TEST_F(MenuStateTest, EnableMenusDoesNothingWhileADialogOrAutoFinishRuns)
{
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
    enableMenus();
    EXPECT_TRUE(platform::isMenuItemChecked(_boardMenu, 8));
    toggleManualDice();
    EXPECT_EQ(gOptions.manualDice, kFalse);
    EXPECT_FALSE(platform::isMenuItemChecked(_boardMenu, 8));
    EXPECT_TRUE(platform::isMenuItemEnabled(_boardMenu, 8));
}

TEST_F(MenuStateTest, TheSoundLevelMarkFollowsTheSwitchAndTheLevel)
{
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
    EXPECT_EQ(services::skillLevelMenuText(6), "");
    EXPECT_EQ(services::languageMenuItem(7), _noLanguageItem);
}

} // namespace
