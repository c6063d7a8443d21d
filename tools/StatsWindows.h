// The statistics windows (game 225, session 224, running totals 226, rollout 260) and the dice-roll
// window (228).
#pragma once

#include <string>

namespace statswin {
inline constexpr int _sessionStatsWindow = 224;
inline constexpr int _gameStatsWindow = 225;
inline constexpr int _totalStatsWindow = 226;
inline constexpr int _endGameWindow = 227;
inline constexpr int _diceRollsWindow = 228;
inline constexpr int _rolloutStatsWindow = 260;
inline constexpr int _resetButton = 59;
} // namespace statswin

void totalStatsDialog();
void sessionStatsDialog();
void gameStatsDialog();
void rolloutStatsDialog();
// OK, Cancel and Reset of windows 224, 225, 226 and 260; false for any other item.
bool handleStatsCommand(int window, int item);

// The value ids of counter k: player 0's, and player 1's one more.
int statValueId(int counter);

void diceRollsDialog(int player);
// OK of window 228 closes it; every other command is ignored.
bool handleDiceRollsCommand(int item);
// The two summary lines of a player's rolls.
std::string doublesLineText(int player);
std::string averageLineText(int player);
