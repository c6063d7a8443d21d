// The values of the new-match dialog, read into gNewMatch.
#pragma once

#include <string_view>

// The texts of the dialog's fields and its Crawford check box. Refuses, with a message and leaving
// gNewMatch as it was, a length outside 1..99 or a score outside 0..length-1; true when accepted.
bool readNewMatchDialog(bool crawfordTicked, std::string_view lengthText, std::string_view score0Text,
                        std::string_view score1Text);
// The whole-number part of a field's leading number; 0 when it holds none.
long long newMatchFieldValue(std::string_view text);
