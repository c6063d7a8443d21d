// The set-up window: who is on roll, the cube and the dice of the position arranged by hand.
#pragma once

namespace setupwin {
inline constexpr int _boardSetupWindow = 223;
inline constexpr int _cubeLevelMenu = 16;
inline constexpr int _dieMenu = 18;
} // namespace setupwin

void openSetupWindow();
// A click on a control of the window other than OK.
void updateSetupDiceControls(int id);
// The window's controls as the choices readSetupControls takes, then stored.
void readSetupWindow();
// The command of window 223: OK (1) reads the window, closes it and starts play; other ids update the dice.
void handleSetupWindowCommand(int id);
