// The board window's handler (menu commands, window events, the mouse), the right-click rule, and the
// handler of the board's, the drawer's and the suggestions window's buttons.
#pragma once

#include "shell/ApplicationEvents.h"
#include "shell/MenuBar.h"

namespace menucmd {
inline constexpr std::uint32_t _preferences = 0x70726566;  // 'pref'
inline constexpr std::uint32_t _about = 0x61626f75;        // 'abou'
inline constexpr std::uint32_t _quit = 0x71756974;         // 'quit'
using menus::_fileMenu;
using menus::_editMenu;
using menus::_gameMenu;
using menus::_boardMenu;
using menus::_statsMenu;
using menus::_helpMenu;
inline constexpr int _languageMenu = 10;
inline constexpr int _soundLevelMenu = 11;
inline constexpr int _helpFileMenu = 40;
inline constexpr int _helpEditMenu = 41;
} // namespace menucmd

void installBoardWindowHandlers();
// 0 handled, -9874 not handled.
int handleBoardWindowEvent(const ShellEvent& event);
int handleContextClick();
// Puts handleButtonHit on the control of the window.
void installButtonHandler(int window, int controlId);
int handleButtonHit(int controlId);
