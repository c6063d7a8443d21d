// What every movable-modal dialog shares: which window holds the dialog focus, the window a stacked
// dialog covers, which buttons Return and Escape animate, the building steps and the close step.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/Flags.h"
#include "platform/core/BoundedArray.h"

namespace dlg {
// Window numbers of the dialogs and of the other windows the dispatcher serves.
inline constexpr int _boardWindow = 1;
inline constexpr int _helpWindow = 3;
inline constexpr int _drawerWindow = 6;
inline constexpr int _buttonHelpWindow = 8;
inline constexpr int _preferencesWindow = 222;
inline constexpr int _boardSetupWindow = 223;
inline constexpr int _sessionStatsWindow = 224;
inline constexpr int _gameStatsWindow = 225;
inline constexpr int _totalStatsWindow = 226;
inline constexpr int _endGameWindow = 227;
inline constexpr int _diceRollsWindow = 228;
inline constexpr int _enterNameWindow = 229;
inline constexpr int _aboutWindow = 230;
inline constexpr int _creditsWindow = 231;
inline constexpr int _whatCanISayWindow = 232;
inline constexpr int _suggestionsWindow = 233;
inline constexpr int _cubeDoubleWindow = 234;
inline constexpr int _concedeWindow = 235;
inline constexpr int _concedeSelectionWindow = 236;
inline constexpr int _oneLineWindow = 240;
inline constexpr int _newerVersionWindow = 241;
inline constexpr int _turnSpeechOffWindow = 242;
inline constexpr int _swapDiceWindow = 245;
inline constexpr int _concessionOfferWindow = 246;
inline constexpr int _humanPlayWindow = 247;
inline constexpr int _questionWindow = 249;
inline constexpr int _inputDiceWindow = 250;
inline constexpr int _newMatchWindow = 254;
inline constexpr int _enterCommentWindow = 255;
inline constexpr int _rolloutProgressWindow = 256;
inline constexpr int _rolloutSetupWindow = 257;
inline constexpr int _largeMessageDoneWindow = 259;
inline constexpr int _rolloutStatsWindow = 260;

// Events of handleCEDialogEvents.
inline constexpr int _dialogControlHit = 1;
inline constexpr int _dialogCommand = 23;
inline constexpr int _dialogWindowClosed = 4;

// Commands.
inline constexpr int _okBtn = 1;
inline constexpr int _cancelBtn = 2;
inline constexpr int _concedeSingle = 116;
inline constexpr int _concedeDouble = 117;
inline constexpr int _concedeTriple = 118;
inline constexpr int _matchLengthSpoken = 125;
inline constexpr int _goToGamesWebsite = 126;
inline constexpr int _doNotShowAgain = 127;
inline constexpr int _crawfordRuleCmd = 128;
inline constexpr int _beaverBtn = 129;

// Common messages.
inline constexpr int _okMessage = 33;
inline constexpr int _cancelMessage = 54;
inline constexpr int _yesMessage = 200;
inline constexpr int _noMessage = 201;
} // namespace dlg

// The window that holds the dialog focus; 1 (the board window) when no dialog is open, never 0.
extern std::int16_t gActiveDialog;
// The window that lies under a stacked dialog.
extern std::int16_t gPreviousDialog;
// Entry 1: Return and Enter animate button 1; entry 2: Escape animates button 2 (255 each); 0 unused.
extern platform::BoundedArray<Flag, 0, 2> gDialogButtonLive;

// Closes the front window and hands the dialog focus to the window then in front.
void closeActiveDialog();
// Animates button n (1 or 2) of the front dialog when its entry of gDialogButtonLive is live.
void flashDialogButton(int n);
// Re-applies a check box's own value and leaves it enabled.
void syncCheckBoxValue(int controlId);
// The runtime's own dialog events are ignored: all input arrives through handleCEDialogEvents.
int emptyDialogHandler();

namespace dlg {
// Creates the movable-modal window, centred, hidden; false when it could not be made.
bool createDialogWindow(int window, std::string_view title, int width, int height);
// The closing building steps: the window shown in front, the arrow cursor, the menus disabled.
void finishDialog(int window);
// Saves the model in force as the previous one and installs model `slot` of the recognizer's models.
void installDialogModel(int slot);
// Puts the model saved by the dialog back in force.
void restorePreviousModel();
// Installs model `slot` without saving the one in force.
void installModel(int slot);
// Width of a text in the system font at that size.
int textWidthAt(std::string_view text, int size, int font = 0);
// Message n as text.
std::string_view msg(int n);
// The buttons of a dialog's common yes/no row: left edges of button 1 (right of the centre) and 2.
int centreLeftOf(int windowWidth, int buttonWidth);
} // namespace dlg

// The frame's three records alone, and every record of the dialogs.
void resetDialogFrameRecords();
void resetDialogsRecords();
