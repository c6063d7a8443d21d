/*
 * Builds board folders on disk from the medium board's pictures, damages some of them, and checks
 * what loading does to the board on show. A good folder replaces the pictures, the coordinates,
 * the window size and the kind. A bad one leaves all of that alone after start-up, while during
 * start-up the preferred built-in board takes its place. The loader is steered by globals: name,
 * path and kind go in first, and a flag tells whether the folder was dropped or the program is
 * starting. The last tests look at the piece mask and the picture lookup without a window.
 */
#include "tests/board/BoardWindowFixture.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include <QColor>
#include <QImage>

#include "board/BoardCoordinates.h"
#include "board/BoardFilePictures.h"
#include "board/BoardImages.h"
#include "files/SavedGame.h"
#include "platform/core/Folders.h"
#include "platform/core/TextFile.h"
#include "platform/gui/Drawing.h"
#include "shell/MenuCommands.h"
#include "tests/support/TestDirs.h"

using namespace boardtest;

namespace {

// A board file made of the medium board's own pictures, under the numbers a board file uses. Its list is
// the medium board's, with the point-number places measured from the top-left as a board file's are.
fs::path makeBoardFile(const std::string& name, bool withCoordinates)
{
    const fs::path folder = bgtest::makeScratchFolder("boardfiles/" + name);
    const fs::path from = fs::path(platform::resourcesFolder()) / "boards";
    const std::pair<int, const char*> pictures[] = {
        {3000, "boardM.png"},           {3001, "topRowNumberPictureCWM.png"}, {3002, "bottomRowNumberPictureCWM.png"},
        {3003, "topRowNumberPictureCCWM.png"}, {3004, "bottomRowNumberPictureCCWM.png"},
        {3100, "DarkPieceM.png"},       {3101, "LightPieceM.png"},         {3102, "PieceMaskM.png"},
        {3200, "DarkTrayPieceM.png"},   {3201, "LightTrayPieceM.png"},     {3202, "TrayPieceMaskM.png"},
        {3400, "DoublingCubesM.png"},   {3401, "DoublingCubeMaskM.png"},   {3500, "DarkDiceM.png"},
        {3501, "LightDiceM.png"},       {3502, "DieMaskM.png"},            {3900, "MoveLightM.png"},
        {3901, "MoveLightMaskM.png"}};
    // copy_file throws when its target exists, so the folder must not already hold these pictures.
    for (const auto& [id, file] : pictures) fs::copy_file(from / file, folder / (std::to_string(id) + ".png"));
    if (!withCoordinates) return folder;
    int boardWidth = 0, boardHeight = 0, stripWidth = 0, stripHeight = 0;
    // EXPECT is used here because ASSERT returns without a value, which a function returning a
    // path does not allow.
    EXPECT_TRUE(platform::imageFileSize((from / "boardM.png").string(), boardWidth, boardHeight));
    // The height of this one strip serves both rows below, so the top and bottom strips have to be
    // equally high.
    EXPECT_TRUE(platform::imageFileSize((from / "topRowNumberPictureCWM.png").string(), stripWidth, stripHeight));
    std::vector<std::string> lines;
    EXPECT_TRUE(platform::readTextLines((from / "mediumBoardCoordinates.txt").string(), lines));
    std::ofstream list(folder / "2000.txt");
    for (const std::string& line : lines) {
        int x = 0, y = 0;
        char key[32] = {};
        // Only a line with a key and two numbers can match; names, single values and the rest are
        // copied unchanged. The limit of 31 leaves room in key for the closing null.
        if (std::sscanf(line.c_str(), "%31s %d, %d", key, &x, &y) == 3 &&
            (std::string(key) == "topRowNumber" || std::string(key) == "bottomRowNumber")) {
            // Turns a distance from the bottom edge into one from the top. For example, on a board
            // 600 high with a strip of 20, a y of 10 becomes 600 - 10 - 20 = 570.
            list << key << " " << x << ", " << boardHeight - y - stripHeight << "\n";
            continue;
        }
        list << line << "\n";
    }
    return folder;
}

// A failed ASSERT leaves only this helper, not the test that called it, so the caller runs on with
// the failure recorded.
void solidPicture(const fs::path& file, int w, int h, QColor colour)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(QString::fromStdString(file.string())));
}

struct BoardFileLoad : BoardWindowTest {
    // A board file dropped on the window after start-up, as the drop handler loads it.
    bool drop(const fs::path& folder, const std::string& name)
    {
        // Name, path and kind must be in place before the load, which reads them from these
        // globals. The flag is raised for this one call, because after start-up a file board is
        // refused without it.
        gBoardName = name;
        gBoardFileUrl = folder.string();
        gBoardKind = boards::_boardKindFile;
        gPieceShadows = 0;
        gFileDropped = kTrue;
        const bool loaded = loadBoardGraphics();
        gFileDropped = kFalse;
        return loaded;
    }
};

TEST_F(BoardFileLoad, ABoardFileWithItsCoordinatesIsDrawnFromItsPictures)
{
    startWith(2);
    const fs::path folder = makeBoardFile("Felt", true);
    ASSERT_TRUE(drop(folder, "Felt"));
    // The load itself changes the kind from file to resource, since the folder has its own
    // coordinate list.
    EXPECT_EQ(gBoardKind, boards::_boardKindResource);
    EXPECT_EQ(gBoardName.view(), "Felt");
    EXPECT_EQ(gBoardWidth, rectWidth(gBoardImageRect));
    // The window is 39 pixels taller than the board picture, for the band that shares its content
    // area.
    EXPECT_EQ(platform::windowContentRect(1).size(), QSize(gBoardWidth, gBoardHeight + 39));
    EXPECT_TRUE(gMoveLightImage && gMoveLightMask);
    EXPECT_FALSE(gPieceRegion.empty());
    EXPECT_TRUE(gPieceRegion.contains(rectWidth(gPieceRect) / 2, rectHeight(gPieceRect) / 2));
    EXPECT_FALSE(gPieceImages[0][1]);  // board files have no shadow variants
    rollForHuman(3, 1, 1);
    saveScreenshot(1, "window-board-file.png");
    // The move from 8 to 5 uses the 3 of the roll, so it succeeds only if the new board's places
    // are also the ones the mouse is tested against.
    drag(pressPointFor(8), {dropPointFor(5)});
    EXPECT_EQ(gPoints[5].count, 1);
    // On a small display the message about a larger board is allowed; any other first message
    // fails.
    EXPECT_TRUE(information.empty() || information[0].starts_with("This board is larger"));
}

// A board file's point numbers stand where its list puts them, in both directions: made of the medium
// board's own pictures, it shows the medium board's picture exactly, both rows of numbers included.
TEST_F(BoardFileLoad, BothRowsOfPointNumbersStandWhereTheListPutsThem)
{
    const fs::path folder = makeBoardFile("Numbers", true);
    for (int direction : {0, 1}) {
        SCOPED_TRACE(direction);
        // Set before startWith, so that the picture built there carries the numbers of this
        // direction.
        gMoving.playDirection = static_cast<std::int16_t>(direction);
        startWith(1);
        // The medium board's picture with its numbers, kept aside while the board file loads.
        const OffscreenPtr builtIn = std::move(gBoardGWorld);
        ASSERT_TRUE(drop(folder, "Numbers"));
        ASSERT_EQ(gBoardKind, boards::_boardKindResource);
        ASSERT_TRUE(isSet(gTopRowNumbersGiven));
        rollForHuman(3, 1, 1);
        clearBoard();
        redrawBoardEverywhere();
        saveScreenshot(1, direction == 0 ? "window-board-file-numbers-cw.png" : "window-board-file-numbers-ccw.png");
        // Differences are counted and checked once, so a misplaced strip gives one failure instead
        // of thousands.
        int differing = 0;
        const int strip = 40;
        // Only the top and bottom 40 pixel rows are compared, which is where the point numbers
        // stand.
        for (int y : {0, gBoardHeight - strip})
            for (int dy = 0; dy < strip; ++dy)
                for (int x = 0; x < gBoardWidth; ++x)
                    if (platform::offscreenPixel(gBoardGWorld.get(), x, y + dy) !=
                        platform::offscreenPixel(builtIn.get(), x, y + dy))
                        ++differing;
        EXPECT_EQ(differing, 0);
        // The second direction needs a fresh start: the records still describe the dropped board,
        // and SetUp restores what the fixture had prepared.
        bgtest::resetAllRecords();
        SetUp();
    }
}

TEST_F(BoardFileLoad, DiceStripsFollowTheKindAndFixedBoardsGetTheirPlaces)
{
    startWith(2);
    struct Case {
        bool coordinates;
        const char* name;
        std::int16_t kind;
        QRgb colour0;
        platform::Point16 cubeShadow;
        bool light;
    } cases[] = {
        // A board with its coordinates takes its light dice from 3501; one without from 3500.
        {true, "Own", boards::_boardKindResource, qRgb(0, 0, 255), {0, 0}, true},
        {false, "Fixed", boards::_boardKindFixedLayout, qRgb(255, 0, 0), {5, 5}, false},
        {false, "Vantrey' Titanium Board", boards::_boardKindFixedLayout, qRgb(255, 0, 0), {7, 7}, false},
        // Letter case counts: no adjustment.
        {false, "vantrey' titanium board", boards::_boardKindFixedLayout, qRgb(255, 0, 0), {5, 5}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = makeBoardFile(c.name, c.coordinates);
        // The two colours tell which strip the light dice came from. A strip of 60 x 10 holds six
        // faces, hence the die of 10 x 10 expected below.
        solidPicture(folder / "3500.png", 60, 10, QColor(255, 0, 0));
        solidPicture(folder / "3501.png", 60, 10, QColor(0, 0, 255));
        // The line is appended because a key given twice keeps its later value. Its missing comma
        // also reads as (0, 0), so the expected offset differs from the 5, 5 that boards without a
        // list receive.
        if (c.coordinates) {
            // The file's own shadow offset stays.
            std::ofstream(folder / "2000.txt", std::ios::app) << "\ncubeShadowOffset 0 0\n";
        }
        ASSERT_TRUE(drop(folder, c.name));
        EXPECT_EQ(gBoardKind, c.kind);
        // The mask drops the alpha byte, leaving only the colour to compare.
        EXPECT_EQ(platform::offscreenPixel(gDiceImages[0][1].get(), 2, 2) & 0xFFFFFF, c.colour0 & 0xFFFFFF);
        EXPECT_EQ(gDieRect, boardRect(0, 0, 10, 10));
        EXPECT_EQ(gBoardCoordinates.cubeShadowOffset.x, c.cubeShadow.x);
        EXPECT_EQ(gBoardCoordinates.cubeShadowOffset.y, c.cubeShadow.y);
        // The move-light pictures lie in all these folders, yet only the board with coordinates
        // loads them.
        EXPECT_EQ(static_cast<bool>(gMoveLightImage), c.light);
        if (!c.coordinates) {
            EXPECT_EQ(gBoardCoordinates.rowNumber, (platform::Point16{63, 196}));
        }
    }
}

// A board folder is looked at whole before anything of the board shown is given up: one that cannot be
// opened, lacks any picture it cannot do without or holds one of no board's size is refused with one
// message naming it, and the board on show stays as it was, down to its name, kind, shadows and path.
TEST_F(BoardFileLoad, ABoardFileThatDoesNotLoadLeavesTheBoardShownWhole)
{
    startWith(1);
    rollForHuman(3, 1, 1);
    menuActions().loadBoardGraphics = [] { return loadBoardGraphics(); };
    int menuItemChanges = 0;
    // These hooks refer to a local counter, so they must not be called after the test ends. The
    // count has to stay at 0, since a refused board may not touch the menu either.
    boardhooks::hooks().enableMediumBoardItem = [&](bool) { ++menuItemChanges; };
    boardhooks::hooks().enableSmallBoardItem = [&](bool) { ++menuItemChanges; };
    gBoardFilePath = "";
    // The addresses are kept to show later that the pictures are the same objects and not equal
    // ones loaded again.
    const platform::Offscreen* board = gBoardGWorld.get();
    const platform::Offscreen* man = gPieceImages[0][0].get();
    const BoardRect point1 = gPointRects[1];
    const QSize window = platform::windowContentRect(1).size();
    // The pixel lies on a man, so it depends on the piece picture as well as on the board.
    const platform::Point16 on13 = centreOf(pieceSlotRect(13, 2));
    const std::uint32_t shown = windowPixel(on13);

    struct Case {
        std::string name;
        int missing;     // the picture taken away, 0 for none
        bool huge;       // picture 3000 larger than any board
        std::string problem;
        int cut = 0;     // the picture copied only in part: its header tells its size, its data breaks off
        int narrow = 0;  // the strip made narrower than its faces, 0 for none
    };
    std::vector<Case> cases;
    // One row for each picture a board cannot do without, so an addition to that list is tested
    // without a change here.
    for (int id : kRequiredBoardPictures)
        cases.push_back({"Lacks" + std::to_string(id), id, false, "cannot be read: " + std::to_string(id) + "."});
    cases.push_back({"Huge", 0, true, "cannot be read: 3000."});
    cases.push_back({"Gone", 0, false, "its folder cannot be opened."});
    // The size in the header still reads correctly, so this folder is refused only if the picture
    // data is decoded before the board on show is given up.
    cases.push_back({"Cut", 0, false, "cannot be read: 3101.", 3101});
    // A strip must be wide enough to be divided into its faces; 6 pixels for the cubes and 4 for
    // the dice are not.
    cases.push_back({"Narrow3400", 0, false, "cannot be read: 3400.", 0, 3400});
    cases.push_back({"Narrow3500", 0, false, "cannot be read: 3500.", 0, 3500});
    // The picture itself is readable, but at 120 x 80 the places do not fit. The next row removes
    // the list, so the same check is also made with the fixed layout's places.
    cases.push_back({"Tiny", 0, false, "too small for the places of its men and trays."});
    cases.push_back({"TinyFixed", 0, false, "too small for the places of its men and trays."});  // no list
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The parent folder exists and the last part does not, so this row tests a path that
        // cannot be opened.
        fs::path folder = fs::path(bgtest::makeScratchFolder("gone")) / "no-such-board";
        if (c.name != "Gone") {
            folder = makeBoardFile(c.name, true);
            if (c.missing != 0) fs::remove(folder / (std::to_string(c.missing) + ".png"));
            if (c.huge) solidPicture(folder / "3000.png", 5000, 10, QColor(0, 0, 0));
            if (c.name.starts_with("Tiny")) solidPicture(folder / "3000.png", 120, 80, QColor(0, 90, 0));
            if (c.name == "TinyFixed") fs::remove(folder / "2000.txt");
            if (c.cut != 0) {
                const fs::path picture = folder / (std::to_string(c.cut) + ".png");
                // Cutting the file in half keeps its beginning, with the header, and loses the
                // rest of the data.
                fs::resize_file(picture, fs::file_size(picture) / 2);
            }
            if (c.narrow != 0)
                solidPicture(folder / (std::to_string(c.narrow) + ".png"), c.narrow == 3400 ? 6 : 4, 40, QColor(0, 0, 0));
        }
        // Emptied for each row, so that a size of 1 means exactly one message for this refusal.
        information.clear();
        EXPECT_FALSE(openBoardFolder(folder.string()));
        ASSERT_EQ(information.size(), 1u);
        EXPECT_NE(information[0].find(folder.string()), std::string::npos) << information[0];
        EXPECT_NE(information[0].find(c.problem), std::string::npos) << information[0];
        EXPECT_EQ(gBoardGWorld.get(), board);
        EXPECT_EQ(gPieceImages[0][0].get(), man);
        EXPECT_EQ(gPointRects[1], point1);
        EXPECT_EQ(platform::windowContentRect(1).size(), window);
        EXPECT_EQ(menuItemChanges, 0);
        // The medium board goes by the name builtInLargeBoard, so the name and the kind below do
        // not contradict each other.
        EXPECT_EQ(gBoardName.view(), "builtInLargeBoard");
        EXPECT_EQ(gBoardKind, boards::_boardKindBuiltInMedium);
        EXPECT_EQ(gPieceShadows, 1);
        EXPECT_EQ(gBoardFilePath, "");
        EXPECT_TRUE(gBoardFileFolder.empty());
        // The redraw comes first: the old pixel would still be in the window even if the pictures
        // behind it were gone.
        redrawBoardEverywhere();
        EXPECT_EQ(windowPixel(on13), shown);
    }
    // Several missing pictures are named in one message.
    const fs::path bare = makeBoardFile("Bare", true);
    fs::remove(bare / "3101.png");
    fs::remove(bare / "3502.png");
    information.clear();
    EXPECT_FALSE(openBoardFolder(bare.string()));
    ASSERT_EQ(information.size(), 1u);
    // The missing pictures are listed in ascending order with a comma between them, whatever order
    // they were removed in.
    EXPECT_NE(information[0].find("cannot be read: 3101, 3502."), std::string::npos) << information[0];

    // After start-up a board file that was not dropped or chosen is not loaded: nothing changes.
    const int width = gBoardWidth;
    gBoardKind = boards::_boardKindFile;
    // The same call as in drop, but without raising gFileDropped, so it returns false before
    // replacing anything.
    EXPECT_FALSE(loadBoardGraphics());
    EXPECT_EQ(gBoardWidth, width);
    EXPECT_TRUE(gBoardGWorld);
}

TEST_F(BoardFileLoad, ABrokenBoardFileAtStartUpIsReportedAndThePreferredBoardIsUsed)
{
    const fs::path broken = makeBoardFile("Broken", true);
    fs::remove(broken / "3201.png");
    gPreferredDefaultBoard = 2;
    gBoardKind = boards::_boardKindFile;
    gBoardName = "Broken";
    gBoardFileUrl = broken.string();
    gStartingUp = kTrue;
    // The result is true although the board file is broken, because it reports that some board was
    // loaded, here the preferred built-in one.
    ASSERT_TRUE(loadBoardGraphics());
    gStartingUp = kFalse;
    ASSERT_EQ(information.size(), 1u);
    EXPECT_EQ(information[0], "The board file \"" + broken.string() +
                                  "\" was not loaded: these pictures are missing or cannot be read: 3201. The "
                                  "built-in board is used instead.");
    EXPECT_EQ(gBoardName.view(), "builtInSmallBoard");
    // No startWith ran in this test, so the load itself must have opened the window.
    EXPECT_TRUE(platform::windowExists(1));
    EXPECT_TRUE(gBoardGWorld && gTrayPieceImages[0]);
}

TEST_F(BoardFileLoad, ABoardFileGoneAtStartUpIsReportedOnceAndThePreferredBoardIsUsed)
{
    gPreferredDefaultBoard = 2;
    gBoardKind = boards::_boardKindFile;
    gBoardName = "Moved Board";
    // The parent folder exists but the board is gone, which gives a message with the board's name
    // instead of the path and the picture list.
    gBoardFileUrl = (fs::path(bgtest::makeScratchFolder("moved")) / "moved-away").string();
    gStartingUp = kTrue;
    ASSERT_TRUE(loadBoardGraphics());
    gStartingUp = kFalse;
    // Comparing the whole list also proves that nothing else was reported, such as a second
    // message about missing pictures.
    EXPECT_EQ(information, std::vector<std::string>{"Couldn't locate Moved Board\r\rIt must have been moved"});
    EXPECT_EQ(gBoardKind, boards::_boardKindBuiltInSmall);
    EXPECT_EQ(gBoardName.view(), "builtInSmallBoard");
    EXPECT_TRUE(platform::windowExists(1));
}

TEST(PieceRegion, IsTheMasksBlackPixelsOnly)
{
    bgtest::resetAllRecords();
    const fs::path folder = bgtest::makeScratchFolder("region");
    QImage mask(8, 4, QImage::Format_ARGB32);
    mask.fill(Qt::white);
    // Black covers x 2 to 4 on row 1. Right and bottom are exclusive in the expected rectangle,
    // hence (2, 1, 5, 2).
    for (int x = 2; x < 5; ++x) mask.setPixel(x, 1, qRgb(0, 0, 0));
    ASSERT_TRUE(mask.save(QString::fromStdString((folder / "3102.png").string())));
    ASSERT_TRUE(openBoardFile(folder.string()));
    gBoardKind = boards::_boardKindFixedLayout;
    ASSERT_TRUE(buildPieceRegion());
    EXPECT_EQ(gPieceRegion.runs, (std::vector<platform::Rect16>{platform::makeRect(2, 1, 5, 2)}));
    mask.fill(Qt::white);
    ASSERT_TRUE(mask.save(QString::fromStdString((folder / "3102.png").string())));
    // The mask is read from disk again and the old run is dropped. A mask without black is no
    // failure: the result is true with an empty region.
    ASSERT_TRUE(buildPieceRegion());
    EXPECT_TRUE(gPieceRegion.empty());
}

// Each board file is complete in itself: a picture is never taken from a board file opened before it.
TEST(BoardFilePictures, AreLookedUpInTheBoardFileInUseOnly)
{
    bgtest::resetAllRecords();
    const fs::path older = bgtest::makeScratchFolder("chain-older");
    const fs::path newer = bgtest::makeScratchFolder("chain-newer");
    // Picture 3101 exists only in the older folder and 3100 in both, so a lookup that fell back to
    // the older folder would show up with 3101.
    solidPicture(older / "3101.png", 4, 4, QColor(0, 0, 0));
    solidPicture(older / "3100.png", 4, 4, QColor(0, 0, 0));
    solidPicture(newer / "3100.png", 4, 4, QColor(0, 0, 0));
    ASSERT_TRUE(openBoardFile(older.string()));
    EXPECT_EQ(boardPicturePath(3101), (older / "3101.png").string());
    ASSERT_TRUE(openBoardFile(newer.string()));
    EXPECT_EQ(boardPicturePath(3100), (newer / "3100.png").string());
    // A picture the open board lacks gives an empty path, the same answer as for 3900, which
    // neither folder has.
    EXPECT_EQ(boardPicturePath(3101), "");
    EXPECT_EQ(boardPicturePath(3900), "");
    const std::vector<int> missing = missingBoardPictures(newer.string());
    EXPECT_EQ(std::count(missing.begin(), missing.end(), 3101), 1);
    EXPECT_EQ(std::count(missing.begin(), missing.end(), 3100), 0);
    // The path exists but names a picture and not a folder, so it is refused.
    EXPECT_FALSE(openBoardFile((older / "3101.png").string()));
}

} // namespace
