// The words a phrase is spoken as, for the recognizer's grammars: lower case, punctuation removed
// (an apostrophe inside a word stays, as in "don't"), digits written as words.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

std::string spokenForm(std::string_view phrase);
std::vector<std::string> spokenWords(std::string_view phrase);
// 0 to 999999 in words ("twenty five"); longer numbers are read digit by digit.
std::string numberInWords(std::string_view digits);

} // namespace platform
