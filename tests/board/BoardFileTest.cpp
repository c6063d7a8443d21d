#include "tests/board/BoardWindowFixture.h"

#include <fstream>

#include <QColor>
#include <QImage>

#include "board/BoardCoordinates.h"
#include "board/BoardFilePictures.h"
#include "board/BoardImages.h"
#include "files/SavedGame.h"
#include "platform/core/Folders.h"

using namespace boardtest;

namespace {

// A board file made of the medium board's own pictures, under the numbers a board file uses.
fs::path makeBoardFile(const std::string& name, bool withCoordinates)
{
    const fs::path folder = fs::path(::testing::TempDir()) / "boardfiles" / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path from = fs::path(platform::resourcesFolder()) / "boards";
    const std::pair<int, const char*> pictures[] = {
        {3000, "boardM.png"},       {3001, "rowNumberPictureCWM.png"}, {3003, "rowNumberPictureCCWM.png"},
        {3100, "DarkPieceM.png"},   {3101, "LightPieceM.png"},         {3102, "PieceMaskM.png"},
        {3200, "DarkTrayPieceM.png"}, {3201, "LightTrayPieceM.png"},   {3202, "TrayPieceMaskM.png"},
        {3400, "DoublingCubesM.png"}, {3401, "DoublingCubeMaskM.png"}, {3500, "DarkDiceM.png"},
        {3501, "LightDiceM.png"},   {3502, "DieMaskM.png"},            {3900, "MoveLightM.png"},
        {3901, "MoveLightMaskM.png"}};
    for (const auto& [id, file] : pictures) fs::copy_file(from / file, folder / (std::to_string(id) + ".png"));
    if (withCoordinates) fs::copy_file(from / "mediumBoardCoordinates.txt", folder / "2000.txt");
    return folder;
}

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
    EXPECT_EQ(gBoardKind, boards::_boardKindResource);
    EXPECT_EQ(gBoardName.view(), "Felt");
    EXPECT_EQ(gBoardWidth, rectWidth(gBoardImageRect));
    EXPECT_EQ(platform::windowContentRect(1).size(), QSize(gBoardWidth, gBoardHeight + 39));
    EXPECT_TRUE(gMoveLightImage && gMoveLightMask);
    EXPECT_FALSE(gPieceRegion.empty());
    EXPECT_TRUE(gPieceRegion.contains(rectWidth(gPieceRect) / 2, rectHeight(gPieceRect) / 2));
    EXPECT_FALSE(gPieceImages[0][1]);  // board files have no shadow variants
    rollForHuman(3, 1, 1);
    saveScreenshot(1, "window-board-file.png");
    drag(pressPointFor(8), {dropPointFor(5)});
    EXPECT_EQ(gPoints[5].count, 1);
    EXPECT_TRUE(information.empty() || information[0].starts_with("This board is larger"));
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
        solidPicture(folder / "3500.png", 60, 10, QColor(255, 0, 0));
        solidPicture(folder / "3501.png", 60, 10, QColor(0, 0, 255));
        if (c.coordinates) {
            // The file's own shadow offset stays.
            std::ofstream(folder / "2000.txt", std::ios::app) << "\ncubeShadowOffset 0 0\n";
        }
        ASSERT_TRUE(drop(folder, c.name));
        EXPECT_EQ(gBoardKind, c.kind);
        EXPECT_EQ(platform::offscreenPixel(gDiceImages[0][1].get(), 2, 2) & 0xFFFFFF, c.colour0 & 0xFFFFFF);
        EXPECT_EQ(gDieRect, boardRect(0, 0, 10, 10));
        EXPECT_EQ(gBoardCoordinates.cubeShadowOffset.x, c.cubeShadow.x);
        EXPECT_EQ(gBoardCoordinates.cubeShadowOffset.y, c.cubeShadow.y);
        EXPECT_EQ(static_cast<bool>(gMoveLightImage), c.light);
        if (!c.coordinates) EXPECT_EQ(gBoardCoordinates.rowNumber, (platform::Point16{63, 196}));
    }
}

TEST_F(BoardFileLoad, MissingOrUnreadableBoardFilesFallBackToTheBuiltInBoard)
{
    startWith(2);
    // Picture 3000 missing: reported, and the preferred built-in board is loaded in its place.
    const fs::path noBoard = makeBoardFile("NoBoard", true);
    fs::remove(noBoard / "3000.png");
    information.clear();
    ASSERT_TRUE(drop(noBoard, "NoBoard"));
    EXPECT_EQ(information, std::vector<std::string>{"Could not convert image file."});
    EXPECT_EQ(gBoardName.view(), "builtInSmallBoard");
    EXPECT_TRUE(gBoardGWorld && gPieceImages[0][0] && gDiceImages[1][6] && gCubeImages[8]);

    // A path that is no board file opens silently as the built-in board.
    information.clear();
    ASSERT_TRUE(drop(fs::path(::testing::TempDir()) / "no-such-board", "Gone"));
    EXPECT_TRUE(information.empty());
    EXPECT_EQ(gBoardKind, boards::_boardKindBuiltInSmall);

    // A picture of absurd size is not taken for a board.
    const fs::path huge = makeBoardFile("Huge", true);
    solidPicture(huge / "3000.png", 5000, 10, QColor(0, 0, 0));
    information.clear();
    ASSERT_TRUE(drop(huge, "Huge"));
    EXPECT_EQ(gBoardName.view(), "builtInSmallBoard");

    // After start-up a board file that was not dropped is not loaded: nothing changes.
    const int width = gBoardWidth;
    gBoardKind = boards::_boardKindFile;
    EXPECT_FALSE(loadBoardGraphics());
    EXPECT_EQ(gBoardWidth, width);
    EXPECT_TRUE(gBoardGWorld);
}

TEST_F(BoardFileLoad, ABoardFileGoneAtStartUpIsReportedOnceAndThePreferredBoardIsUsed)
{
    gPreferredDefaultBoard = 2;
    gBoardKind = boards::_boardKindFile;
    gBoardName = "Moved Board";
    gBoardFileUrl = (fs::path(::testing::TempDir()) / "moved-away").string();
    gStartingUp = kTrue;
    ASSERT_TRUE(loadBoardGraphics());
    gStartingUp = kFalse;
    EXPECT_EQ(information, std::vector<std::string>{"Couldn't locate Moved Board\r\rIt must have been moved"});
    EXPECT_EQ(gBoardKind, boards::_boardKindBuiltInSmall);
    EXPECT_EQ(gBoardName.view(), "builtInSmallBoard");
    EXPECT_TRUE(platform::windowExists(1));
}

TEST(PieceRegion, IsTheMasksBlackPixelsOnly)
{
    bgtest::resetAllRecords();
    const fs::path folder = fs::path(::testing::TempDir()) / "region";
    fs::create_directories(folder);
    QImage mask(8, 4, QImage::Format_ARGB32);
    mask.fill(Qt::white);
    for (int x = 2; x < 5; ++x) mask.setPixel(x, 1, qRgb(0, 0, 0));
    ASSERT_TRUE(mask.save(QString::fromStdString((folder / "3102.png").string())));
    ASSERT_TRUE(openBoardFile(folder.string()));
    gBoardKind = boards::_boardKindFixedLayout;
    ASSERT_TRUE(buildPieceRegion());
    EXPECT_EQ(gPieceRegion.runs, (std::vector<platform::Rect16>{platform::makeRect(2, 1, 5, 2)}));
    mask.fill(Qt::white);
    ASSERT_TRUE(mask.save(QString::fromStdString((folder / "3102.png").string())));
    ASSERT_TRUE(buildPieceRegion());
    EXPECT_TRUE(gPieceRegion.empty());
}

TEST(BoardFileChain, PicturesAreLookedUpNewestFileFirst)
{
    bgtest::resetAllRecords();
    const fs::path older = fs::path(::testing::TempDir()) / "chain-older";
    const fs::path newer = fs::path(::testing::TempDir()) / "chain-newer";
    fs::create_directories(older);
    fs::create_directories(newer);
    solidPicture(older / "3101.png", 4, 4, QColor(0, 0, 0));
    solidPicture(older / "3100.png", 4, 4, QColor(0, 0, 0));
    solidPicture(newer / "3100.png", 4, 4, QColor(0, 0, 0));
    ASSERT_TRUE(openBoardFile(older.string()));
    ASSERT_TRUE(openBoardFile(newer.string()));
    EXPECT_EQ(boardPicturePath(3100), (newer / "3100.png").string());
    EXPECT_EQ(boardPicturePath(3101), (older / "3101.png").string());
    EXPECT_EQ(boardPicturePath(3900), "");
    EXPECT_FALSE(openBoardFile((older / "3101.png").string()));
}

} // namespace
