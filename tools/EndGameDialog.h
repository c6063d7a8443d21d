// The end-of-game window (227): the result, the game's figures, the match score, and the choices that
// follow a game.
#pragma once

#include <string_view>

#include "shell/PrivateCommands.h"

namespace endgame {
using prvt::_replaySame;
using prvt::_replayOpponents;
using prvt::_continueGame;
using prvt::_matchStats;
using prvt::_startNewMatch;
using prvt::_endMatchPlay;
inline constexpr int _printButton = 10;
using prvt::_quitProgram;
} // namespace endgame

void endGameDialog(std::string_view resultText);
// Whether window 227 offers the button of this command, by the kind of play and how the game ended.
bool endGameOffers(int id);
// The commands of window 227; false for an id the window does not know or a button it does not offer.
bool handleEndGameCommand(int item);
// The match line: message 330 capitalised, the games finished, " -", the match length and message 288.
std::string endGameMatchLine();
