/*
 * Checks folder lookup and creation, file error reporting, the settings reader, text decoding and
 * the recognition of saved games. The tests work on real files under the fixture's home folder and
 * look at three kinds of outcome: the returned code or value, the global error flag and the
 * messages collected in information.
 */
#include <gtest/gtest.h>

#include <string>

#include "files/FileLocations.h"
#include "files/SavedGame.h"
#include "files/SettingsFile.h"
#include "model/Settings.h"
#include "platform/core/TextEncoding.h"
#include "tests/files/FilesFixture.h"

namespace {

using filestest::FilesTest;
using FileLocations = FilesTest;

TEST_F(FileLocations, FoldersAreFoundAndMade)
{
    const std::string home = platform::homeFolder();
    std::string url;
    ASSERT_EQ(findFolderURL(files::FolderType::applicationSupport, url), files::_noErr);
    EXPECT_EQ(url, home + "/.local/share");
    // The Preferences folder is named whether or not it exists.
    std::filesystem::remove_all(home + "/.config");
    ASSERT_EQ(findFolderURL(files::FolderType::preferences, url), files::_noErr);
    EXPECT_EQ(url, home + "/.config");
    ASSERT_EQ(findFolderURL(files::FolderType::documents, url), files::_noErr);
    EXPECT_EQ(url, home + "/Documents");
    // No Desktop: Documents stands for it.
    ASSERT_EQ(findFolderURL(files::FolderType::desktop, url), files::_noErr);
    EXPECT_EQ(url, home + "/Documents");

    // The marker text shows whether the output was written. It receives the path on success and
    // also when the name is already taken, even by a plain file; with a missing parent it stays
    // untouched and no folder is made.
    std::string made = "untouched";
    EXPECT_EQ(makeFolderInURL("Maker", home, made), files::_noErr);
    EXPECT_EQ(made, home + "/Maker");
    EXPECT_TRUE(urlFileExists(made));
    EXPECT_EQ(makeFolderInURL("Maker", home, made), files::_dupFNErr);
    EXPECT_EQ(made, home + "/Maker");
    write(home + "/plain", "x");
    EXPECT_EQ(makeFolderInURL("plain", home, made), files::_dupFNErr);
    EXPECT_EQ(made, home + "/plain");
    made = "untouched";
    EXPECT_EQ(makeFolderInURL("Product", home + "/missing", made), files::_noReferenceErr);
    EXPECT_EQ(made, "untouched");
    EXPECT_FALSE(urlFileExists(home + "/missing"));
}

TEST_F(FileLocations, TheLoadersErrorHandlerMarksOnlyErrorThree)
{
    reportFileError(3, 16);
    EXPECT_EQ(gFileError, kTrue);
    // Any earlier error is forgotten: reporting code 5 lowers the flag that code 3 had just
    // raised, though both leave a message.
    reportFileError(5, -2);
    EXPECT_EQ(gFileError, kFalse);
    EXPECT_EQ(information, (std::vector<std::string>{"file error 3 in file 16", "file error 5 in file-2"}));
    // Raises the flag silently, so the message count stays at two.
    setFileErrorFlag();
    EXPECT_EQ(gFileError, kTrue);
    EXPECT_EQ(information.size(), 2u);
}

TEST_F(FileLocations, SettingsReaderRefusesTruncatedOversizedAndGarbageFiles)
{
    const std::string path = settingsPath("Test Settings");
    struct Case {
        const char* why;
        std::string text;
        int soundLevel;
        bool read;
    };
    // A last line without its carriage return is ignored, so the first case keeps 4 and not 1. The
    // oversized file is refused whole although its first line is valid, while garbage of
    // acceptable size counts as read but changes nothing.
    const Case cases[] = {
        {"cut in its last line", "SOUNDLEVEL  4\rSOUNDLEVEL  1", 4, true},
        {"larger than a settings file can be",
         "SOUNDLEVEL  4\r" + std::string(settingsfile::_maxFileBytes, ' ') + "\r", 8, false},
        {"all garbage", std::string(5000, '\xff') + "\r\x01\x02SOUNDLEVEL 3\x80\r", 8, true},
        {"no such file", "", 8, false},
    };
    for (const Case& c : cases) {
        // Defaults are restored for each case, so a level of 8 means that nothing was taken from
        // the file and no value carries over from the case before.
        setDefaultOptions();
        std::filesystem::remove(path);
        // Empty text stands for no file at all, since the old one has just been removed.
        if (!c.text.empty()) write(path, c.text);
        EXPECT_EQ(readKeyValueFile(path), c.read) << c.why;
        EXPECT_EQ(gFileError, c.read ? kFalse : kTrue) << c.why;
        EXPECT_EQ(gSoundSpeech.soundLevel, c.soundLevel) << c.why;
    }
}

TEST_F(FileLocations, OlderTextIsReadInItsCharacterSet)
{
    EXPECT_TRUE(platform::isValidUtf8("Zoë ✓"));
    EXPECT_FALSE(platform::isValidUtf8("\xc3"));           // cut inside a character
    EXPECT_FALSE(platform::isValidUtf8("\xc0\xaf"));       // overlong
    EXPECT_FALSE(platform::isValidUtf8("\xed\xa0\x80"));   // a surrogate
    EXPECT_EQ(platform::utf8FromFileText("Zoë"), "Zoë");
    // These bytes are not valid UTF-8, so each byte from 0x80 up is taken as one Mac Roman
    // character, 0x91 becoming ë. The valid text above passes through unchanged.
    EXPECT_EQ(platform::utf8FromFileText("Zo\x91 \xa5 \xdb \xff"), "Zoë • € ˇ");
}

TEST_F(FileLocations, SavedGamesAreKnownByTheirTag)
{
    write(settingsPath("a"), "Comments \rTavrenix\rBoard \r");
    // One differing letter in the tag line is enough for refusal, and a file that does not exist
    // is simply not a saved game.
    write(settingsPath("b"), "Comments \rTavrenax\r");
    EXPECT_TRUE(isSavedGameFile(settingsPath("a")));
    EXPECT_FALSE(isSavedGameFile(settingsPath("b")));
    EXPECT_FALSE(isSavedGameFile(settingsPath("c")));
}

} // namespace
