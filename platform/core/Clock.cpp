/*
 * Measures elapsed time from one steady-clock reading taken during static initialization, and
 * reads the system clock separately for dates and hours.
 */
#include "platform/core/Clock.h"

#include <chrono>
#include <ctime>

namespace platform {

namespace {
const std::chrono::steady_clock::time_point kStart = std::chrono::steady_clock::now();
}

std::int64_t elapsedMicroseconds()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - kStart)
        .count();
}

std::int64_t elapsedMilliseconds() { return elapsedMicroseconds() / 1000; }

// Multiplying before dividing keeps the fractions of a second: 50000 microseconds give 3000000 /
// 1000000 = 3 ticks.
std::int64_t tickCount() { return elapsedMicroseconds() * 60 / 1000000; }

std::int64_t secondsSinceEpoch()
{
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string todayText()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // The reentrant form fills this local struct instead of a static one shared by the whole
    // process.
    localtime_r(&now, &local);
    char buffer[16];
    std::strftime(buffer, sizeof buffer, "%m/%d/%y", &local);
    return buffer;
}

int hourOfDay()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_hour;
}

} // namespace platform
