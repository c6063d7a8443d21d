#include "tests/shell/MenuStateFixture.h"

#include <filesystem>
#include <map>

#include "board/BoardImageSet.h"
#include "board/BoardLoading.h"
#include "files/SavedGame.h"
#include "model/Services.h"
#include "platform/core/TextFile.h"
#include "platform/gui/FileDrops.h"
#include "shell/DragDrop.h"
#include "tests/support/TestDirs.h"

namespace fs = std::filesystem;

namespace {

class DragDropTest : public shelltest::MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        // Each test gets a scratch folder named after itself, so that files left by one are not
        // found by another.
        root = bgtest::makeScratchFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        setDroppedFileClassifier([this](const std::string& path) {
            std::error_code ec;
            std::string key = fs::path(path).filename().string();
            // canonical() follows links, so "alias of match" is looked up as "match.txt". It fails
            // for a path that does not exist; then the path's own name stays the key.
            fs::path target = fs::canonical(path, ec);
            if (!ec) key = target.filename().string();
            auto it = kinds.find(key);
            // A name without an entry has no type or creator, and counts as readable only if the
            // path exists.
            if (it == kinds.end()) return DroppedFileInfo{!ec, "", ""};
            return DroppedFileInfo{true, it->second.first, it->second.second};
        });
        menuActions().loadGame = [this](std::string_view name, bool askUser) {
            // The note names the file in gDroppedGameFile, since a drop passes an empty name.
            // Unless the call came as a drop, with the flag set and no question to the user, a
            // suffix is added that makes the comparison in the test fail.
            opened.push_back("game " + fs::path(gDroppedGameFile).filename().string() +
                             (gFileDropped != kFalse && name.empty() && !askUser ? "" : " (not as a drop)"));
            return true;
        };
        menuActions().loadBoardGraphics = [this] {
            // Reads gBoardName, so the drop code has to set the name before it calls the loader.
            opened.push_back("board " + gBoardName.str() + (gFileDropped != kFalse ? "" : " (not as a drop)"));
            return true;
        };
    }

    // Makes a file with a byte of content and gives it a type. The name may include a subfolder:
    // "Boards/Wood" is written there but entered as "Wood", the key the classifier uses. Without a
    // type no entry is made, and the file counts as unknown.
    std::string file(const std::string& name, const std::string& type = "", const std::string& creator = "")
    {
        std::string path = root + "/" + name;
        platform::writeFileAtomic(path, "x");
        if (!type.empty()) kinds[fs::path(name).filename().string()] = {type, creator};
        return path;
    }
    std::string folder(const std::string& name)
    {
        std::string path = root + "/" + name;
        fs::create_directories(path);
        return path;
    }
    // Goes through the same two steps as a drag with the mouse: entering the window, which judges
    // the files, then the drop. The result is that of the drop, 0 when taken and -128 when refused
    // for want of a file.
    int drop(const std::vector<std::string>& paths)
    {
        trackDrag(platform::dragmsg::enterWindow, paths);
        return receiveDroppedFiles(paths);
    }

    std::string root;
    // Bare file name to type and creator.
    std::map<std::string, std::pair<std::string, std::string>> kinds;
    // What the loaders were asked to open, in order.
    std::vector<std::string> opened;
};

TEST_F(DragDropTest, OnlyTheFirstOfSeveralFilesIsOpened)
{
    std::string first = file("one.txt", "TXGG", "TXGM");
    std::string second = file("two.txt", "TXGG", "TXGM");
    EXPECT_EQ(drop({first, second}), 0);
    EXPECT_EQ(opened, std::vector<std::string>{"game one.txt"});
    // The flag holds only during the drop; left set, it would make the next ordinary load look
    // like a dropped one.
    EXPECT_EQ(gFileDropped, kFalse);
}

TEST_F(DragDropTest, ADropWithoutAFileIsRefused)
{
    EXPECT_EQ(drop({}), -128);
    EXPECT_EQ(gDragAccepted, kFalse);
    EXPECT_TRUE(opened.empty());
}

TEST_F(DragDropTest, LinksOpenWhatTheyPointAt)
{
    std::string game = file("match.txt", "TXGG", "TXGM");
    fs::create_symlink(game, root + "/alias of match");
    // The link's own name has no entry in the map, so the game opens only if the link is followed.
    EXPECT_EQ(drop({root + "/alias of match"}), 0);
    EXPECT_EQ(opened, std::vector<std::string>{"game match.txt"});

    std::string boards = folder("Boards");
    file("Boards/Wood", "Boar", "TXFB");
    fs::create_symlink(boards, root + "/alias of Boards");
    opened.clear();
    drop({root + "/alias of Boards"});
    // A link to a folder counts as a folder, and its content is searched for boards.
    EXPECT_EQ(gDragIsFolder, kTrue);
    EXPECT_EQ(opened, std::vector<std::string>{"board Wood"});
}

TEST_F(DragDropTest, TypesAndCreatorsDecideWhatASingleFileIs)
{
    struct Case {
        const char* type;
        const char* creator;
        std::vector<std::string> expected;
    };
    // Type and creator have to fit together. TXSG is accepted with BdGS but not with TXGG, and
    // Boar opens with TXMO but not with ABCD.
    for (const Case& c : {Case{"TXGG", "TXGM", {"game f"}}, Case{"TXGG", "TXSG", {}}, Case{"Boar", "TXMO", {"board f"}},
                          Case{"BdGS", "TXSG", {"board f"}}, Case{"Boar", "ABCD", {}}, Case{"TEXT", "ttxt", {}}}) {
        opened.clear();
        // The name is the same each time, so file() replaces the entry of the case before.
        std::string path = file("f", c.type, c.creator);
        drop({path});
        EXPECT_EQ(opened, c.expected) << c.type << "/" << c.creator;
        fs::remove(path);
    }
    EXPECT_EQ(gBoardFileUrl, root + "/f");
}

// Nothing reads a board description: a dropped one leaves the board alone and says so, and one named
// like its folder still ends that folder's search.
TEST_F(DragDropTest, ADescriptionLoadsNothingAndOneNamedLikeItsFolderEndsTheSearch)
{
    std::vector<std::string> status;
    services::hooks().showStatusMessage = [&](std::string_view t, bool) { status.emplace_back(t); };
    // Known values go in first, so that the checks after the drop can tell whether anything was
    // touched.
    gBoardName = "builtInLargeBoard";
    gPieceShadows = -1;
    gBoardFileSpec.clear();
    const std::string description = file("Marble.xml");
    drop({description});
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(gBoardName.view(), "builtInLargeBoard");
    EXPECT_EQ(gPieceShadows, -1);
    EXPECT_TRUE(gBoardFileSpec.empty());
    ASSERT_EQ(status.size(), 1u);
    // Whole on the status line, which shows 63 characters.
    EXPECT_EQ(status[0], "Drop the board's folder, not its .xml file.");

    std::string marble = folder("Marble");
    file("Marble/A board", "Boar", "TXGM");
    // Not a match for the folder's description, because the ending is in capitals; the board
    // beside it still loads.
    file("Marble/marble.XML");
    EXPECT_EQ(drop({marble}), 0);
    EXPECT_EQ(opened, std::vector<std::string>{"board A board"});

    // With the exact ending the description ends the search: the board after it is never looked at.
    fs::remove(marble + "/A board");
    // The name before the ending is compared without regard to case: MARBLE counts as the name of
    // the folder Marble.
    file("Marble/MARBLE.xml");
    file("Marble/Z board", "Boar", "TXGM");
    opened.clear();
    gBoardName = "builtInLargeBoard";
    gPieceShadows = -1;
    drop({marble});
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(gBoardName.view(), "builtInLargeBoard");
    EXPECT_EQ(gPieceShadows, -1);
    // One message came from the dropped file and one from this last folder; the folder whose board
    // loaded added none.
    EXPECT_EQ(status.size(), 2u);
}

TEST_F(DragDropTest, EveryBoardOfAFolderLoadsInTurnUntilAnUnknownCreator)
{
    std::string two = folder("Two");
    file("Two/First", "Boar", "TXGM");
    file("Two/Second", "BdGS", "TXFB");
    file("Two/saved.txt", "TXGG", "TXGM");
    drop({two});
    // The saved game in the folder is passed over, though dropped by itself it would open: a
    // folder is searched for boards only.
    EXPECT_EQ(opened, (std::vector<std::string>{"board First", "board Second"}));
    // Each board loads over the one before, so the last one stays.
    EXPECT_EQ(gBoardName.view(), "Second");

    std::string stopped = folder("Stopped");
    // The names put the foreign board first. Its creator ends the search, so "B board" is not
    // reached although it would load by itself.
    file("Stopped/A foreign", "Boar", "ZZZZ");
    file("Stopped/B board", "Boar", "TXGM");
    opened.clear();
    drop({stopped});
    EXPECT_TRUE(opened.empty());
}

TEST_F(DragDropTest, ABoardWhosePathThePreferencesCannotKeepIsRefused)
{
    std::vector<std::string> information;
    services::hooks().showInformationMessage = [&](std::string_view t) { information.emplace_back(t); };
    gBoardFilePath = "/boards/Wood";
    // A line break, another control character, and bytes that are not UTF-8 would not read back as written.
    for (const char* name : {"Wood\nGrain", "Wood\x01", "Wood\xff"}) {
        opened.clear();
        information.clear();
        drop({file(name, "Boar", "TXFB")});
        EXPECT_TRUE(opened.empty()) << name;
        ASSERT_EQ(information.size(), 1u) << name;
        EXPECT_NE(information[0].find("cannot be kept"), std::string::npos) << information[0];
        // A refused board must leave the path of the current one in place.
        EXPECT_EQ(gBoardFilePath, "/boards/Wood");
    }
    // Longer than 255 bytes is no reason: the path is kept whole.
    std::string deep = root;
    while (deep.size() < 300) deep += "/Ünterordner";
    // The Ü takes two bytes in UTF-8, so each turn of the loop adds 13 bytes. The whole path
    // passes 255 bytes while each folder name stays short enough for the file system.
    fs::create_directories(deep);
    // file() puts the root in front again, so the root and its slash are cut off here.
    const std::string board = file(deep.substr(root.size() + 1) + "/Wood", "Boar", "TXFB");
    opened.clear();
    drop({board});
    EXPECT_EQ(opened, std::vector<std::string>{"board Wood"});
    EXPECT_EQ(gBoardFilePath, board);
}

TEST_F(DragDropTest, TheRealKindsOfFilesAreRecognised)
{
    // Without a classifier of the test's own, the built-in recognition is used.
    setDroppedFileClassifier(nullptr);
    std::string board = folder("Slate");
    platform::writeFileAtomic(board + "/3000.png", "png");
    EXPECT_EQ(droppedFileInfo(board).type, "Boar");
    // A folder holding 3000.png is itself a board and so not a folder to search, while the root
    // around it is one. The picture's content plays no part: it is just the text "png".
    EXPECT_FALSE(resolvesToFolder(board));
    EXPECT_TRUE(resolvesToFolder(root));
    EXPECT_EQ(droppedFileInfo(file("notes.txt")).type, "");
    EXPECT_FALSE(droppedFileInfo(root + "/missing").readable);
}

TEST_F(DragDropTest, TheHandlersAreInstalledOnTheBoardWindowAndRemovedAgain)
{
    installDragHandlers(platform::windownum::board);
    EXPECT_TRUE(platform::hasFileDropHandlers(platform::windownum::board));
    removeDragHandlers(platform::windownum::board);
    EXPECT_FALSE(platform::hasFileDropHandlers(platform::windownum::board));
}

} // namespace
