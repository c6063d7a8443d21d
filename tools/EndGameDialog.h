// The end-of-game window (227): the result, the game's figures, the match score, and the choices that
// follow a game.
#pragma once

#include <string_view>

namespace endgame {
inline constexpr int _replaySame = 119;
inline constexpr int _replayOpponents = 120;
inline constexpr int _continueGame = 121;
inline constexpr int _matchStats = 122;
inline constexpr int _startNewMatch = 123;
inline constexpr int _endMatchPlay = 124;
inline constexpr int _printButton = 10;
inline constexpr int _quitProgram = 103;
} // namespace endgame

void endGameDialog(std::string_view resultText);
// The commands of window 227; false for an id the window does not know.
bool handleEndGameCommand(int item);
// The match line: message 330 capitalised, the games finished, " -", the match length and message 288.
std::string endGameMatchLine();
