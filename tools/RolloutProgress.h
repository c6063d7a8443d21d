// The rollout progress window (256): the forced settings, the running tallies, the extremes, the
// average points per game and the time left; its buttons pause, end and print the rollout.
#pragma once

#include <cstdint>
#include <string>

namespace rollout {
inline constexpr int _stopStartButton = 1;
inline constexpr int _returnButton = 2;
inline constexpr int _printButton = 33;
inline constexpr int _finishedMessage = 371;
} // namespace rollout

void openRolloutProgressWindow();
void showRolloutSettings();
// Counts the game just ended (winner, result kind, points of gGame) and refreshes the window.
void tallyRolloutGame();
void toggleRolloutRunning();
void resumeRolloutClock();
// After the last game: play stops, the window offers Return and Print.
void finishRollout();
// Buttons 1, 2 and 33 of window 256; false for any other item.
bool handleRolloutProgressCommand(int item);

// hours:minutes:seconds as the window shows it: 3725 -> " 1:02:05", 125 -> "0:02:05".
std::string timeLeftText(std::uint32_t seconds);
// The monotonic microsecond clock, 64 bits wide so that no run of the rollout outlasts it (tests
// replace it).
std::uint64_t rolloutMicroseconds();
void setRolloutClockForTesting(std::uint64_t (*clock)());
