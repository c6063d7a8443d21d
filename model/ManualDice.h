// The manual-dice window: with the manual-dice option on, the user gives every roll by pressing two of
// six face buttons. The dialogs build and run the window from the layout here and pass its commands and
// keys to the functions below (with platform::runModalDialog: chooseManualDie for the commands of the
// face buttons, manualDiceKeyIgnored for the keys); the roll then reads gManualDice (model/Dice.h).
#pragma once

#include <array>
#include <string>

#include "platform/core/Rect16.h"

namespace manualdice {
inline constexpr int _inputDiceWindow = 250;
inline constexpr int _boardWindow = 1;
inline constexpr int _okButton = 1;
inline constexpr int _firstFaceButton = 3;   // buttons 3..8 give the commands 1..6
inline constexpr int _returnKey = 13;
inline constexpr int _enterKey = 3;
} // namespace manualdice

struct ManualDiceButton {
    int id = 0;
    std::string title;
    platform::Rect16 bounds;   // in the window's content
};

struct ManualDiceWindowLayout {
    int window = manualdice::_inputDiceWindow;
    std::string title;
    int width = 0;
    int height = 0;
    std::array<ManualDiceButton, 6> faceButtons;   // bevel buttons, faces 1..6
    int faceTextSize = 0;
    ManualDiceButton okButton;                     // the default button, created hidden
};

ManualDiceWindowLayout manualDiceWindowLayout();

enum class ManualDiceStep { keepRunning, end };

// A face command 1..6: die 1 while it is not chosen, else die 2, which ends the window. Any other
// command is not a face and changes nothing.
ManualDiceStep chooseManualDie(int command);
// The OK command ends the window with the dice chosen so far.
ManualDiceStep acceptManualDice();
// Return and Enter do nothing in this window (true: the key is taken and ignored); other keys go on.
bool manualDiceKeyIgnored(int character);

// The roll's second source of dice: runs the window modally unless another dialog is open (gManualDice
// then keeps the previous manual roll); the chosen dice are in gManualDice when it returns.
void inputDiceRolls();
