// Flag bytes and the "none" marks shared by the game records.
#pragma once

#include <cstdint>

// A flag byte: 255 set, 0 clear. The stored files and the comparisons keep these values.
using Flag = std::uint8_t;
inline constexpr Flag kTrue = 255;
inline constexpr Flag kFalse = 0;

inline constexpr Flag toFlag(bool on) { return on ? kTrue : kFalse; }
inline constexpr bool isSet(Flag flag) { return flag != 0; }

// No side, no man, no place: the 99 that empty places, free records and "no previous winner" hold.
inline constexpr std::int16_t kNone = 99;
