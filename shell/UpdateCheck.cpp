/*
 * Fetches the versions file, finds the program's entry in it and compares the version listed there
 * with the program's own. checkLatestVersion does the fetching and parseVersionsText the reading,
 * which leaves its findings in gNewerVersionFound, gLatestVersionText and gLatestVersionNote. The
 * menu command's messages are built from these records, so they are shown only after a check.
 */
#include "shell/UpdateCheck.h"

#include <algorithm>
#include <string>

#include "model/MessageTable.h"
#include "model/ProgramConstants.h"
#include "model/Services.h"
#include "platform/core/Log.h"
#include "platform/core/ShortString.h"
#include "platform/gui/SystemUtilities.h"
#include "platform/gui/WebAccess.h"
#include "shell/MenuCommands.h"
#include "shell/Startup.h"
#include "shell/WebPages.h"

platform::Str255 gLatestVersionNote;

namespace {

constexpr int kPingSeconds = 4;
constexpr std::size_t kVersionChars = 15;
constexpr int kCheckFailedMessage = 120;
// A part with more digits than this counts as this, so no part overflows.
constexpr long long kPartLimit = 999999999;

std::string withPointZero(std::string_view text)
{
    std::string t(text.substr(0, platform::utf8CutLength(text, kVersionChars)));
    // Only a text of exactly three bytes is filled up: "9.1" becomes "9.1.0", while "10.0" stays
    // as it is. The comparison comes out the same either way, as a missing part counts 0.
    if (t.size() == 3) t += ".0";
    return t;
}

// The note comes from the network: it is kept as one line of plain text.
std::string plainLine(std::string_view text)
{
    std::string line(text);
    // Line ends and other control characters become spaces. The cast matters: where char is
    // signed, the bytes of a UTF-8 character would be negative and be blanked too.
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    return line;
}

void showOneLine(std::string_view line1, std::string_view line2)
{
    if (menuActions().oneLineDialog) menuActions().oneLineDialog(line1, line2);
}

bool hostAnswers()
{
    if (menuActions().pingHost) return menuActions().pingHost(gUpdateHost.view(), kPingSeconds);
    return updateHostAnswers(gUpdateHost.view(), kPingSeconds);
}

} // namespace

int compareVersionTexts(std::string_view a, std::string_view b)
{
    // Takes the part before the first dot and shortens the view past it. Characters other than
    // digits are skipped, so "8b2" counts as 82, and a used-up text gives 0.
    auto nextPart = [](std::string_view& text) {
        const std::size_t dot = text.find('.');
        std::string_view part = text.substr(0, dot);
        text = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
        long long number = 0;
        // The limit is tested before each digit, so the number can pass it by one digit at most,
        // which long long holds easily; the min below brings it back.
        for (char c : part)
            if (c >= '0' && c <= '9' && number < kPartLimit) number = number * 10 + (c - '0');
        return std::min(number, kPartLimit);
    };
    while (!a.empty() || !b.empty()) {
        const long long x = nextPart(a);
        const long long y = nextPart(b);
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

bool parseVersionsText(std::string_view text)
{
    std::string_view name = gProgramShortName.view();
    // An empty name would be found at the start of any text, so it counts as not found.
    std::size_t at = name.empty() ? std::string_view::npos : text.find(name);
    if (at == std::string_view::npos) return false;
    // The separator is one character, of however many bytes.
    std::size_t p = at + name.size();
    if (p < text.size()) p += platform::utf8CharLength(text, p);
    else ++p;
    std::string listed;
    // The entry reads: name, separator, version, X, and optionally a second X, the note and a
    // closing X. After the separator, "9.2XXNew boardsX" gives version 9.2 and the note "New
    // boards". With no X the version stays empty, counts as 0 and is never newer.
    std::size_t x = p <= text.size() ? text.find('X', p) : std::string_view::npos;
    if (x != std::string_view::npos) {
        listed = std::string(text.substr(p, x - p));
        std::size_t q = x + 1;
        if (q < text.size() && text[q] == 'X') {
            ++q;
            std::size_t end = text.find('X', q);
            if (end != std::string_view::npos) gLatestVersionNote = plainLine(text.substr(q, end - q));
        }
    }
    std::string own = withPointZero(gVersionText.view());
    listed = withPointZero(listed);
    platform::devLog("latestVersion " + plainLine(listed) + " game version " + own);
    if (compareVersionTexts(listed, own) > 0) {
        gNewerVersionFound = kTrue;
        gLatestVersionText = platform::Str15(plainLine(listed)).view();
    } else {
        gNewerVersionFound = kFalse;
        gLatestVersionText = platform::Str15(own).view();
    }
    return true;
}

VersionCheck checkLatestVersion(int quiet)
{
    int error = 0;
    auto text = fetchURLText(gVersionsFileUrl.view(), error);
    // Any HTTP status but 200 arrives here as an error, even when the server sent a text with it.
    if (!text || error != 0 || text->size() < 2 || text->size() > 255) return VersionCheck::failed;
    if (!parseVersionsText(*text)) {
        if (quiet != -1) showOneLine(messageText(241), "");
        return VersionCheck::entryMissing;
    }
    return gNewerVersionFound != kFalse ? VersionCheck::newer : VersionCheck::upToDate;
}

void checkForUpdatesWithoutHostTest()
{
    switch (checkLatestVersion(0)) {
    case VersionCheck::newer:
        showOneLine(std::string(messageText(229)) + " " + gLatestVersionText.str(), gLatestVersionNote.view());
        break;
    case VersionCheck::upToDate: showOneLine(messageText(239), gLatestVersionNote.view()); break;
    // Message 241 has said it already.
    case VersionCheck::entryMissing: break;
    case VersionCheck::failed: showOneLine(messageText(kCheckFailedMessage), ""); break;
    }
}

void checkForUpdates()
{
    if (hostAnswers()) checkForUpdatesWithoutHostTest();
    else services::questionDialog(messageText(240), 4);
}

bool updateHostAnswers(std::string_view host, int seconds)
{
    // The port comes from the versions file's address, not from `host`, so the test tries the port
    // the fetch will use.
    return platform::pingHost(host, seconds, platform::webAddressPort(gVersionsFileUrl.view()));
}

void resetUpdateCheckRecords()
{
    gLatestVersionNote.clear();
}
