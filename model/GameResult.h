// What a finished game is worth: winner, result kind, counted cube, points, statistics and the report.
#pragma once

#include <cstdint>

#include "platform/core/ShortString.h"

namespace result {
constexpr int _singleGame = 1;
constexpr int _gammon = 2;
constexpr int _backgammon = 3;
}

int gameWinner();
// True when the loser has men on its bar or in the winner's home board.
bool loserInWinnersHome(int winner);
int resultKind();
// The kind a game resigned, declined or abandoned at this level counts under the rules in force.
int resignedResultKind(int kind);
// Winner, result kind, counted cube and points won of the game just ended, into gGame.
void computeGameResult();
void updateGameStats();
platform::Str255 gameResultText();
