/*
 * Exercises the small runtime pieces that the rest of the program rests on: bounded strings and
 * arrays, number formatting, clock and random numbers, text files, folders and the event queue.
 * Most tests push a piece to its edge and check that it cuts, refuses or falls back in a defined
 * way. Some of this state is shared by the process, namely the range alert handler, the home
 * folder and the random seed, so tests that change the first two put a usable value back before
 * they end. The file tests work in scratch folders.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>

#include "platform/core/BoundedArray.h"
#include "platform/core/Clock.h"
#include "platform/core/Folders.h"
#include "platform/core/NumberText.h"
#include "platform/core/PrivateEvents.h"
#include "platform/core/Random.h"
#include "platform/core/ShortString.h"
#include "platform/core/TextFile.h"
#include "tests/support/TestDirs.h"

using namespace platform;

TEST(ShortString, CutsAtCharacterBoundaries)
{
    // "é" is two bytes: a 15-byte string of 7 of them plus "a" must not end in half a character.
    Str15 s("aéééééééé");
    // The first letter and seven accented ones fill the 15 bytes exactly, so the next one is
    // dropped whole.
    EXPECT_EQ(s.size(), 15u);
    EXPECT_EQ(s.view(), "aééééééé");
    Str15 t("abcdefghijklmn");
    EXPECT_FALSE(t.append("éz"));  // one byte of room: the two-byte é does not fit, and nothing is split
    // The z behind the refused letter would have fitted, but a cut keeps a leading part and never
    // picks later characters.
    EXPECT_EQ(t.view(), "abcdefghijklmn");
    EXPECT_TRUE(t.append("z"));
    EXPECT_EQ(t.size(), 15u);
    Str255 long255(std::string(300, 'x'));
    EXPECT_EQ(long255.size(), 255u);
    // Building a shorter string from a longer one cuts in the same way, here from 255 bytes to 31.
    Str31 fromLonger(long255);
    EXPECT_EQ(fromLonger.size(), 31u);
    EXPECT_EQ(utf8CutLength("\xE2\x82\xAC", 2), 0u);  // the euro sign is three bytes
}

// The blank stands where a minus would be, so positive and negative numbers of equal length take
// the same width. A real without a fraction loses its point: 8.0 gives 8.
TEST(NumberText, LeadingBlankForNonNegative)
{
    EXPECT_EQ(numToString(7), " 7");
    EXPECT_EQ(numToString(0), " 0");
    EXPECT_EQ(numToString(-3), "-3");
    EXPECT_EQ(realToString(0.5), " 0.5");
    EXPECT_EQ(realToString(8.0), " 8");
    EXPECT_EQ(realToString(-1.25), "-1.25");
    EXPECT_EQ(realToString(1.0 / 3.0), " 0.3333333333");
}

TEST(NumberText, Pictures)
{
    struct Case { double value; const char* picture; const char* text; };
    // The picture sets the least width and the number of decimals. In the picture +###.# the value
    // 3.25 rounds to 3.3 and is padded to six places; it is exact in binary, so rounding ties to
    // even would give 3.2 instead. The sign is chosen after rounding, which is why -0.0004 prints
    // with a plus. The last row divides zero by zero, and the resulting NaN prints as zero.
    const Case cases[] = {
        {5, "##", " 5"},
        {42, "##", "42"},
        {123, "##", "123"},          // too wide: written whole
        {16.66, "##.#", "16.7"},
        {0, "##.#", " 0.0"},
        {100.0, "##.#", "100.0"},    // wider than the picture
        {8.1666, "##.##", " 8.17"},
        {0.05, "###.#", "  0.1"},    // half away from zero
        {-2.5, "###.#", " -2.5"},    // the sign takes an empty place
        {-123.4, "###.#", "-123.4"},
        {3.25, "+###.#", "  +3.3"},
        {-3.25, "+###.#", "  -3.3"},
        {0, "+##.###", " +0.000"},
        {-0.0004, "+##.###", " +0.000"},  // rounds to zero: no minus zero
        {1.5, "+##.###", " +1.500"},
        {7, "#######", "      7"},
        {1234, "###########", "       1234"},
        {0.0 / 0.0, "##.#", " 0.0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatPicture(c.value, c.picture), c.text) << c.value << " in " << c.picture;
}

TEST(BoundedArray, InRangeAccessAndDeclaredBounds)
{
    BoundedArray<int, 1, 24> points;
    points[1] = 3;
    points[24] = 9;
    EXPECT_EQ(points[1] + points[24], 12);
    // The size follows from both declared bounds, and the raw data starts at the lower one, so
    // data()[0] is the element at index 1.
    EXPECT_EQ(points.size(), 24u);
    EXPECT_EQ(points.data()[0], 3);
}

TEST(BoundedArray, OutOfRangeRaisesAlertNamingUnitAndLine)
{
    BoundedArray<int, 0, 300> turns;
    // The offset points at the indexing line inside the try block, so nothing may be inserted
    // between here and there without changing it.
    int line = __LINE__ + 2;
    try {
        turns[301] = 1;
        FAIL() << "no alert";
    } catch (const RangeAlertError& e) {
        // The alert carries the bare file name without its folders.
        EXPECT_EQ(e.alert.unit, "CoreRuntimeTest.cpp");
        EXPECT_EQ(e.alert.line, line);
        EXPECT_EQ(e.alert.index, 301);
        EXPECT_EQ(e.alert.low, 0);
        EXPECT_EQ(e.alert.high, 300);
    }
    EXPECT_THROW((void)turns[-1], RangeAlertError);
}

TEST(BoundedArray, ContinuingNeverTouchesMemory)
{
    // The handler is global. This one lets the run go on after an alert, so the bad accesses below
    // return instead of throwing.
    setRangeAlertHandler([](const RangeAlert&) { return AlertChoice::continueRun; });
    // The two plain members sit on either side of the array, so a write just outside it would most
    // likely change one of them.
    struct Guarded {
        int before = 11;
        BoundedArray<int, 1, 3> row;
        int after = 22;
    } g;
    g.row[1] = 5;
    g.row[0] = 99;   // dropped
    g.row[4] = 99;   // dropped
    // A continued read outside the bounds yields zero rather than whatever lies in memory there.
    int read = g.row[7];
    // The throwing handler returns before the checks, so a failed check cannot leave the lenient
    // one in place for later tests.
    setRangeAlertHandler(throwingRangeAlertHandler);
    EXPECT_EQ(read, 0);
    EXPECT_EQ(g.before, 11);
    EXPECT_EQ(g.after, 22);
    EXPECT_EQ(g.row[1], 5);
    EXPECT_EQ(g.row[2], 0);
}

TEST(Clock, MonotonicAndDateForm)
{
    auto a = elapsedMicroseconds();
    auto b = elapsedMicroseconds();
    // Equal readings are allowed, since two calls can fall within the same microsecond.
    EXPECT_LE(a, b);
    std::string today = todayText();
    ASSERT_EQ(today.size(), 8u);
    // Only the separators and the length are checked, because the digits change from day to day.
    EXPECT_EQ(today[2], '/');
    EXPECT_EQ(today[5], '/');
}

TEST(Random, SeedRepeatsAndStaysInRange)
{
    seedRandom(77);
    std::vector<int> first;
    for (int k = 0; k < 50; ++k) first.push_back(randomInRange(1, 6));
    // Seeding again with the same number must restart the sequence from its first value, not carry
    // on from where it was.
    seedRandom(77);
    for (int k = 0; k < 50; ++k) EXPECT_EQ(randomInRange(1, 6), first[k]);
    for (int v : first) {
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 6);
    }
    for (int k = 0; k < 1000; ++k) {
        int r = randomSigned16();
        // The range is symmetric: -32768 is left out although 16 bits could hold it.
        EXPECT_GE(r, -32767);
        EXPECT_LE(r, 32767);
    }
}

TEST(TextFile, AtomicWriteKeepsOldFileOnFailure)
{
    std::string dir = bgtest::makeScratchFolder("atomic");
    std::string path = joinPath(dir, "Running Stats");
    // The join puts a carriage return after the last line too, as the comparison below shows.
    ASSERT_TRUE(writeFileAtomic(path, joinLinesCR({"GAMES  4", "ENDOFPREFERENCES"})));
    std::string contents;
    ASSERT_TRUE(readWholeFile(path, contents));
    EXPECT_EQ(contents, "GAMES  4\rENDOFPREFERENCES\r");

    // The next write is made to fail before it completes. The caller must get an error code, and
    // the old contents must still be there in full.
    injectWriteFailureAfter(3);
    FileResult r = writeFileAtomic(path, "GAMES  5\rENDOFPREFERENCES\r");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error, 0);
    ASSERT_TRUE(readWholeFile(path, contents));
    EXPECT_EQ(contents, "GAMES  4\rENDOFPREFERENCES\r");
    // No temporary file is left behind.
    int files = 0;
    for (auto& entry : std::filesystem::directory_iterator(dir)) { (void)entry; ++files; }
    EXPECT_EQ(files, 1);

    // The writer does not create missing folders; it reports a failure.
    EXPECT_FALSE(writeFileAtomic(joinPath(dir, "missing/folder/file"), "x").ok);
}

// A file over the limit is refused with its head kept, at every size around the limit and the read's
// own chunks.
TEST(TextFile, AFileOverTheLimitFailsWithItsFirstBytesRead)
{
    const std::string path = joinPath(bgtest::makeScratchFolder("limit"), "big");
    for (const std::size_t limit : {std::size_t{10}, std::size_t{65536}, std::size_t{100000}}) {
        // The file exceeds the limit by 70000 bytes, which is more than 65536, so the excess is
        // never just a few bytes.
        std::string bytes(limit + 70000, '\0');
        // The alphabet repeats every 26 bytes, and 65536 is not a multiple of 26, so a block of
        // that size read twice or skipped would shift the letters and fail the comparison.
        for (std::size_t k = 0; k < bytes.size(); ++k) bytes[k] = static_cast<char>('a' + k % 26);
        ASSERT_TRUE(writeFileAtomic(path, bytes));
        std::string contents;
        FileResult r = readWholeFile(path, contents, limit);
        EXPECT_FALSE(r.ok) << limit;
        EXPECT_EQ(r.error, EFBIG) << limit;
        // The strings are compared inside EXPECT_TRUE because EXPECT_EQ would print up to 100000
        // bytes of each on a mismatch.
        EXPECT_TRUE(contents == bytes.substr(0, limit)) << limit << ": " << contents.size() << " bytes kept";
        // The limit is inclusive: a file of exactly that size is read whole.
        ASSERT_TRUE(readWholeFile(path, contents, bytes.size()));
        EXPECT_EQ(contents.size(), bytes.size());
    }
}

TEST(TextFile, ARewriteKeepsTheFilesModeAndWritesThroughALink)
{
    namespace fs = std::filesystem;
    const std::string dir = bgtest::makeScratchFolder("atomic-kind");
    auto text = [](const std::string& path) {
        std::string contents;
        EXPECT_TRUE(readWholeFile(path, contents)) << path;
        return contents;
    };
    auto mode = [](const std::string& path) { return fs::status(path).permissions() & fs::perms::mask; };

    // A file the user made private stays private; a new file is an ordinary one.
    const std::string prefs = joinPath(dir, "Preferences");
    // The process mask can't be read without setting it, so it is set to zero and put back at
    // once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ASSERT_TRUE(writeFileAtomic(prefs, "one\r"));
    // With a mask of 022, for example, a new file gets 0644.
    EXPECT_EQ(mode(prefs), static_cast<fs::perms>(0666 & ~mask));
    fs::permissions(prefs, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(writeFileAtomic(prefs, "two\r"));
    EXPECT_EQ(mode(prefs), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(text(prefs), "two\r");

    // A link, absolute or relative, and a chain of them: the link stays and its target gets the text.
    const std::string elsewhere = bgtest::makeScratchFolder("atomic-kind-target");
    const std::string target = joinPath(elsewhere, "real");
    ASSERT_TRUE(writeFileAtomic(target, "old\r"));
    // The second link names the first one relative to its own folder, not to the working
    // directory, so writing through it follows two steps to reach the real file.
    fs::create_symlink(target, joinPath(dir, "absolute"));
    fs::create_symlink("absolute", joinPath(dir, "relative"));
    for (const char* name : {"absolute", "relative"}) {
        const std::string link = joinPath(dir, name);
        ASSERT_TRUE(writeFileAtomic(link, std::string("through ") + name + "\r"));
        EXPECT_TRUE(fs::is_symlink(link)) << name;
        EXPECT_EQ(text(target), std::string("through ") + name + "\r");
    }
    // Nothing is left in either folder but the files and the links.
    EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere), fs::directory_iterator()), 1);
    // The three entries are the preferences file and the two links; a leftover temporary file
    // would make it four.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);

    // A link to a file not there yet makes the file; a loop of links is refused and changes nothing.
    fs::create_symlink(joinPath(elsewhere, "new"), joinPath(dir, "dangling"));
    ASSERT_TRUE(writeFileAtomic(joinPath(dir, "dangling"), "made\r"));
    EXPECT_EQ(text(joinPath(elsewhere, "new")), "made\r");
    fs::create_symlink("loop-b", joinPath(dir, "loop-a"));
    fs::create_symlink("loop-a", joinPath(dir, "loop-b"));
    // Following this pair would never end, so the write has to give up with an error and leave the
    // link itself in place.
    FileResult loop = writeFileAtomic(joinPath(dir, "loop-a"), "x");
    EXPECT_FALSE(loop.ok);
    EXPECT_TRUE(fs::is_symlink(joinPath(dir, "loop-a")));
}

TEST(TextFile, ReadsEveryLineEndAndBoundsLines)
{
    // A carriage return followed by a line feed counts as one line end, but two carriage returns
    // enclose an empty line. An end after the last line adds no extra one.
    EXPECT_EQ(splitLines("a\rb\nc\r\nd"), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(splitLines("a\r\rb\r"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(splitLines(""), std::vector<std::string>{});
    // Whatever goes past the bound is thrown away, not carried into a further line: 10000
    // characters give one line of 255, and the next line follows directly.
    auto cut = splitLines(std::string(10000, 'x') + "\rnext", 255);
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_EQ(cut[0].size(), 255u);
    EXPECT_EQ(cut[1], "next");

    std::vector<std::string> lines;
    FileResult missing = readTextLines("/nonexistent/file", lines);
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(lines.empty());
}

TEST(Folders, MapToXdgAndFallBack)
{
    // The folders are looked up below a fresh home, so the user's real folders have no influence
    // on the results.
    std::string home = bgtest::useScratchHome("folders");
    setProductFolderNames("Pellorin", "Tavrenix Backgammon");
    EXPECT_EQ(settingsFolder(), home + "/.local/share/Pellorin/Tavrenix Backgammon");
    // Neither Documents nor Desktop exists: both fall back to home.
    EXPECT_EQ(documentsFolder(), home);
    EXPECT_EQ(desktopFolder(), home);
    std::filesystem::create_directories(home + "/Documents");
    // The desktop falls back in steps: to the Documents folder once that exists, and to home
    // before that.
    EXPECT_EQ(desktopFolder(), home + "/Documents");
    std::filesystem::create_directories(home + "/Bureau");
    // The stream is a temporary that closes at the end of this statement, so the text is in the
    // file before the next line looks for the desktop. The configured folder then wins over
    // Documents, with $HOME replaced by the real path.
    std::ofstream(home + "/.config/user-dirs.dirs") << "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n";
    EXPECT_EQ(desktopFolder(), home + "/Bureau");
    ASSERT_TRUE(makeFolders(settingsFolder()));
    EXPECT_TRUE(folderExists(settingsFolder()));
    // Later tests in the same process get another scratch home in place of the one filled here.
    bgtest::useScratchHome("home");
}

TEST(PrivateEvents, FifoOrderGenerationDropAndNesting)
{
    PrivateEventQueue q;
    int wakes = 0;
    q.setWakeUp([&] { ++wakes; });
    q.post(102);
    q.post(100);
    // The false marks an event that isn't tied to the current game, so it outlives a change of
    // generation.
    q.post(103, false);
    EXPECT_EQ(wakes, 3);

    PrivateEvent e;
    ASSERT_TRUE(q.take(e));
    EXPECT_EQ(e.kind, 102);

    q.beginNewGeneration();  // a new game: 100 was for the old one; 103 holds for any game
    q.post(101);
    // The queue now holds 100, 103 and 101; the take passes over the outdated 100 and returns 103.
    ASSERT_TRUE(q.take(e));
    EXPECT_EQ(e.kind, 103);
    ASSERT_TRUE(q.take(e));
    EXPECT_EQ(e.kind, 101);
    // The outdated event was discarded, not put off, so nothing is left.
    EXPECT_FALSE(q.take(e));

    q.post(107);
    q.enterNested();
    // The refusal doesn't use up the event: 107 stays queued and comes out after the nesting ends.
    EXPECT_FALSE(q.take(e));  // a pause or modal window never runs a step
    int before = wakes;
    q.leaveNested();
    // Leaving wakes the loop once more, because the wake from the post may have been spent while
    // takes were refused, and the waiting event would otherwise sit there unnoticed.
    EXPECT_EQ(wakes, before + 1);
    ASSERT_TRUE(q.take(e));
    EXPECT_EQ(e.kind, 107);
}
