// The maker's web pages in the user's browser, and the small downloads of the update check.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace web {
inline constexpr int _noErr = 0;
inline constexpr int _paramErr = -50;
inline constexpr int _openFailed = -43;
// The versions file is a short text; anything longer is not one.
inline constexpr std::size_t _maxFetchBytes = 4096;
inline constexpr int _fetchTimeoutMs = 10000;
} // namespace web

// 0 when the browser was asked to open it, -50 when the address is not an http or https address.
int openURL(std::string_view address);
void openWebPage(std::string_view address);
// The text at the address when a server answered and it is valid UTF-8; errorOut gets 0
// for success or the HTTP status otherwise. Nothing, and errorOut untouched, when no server answered.
std::optional<std::string> fetchURLText(std::string_view address, int& errorOut);
