/*
 * Lets the user enter a roll by hand. inputDiceRolls clears both entries of gManualDice and runs
 * the window, whose face commands go to chooseManualDie until the second one ends it. The window
 * may also end early, which leaves 0 for a die not chosen.
 */
#include "model/ManualDice.h"

#include <cstdint>

#include "model/Dice.h"
#include "model/Services.h"
#include "platform/core/NumberText.h"

ManualDiceWindowLayout manualDiceWindowLayout()
{
    ManualDiceWindowLayout layout;
    layout.title = "Input Dice Roll";
    layout.width = 210;
    layout.height = 220;
    layout.faceTextSize = 16;
    for (int face = 1; face <= 6; ++face) {
        ManualDiceButton& button = layout.faceButtons[face - 1];
        button.id = manualdice::_firstFaceButton + face - 1;
        button.title = platform::numToString(face);
        // The buttons stand 35 apart: face 1 starts at 10, face 6 at 185 and ends at 211, inside
        // the height of 220.
        const int top = 10 + 35 * (face - 1);
        button.bounds = platform::makeRect(65, top, 65 + 80, top + 26);
    }
    // Hidden and outside the window: it ends by its second face, or by an OK command posted to it.
    layout.okButton = {manualdice::_okButton, "OK", platform::makeRect(322, 87, 390, 107)};
    return layout;
}

ManualDiceStep chooseManualDie(int command)
{
    if (command < 1 || command > 6) return ManualDiceStep::keepRunning;
    // 0 means not chosen yet, which is why inputDiceRolls must clear both dice first.
    if (gManualDice[0] == 0) {
        gManualDice[0] = static_cast<std::int16_t>(command);
        return ManualDiceStep::keepRunning;
    }
    gManualDice[1] = static_cast<std::int16_t>(command);
    return ManualDiceStep::end;
}

ManualDiceStep acceptManualDice() { return ManualDiceStep::end; }

bool manualDiceKeyIgnored(int character)
{
    return character == manualdice::_returnKey || character == manualdice::_enterKey;
}

void inputDiceRolls()
{
    if (services::activeDialog() != manualdice::_boardWindow) return;
    services::setActiveDialog(manualdice::_inputDiceWindow);
    gManualDice[0] = 0;
    gManualDice[1] = 0;
    services::disableMenus();
    services::runManualDiceWindow();
    services::closeActiveDialog();
}
