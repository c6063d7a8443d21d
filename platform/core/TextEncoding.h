// Text of older files: the 8-bit character set of the original platform (Mac OS Roman) read as UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace platform {

bool isValidUtf8(std::string_view text);
// Each byte of the older character set as its UTF-8 character (bytes below 128 as they are).
std::string macRomanToUtf8(std::string_view text);
// The text as it is when it is valid UTF-8, else read in the older character set.
std::string utf8FromFileText(std::string_view text);

} // namespace platform
