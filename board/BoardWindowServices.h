// Start-up installs the board window's services into the hooks of the game logic and of speech.
#pragma once

void installBoardWindowServices();
// Every record of the board window back to its start-up state.
void resetBoardWindowServiceRecords();
