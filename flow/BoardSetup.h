// Board set-up mode: arranging a position by hand and starting play from it.
#pragma once

#include <cstdint>

// The choices of the set-up window, as its controls hold them.
struct SetupChoices {
    int sideGroup = 0;        // radio group 16: 1 side 0, 2 side 1, 0 none chosen
    int die1 = 1;             // popup 22 item
    int die2 = 1;             // popup 23 item
    int cubeLevel = 1;        // popup 19 item, 1..7
    int cubeOwnerGroup = 0;   // radio group 13: 1 side 0, otherwise side 1
    bool randomDice = false;  // box 10
    bool diceRolled = false;  // box 11
};

void enterBoardSetup(bool clear);
void handleSetupDoneButton();
// Whether the men as arranged so far make a position that can be played (and so be saved).
bool arrangedPositionPlayable();
void readSetupControls(const SetupChoices& choices);
void startFromSetup();
