#include "model/MessageTable.h"

#include "model/ProgramConstants.h"
#include "platform/core/Folders.h"
#include "platform/core/Log.h"
#include "platform/core/TextFile.h"

platform::BoundedArray<platform::Str255, 0, messages::_lastMessage> gMessages;

namespace {

constexpr std::size_t kMaxMessageFileBytes = 1u << 20;

int languageOrEnglish(int language)
{
    return decltype(gLanguages)::contains(language) ? language : messages::_englishLanguage;
}

// Reads one message file into the table; -1 when there is no readable file.
int readMessageFile(int language)
{
    const std::string path = platform::joinPath(platform::resourcesFolder(), messageFileName(language));
    if (!platform::fileExists(path)) return -1;
    std::string bytes;
    if (!platform::readWholeFile(path, bytes, kMaxMessageFileBytes)) {
        platform::devLog("message file not readable: " + path);
        return -1;
    }
    return readGameMessageLines(bytes);
}

void clearMessages()
{
    for (auto& message : gMessages) message.clear();
}

} // namespace

std::string_view messageText(int n)
{
    if (!decltype(gMessages)::contains(n)) return {};
    return gMessages[n].view();
}

std::string messageWithValues(int n, std::string_view english, std::initializer_list<std::string_view> values)
{
    std::string text(messageText(n));
    if (text.empty()) text = english;
    int k = 0;
    for (std::string_view value : values) {
        const std::string mark = "^" + std::to_string(k++);
        if (const std::size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), value);
    }
    return text;
}

std::string messageFileName(int language)
{
    return std::string(gLanguages[languageOrEnglish(language)].name.view()) + " Game Messages.txt";
}

int readGameMessageLines(std::string_view bytes)
{
    // A byte-order mark is no part of message 1.
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    int n = 1;
    std::string line;
    std::size_t pos = 0;
    int linesRead = 0;
    bool dropped = false;
    // Every line counts; CR, LF and CR LF each end one line; a last line end does not start another.
    while (true) {
        line.clear();
        bool ended = false;
        while (pos < bytes.size()) {
            const char c = bytes[pos++];
            if (c == '\r') {
                if (pos < bytes.size() && bytes[pos] == '\n') ++pos;
                ended = true;
                break;
            }
            if (c == '\n') {
                ended = true;
                break;
            }
            // 0xFF is no UTF-8 byte: it is left out rather than ending the file.
            if (static_cast<unsigned char>(c) == 0xFF) continue;
            line.push_back(c);
        }
        if (n <= messages::_lastMessage) {
            gMessages[n].assign(line);   // a longer line is cut at 255 bytes, on a character boundary
            ++linesRead;
        } else {
            dropped = true;
        }
        ++n;
        if (!ended || pos >= bytes.size()) break;
    }
    if (dropped)
        platform::devLog("message file has more than " + std::to_string(messages::_lastMessage) +
                         " lines; the rest is ignored");
    return linesRead;
}

bool loadBundleGameMessages()
{
    const int language = languageOrEnglish(gLanguage);
    // When no file can be read at all the table keeps every text it holds, not a window of blank labels.
    const auto before = gMessages;
    clearMessages();
    int englishLines = -1;
    if (language != messages::_englishLanguage) {
        englishLines = readMessageFile(messages::_englishLanguage);
        if (englishLines < 0) platform::devLog("English message file missing: no fallback texts");
    }
    const int lines = readMessageFile(language);
    gMessages[0].clear();
    if (lines < 0) {
        if (englishLines < 0) gMessages = before;
        platform::devLog("no message file for language " + std::to_string(language) +
                         (englishLines >= 0 ? "; English texts used" : "; the texts shown are kept"));
        return false;
    }
    if (lines < messages::_lastMessage && language != messages::_englishLanguage && englishLines > lines)
        platform::devLog("message file " + messageFileName(language) + " holds " + std::to_string(lines) +
                         " messages; English texts used for the rest");
    gDefaultPlayerNames[0] = gMessages[messages::_humanDefaultNameMessage].view();
    gDefaultPlayerNames[1] = gMessages[messages::_computerDefaultNameMessage].view();
    return true;
}

void loadMessagesAndDefaultNames()
{
    loadBundleGameMessages();
    gDefaultPlayerNames[0] = gMessages[messages::_humanDefaultNameMessage].view();
    gDefaultPlayerNames[1] = gMessages[messages::_computerDefaultNameMessage].view();
}

void resetMessageTableRecords() { clearMessages(); }
