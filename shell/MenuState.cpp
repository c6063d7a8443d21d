/*
 * Switches whole menus and single items on and off and sets their check marks from the game's
 * settings and state. Enabling starts with the whole menus and then applies the exceptions, so the
 * order of steps in enableMenus() matters. The item helper also clears the check mark, which is
 * why marks are set after it. The game logic reaches these functions through the service hooks
 * installed at the end.
 */
#include "shell/MenuState.h"

#include "board/BoardImageSet.h"
#include "model/GameState.h"
#include "model/MatchPlay.h"
#include "model/MatchState.h"
#include "model/ProgramConstants.h"
#include "model/RunFlags.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "platform/gui/Menus.h"
#include "platform/gui/Windows.h"
#include "shell/FullScreen.h"
#include "shell/MenuBar.h"
#include "shell/Startup.h"

using namespace menus;

namespace {

constexpr int kPlayMatch = 2;
constexpr int kMediumBoardItem = 4;
constexpr int kSmallBoardItem = 5;
constexpr int kManualDiceItem = 8;
constexpr int kTakeBackTurnItem = 15;

// Item 0 stands for the whole menu and has no mark to clear. For other items the mark goes even
// when enabling, so a caller that wants one must set it afterwards.
void setItemState(int menu, int item, bool enabled)
{
    if (enabled) platform::enableMenuItem(menu, item);
    else platform::disableMenuItem(menu, item);
    if (item != 0) platform::checkMenuItem(menu, item, false);
}

} // namespace

// Level 3 gives item 4; level 0 gives item 1, the same as sound off.
int soundLevelMenuItem()
{
    return gSoundSpeech.sound != kFalse ? gSoundSpeech.soundLevel + 1 : 1;
}

void checkSoundLevelItem()
{
    if (gSoundLevelMenu != 0) platform::checkMenuItemOnly(gSoundLevelMenu, soundLevelMenuItem());
}

void disableMenus()
{
    // Relies on the menu numbers from _fileMenu to _helpMenu being consecutive.
    for (int menu = _fileMenu; menu <= _helpMenu; ++menu) platform::disableMenuItem(menu, 0);
}

void enableMenus()
{
    // Closing one dialog while another is in front, or during automatic finishing, must leave the
    // menus off.
    if (platform::frontWindow() != platform::windownum::board || gAutoFinish != kFalse) return;
    for (int menu = _fileMenu; menu <= _helpMenu; ++menu) platform::enableMenuItem(menu, 0);
    checkSoundLevelItem();
    if (gPlayType == kPlayMatch) setMenusForMatchPlay();
    // The board in use cannot be chosen again: with the medium board shown, item 4 is off and item
    // 5 on.
    enableMediumBoardItem(gBoardName == gMediumBoardName.view() ? 0 : 1);
    enableSmallBoardItem(gBoardName == gSmallBoardName.view() ? 0 : 1);
    if (gOptions.manualDice != kFalse) platform::checkMenuItem(_boardMenu, kManualDiceItem, true);
    // A language change builds the menus anew; full screen, still on, gets its mark back as manual dice does.
    if (gOptions.screenBlack != kFalse) platform::checkMenuItem(_boardMenu, fullscreen::_fullScreenItem, true);
    if (gGame.twoHumans != kFalse || gGame.diceShowing != kFalse)
        setItemState(_boardMenu, kTakeBackTurnItem, false);
}

void enableMediumBoardItem(int state)
{
    setItemState(_fileMenu, kMediumBoardItem, state == 1);
}

void enableSmallBoardItem(int state)
{
    setItemState(_fileMenu, kSmallBoardItem, state == 1);
}

void toggleManualDice()
{
    if (gOptions.manualDice != kFalse) {
        gOptions.manualDice = kFalse;
        // Enables the item and, as a side effect, removes its mark.
        setItemState(_boardMenu, kManualDiceItem, true);
    } else {
        gOptions.manualDice = kTrue;
        platform::enableMenuItem(_boardMenu, kManualDiceItem);
        platform::checkMenuItem(_boardMenu, kManualDiceItem, true);
    }
}

int languageMenuItem(int language)
{
    // Keeps a map entry of 0 or less from matching.
    if (language < 1) return _noLanguageItem;
    for (int item = 1; item <= 10; ++item)
        if (gLanguageItemMap[item] == language) return item;
    return _noLanguageItem;
}

void installMenuServiceHooks()
{
    auto& h = services::hooks();
    h.setMenuItemEnabled = [](int menu, int item, bool enabled) { setItemState(menu, item, enabled); };
    h.setMenuItemText = [](int menu, int item, std::string_view text) {
        platform::setMenuItemText(menu, item, text);
    };
    h.languageMenuItem = [](int language) { return languageMenuItem(language); };
    h.disableMenus = [] { disableMenus(); };
    h.skillLevelMenuText = [](int level) {
        // The menu is tested first, so items are counted only in a menu that exists. With five
        // items, levels 1 to 5 give a text and 0 or 6 an empty one.
        if (!platform::menuExists(_skillLevelMenu) || level < 1 ||
            level > platform::countMenuItems(_skillLevelMenu))
            return std::string();
        return platform::menuItemText(_skillLevelMenu, level);
    };
}
