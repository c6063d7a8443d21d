// The default browser and small downloads over HTTP(S). Only http and https addresses are opened or
// fetched; downloads are synchronous, bounded in size and time, and never run what they receive.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// True for an absolute http or https address with a host.
bool isWebAddress(std::string_view address);
// The port a fetch of the address connects to: the address's own, else 443 for https and 80 for http;
// 0 when it is not a web address.
std::uint16_t webAddressPort(std::string_view address);
// Hands the address to the desktop's browser; false when it is not a web address or nothing opened it.
bool openInBrowser(std::string_view address);
// Tests (and headless runs) see the addresses that would have been opened instead of a browser.
void setBrowserOpener(std::function<bool(const std::string& address)> opener);

struct FetchResult {
    int status = 0;       // the HTTP status code (200 for success)
    std::string body;     // at most the byte limit asked for
    bool truncated = false;
};
// Downloads the address; nothing when it is not a web address, the connection fails or times out.
std::optional<FetchResult> fetchWebText(std::string_view address, std::size_t maxBytes, int timeoutMs);

void resetWebAccessRecords();

} // namespace platform
