// Numbers as the program writes them: the number-to-text form and picture formats.
#pragma once

#include <string>

namespace platform {

// Decimal with one leading blank when not negative: 7 -> " 7", -3 -> "-3".
std::string numToString(long long value);

// A real number in the number-to-text form: a leading blank when not negative, whole numbers without a
// point, other values with at most ten decimals and no trailing zeros (0.5 -> " 0.5").
std::string realToString(double value);

// A value in a picture such as "##", "###.#", "+##.###" or "###########".
// Each '#' before the point is a digit place filled from the right, empty places are blanks, and there is
// always one digit before the point. The places after the point give the decimals (rounded half away from
// zero). A leading '+' writes "+" or "-" in front of the digits; without it, "-" stands in front of the
// digits of a negative value and takes an empty place when there is one.
// A value too wide for its picture is written whole, wider than the picture: digits are never dropped.
// A value that is not a number (0/0) is written as zero.
std::string formatPicture(double value, const std::string& picture);

} // namespace platform
