// The shipped message files, help titles and the translators' catalogue, checked against each other and
// against the sentences the program assembles from them.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "model/DiceTable.h"
#include "model/GameRecord.h"
#include "model/GameResult.h"
#include "model/GameState.h"
#include "model/MatchPlay.h"
#include "model/MatchState.h"
#include "model/MessageTable.h"
#include "model/NewMatch.h"
#include "model/Players.h"
#include "model/ProgramConstants.h"
#include "model/Services.h"
#include "platform/core/Folders.h"
#include "platform/core/NumberText.h"
#include "platform/core/TextFile.h"
#include "tests/support/Reset.h"
#include "tests/support/TestDirs.h"

namespace {

constexpr int kLanguageCount = 6;
const char* const kLanguageNames[kLanguageCount] = {"English", "French", "German", "Italian", "Dutch", "Spanish"};
constexpr int kGerman = 3;

// A failed read is recorded without stopping the test, and the caller goes on with whatever bytes
// holds, so callers check the line count before they index.
std::string readResource(const std::string& name)
{
    std::string bytes;
    const auto result = platform::readWholeFile(platform::joinPath(platform::resourcesFolder(), name), bytes);
    EXPECT_TRUE(result.ok) << name << ": " << result.message;
    return bytes;
}

// Lines of a file in which every line ends with a line feed; an unended last line is a fault.
std::vector<std::string> lfLines(const std::string& bytes, const std::string& name)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // start always sits just past the last line feed, so it equals the size only when nothing
    // follows that line feed. For "one\ntwo" it stops at 4 of 7 bytes: the check fails and "two"
    // is not returned.
    for (std::size_t pos = 0; pos < bytes.size(); ++pos) {
        if (bytes[pos] != '\n') continue;
        lines.push_back(bytes.substr(start, pos - start));
        start = pos + 1;
    }
    EXPECT_EQ(start, bytes.size()) << name << " does not end with a line feed";
    return lines;
}

// The lead byte's high bits give the number of continuation bytes, and each of those must look
// like 10xxxxxx. The bytes C3 A9 pass with one continuation, while C3 at the very end fails the
// length test before anything past the end is read. C0 and C1 are refused because they could only
// encode ASCII in two bytes.
bool isValidUtf8(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int more = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (more < 0 || (more == 1 && c < 0xC2) || (more > 0 && i + static_cast<std::size_t>(more) >= s.size()))
            return false;
        for (int k = 1; k <= more; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += more + 1;
    }
    return true;
}

// Counts the bytes that are not continuation bytes, so a two-byte accented letter counts once. The
// result is a character count only for valid UTF-8.
std::size_t characterCount(std::string_view s)
{
    std::size_t n = 0;
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

// Matches do not overlap: three blanks in a row hold one pair. part must not be empty, or pos
// would never advance and the loop would not end.
std::size_t count(std::string_view s, std::string_view part)
{
    std::size_t n = 0;
    for (auto pos = s.find(part); pos != std::string_view::npos; pos = s.find(part, pos + part.size())) ++n;
    return n;
}

// BG_SOURCE_DIR wins when it is set and not empty. Otherwise the path is cut at the last
// "/tests/", so "/work/bg/tests/model/x.cpp" gives "/work/bg"; this needs a build that passes the
// compiler a path with a folder in front of tests.
std::string sourceFolder()
{
    if (const char* folder = std::getenv("BG_SOURCE_DIR"); folder && *folder) return folder;
    const std::string here = __FILE__;   // <source>/tests/model/this file
    return here.substr(0, here.rfind("/tests/"));
}

// Message number -> the most characters it may hold, from the catalogue's table of numbered messages.
const std::map<int, std::size_t>& catalogue()
{
    // The catalogue is parsed once, on the first call, so a fault in it is reported in whichever
    // test asks first and not again in later ones.
    static const std::map<int, std::size_t> entries = [] {
        std::map<int, std::size_t> found;
        std::vector<std::string> lines;
        const std::string path = platform::joinPath(sourceFolder(), "docs/messages.md");
        EXPECT_TRUE(platform::readTextLines(path, lines)) << path;
        bool inTable = false;
        for (const std::string& line : lines) {
            // Every second-level heading switches the table on or off, so numbered rows under
            // other headings are not picked up. The digit test below then skips the column titles
            // and the dashed separator row.
            if (line.starts_with("## ")) inTable = line == "## Numbered messages";
            if (!inTable || !line.starts_with("| ") || line.size() < 3 || !std::isdigit(line[2])) continue;
            std::vector<std::string> cells;
            std::size_t start = 1;
            // Cells end at each bar that has no backslash before it, and start is 1 to skip the
            // opening bar. A row "| 82 | a | b | 16 | c |" gives five cells; std::stoi skips the
            // blank in " 82 ", and the limit 16 comes from cells[3].
            for (std::size_t pos = 1; pos < line.size(); ++pos)
                if (line[pos] == '|' && line[pos - 1] != '\\') {
                    cells.push_back(line.substr(start, pos - start));
                    start = pos + 1;
                }
            EXPECT_EQ(cells.size(), 5u) << line;
            if (cells.size() < 4) continue;
            const int n = std::stoi(cells[0]);
            EXPECT_FALSE(found.contains(n)) << "message " << n << " is catalogued twice";
            found[n] = static_cast<std::size_t>(std::stoul(cells[3]));
        }
        return found;
    }();
    return entries;
}

struct LanguageTexts {
    std::string name;
    std::vector<std::string> messages;   // index n - 1 holds message n
    // at() throws for a number outside the list, which would end the test at once, so the tests
    // below first make sure that there are 380 lines.
    const std::string& operator[](int n) const { return messages.at(static_cast<std::size_t>(n - 1)); }
};

const std::vector<LanguageTexts>& allLanguages()
{
    static const std::vector<LanguageTexts> languages = [] {
        std::vector<LanguageTexts> all;
        for (const char* name : kLanguageNames) {
            const std::string file = std::string(name) + " Game Messages.txt";
            all.push_back({name, lfLines(readResource(file), file)});
        }
        return all;
    }();
    return languages;
}

TEST(ShippedMessages, EveryLanguageHas380CleanLinesThatTheTableLoadsWhole)
{
    for (int language = 1; language <= kLanguageCount; ++language) {
        const std::string file = std::string(kLanguageNames[language - 1]) + " Game Messages.txt";
        SCOPED_TRACE(file);
        const std::string bytes = readResource(file);
        EXPECT_FALSE(bytes.starts_with("\xEF\xBB\xBF")) << "a byte-order mark would shift nothing but is not wanted";
        EXPECT_EQ(bytes.find('\r'), std::string::npos) << "a CR LF line end would read as two lines elsewhere";
        EXPECT_TRUE(isValidUtf8(bytes));
        // The cast matters where char is signed: the bytes of accented letters would otherwise be
        // negative and count as control bytes. Tabs are refused too; only the line feed is let
        // through.
        for (char c : bytes)
            if (static_cast<unsigned char>(c) < 0x20 && c != '\n') ADD_FAILURE() << "control byte " << int(c);
        const auto lines = lfLines(bytes, file);
        ASSERT_EQ(lines.size(), 380u);

        bgtest::resetAllRecords();
        initConstantTables();
        gLanguage = static_cast<std::int16_t>(language);
        EXPECT_EQ(readGameMessageLines(bytes), 380);
        // The direct read above has already filled the table, so this spoiled entry shows that the
        // loader really fills it again from the shipped file.
        gMessages[200] = "stale";
        loadMessagesAndDefaultNames();
        for (int n = 1; n <= 380; ++n) EXPECT_EQ(gMessages[n].view(), lines[n - 1]) << "message " << n;
        EXPECT_EQ(gDefaultPlayerNames[0].view(), lines[83 - 1]);
        EXPECT_EQ(gDefaultPlayerNames[1].view(), lines[82 - 1]);
    }
}

TEST(ShippedMessages, TheCatalogueListsExactlyTheMessagesThatHaveTexts)
{
    const auto& listed = catalogue();
    // Without this guard an unreadable catalogue would be an empty map, and the limit check below
    // would pass without having looked at anything.
    ASSERT_TRUE(listed.contains(82) && listed.contains(83) && listed.contains(374)) << "catalogue not read";
    for (const auto& [n, limit] : listed) EXPECT_TRUE(n >= 1 && n <= 380 && limit > 0) << n;
    for (const LanguageTexts& texts : allLanguages()) {
        SCOPED_TRACE(texts.name);
        ASSERT_EQ(texts.messages.size(), 380u);
        for (int n = 1; n <= 380; ++n) {
            if (listed.contains(n)) {
                EXPECT_FALSE(texts[n].empty()) << "message " << n << " is used but empty";
            } else {
                EXPECT_TRUE(texts[n].empty()) << "message " << n << " has a text but no catalogue entry";
            }
        }
    }
}

TEST(ShippedMessages, EveryTextFitsThePlaceTheCatalogueGivesIt)
{
    for (const LanguageTexts& texts : allLanguages()) {
        SCOPED_TRACE(texts.name);
        // A wrong line count is already a failure in the tests above; skipping the language here
        // keeps the lookup from throwing and hiding the results for the others.
        if (texts.messages.size() != 380u) continue;
        for (const auto& [n, limit] : catalogue()) {
            // Two different limits apply. The catalogue counts characters for the place on screen,
            // while a table entry holds 255 bytes, and an accented letter is one character but two
            // bytes or more.
            EXPECT_LE(characterCount(texts[n]), limit) << "message " << n << ": " << texts[n];
            EXPECT_LE(texts[n].size(), 255u) << "message " << n;
        }
    }
}

TEST(ShippedMessages, JoinsAndMarksAgreeWithEnglish)
{
    const auto& all = allLanguages();
    const LanguageTexts& english = all.front();
    for (int language = 1; language <= kLanguageCount; ++language) {
        const LanguageTexts& texts = all[static_cast<std::size_t>(language - 1)];
        SCOPED_TRACE(texts.name);
        if (texts.messages.size() != 380u) continue;
        for (const auto& [n, limit] : catalogue()) {
            const std::string& t = texts[n];
            const std::string& e = english[n];
            // front() and back() are undefined on an empty string, so an empty text must be
            // skipped before the blanks are compared.
            if (t.empty()) continue;
            EXPECT_EQ(t.front() == ' ', e.front() == ' ') << "leading blank of message " << n;
            EXPECT_EQ(t.back() == ' ', e.back() == ' ') << "trailing blank of message " << n;
            // The mark is the two characters backslash and r as they stand in the file, not a
            // carriage return byte, which the shipped files may not contain.
            EXPECT_EQ(count(t, "\\r"), count(e, "\\r")) << "line-break marks of message " << n;
            EXPECT_EQ(count(t, "  "), 0u) << "doubled blank in message " << n;
        }
        // Only these messages carry a line-break mark, and only the name-joined ones end in a blank.
        for (int n : {346, 347, 365}) EXPECT_TRUE(texts[n].ends_with(' ')) << n;
        EXPECT_EQ(count(texts[368], "\\r"), 1u);
        // The program upper-cases the first byte of these; a non-ASCII or capital first letter breaks.
        auto lowerAscii = [](const std::string& s) { return !s.empty() && s[0] >= 'a' && s[0] <= 'z'; };
        EXPECT_TRUE(lowerAscii(texts[213])) << texts[213];
        // German is left out because the match line keeps message 330 as it is in that language,
        // so its first letter may be a capital.
        if (language != kGerman) {
            EXPECT_TRUE(lowerAscii(texts[330])) << texts[330];
        }
    }
}

TEST(HelpTitles, SixtySixDistinctTitlesOfAtMost63Characters)
{
    const std::string bytes = readResource("Help Titles.txt");
    EXPECT_TRUE(isValidUtf8(bytes));
    EXPECT_EQ(bytes.find('\r'), std::string::npos);
    const auto lines = lfLines(bytes, "Help Titles.txt");
    ASSERT_EQ(lines.size(), 66u);
    for (int language = 0; language < kLanguageCount; ++language) {
        // The set is new for each language: two languages may share a title, but two topics of one
        // language may not.
        std::set<std::string> seen;
        for (int topic = 1; topic <= 11; ++topic) {
            // The file holds six blocks of eleven titles. language counts from 0 here and topic
            // from 1, so the first German title is at 11 * 2 + 1 - 1 = 22.
            const std::string& title = lines[static_cast<std::size_t>(11 * language + topic - 1)];
            SCOPED_TRACE(std::string(kLanguageNames[language]) + " topic " + std::to_string(topic));
            EXPECT_FALSE(title.empty());
            EXPECT_LE(characterCount(title), 63u);
            EXPECT_TRUE(seen.insert(title).second) << "title used twice: " << title;
        }
    }
}

// The sentences the program joins from messages, names and numbers, built in every language and written
// to one file next to the resources for a person to read.
class MessageSentences : public ::testing::Test {
protected:
    struct Sentence {
        std::string what;
        std::string text;
        bool statusLine;      // shown on the 63-character status line
        bool twoBlanksMeant;  // the program puts two blanks between the sides on purpose
    };

    // The language number has to be in place before the load, which chooses the file by it. Both
    // the messages and the default names that buildSentences uses come from this call.
    void load(int language)
    {
        bgtest::resetAllRecords();
        initConstantTables();
        setProgramConstants();
        gLanguage = static_cast<std::int16_t>(language);
        loadMessagesAndDefaultNames();
    }
    static std::string m(int n) { return std::string(messageText(n)); }
    static std::string num(int value) { return platform::numToString(value); }

    void add(std::string what, std::string text, bool statusLine = false, bool twoBlanks = false)
    {
        sentences.push_back({std::move(what), std::move(text), statusLine, twoBlanks});
    }

    // The game record is built anew for each call, so a flag set by one mark, such as conceded,
    // cannot colour the next sentence. mark runs last, so that it can override the values set
    // here.
    std::string endOfGame(int kind, int points, void (*mark)())
    {
        gPlayType = play::_singleGame;
        gGame = GameStateRec{};
        gGame.winner = 0;
        gGame.resultKind = static_cast<std::int16_t>(kind);
        gGame.pointsWon = static_cast<std::int16_t>(points);
        if (mark) mark();
        return gameResultText().str();
    }

    void buildSentences(const std::string& name)
    {
        const std::string computer = gDefaultPlayerNames[1].str();
        gPlayers[0].name = name;
        gPlayers[1].name = computer;
        add("greeting", m(1) + " " + gProductName.str(), true);
        add("greeting with a name", m(109) + " " + name, true);
        add("new voice", m(156) + " Fred.");
        for (int kind = 1; kind <= 3; ++kind)
            add("end of game, kind " + std::to_string(kind), endOfGame(kind, kind * 2, nullptr));
        add("end of game, 1 point", endOfGame(1, 1, nullptr));
        add("end of game, resigned", endOfGame(2, 4, [] { gGame.conceded = kTrue; }));
        add("end of game, double declined", endOfGame(1, 2, [] { gGame.doubleDropped = kTrue; }));
        add("end of game, abandoned, not counted",
            endOfGame(1, 1, [] { gGame.abandoned = kTrue; gGame.notCounted = kTrue; }));
        gPlayType = play::_matchPlay;
        gMatchOver = kTrue;
        gGame.winner = 0;
        add("match won by the human", gameResultText().str());
        gGame.winner = 1;
        add("match won by the computer", gameResultText().str());
        gMatchOver = kFalse;
        gMatchLength = 7;
        gCrawfordRule = kTrue;
        gCrawfordGame = kTrue;
        add("board window title, Crawford game", boardWindowTitle().str());
        std::string matchLine = m(330);
        // Subtracting 32 makes a capital only of an ASCII lower-case letter: 'm' is 109 and
        // becomes 77, 'M'. Any other first byte would turn into a wrong character, which is why
        // JoinsAndMarksAgreeWithEnglish checks that letter.
        if (gLanguage != kGerman && !matchLine.empty()) matchLine[0] = static_cast<char>(matchLine[0] - 32);
        add("match line", matchLine + num(3) + " -" + num(7) + " " + m(288));
        add("new match", num(7) + " " + m(284), true);
        // Levels 0 to 3 give 0, 2, 4 and 6 points and take messages 84 to 87. Message 331 serves
        // as the unit up to one point, here only for level 0, and message 89 above that. Level 0
        // has no offer to resign.
        for (int kind = 0; kind <= 3; ++kind) {
            const int points = kind * 2;
            const std::string unit = points > 1 ? m(89) : m(331);
            add("resigning, level " + std::to_string(kind),
                m(114) + " " + m(84 + kind) + " " + m(88) + " -" + num(points) + " " + unit);
            if (kind > 0)
                add("offer to resign, level " + std::to_string(kind),
                    m(202) + " " + m(84 + kind) + " " + m(330) + " -" + num(points) + " " + unit + "?");
        }
        // The two blanks between the sides are deliberate, so the last flag exempts this sentence
        // from the doubled-blank check; the other checks still apply to it.
        add("pip count", m(8) + ": " + computer + num(167) + "  " + gDefaultPlayerNames[0].str() + num(160), true,
            true);
        add("rolls left", m(98) + " " + computer + " " + platform::formatPicture(7.2, "##.#") + "  " +
                              gDefaultPlayerNames[0].str() + " " + platform::formatPicture(6.8, "##.#"),
            true, true);
        for (int n : {14, 115, 178, 213}) add("after a name, message " + std::to_string(n), name + ", " + m(n), true);
        std::string capitalised = m(213);
        if (!capitalised.empty()) capitalised[0] = static_cast<char>(capitalised[0] - 32);
        add("computer closed out again", capitalised, true);
        add("closed out, two humans", name + " " + m(353), true);
        add("status report, two humans", name + " " + m(223), true);
        add("farewell, one game", m(159) + " " + m(160) + "." + " " + m(164), true);
        add("farewell, several games", m(159) + " " + m(161) + "." + " " + m(163), true);
        add("farewell, no game", " " + m(162), true);
        add("suggestion header", m(105) + ":" + num(6) + "-1");
        add("moves", m(106) + "/22 6/" + m(107));
        add("no play", m(21) + " - " + m(108));
        add("tutor display 2", m(335) + " - " + m(343));
        add("dice-roll title", m(92) + "-" + m(27));
        add("newer version", m(229) + " 9.0.0");
        add("about box", m(346) + "Oak / " + m(347) + "Jane");
        add("last turn", m(365) + name);
    }

    std::vector<Sentence> sentences;
};

TEST_F(MessageSentences, AssembledSentencesReadCleanlyInEveryLanguage)
{
    std::string report;
    for (int language = 1; language <= kLanguageCount; ++language) {
        load(language);
        sentences.clear();
        // A 16-character name is the longest the name-joined messages are written for.
        buildSentences("Maximilian Maier");
        for (const Sentence& s : sentences) {
            SCOPED_TRACE(std::string(kLanguageNames[language - 1]) + ", " + s.what + ": " + s.text);
            // Each line is checked by itself, because a blank just before a line break would not
            // be at the end of the whole text and would go unnoticed.
            for (const std::string& line : platform::splitLines(s.text)) {
                if (!s.twoBlanksMeant) {
                    EXPECT_EQ(count(line, "  "), 0u) << "doubled blank";
                }
                EXPECT_EQ(count(line, " ,") + count(line, " ."), 0u) << "blank before a mark";
                EXPECT_FALSE(line.ends_with(' ')) << "dangling blank";
            }
            if (s.statusLine) {
                EXPECT_LE(characterCount(s.text), 63u) << "cut on the status line";
            }
            EXPECT_LE(s.text.size(), 255u);
        }
        // The list must be emptied again, or the sentences with the long name would go into the
        // report as well. This second set is only written out for reading, not checked.
        sentences.clear();
        buildSentences("Alice");
        report += "== " + std::string(kLanguageNames[language - 1]) + "\n";
        for (const Sentence& s : sentences) {
            std::string text = s.text;
            for (char& c : text)
                if (c == '\r') c = '|';
            report += s.what + ": " + text + "\n";
        }
        report += "\n";
    }
    const std::string path = platform::joinPath(platform::resourcesFolder(), "../message-sentences.txt");
    EXPECT_TRUE(platform::writeFileAtomic(path, report)) << path;
}

// Failure notices that once had only English words now speak the loaded language; English words stand in
// only while no message file is loaded.
TEST_F(MessageSentences, FailureNoticesComeInTheLoadedLanguage)
{
    bgtest::useScratchHome("failure-notices");
    // Language 3 loads the German texts. 0 loads none and only resets the records, so the notices
    // have to fall back on their English words.
    for (int language : {3, 0}) {
        if (language > 0) load(language);
        else bgtest::resetAllRecords();
        std::vector<std::string> shown;
        // Both hooks feed one list, so it does not matter which way a notice is shown, only that
        // exactly one appears. They hold a reference to shown, which lives for one pass, so they
        // must not be called after it.
        services::hooks().showInformationMessage = [&](std::string_view t) { shown.emplace_back(t); };
        services::hooks().showStatusMessage = [&](std::string_view t, bool) { shown.emplace_back(t); };
        const auto expected = [&](int n, const char* english) { return language > 0 ? m(n) : std::string(english); };
        SCOPED_TRACE(language > 0 ? "German" : "no messages");

        EXPECT_FALSE(readNewMatchDialog(false, "7", "9", "0"));
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], expected(377, kMatchValuesRefused));

        shown.clear();
        // The failure has to be armed before the save, so that the write inside it breaks off and
        // the notice appears.
        platform::injectWriteFailureAfter(5);
        saveDiceRollsFile();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], expected(375, "The dice roll counts could not be saved."));

        shown.clear();
        openNewGameRecord();
        // Jumping straight to the last turn index brings on the full-record case without playing a
        // whole game: the next turn has no record left to go to.
        gGame.turnIndex = record::_lastTurnIndex;
        EXPECT_FALSE(nextTurnRecord());
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], expected(376, "This game has reached the longest game the program can record. It ends here "
                                          "as an abandoned game."));
        // expected() reads the same table as the program, so an English text left in the German
        // file would match itself. Looking for a German word catches that.
        EXPECT_NE(shown[0].find(language > 0 ? "Spiel" : "game"), std::string::npos);
    }
    bgtest::resetAllRecords();
}

} // namespace
