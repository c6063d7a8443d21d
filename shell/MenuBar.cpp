/*
 * Builds the live menus and menu bars of the current language from a menu description read by
 * name. Start-up can first install the English menus; buildMenuBar then builds those of gLanguage,
 * and rebuildMenus deletes everything and runs it again. Each build ends in finishMenuSetup, which
 * edits the finished menus in place, so item positions used before and after it can differ. The
 * bar names and submenu ids are shared globals, empty or 0 while nothing is built, and the helpers
 * test them for that before using them.
 */
#include "shell/MenuBar.h"

#include "model/MatchPlay.h"
#include "model/MatchState.h"
#include "model/GameState.h"
#include "model/MessageTable.h"
#include "model/ProgramConstants.h"
#include "model/RunFlags.h"
#include "platform/core/Log.h"
#include "platform/gui/MenuFile.h"
#include "platform/gui/Menus.h"
#include "platform/gui/Windows.h"
#include "shell/MenuCommands.h"
#include "shell/MenuState.h"
#include "shell/Startup.h"

using namespace menus;

std::string gMainMenuBar;
std::string gHelpMenuBar;
int gLanguageMenu = 0;
int gSoundLevelMenu = 0;
int gEnglishLanguageMenu = 0;
int gEnglishHelpMenu = 0;
int gEnglishSupportMenu = 0;
int gEnglishFileMenu = 0;

namespace {

constexpr std::uint32_t kAbout = platform::fourCharCode("abou");
constexpr std::uint32_t kPreferences = platform::fourCharCode("pref");
constexpr int kPlayMatch = 2;
constexpr int kUndoItem = 1;

// The items are one semicolon-separated string, and an item's number is its place in it, not its
// value: item 4 of Cube Value reads 8, and item 11 of Piece Speed reads 20.
struct LiteralPopup {
    int id;
    const char* title;
    const char* items;
};
constexpr LiteralPopup kLiteralPopups[] = {
    {_pieceSpeedMenu, "Piece Speed", "1;2;3;4;5;6;7;8;9;10;20"},
    {_moveDelayMenu, "Move Delay", "0;.00;.25;.50;.75;1.0;2.0;3.0"},
    {_dieValueMenu, "Die Value", "1;2;3;4;5;6"},
    {_cubeValueMenu, "Cube Value", "1;2;4;8;16;32;64"},
};

// The description last read, so that copying a described menu needs no second read.
platform::MenuResource gResource;

// True only when the description was read and holds the bar named after it. On failure the reason
// is logged and `into` is left empty, so a later lookup in it finds nothing rather than half a
// description.
bool readResource(int language, platform::MenuResource& into)
{
    std::string error;
    into = {};
    const std::string name = menuBarResourceName(language);
    if (platform::loadMenuResource(name, into, error)) {
        if (into.findBar(name)) return true;
        // Without the bar of its name the file would leave the window with no menus at all.
        error = "no bar " + name;
        into = {};
    }
    platform::devLog("menu description " + name + ": " + error);
    return false;
}

// A described menu copied under another id, so the English texts outlive a change of language.
void copyDescribedMenu(const platform::MenuResource& resource, int sourceId, int id)
{
    // Only the title, texts, separators and commands are copied; the copy gets no shortcuts or
    // submenus here. An unknown source id creates nothing.
    for (const auto& menu : resource.menus) {
        if (menu.id != sourceId) continue;
        platform::createMenu(id, menu.title);
        for (const auto& item : menu.items) {
            if (item.separator) platform::appendMenuSeparator(id);
            else platform::appendMenuItem(id, item.text, item.command);
        }
        return;
    }
}

// Does nothing until both the board window and a bar exist, so it can be called in either order of
// their creation; restoreMainMenuBar repeats it later.
void showBarOnBoard()
{
    if (platform::windowExists(platform::windownum::board) && !gMainMenuBar.empty())
        platform::attachMenuBar(gMainMenuBar, platform::windownum::board);
}

void appendItemOf(int fromMenu, int item, int toMenu)
{
    // An item past the end is skipped without a sign. The separators completeHelpMenu puts around
    // it are still added, so a shorter Support menu shifts the positions that follow.
    if (item > platform::countMenuItems(fromMenu)) return;
    platform::appendMenuItem(toMenu, platform::menuItemText(fromMenu, item),
                             platform::menuItemCommand(fromMenu, item));
}

void movePreferencesItem()
{
    // Three items means Undo, separator, Preferences. Afterwards one item is left, so a second
    // call on the same menu stops here.
    if (platform::countMenuItems(_editMenu) != 3) return;
    std::string text = platform::menuItemText(_editMenu, 3);
    char key = platform::menuItemCommandKey(_editMenu, 3);
    int prefItem = 0;
    // An item that already carries the Preferences command is reused; otherwise one is appended.
    // The text and key were read above because the Edit item is deleted below.
    for (int i = 1; i <= platform::countMenuItems(_applicationMenu); ++i)
        if (platform::menuItemCommand(_applicationMenu, i) == kPreferences) prefItem = i;
    if (prefItem == 0) prefItem = platform::appendMenuItem(_applicationMenu, text, kPreferences);
    platform::setMenuItemText(_applicationMenu, prefItem, text);
    platform::setMenuItemCommandKey(_applicationMenu, prefItem, key);
    // Item 3 goes before item 2: deleting the separator first would move Preferences up to
    // position 2.
    platform::deleteMenuItem(_editMenu, 3);
    if (platform::isMenuItemSeparator(_editMenu, 2)) platform::deleteMenuItem(_editMenu, 2);
}

} // namespace

std::string menuBarResourceName(int language)
{
    // A number outside 1 to 8 gives plain "MenuBar", which keeps the index inside the named
    // languages of gLanguages.
    std::string name = "MenuBar";
    if (language >= 1 && language <= 8) name += gLanguages[language].name.str();
    return name;
}

void readLanguageMenuFromNib()
{
    platform::MenuResource english;
    if (!readResource(messages::_englishLanguage, english)) return;
    // The menus are installed before the bar is made from them and before the File menu is asked
    // for its submenu below.
    platform::installMenus(english);
    if (platform::createMenuBar(english, menuBarResourceName(messages::_englishLanguage)))
        gMainMenuBar = menuBarResourceName(messages::_englishLanguage);
    copyDescribedMenu(english, _helpMenu, _englishHelpMenu);
    copyDescribedMenu(english, _supportMenu, _englishSupportMenu);
    copyDescribedMenu(english, _fileMenu, _englishFileMenu);
    gEnglishHelpMenu = _englishHelpMenu;
    gEnglishSupportMenu = _englishSupportMenu;
    gEnglishFileMenu = _englishFileMenu;
    // The English Language submenu is never pruned: its item n is language n for all eight.
    int languageSubmenu = platform::menuItemSubmenu(_fileMenu, 1);
    copyDescribedMenu(english, languageSubmenu, _englishLanguageMenu);
    gEnglishLanguageMenu = _englishLanguageMenu;
    showBarOnBoard();
}

void copyNibMenuToRuntimeMenu(std::string_view resourceMenu, int id)
{
    const platform::MenuDesc* menu = gResource.findMenu(resourceMenu);
    if (menu == nullptr) return;
    platform::createMenu(id, menu->title);
    for (const auto& item : menu->items) {
        // Separators are appended as the text "-", so the popup keeps the same item positions as
        // the described menu.
        int n = platform::appendMenuItem(id, item.separator ? std::string("-") : item.text);
        if (n > 0) platform::enableMenuItem(id, n);
    }
}

bool buildMenuBar()
{
    bool opened = readResource(gLanguage, gResource);
    // A language without its description falls back to English rather than leaving no menus at all.
    int language = gLanguage;
    // Only the local `language` changes on this fallback. gLanguage keeps the user's choice, so
    // the messages and the tick in the Language menu still follow it.
    if (!opened && gLanguage != messages::_englishLanguage) {
        opened = readResource(messages::_englishLanguage, gResource);
        language = messages::_englishLanguage;
    }
    if (opened) {
        std::string barName = menuBarResourceName(language);
        platform::installMenus(gResource);
        platform::createMenuBar(gResource, barName);
        copyNibMenuToRuntimeMenu("SkillLevel", _skillLevelMenu);
        copyNibMenuToRuntimeMenu("Personality", _personalityMenu);
        copyNibMenuToRuntimeMenu("AutomaticDoubles", _automaticDoublesMenu);
        copyNibMenuToRuntimeMenu("ApplicationsMenu", _applicationItemsMenu);
        platform::createMenu(_speechMenu, "Speech");
        menuActions().setVoicesMenu ? menuActions().setVoicesMenu(_speechMenu) : void();
        for (const auto& popup : kLiteralPopups) {
            platform::createMenu(popup.id, popup.title);
            platform::appendMenuItems(popup.id, popup.items);
        }
        // The name is kept only when the bar was made, so rebuildMenus has no missing Help bar to
        // delete.
        if (platform::createMenuBar(gResource, "HelpMenuBar")) gHelpMenuBar = "HelpMenuBar";
        gMainMenuBar = barName;
        // Both ids are asked of the installed menus, where each submenu hangs on the first item of
        // its parent; this has to follow installMenus.
        gLanguageMenu = platform::menuItemSubmenu(_fileMenu, 1);
        gSoundLevelMenu = platform::menuItemSubmenu(_boardMenu, 1);
        platform::createMenu(_applicationMenu, platform::menuTitle(_applicationItemsMenu));
        // Only texts are copied, so the new items have no commands. The first is given About
        // below, and Preferences is added by movePreferencesItem.
        for (int i = 1; i <= platform::countMenuItems(_applicationItemsMenu); ++i)
            platform::appendMenuItem(_applicationMenu, platform::menuItemText(_applicationItemsMenu, i));
        if (platform::countMenuItems(_applicationMenu) >= 1)
            platform::setMenuItemCommand(_applicationMenu, 1, kAbout);
        showBarOnBoard();
    }
    // Runs even when no description could be read; the steps that need the Language submenu test
    // its id for 0.
    finishMenuSetup();
    return opened;
}

// Appends Support items 1 to 5 to Help in three groups. With seven described Help items, the
// separators become 8, 10 and 12 and the entries 9, 11 and 13 to 15, which are the numbers
// doHelpMenu acts on. Nothing here checks for entries added earlier, so it belongs once in each
// build.
void completeHelpMenu()
{
    if (!platform::menuExists(_helpMenu) || !platform::menuExists(_supportMenu)) return;
    platform::appendMenuSeparator(_helpMenu);
    appendItemOf(_supportMenu, 1, _helpMenu);
    platform::appendMenuSeparator(_helpMenu);
    appendItemOf(_supportMenu, 2, _helpMenu);
    platform::appendMenuSeparator(_helpMenu);
    for (int item = 3; item <= 5; ++item) appendItemOf(_supportMenu, item, _helpMenu);
    if (!gMainMenuBar.empty()) platform::removeMenuFromBar(gMainMenuBar, _supportMenu);
}

void finishMenuSetup()
{
    completeHelpMenu();
    checkSoundLevelItem();
    int removed = 0;
    for (int language = 1; language <= 8; ++language) {
        if (gLanguages[language].offered != kFalse) continue;
        // Each deletion moves the later items up by one. If languages 3 and 5 are not offered, 3
        // deletes item 3, and 5 then stands at 5 - 1 = 4. From here on an item number is no longer
        // a language number.
        if (gLanguageMenu != 0) platform::deleteMenuItem(gLanguageMenu, language - removed);
        ++removed;
    }
    disableMenus();
    movePreferencesItem();
    if (gLanguageMenu != 0) platform::checkMenuItemOnly(gLanguageMenu, languageMenuItem(gLanguage));
    if (gStartingUp == kFalse) {
        // Start-up's flag keeps the new voice from greeting the user; initSpeech replaces the old channel.
        gStartingUp = kTrue;
        if (menuActions().initSpeech) menuActions().initSpeech();
        gStartingUp = kFalse;
    }
    // This comes after disableMenus, which could otherwise undo the enabling. Item 9 is the one
    // doGameMenu uses to toggle human play.
    if (gGame.twoHumans != kFalse) {
        platform::enableMenuItem(_gameMenu, 9);
        platform::setMenuItemText(_gameMenu, 9, messageText(218));
    }
    if (gPlayType == kPlayMatch) setMenusForMatchPlay();
}

void rebuildMenus()
{
    // Undo is on or off as the game last set it, which happens only as the turn moves on: the new
    // language's menus keep its state rather than the described one.
    const bool undoOn = platform::menuExists(_editMenu) && platform::isMenuItemEnabled(_editMenu, kUndoItem);
    platform::deleteAllMenus();
    for (const auto& bar : {gMainMenuBar, gHelpMenuBar})
        if (!bar.empty()) platform::deleteMenuBar(bar);
    // The names are cleared along with the bars, so a build that fails leaves nothing for
    // showBarOnBoard to attach.
    gMainMenuBar.clear();
    gHelpMenuBar.clear();
    gLanguageMenu = 0;
    gSoundLevelMenu = 0;
    // The English copies outlive every rebuild.
    platform::MenuResource english;
    if (readResource(messages::_englishLanguage, english)) {
        copyDescribedMenu(english, _helpMenu, _englishHelpMenu);
        copyDescribedMenu(english, _supportMenu, _englishSupportMenu);
        copyDescribedMenu(english, _fileMenu, _englishFileMenu);
        // The fixed id is used because the live File menu, which readLanguageMenuFromNib asks for
        // the submenu, has just been deleted. The gEnglish ids need no update, as the copies
        // return under the same numbers.
        copyDescribedMenu(english, _languageMenuId, _englishLanguageMenu);
    }
    buildMenuBar();
    // Set after the build, since finishMenuSetup disables menus. If there was no Edit menu before,
    // Undo ends up off.
    if (undoOn) platform::enableMenuItem(_editMenu, kUndoItem);
    else platform::disableMenuItem(_editMenu, kUndoItem);
}

void restoreMainMenuBar()
{
    showBarOnBoard();
}

// Clears the records only; the platform's menus and bars are not deleted here, which is what
// rebuildMenus does.
void resetMenuBarRecords()
{
    gMainMenuBar.clear();
    gHelpMenuBar.clear();
    gLanguageMenu = 0;
    gSoundLevelMenu = 0;
    gEnglishLanguageMenu = gEnglishHelpMenu = gEnglishSupportMenu = gEnglishFileMenu = 0;
    gResource = {};
}
