/*
 * Opens web addresses in the browser and fetches short texts, turning the platform's answers into
 * the error numbers of the web namespace.
 */
#include "shell/WebPages.h"

#include "platform/core/Log.h"
#include "platform/core/TextEncoding.h"
#include "platform/gui/WebAccess.h"

int openURL(std::string_view address)
{
    if (!platform::isWebAddress(address)) return web::_paramErr;
    return platform::openInBrowser(address) ? web::_noErr : web::_openFailed;
}

void openWebPage(std::string_view address)
{
    if (openURL(address) == web::_paramErr) platform::devLog("not a web address: " + std::string(address));
}

std::optional<std::string> fetchURLText(std::string_view address, int& errorOut)
{
    auto result = platform::fetchWebText(address, web::_maxFetchBytes, web::_fetchTimeoutMs);
    if (!result) return std::nullopt;
    // Bytes that are not UTF-8 give no text at all, as a failed decoding would.
    if (!platform::isValidUtf8(result->body)) return std::nullopt;
    // The body is returned whatever the status, so a caller must test errorOut too: a "not found"
    // page gives its text together with 404.
    errorOut = result->status == 200 ? web::_noErr : result->status;
    return result->body;
}
