// Keeping the menus in step with the game: whole menus off while anything modal or automatic runs,
// the check marks, the built-in board items and manual dice.
#pragma once

void disableMenus();
void enableMenus();
// 1 enables, 0 disables File item 4 (medium board) or 5 (small board).
void enableMediumBoardItem(int state);
void enableSmallBoardItem(int state);
void toggleManualDice();
// The Language-menu item that shows the language, 99 when none does.
int languageMenuItem(int language);
// Item 1 when sound is off, else the stored level + 1.
int soundLevelMenuItem();
void checkSoundLevelItem();
// Puts the menu services of the game logic (enable, texts, the skill-level text...) onto these menus.
void installMenuServiceHooks();
