/*
 * Checks how the text lines of a board description become the global coordinates record, and where
 * those lines come from. A read first puts the record back to its defaults and then applies the
 * lines in order, so an absent or unreadable value shows up as zero. The later tests go through
 * the bundle files and through a board file's own list, which also decides the board kind.
 * Messages to the user are caught by a hook and compared as text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "board/BoardCoordinates.h"
#include "model/Services.h"
#include "tests/support/Reset.h"
#include "tests/support/TestDirs.h"

namespace {

class BoardCoordinates : public ::testing::Test {
protected:
    void SetUp() override
    {
        bgtest::resetAllRecords();
        // The hook captures this test object, so it may be called only while the test is alive.
        services::hooks().showInformationMessage = [this](std::string_view t) { messages.emplace_back(t); };
    }
    void TearDown() override { bgtest::resetAllRecords(); }
    std::vector<std::string> messages;
};

// The two calls belong together in this order, since the first clears what an earlier description
// left. The record is returned by value, so a later read does not alter a result already held.
BoardCoordinatesRec parsed(std::vector<std::string> lines)
{
    beginBoardDescription();
    parseBoardCoordinates(lines);
    return gBoardCoordinates;
}

} // namespace

TEST_F(BoardCoordinates, ValueSyntax)
{
    using P = platform::Point16;
    // A zero in the expected columns means that the line had no effect. Numbers are read from at
    // most four characters here, so 12345 becomes 1234.
    struct Case {
        const char* line;
        P leftTopLeft;
        std::int16_t trayWidth;
    } cases[] = {
        {"leftTopLeft 54, 9", {54, 9}, 0},
        {"leftTopLeft 54,9", {54, 9}, 0},
        {"leftTopLeft 54", {0, 0}, 0},              // no comma: (0, 0)
        {"leftTopLeft -7,12345", {-7, 1234}, 0},    // y from four characters after the comma
        {"leftTopLeft 1, 23456", {1, 234}, 0},      // the blank after the comma takes one of them
        {"trayWidth 34.9", {}, 34},
        {"trayWidth -3", {}, -3},
        {"trayWidth wide", {}, 0},
        {"trayWidth 12345", {}, 1234},
        {"LeftTopLeft 54, 9", {}, 0},               // keys are compared with case
        {" leftTopLeft 54, 9", {}, 0},              // a leading blank makes the key empty
        {"leftTopLeft", {}, 0},
        {"dummy 1, 2", {}, 0},
    };
    for (const Case& c : cases) {
        BoardCoordinatesRec r = parsed({c.line});
        EXPECT_EQ(r.leftTopLeft, c.leftTopLeft) << c.line;
        EXPECT_EQ(r.trayWidth, c.trayWidth) << c.line;
    }
    BoardCoordinatesRec r = parsed({"moveLightOffset 3, 5", "pipcountColor 65535, 0, 0", "name My Board",
                                    "author A. Maker", "cubeShadowOffset 6, 7", "trayWidth 40", "trayWidth 41"});
    EXPECT_EQ(r.moveLightOffset, (P{3, 5}));
    EXPECT_EQ(r.pipcountColor, (ColorRGB16{65535, 0, 0}));
    EXPECT_EQ(r.name.view(), "My Board");
    EXPECT_EQ(gBoardInfoName.view(), "My Board");
    EXPECT_EQ(gBoardInfoAuthor.view(), "A. Maker");
    EXPECT_EQ(r.cubeShadowOffset, (P{6, 7}));
    EXPECT_EQ(r.trayWidth, 41) << "a key given twice keeps the later value";
    // Without a second comma only red is taken: green stays 0 although 600 is given.
    EXPECT_EQ(parsed({"pipcountColor 500, 600"}).pipcountColor, (ColorRGB16{500, 0, 0}));
    // Blue from five characters after the second comma, the blank among them.
    EXPECT_EQ(parsed({"pipcountColor 1, 2, 3456789"}).pipcountColor, (ColorRGB16{1, 2, 3456}));
    EXPECT_TRUE(parsed({"name"}).name.empty());
}

TEST_F(BoardCoordinates, LinesAreCutAt63CharactersAndTheRightHalfIsDerived)
{
    std::string longName = "name " + std::string(70, 'x');
    BoardCoordinatesRec r = parsed({longName, "leftTopLeft 10, 20", "leftBottomRight 110, 300", "rightTopLeft 150, 20",
                                    "rightBottomRight 1, 1"});
    EXPECT_EQ(r.name.size(), 58u);  // 63 characters of the line, less "name "
    // The right half takes its size from the left: x is 150 + (110 - 10) = 250 and y is the left
    // half's 300. The 1, 1 in the list is overruled.
    EXPECT_EQ(r.rightBottomRight, (platform::Point16{250, 300}));
    // A character that does not fit whole is left out, not cut in half.
    EXPECT_EQ(parsed({"name " + std::string(57, 'x') + "\xc3\xa9"}).name.view(), std::string(57, 'x'));
    EXPECT_EQ(parsed({"author " + std::string(54, 'x') + "\xe2\x82\xac"}).author.view(), std::string(54, 'x'));
}

TEST_F(BoardCoordinates, EveryReadStartsFromTheDefaultRecord)
{
    parsed({"trayWidth 34", "topRowNumber 1, 2", "cubeShadowOffset 5, 5", "trayHeight 100"});
    // The flag has to be set first, or finding it clear after the second read would prove nothing.
    ASSERT_TRUE(isSet(gTopRowNumbersGiven));
    BoardCoordinatesRec r = parsed({"leftTopLeft 1, 2"});
    EXPECT_FALSE(isSet(gTopRowNumbersGiven));
    EXPECT_EQ(r.trayWidth, 0) << "the previous board's tray width must not survive";
    EXPECT_EQ(r.cubeShadowOffset, (platform::Point16{}));
    EXPECT_EQ(r.trayHeight, 0);
}

TEST_F(BoardCoordinates, BundleFilesReadWithEitherLineEndAndAMissingOneIsReported)
{
    EXPECT_TRUE(loadBundleBoardCoordinates(1));
    BoardCoordinatesRec medium = gBoardCoordinates;
    EXPECT_GT(medium.trayWidth, 0);
    EXPECT_TRUE(isSet(gTopRowNumbersGiven));
    EXPECT_TRUE(loadBundleBoardCoordinates(2));
    EXPECT_LT(gBoardCoordinates.trayWidth, medium.trayWidth);
    EXPECT_TRUE(messages.empty());

    // The same description with CR LF ends reads alike.
    std::string folder = bgtest::makeScratchFolder("crlf-resources");
    std::filesystem::create_directories(folder + "/boards");
    // Binary mode keeps the line ends exactly as written. The text holds an empty line and ends in
    // a lone CR, and only the medium board's file exists, so loading board 2 must fail.
    std::ofstream(folder + "/boards/mediumBoardCoordinates.txt", std::ios::binary)
        << "leftTopLeft 54, 9\r\ntrayWidth 34\r\n\r\ntrayHeight 20\r";
    const char* saved = std::getenv("TAVRENIX_RESOURCES");
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    std::string savedValue = saved ? saved : "";
    ::setenv("TAVRENIX_RESOURCES", folder.c_str(), 1);
    EXPECT_TRUE(loadBundleBoardCoordinates(1));
    EXPECT_EQ(gBoardCoordinates.leftTopLeft, (platform::Point16{54, 9}));
    EXPECT_EQ(gBoardCoordinates.trayWidth, 34);
    EXPECT_EQ(gBoardCoordinates.trayHeight, 20);
    EXPECT_FALSE(loadBundleBoardCoordinates(2));
    if (saved) ::setenv("TAVRENIX_RESOURCES", savedValue.c_str(), 1);
    else ::unsetenv("TAVRENIX_RESOURCES");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "can't find smallBoardCoordinates.txt in bundle");
    // A failed load also clears the record: the 34 read just before is gone.
    EXPECT_EQ(gBoardCoordinates.trayWidth, 0);
}

TEST_F(BoardCoordinates, BoardFileListsSetTheKind)
{
    using namespace boards;
    // A file board with no list or an empty one becomes a fixed layout. A list in the board file
    // makes it a resource board, while a fixed layout ignores a list from elsewhere. A one-image
    // board accepts such a list, and keeps its kind when there is none.
    struct Case {
        std::int16_t kindBefore;
        bool hasList;
        bool inBoardFile;
        std::vector<std::string> strings;
        std::int16_t kindAfter;
    } cases[] = {
        {_boardKindFile, false, true, {}, _boardKindFixedLayout},
        {_boardKindFile, true, true, {}, _boardKindFixedLayout},
        {_boardKindFile, true, true, {"trayWidth 30"}, _boardKindResource},
        {_boardKindFixedLayout, true, false, {"trayWidth 30"}, _boardKindFixedLayout},  // another file's list
        {_boardKindOneImage, true, false, {"trayWidth 30"}, _boardKindResource},
        {_boardKindOneImage, false, true, {}, _boardKindOneImage},
    };
    for (const Case& c : cases) {
        // Fills the record with values no row expects, so the checks below show that it is cleared
        // even when no list is read.
        parsed({"name Old", "trayWidth 99"});
        gBoardKind = c.kindBefore;
        BoardStringList list{c.strings, c.inBoardFile};
        loadBoardCoordinatesFromResource(c.hasList ? &list : nullptr);
        EXPECT_EQ(gBoardKind, c.kindAfter) << c.kindBefore << " " << c.hasList;
        EXPECT_TRUE(gBoardCoordinates.name.empty());
        EXPECT_EQ(gBoardCoordinates.trayWidth, c.kindAfter == _boardKindResource ? 30 : 0);
    }
}
