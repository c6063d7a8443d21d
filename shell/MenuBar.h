// The menu bar of the current language: building it from the language's menu description, the popups
// the dialogs show, the Help menu's last entries, and building it all again after a language change.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/BoundedArray.h"

namespace menus {
inline constexpr int _fileMenu = 1;
inline constexpr int _editMenu = 2;
inline constexpr int _gameMenu = 3;
inline constexpr int _boardMenu = 4;
inline constexpr int _statsMenu = 5;
inline constexpr int _helpMenu = 6;
inline constexpr int _supportMenu = 7;
inline constexpr int _languageMenuId = 10;
inline constexpr int _soundLevelMenuId = 11;
inline constexpr int _pieceSpeedMenu = 12;
inline constexpr int _speechMenu = 13;
inline constexpr int _skillLevelMenu = 15;
inline constexpr int _cubeValueMenu = 16;
inline constexpr int _personalityMenu = 17;
inline constexpr int _dieValueMenu = 18;
inline constexpr int _automaticDoublesMenu = 20;
inline constexpr int _moveDelayMenu = 114;
inline constexpr int _applicationItemsMenu = 127;
inline constexpr int _applicationMenu = 254;
// The English menus kept for the whole run (their texts name the help pages).
inline constexpr int _englishFileMenu = 201;
inline constexpr int _englishHelpMenu = 206;
inline constexpr int _englishSupportMenu = 207;
inline constexpr int _englishLanguageMenu = 210;
inline constexpr int _noLanguageItem = 99;
} // namespace menus

// The two bars of the current language, by name ("" until built).
extern std::string gMainMenuBar;
extern std::string gHelpMenuBar;
// Menu ids of the current build: the Language and sound-level submenus (0 until built).
extern int gLanguageMenu;
extern int gSoundLevelMenu;
// gLanguageItemMap (Language-menu item to language number) is start-up's, in shell/Startup.h.
// Ids of the English copies (0 until read).
extern int gEnglishLanguageMenu;
extern int gEnglishHelpMenu;
extern int gEnglishSupportMenu;
extern int gEnglishFileMenu;

// The menu-description name of a language: "MenuBar" and its name from gLanguages.
std::string menuBarResourceName(int language);
// Reads the English menus, installs their bar and keeps the English copies.
void readLanguageMenuFromNib();
// Builds every menu of gLanguage and ends with finishMenuSetup; false when the description is missing.
bool buildMenuBar();
void finishMenuSetup();
void completeHelpMenu();
void rebuildMenus();
// Creates popup `id` with the described menu's title and every item's text, enabled.
void copyNibMenuToRuntimeMenu(std::string_view resourceMenu, int id);
void restoreMainMenuBar();

void resetMenuBarRecords();
