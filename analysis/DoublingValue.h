// The doubling value of a position: the analysed side's pip count divided by a factor that a chain of
// positional adjustments raises or lowers, and the adjusted pip lead the cube decisions compare.
#pragma once

#include <cstdint>

#include "model/Flags.h"

extern float PipCountFactor;    // the chain's factor; above 1 enlarges the analysed side's lead
extern float PipDeltaAdj;       // the adjusted pip lead of the analysed side, positive when ahead
extern Flag gGoodBackGame;      // the taker's view found a sound back game

namespace doubling {
inline constexpr std::uint8_t _doublerView = 255;
inline constexpr std::uint8_t _takerView = 0;
} // namespace doubling

// For the position of the last analyzePosition. adviceMode non-zero counts the skill as 5; doublerView
// 255 the doubler's view, 0 the taker's. Reruns the back-game check; below skill 4 its flags stay clear.
void computePipDeltaAdj(int skill, std::uint8_t adviceMode, std::uint8_t doublerView);
// The doubler's entry: a short race formula in a pure race, else the chain in the doubler's view.
void evaluateDoublerPosition(int skill, std::uint8_t adviceMode);
// -1 when the analysed side holds two or more of points 21 to 24, else 0.
int testOpponentHighPoints();

void resetDoublingValueRecords();
