// Which board buttons are shown at each moment of a turn, the undo items that follow them, the spoken-
// command set that fits them, the drawer's buttons and the status line.
#pragma once

void setButton(int id, bool on);
bool isButtonShown(int id);
void setButtonsForTurn();
void hideMoveButtons();
void hideRollButtons();
void handlePassCubeButton();
void selectSpeechModelForButtons();
void setDrawerButton(int id, int state);
void toggleInfoDrawer();
void clearStatusLine();
// The command of a board or drawer button by its control id.
void handleBoardButton(int id);
