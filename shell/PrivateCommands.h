// The program's private command events: the kinds, posting, and the step each kind runs when the event
// loop delivers it.
#pragma once

#include <cstdint>

namespace prvt {
inline constexpr std::uint32_t _eventClass = 0x50727674;   // 'Prvt'
inline constexpr int _okBtn = 1;
inline constexpr int _cancelBtn = 2;
inline constexpr int _startComputerTurn = 100;
inline constexpr int _computerRollsAndMoves = 101;
inline constexpr int _rollForHuman = 102;
inline constexpr int _quitProgram = 103;
inline constexpr int _endOfGame = 107;
inline constexpr int _askSwapDice = 108;
inline constexpr int _restartListening = 109;
inline constexpr int _openMatchPlay = 110;
inline constexpr int _toggleInfoDrawer = 112;
inline constexpr int _pickMove1 = 113;
inline constexpr int _pickMove2 = 114;
inline constexpr int _pickMove3 = 115;
inline constexpr int _concedeSingle = 116;
inline constexpr int _concedeDouble = 117;
inline constexpr int _concedeTriple = 118;
inline constexpr int _replaySame = 119;
inline constexpr int _replayOpponents = 120;
inline constexpr int _continueGame = 121;
inline constexpr int _matchStats = 122;
inline constexpr int _startNewMatch = 123;
inline constexpr int _endMatchPlay = 124;
inline constexpr int _matchLengthSpoken = 125;
inline constexpr int _goToGamesWebsite = 126;
inline constexpr int _doNotShowAgain = 127;
inline constexpr int _crawfordRuleCmd = 128;
// The cube dialog's Beaver button, for the spoken command.
inline constexpr int _beaverBtn = 129;
// The dialog command event of the dialog dispatcher.
inline constexpr int _dialogCommandEvent = 23;
inline constexpr int _dialogClickEvent = 1;
} // namespace prvt

// True for the kinds the application handler is installed for.
bool isPrivateKindHandled(int kind);
// Posts one private event of the kind at low priority. The steps of a game (100, 101, 102, 107, 108)
// belong to the game they were posted in; quitting and the dialog commands hold for whatever runs.
void postPrivateEventKind(int kind);
// Runs the step of the kind; kinds the handler is not installed for do nothing.
void handlePrivateCommand(int kind);
// Kind 109: with a dialog in front, tells the user the program listens again and starts listening.
void restartListening();
