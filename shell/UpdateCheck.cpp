#include "shell/UpdateCheck.h"

#include <string>

#include "model/MessageTable.h"
#include "model/ProgramConstants.h"
#include "model/Services.h"
#include "platform/core/Log.h"
#include "platform/core/ShortString.h"
#include "platform/gui/SystemUtilities.h"
#include "shell/MenuCommands.h"
#include "shell/Startup.h"
#include "shell/WebPages.h"

std::int16_t gLatestVersion = 0;
platform::Str255 gLatestVersionNote;

namespace {

constexpr int kPingSeconds = 4;
constexpr std::size_t kVersionChars = 15;

std::string withPointZero(std::string_view text)
{
    std::string t(text.substr(0, platform::utf8CutLength(text, kVersionChars)));
    if (t.size() == 3) t += ".0";
    return t;
}

// The note comes from the network: it is kept as one line of plain text.
std::string plainLine(std::string_view text)
{
    std::string line(text);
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
    return platform::pingHost(gUpdateHost.view(), kPingSeconds);
}

} // namespace

std::int16_t versionTextToNumber(std::string_view text)
{
    std::string t = withPointZero(text);
    long long number = 0;
    for (char c : t) {
        if (c < '0' || c > '9') continue;
        number = number * 10 + (c - '0');
        // A version of more digits than a 16-bit number holds counts as the largest one.
        if (number > 32767) return 32767;
    }
    return static_cast<std::int16_t>(number);
}

bool parseVersionsText(std::string_view text)
{
    std::string_view name = gProgramShortName.view();
    std::size_t at = name.empty() ? std::string_view::npos : text.find(name);
    if (at == std::string_view::npos) return false;
    // The separator is one character, of however many bytes.
    std::size_t p = at + name.size();
    if (p < text.size()) p += platform::utf8CharLength(text, p);
    else ++p;
    std::string listed;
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
    std::int16_t listedNumber = versionTextToNumber(listed);
    std::int16_t ownNumber = versionTextToNumber(own);
    platform::devLog("latestVersion " + std::to_string(listedNumber) + " game version " + std::to_string(ownNumber));
    if (listedNumber > ownNumber) {
        gNewerVersionFound = kTrue;
        gLatestVersionText = platform::Str15(plainLine(listed)).view();
        gLatestVersion = listedNumber;
    } else {
        gNewerVersionFound = kFalse;
        gLatestVersion = ownNumber;
        gLatestVersionText = platform::Str15(own).view();
    }
    return true;
}

void checkLatestVersion(int quiet)
{
    int error = 0;
    auto text = fetchURLText(gVersionsFileUrl.view(), error);
    if (!text || error != 0 || text->size() < 2 || text->size() > 255) return;
    if (!parseVersionsText(*text) && quiet != -1) showOneLine(messageText(241), "");
}

void checkForUpdates()
{
    if (hostAnswers()) {
        checkLatestVersion(0);
        std::string line = gNewerVersionFound != kFalse
                               ? std::string(messageText(229)) + " " + gLatestVersionText.str()
                               : std::string(messageText(239));
        showOneLine(line, gLatestVersionNote.view());
    } else {
        services::questionDialog(messageText(240), 4);
    }
}

void resetUpdateCheckRecords()
{
    gLatestVersion = 0;
    gLatestVersionNote.clear();
}
