// The numbered messages of the current language, loaded from one text file per language.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/core/BoundedArray.h"
#include "platform/core/ShortString.h"

namespace messages {
inline constexpr int _lastMessage = 380;
inline constexpr int _humanDefaultNameMessage = 83;
inline constexpr int _computerDefaultNameMessage = 82;
inline constexpr int _englishLanguage = 1;
} // namespace messages

// Messages 0..380; 0 stays empty.
extern platform::BoundedArray<platform::Str255, 0, messages::_lastMessage> gMessages;

// Message n as text; empty for a number outside the table.
std::string_view messageText(int n);

// Message n with ^0, ^1 ... replaced by the values in turn; the English words stand in while the message
// is empty (no message file loaded).
std::string messageWithValues(int n, std::string_view english, std::initializer_list<std::string_view> values = {});

// The file name of a language's messages: its name followed by " Game Messages.txt".
std::string messageFileName(int language);
// Fills messages 1, 2, ... from the file's bytes; returns how many lines it read.
int readGameMessageLines(std::string_view bytes);
// Loads the message file of gLanguage (English fills what that file lacks); true when a file was read.
// When neither can be read the table keeps what it holds.
bool loadBundleGameMessages();
// Loads the messages and then sets gDefaultPlayerNames from messages 83 and 82.
void loadMessagesAndDefaultNames();

void resetMessageTableRecords();
