// A file of another kind chosen in the Open Game panel, as a user picks the wrong file: the program says
// it is no saved game and the game in progress stays as it was.
#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include "model/GameRecord.h"
#include "model/GameState.h"
#include "platform/core/Folders.h"
#include "platform/core/TextFile.h"
#include "tests/support/BoardInput.h"

// After the game headers: Qt's keyword macros would clash with their field names.
#include "tests/support/ProgramFixture.h"

#include <QImage>

#include "platform/gui/Drawing.h"
#include "platform/gui/FilePanels.h"

namespace bgtest {
namespace {

constexpr int kFileMenu = 1;
constexpr int kOpenGameItem = 8;

// A picture of `side` pixels square; noise does not compress, so a large one makes a large file.
std::string picture(const std::string& folder, const std::string& name, int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    std::mt19937 noise(7);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) image.setPixel(x, y, noise() & 0xffffff);
    const std::string path = platform::joinPath(folder, name);
    EXPECT_TRUE(platform::saveImagePng(image, path));
    return path;
}

struct OtherFile {
    const char* name;
    std::string path;
};

class OpenOtherFiles : public ProgramTest {
protected:
    void TearDown() override
    {
        platform::setFilePanelResponder(nullptr);
        ProgramTest::TearDown();
    }
};

TEST_F(OpenOtherFiles, AFileThatIsNoSavedGameIsCalledSoAndTheGameStays)
{
    leavePreferences({"PLAYERNAME0  Ada", "SOUND  0", "SPEECH  0"});
    startProgram();
    ASSERT_EQ(platform::frontWindow(), 1);
    const std::string folder = platform::joinPath(home, "elsewhere");
    ASSERT_TRUE(platform::makeFolders(folder));
    const std::string notes = platform::joinPath(folder, "notes.txt");
    ASSERT_TRUE(platform::writeFileAtomic(notes, "Shopping\rTavern at eight\rBoard games\r"));
    const OtherFile files[] = {
        {"a small picture", picture(folder, "small.png", 8)},
        {"a picture over 64 KiB", picture(folder, "large.png", 300)},
        {"a text of lines", notes},
    };
    ASSERT_GT(std::filesystem::file_size(files[1].path), 64u * 1024u);

    clickControl(1, 3);  // the opening roll: a game under way
    const boardinput::Snapshot before = boardinput::snapshot();
    const int turn = gGame.turnIndex;
    for (const OtherFile& f : files) {
        SCOPED_TRACE(f.name);
        platform::setFilePanelResponder(
            [&f](const platform::FilePanelRequest&) -> std::optional<std::string> { return f.path; });
        informationShown.clear();
        chooseMenuItem(kFileMenu, kOpenGameItem);
        ASSERT_TRUE(waitFor([this] { return !informationShown.empty(); }, 5000)) << "no notice";
        settle();
        EXPECT_EQ(statusLine(), "This doesn't appear to be a vaild game file");
        ASSERT_EQ(informationShown.size(), 1u);
        const std::string& notice = informationShown[0];
        const std::string name = f.path.substr(f.path.rfind('/') + 1);
        EXPECT_NE(notice.find("\"" + name + "\""), std::string::npos) << notice;
        EXPECT_NE(notice.find("not a saved game"), std::string::npos) << notice;
        EXPECT_EQ(boardinput::snapshot(), before) << "the game in progress";
        EXPECT_EQ(gGame.turnIndex, turn);
    }
}

// Line n of a language's message file, ^0 standing for the name: what a user of that language reads.
std::string messageOfFile(const std::string& language, int n, const std::string& name)
{
    std::string bytes;
    EXPECT_TRUE(platform::readWholeFile(
        platform::joinPath(platform::resourcesFolder(), language + " Game Messages.txt"), bytes, 1 << 20).ok);
    std::size_t start = 0;
    for (int line = 1; line < n; ++line) start = bytes.find('\n', start) + 1;
    std::string text = bytes.substr(start, bytes.find('\n', start) - start);
    text.replace(text.find("^0"), 2, name);
    return text;
}

// A French player who opens a file the program turns away reads why in French: each kind of refusal of
// a saved game, and a board folder whose path the preferences cannot keep.
TEST_F(OpenOtherFiles, ARefusedFileIsExplainedInTheUsersLanguage)
{
    constexpr int kLoadBoardFileItem = 3;
    constexpr int kSaveGameAsItem = 10;
    constexpr int kCommentWindow = 255;
    startAsUsual({"LANGUAGE  2"});
    clickControl(1, 3);  // the opening roll: a game under way
    settle();
    if (!isSet(gGame.diceShowing)) clickControl(1, 3);  // the computer won it and played: the user rolls
    ASSERT_TRUE(isSet(gGame.diceShowing) && gGame.sideToMove == 0);
    const std::string folder = platform::joinPath(home, "elsewhere");
    ASSERT_TRUE(platform::makeFolders(folder));
    std::string chosen = platform::joinPath(folder, "good");
    platform::setFilePanelResponder(
        [&chosen](const platform::FilePanelRequest&) -> std::optional<std::string> { return chosen; });
    answers[kCommentWindow] = 1;
    chooseMenuItem(kFileMenu, kSaveGameAsItem);
    ASSERT_TRUE(waitFor([&chosen] { return std::filesystem::exists(chosen); }, 5000));
    std::string good;
    ASSERT_TRUE(platform::readWholeFile(chosen, good).ok);
    const auto changed = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    struct Case {
        const char* why;
        std::string name, text;
        int message;
    };
    const Case cases[] = {
        {"no saved game", "notes.txt", "Shopping\rBoard games\r", 148},
        {"cut short", "cut", good.substr(0, good.size() - 3), 149},
        {"a cube of 3", "cube", changed("CubeValue 1", "CubeValue 3"), 150},
        {"the second player's roll under way", "second", changed("ActivePlayer 0", "ActivePlayer 1"), 151},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        chosen = platform::joinPath(folder, c.name);
        ASSERT_TRUE(platform::writeFileAtomic(chosen, c.text));
        informationShown.clear();
        chooseMenuItem(kFileMenu, kOpenGameItem);
        ASSERT_TRUE(waitFor([this] { return !informationShown.empty(); }, 5000)) << "no notice";
        EXPECT_EQ(informationShown[0], messageOfFile("French", c.message, c.name));
    }
    // A folder named with a line break cannot stand on a line of the preferences.
    chosen = platform::joinPath(folder, "Plateau\nbis");
    ASSERT_TRUE(platform::makeFolders(chosen));
    informationShown.clear();
    chooseMenuItem(kFileMenu, kLoadBoardFileItem);
    ASSERT_TRUE(waitFor([this] { return !informationShown.empty(); }, 5000)) << "no notice";
    EXPECT_EQ(informationShown[0], messageOfFile("French", 129, "Plateau\nbis"));
}

} // namespace
} // namespace bgtest
