/*
 * Feeds byte strings and scratch files to the message reader and checks what lands in gMessages,
 * gDefaultPlayerNames and messageText. The MessageLines tests pass bytes straight to
 * readGameMessageLines, while the MessageFiles fixture points TAVRENIX_RESOURCES at its own folder
 * so that the loader reads what a test has just written. The tables are globals shared by the
 * tests, so each test resets them first. gLanguage must be set before a load, because it picks the
 * file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "model/MessageTable.h"
#include "model/ProgramConstants.h"
#include "platform/core/Folders.h"
#include "platform/core/TextFile.h"
#include "tests/support/Reset.h"
#include "tests/support/TestDirs.h"

namespace {

struct Parsed { const char* name; std::string bytes; int lines; std::vector<std::string> first; };

TEST(MessageLines, LineEndsLongLinesAndStrayBytes)
{
    // The letter changes at byte 250 so that the place of the cut shows: 255 bytes keep 250 a's
    // and 5 b's, and the other 45 b's must not turn up as message 2.
    const std::string long300 = std::string(250, 'a') + std::string(50, 'b');
    const Parsed cases[] = {
        {"LF", "one\ntwo\nthree", 3, {"one", "two", "three"}},
        {"CR", "one\rtwo\rthree", 3, {"one", "two", "three"}},
        {"CRLF keeps the numbering", "one\r\ntwo\r\nthree\r\n", 3, {"one", "two", "three"}},
        {"a trailing line end adds no message", "one\ntwo\n", 2, {"one", "two"}},
        {"empty lines count", "one\n\nthree", 3, {"one", "", "three"}},
        {"LF CR is two line ends", "one\n\rthree", 3, {"one", "", "three"}},
        {"0xFF does not end the file", "o\xFFne\ntwo", 2, {"one", "two"}},
        {"a long line is cut, not carried on", long300 + "\nnext", 2, {long300.substr(0, 255), "next"}},
        {"255 bytes fit whole", std::string(255, 'c') + "\r\nnext", 2, {std::string(255, 'c'), "next"}},
        {"256 bytes lose the last", std::string(256, 'd') + "\rnext\r", 2, {std::string(255, 'd'), "next"}},
        {"empty file", "", 1, {""}},
        {"byte-order mark", "\xEF\xBB\xBFone\ntwo", 2, {"one", "two"}},
    };
    for (const Parsed& c : cases) {
        SCOPED_TRACE(c.name);
        bgtest::resetAllRecords();
        // A marker one past the last expected line, message 4 for three lines, shows that reading
        // writes nothing beyond the count it returns.
        gMessages[c.lines + 1] = "untouched";
        EXPECT_EQ(readGameMessageLines(c.bytes), c.lines);
        for (std::size_t k = 0; k < c.first.size(); ++k) EXPECT_EQ(gMessages[k + 1].view(), c.first[k]) << k + 1;
        EXPECT_EQ(gMessages[c.lines + 1].view(), "untouched");
        EXPECT_TRUE(gMessages[0].empty());
    }
}

TEST(MessageLines, AFullFileFitsAndExtraLinesAreDropped)
{
    for (const std::string end : {"\n", "\r\n", "\r"}) {
        SCOPED_TRACE(end == "\n" ? "LF" : end == "\r" ? "CR" : "CRLF");
        bgtest::resetAllRecords();
        std::string bytes;
        for (int n = 1; n <= 380; ++n) bytes += "m" + std::to_string(n) + end;
        EXPECT_EQ(readGameMessageLines(bytes), 380);   // the last line end opens no 381st message
        EXPECT_EQ(gMessages[83].view(), "m83");
        EXPECT_EQ(gMessages[380].view(), "m380");
        // bytes already ends with a line end, so m381 starts a line of its own. It must neither
        // raise the count nor overwrite message 380.
        bytes += "m381" + end + "m382";
        EXPECT_EQ(readGameMessageLines(bytes), 380);
        EXPECT_EQ(gMessages[380].view(), "m380");
    }
}

TEST(MessageLines, ACutNeverSplitsACharacter)
{
    bgtest::resetAllRecords();
    // The two-byte character takes bytes 255 and 256. A plain cut at 255 would keep only its first
    // half, so the whole character has to go, leaving 254 bytes.
    const std::string text = std::string(254, 'a') + "\xC3\xA9" + "z";
    readGameMessageLines(text);
    EXPECT_EQ(gMessages[1].size(), 254u);
}

class MessageFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        bgtest::resetAllRecords();
        initConstantTables();
        // The value is copied into saved before setenv runs, since setenv may invalidate the
        // pointer that getenv returned.
        const char* old = std::getenv("TAVRENIX_RESOURCES");
        saved = old ? old : "";
        folder = bgtest::makeScratchFolder("messages");
        setenv("TAVRENIX_RESOURCES", folder.c_str(), 1);
    }
    void TearDown() override { setenv("TAVRENIX_RESOURCES", saved.c_str(), 1); }

    void write(const std::string& language, const std::string& text)
    {
        ASSERT_TRUE(platform::writeFileAtomic(platform::joinPath(folder, language + " Game Messages.txt"), text));
    }
    // Each text carries its file's prefix and its own line number, so a value such as "g300" tells
    // both which file and which line a message came from.
    static std::string numbered(const std::string& prefix, int count)
    {
        std::string text;
        for (int n = 1; n <= count; ++n) text += prefix + std::to_string(n) + "\n";
        return text;
    }

    std::string folder;
    std::string saved;
};

TEST_F(MessageFiles, DefaultNamesComeFromMessages83And82)
{
    std::string text = numbered("e", 100);
    write("English", text);
    gLanguage = 1;
    loadMessagesAndDefaultNames();
    EXPECT_EQ(messageFileName(1), "English Game Messages.txt");
    EXPECT_EQ(gMessages[83].view(), "e83");
    EXPECT_EQ(gDefaultPlayerNames[0].view(), "e83");
    EXPECT_EQ(gDefaultPlayerNames[1].view(), "e82");
}

TEST_F(MessageFiles, AShortLanguageFileFallsBackToEnglishNotThePreviousLanguage)
{
    write("English", numbered("e", 380));
    write("German", numbered("g", 380));
    write("French", numbered("f", 200));
    gLanguage = 3;
    loadMessagesAndDefaultNames();
    EXPECT_EQ(gMessages[300].view(), "g300");
    // The German texts are still in the table here. French supplies 1 to 200, and 201 onward must
    // read e201, not the g201 left by the load before.
    gLanguage = 2;
    loadMessagesAndDefaultNames();
    EXPECT_EQ(gMessages[200].view(), "f200");
    EXPECT_EQ(gMessages[201].view(), "e201");
    EXPECT_EQ(gMessages[380].view(), "e380");
    EXPECT_EQ(gDefaultPlayerNames[0].view(), "f83");
}

TEST_F(MessageFiles, AMissingFileGivesEnglishOrKeepsTheTextsShown)
{
    write("English", numbered("e", 380));
    write("German", numbered("g", 380));
    gLanguage = 3;
    loadMessagesAndDefaultNames();
    gLanguage = 4;   // no Italian file
    EXPECT_FALSE(loadBundleGameMessages());
    EXPECT_EQ(gMessages[5].view(), "e5");
    loadMessagesAndDefaultNames();
    EXPECT_EQ(gDefaultPlayerNames[1].view(), "e82");

    // With no file to read, neither the language's nor English, nothing is blanked: the texts shown stay.
    gLanguage = 3;
    loadMessagesAndDefaultNames();
    ASSERT_TRUE(platform::removeFile(platform::joinPath(folder, "English Game Messages.txt")));
    write("Italian", std::string((1u << 20) + 1, 'i'));   // too large to be a message file
    // Language 1 has lost its file and language 4 has one a byte over 1 MiB. Both must leave the
    // German texts of the last good load in place.
    for (int language : {1, 4}) {
        SCOPED_TRACE(language);
        gLanguage = static_cast<std::int16_t>(language);
        EXPECT_FALSE(loadBundleGameMessages());
        EXPECT_EQ(gMessages[5].view(), "g5");
        EXPECT_EQ(gMessages[380].view(), "g380");
        EXPECT_TRUE(gMessages[0].empty());
        loadMessagesAndDefaultNames();
        EXPECT_EQ(gDefaultPlayerNames[0].view(), "g83");
    }
}

TEST(MessageText, OutsideTheTableIsEmpty)
{
    bgtest::resetAllRecords();
    gMessages[380] = "last";
    EXPECT_EQ(messageText(380), "last");
    EXPECT_EQ(messageText(381), "");
    EXPECT_EQ(messageText(-1), "");
}

} // namespace
