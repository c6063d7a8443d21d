/*
 * Draws its values from one process-wide Mersenne Twister, so the different draws advance a single
 * shared sequence.
 */
#include "platform/core/Random.h"

#include <chrono>
#include <random>
#include <unistd.h>

namespace platform {

namespace {
std::mt19937& engine()
{
    // The fixed seed makes an unseeded run repeatable.
    static std::mt19937 e(12345u);
    return e;
}
} // namespace

void seedRandom(std::uint32_t seed) { engine().seed(seed); }

void seedRandomFromTime()
{
    auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    seedRandom(static_cast<std::uint32_t>(now) ^ (static_cast<std::uint32_t>(getpid()) << 16));
}

std::uint32_t randomNext() { return engine()(); }

int randomInRange(int low, int high)
{
    // An empty or reversed range gives low without advancing the engine.
    if (high <= low) return low;
    std::uniform_int_distribution<int> pick(low, high);
    return pick(engine());
}

int randomSigned16() { return randomInRange(-32767, 32767); }

} // namespace platform
