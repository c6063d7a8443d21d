// Menus by number and items by number (1-based; separators count as items). Menus live apart from the
// bars that show them, so a pop-up or a submenu is a menu like any other.
//
// On Linux the application menu (254) is not shown by itself: its Preferences item (command 'pref')
// appears at the end of the Edit menu (2) and its other items at the end of the Help menu (6). Those
// shown copies are not items of menus 2 and 6: their numbers stay as they were.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/gui/MenuFile.h"

class QMenu;

namespace platform {

namespace menunum {
constexpr int application = 254;
constexpr int edit = 2;
constexpr int help = 6;
} // namespace menunum

// Creates (or replaces) every menu of the description under its id, its submenus linked.
bool installMenus(const MenuResource& resource);
// Records the bar of that name from the description (its menus must be installed) and returns false when
// the description has no such bar.
bool createMenuBar(const MenuResource& resource, std::string_view barName);
void createEmptyMenuBar(std::string_view barName);
// Shows the bar above the window's content, replacing the one it had; an empty name takes it away.
void attachMenuBar(std::string_view barName, int window);
std::string attachedMenuBar(int window);
void appendMenuToBar(std::string_view barName, int menu);
void removeMenuFromBar(std::string_view barName, int menu);
void deleteMenuBar(std::string_view barName);

bool createMenu(int menu, std::string_view title);
void deleteMenu(int menu);
void deleteAllMenus();
bool menuExists(int menu);
std::string menuTitle(int menu);
void setMenuTitle(int menu, std::string_view title);

// Items separated by ";"; an item "-" is a separator.
void appendMenuItems(int menu, std::string_view items);
// Returns the new item's number, 0 when the menu is missing.
int appendMenuItem(int menu, std::string_view text, std::uint32_t command = 0);
int appendMenuSeparator(int menu);
// After item `after` (0 puts it first).
void insertMenuItem(int menu, int after, std::string_view text, std::uint32_t command = 0);
void deleteMenuItem(int menu, int item);
void deleteMenuItems(int menu);
int countMenuItems(int menu);

// Item 0 stands for the whole menu, which leaves the items' own states alone.
void enableMenuItem(int menu, int item);
void disableMenuItem(int menu, int item);
bool isMenuItemEnabled(int menu, int item);
void checkMenuItem(int menu, int item, bool checked);
bool isMenuItemChecked(int menu, int item);
// The check mark on that item alone; items that open a submenu are left as they are. An item beyond the
// last one clears every mark; a missing or empty menu is left alone.
void checkMenuItemOnly(int menu, int item);

bool isMenuItemSeparator(int menu, int item);
std::string menuItemText(int menu, int item);
void setMenuItemText(int menu, int item, std::string_view text);
char menuItemCommandKey(int menu, int item);
void setMenuItemCommandKey(int menu, int item, char key);  // 0 removes it
std::uint32_t menuItemCommand(int menu, int item);
void setMenuItemCommand(int menu, int item, std::uint32_t command);
int menuItemSubmenu(int menu, int item);
void setMenuItemSubmenu(int menu, int item, int submenu);  // 0 removes it

// A chosen item, with its menu's id and the item's command code (0 when it has none).
using MenuCommandHandler = std::function<void(int menu, int item, std::uint32_t command)>;
void setMenuCommandHandler(MenuCommandHandler handler);
// What choosing the item with the mouse does; false (and nothing happens) when it or its menu is
// disabled, or it is a separator or opens a submenu.
bool chooseMenuItem(int menu, int item);
// The same through the item's command key, as if typed with Command.
bool chooseMenuCommandKey(char key);
// True while the handler of an item typed with its command key runs (its Command is then part of the key,
// not a modifier held while choosing), false for one chosen with the mouse.
bool menuItemChosenByKey();

QMenu* menuWidget(int menu);
void resetMenuRecords();

} // namespace platform
