// The one source of random numbers. Tests seed it to make dice and rollouts repeatable.
#pragma once

#include <cstdint>

namespace platform {

void seedRandom(std::uint32_t seed);
// Seeds from the clock and the process id; start-up calls it once.
void seedRandomFromTime();
std::uint32_t randomNext();
// A whole number in [low, high], uniform.
int randomInRange(int low, int high);
// The original runtime's Random: a signed 16-bit value in -32767..32767.
int randomSigned16();

} // namespace platform
