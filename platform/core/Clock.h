// Time as the program needs it: a monotonic clock, ticks, today's date.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Milliseconds since the program started; monotonic, never wraps, never jumps at midnight.
std::int64_t elapsedMilliseconds();
// Microseconds since the program started, for timings.
std::int64_t elapsedMicroseconds();
// Sixtieths of a second since the program started (the original's tick).
std::int64_t tickCount();
// Seconds since 1970 in UTC, for dates kept in files (for example the last update check).
std::int64_t secondsSinceEpoch();
// Today's date as "MM/dd/yy".
std::string todayText();
// The hour of the day, 0 to 23, local time.
int hourOfDay();

} // namespace platform
