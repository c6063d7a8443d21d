/*
 * Checks that loading a built-in board fills the global board records with pictures, masks and
 * rectangles that agree, and that a failed load is reported and leaves the earlier board in place.
 * A fixture resets those globals around each test, sets kind, shadows and direction before it
 * loads, and collects the messages shown to the user. To test absent files it points the resource
 * variable at a scratch folder of links. Plain tests cover the small arithmetic helpers with
 * worked numbers, and one test composes whole boards into PNG files for viewing.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "board/BoardCoordinates.h"
#include "board/BoardGeometry.h"
#include "board/BoardImages.h"
#include "model/GameState.h"
#include "model/Places.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "platform/core/Folders.h"
#include "tests/support/Reset.h"
#include "tests/support/TestDirs.h"

namespace fs = std::filesystem;
using platform::offscreenPixel;

namespace {

// The loader works on globals, so they are reset before and after each test and the environment is
// put back; otherwise one test's board or resource folder would reach the next. Tests load through
// load(), because it first sets the kind, shadows and direction that the loader depends on.
class BuiltInBoard : public ::testing::Test {
protected:
    void SetUp() override
    {
        bgtest::resetAllRecords();
        services::hooks().showInformationMessage = [this](std::string_view t) { messages.emplace_back(t); };
        setPipCountTextMeasure([](int size, std::string_view text) { return static_cast<int>(size * text.size() / 2); });
    }
    void TearDown() override
    {
        // The old folder is written back first and the variable removed after it, so a run that
        // began without the variable also ends without it. In tests that did not call
        // useResourcesWithout the string is empty and the flag false, and both steps are skipped.
        if (!savedResources.empty()) ::setenv("TAVRENIX_RESOURCES", savedResources.c_str(), 1);
        if (hadNoResourcesVariable) ::unsetenv("TAVRENIX_RESOURCES");
        bgtest::resetAllRecords();
    }

    bool load(std::int16_t kind, int direction = 0)
    {
        gBoardKind = kind;
        gPieceShadows = kind == boards::_boardKindBuiltInMedium ? 1 : 0;
        gMoving.playDirection = static_cast<std::int16_t>(direction);
        return loadBuiltInBoardGraphics();
    }

    // Resources with every board file but the one left out.
    void useResourcesWithout(const std::string& missing)
    {
        // The variable and the folder in use are read before the variable is changed; read later,
        // they would describe the scratch folder and TearDown would restore that. For the same
        // reason a test can call this only once.
        hadNoResourcesVariable = std::getenv("TAVRENIX_RESOURCES") == nullptr;
        savedResources = platform::resourcesFolder();
        fs::path folder = bgtest::makeScratchFolder("resources-without-" + missing);
        fs::create_directories(folder / "boards");
        for (const auto& entry : fs::directory_iterator(fs::path(savedResources) / "boards")) {
            fs::path link = folder / "boards" / entry.path().filename();
            // symlink_status looks at the link itself, so a link left by an earlier run counts as
            // present even if its target is gone; create_symlink would throw on a name already
            // taken.
            if (entry.path().filename() == missing || fs::exists(fs::symlink_status(link))) continue;
            fs::create_symlink(entry.path(), link);
        }
        ::setenv("TAVRENIX_RESOURCES", folder.c_str(), 1);
    }

    std::vector<std::string> messages;
    std::string savedResources;
    bool hadNoResourcesVariable = false;
};

std::uint32_t pixelOf(const OffscreenPtr& image, int x, int y) { return offscreenPixel(image.get(), x, y); }

// A place to leave pictures for a person to look at: the build folder the test runs from.
fs::path previewFolder()
{
    // Linux only: /proc/self/exe links to the running test program. The previews go beside the
    // program's own folder, so build/tests/program gives build/board-previews.
    fs::path folder = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "board-previews";
    fs::create_directories(folder);
    return folder;
}

// Image and mask are both read through the same bounds, so they must have the same size; only the
// destination in gBoardBuffer differs.
void drawMasked(const OffscreenPtr& image, const OffscreenPtr& mask, const BoardRect& bounds, const BoardRect& at)
{
    platform::copyMaskedOffscreen(image.get(), mask.get(), gBoardBuffer.get(), toRect16(bounds), toRect16(bounds),
                                  toRect16(at));
}

// The shadow variant of the n-th man of a place, for the preview only.
int shadowVariant(int place, int n)
{
    if (gPieceShadows == 0) return 0;
    bool right = place == 6 || place == 12 || place == 13 || place == 19;
    // This must come before the next line, since place 19 meets both conditions. Place 19 gives 3
    // for its first man and 1 for the others; place 20 gives 2 and then 0.
    if (n == 1 && (place == 13 || place == 19)) return 3;
    if (n == 1 && place >= 14) return 2;
    return right ? 1 : 0;
}

// The board, the start position, two dice, a used die, a light and the centred cube, as the window will
// show them.
void composePreview(const std::string& file)
{
    platform::copyOffscreen(gBoardGWorld.get(), gBoardBuffer.get(), toRect16(gBoardImageRect),
                            toRect16(gBoardImageRect));
    setupStartPosition();
    for (int place = 0; place <= 25; ++place)
        for (int n = 1; n <= gPoints[place].count; ++n)
            drawMasked(gPieceImages[gPoints[place].owner][shadowVariant(place, n)], gPieceMask, gPieceRect,
                       pieceSlotRect(place, n));
    drawMasked(gDiceImages[0][5], gDieMask, gDieRect, gDicePlaces[0][1]);
    drawMasked(gDiceImages[0][3], gDieMask, gDieRect, gDicePlaces[0][2]);
    // The side trays, the centred cube's column and the bearing-off trays follow the direction of play.
    const int d = gMoving.playDirection;
    drawMasked(gDiceImages[1][6], gDieMask, gDieRect, gDieRects[d][1][1]);
    drawMasked(gUsedDiceImages[1][2], gDieMask, gDieRect, gDieRects[d][1][0]);
    drawMasked(gCubeImages[d == 0 ? 8 : 7], gCubeMask, gCubeRect, gCubeRects[d][2]);
    drawMasked(gMoveLightImage, gMoveLightMask, gMoveLightRect, gPointHighlights[20].rect);
    drawMasked(gMoveLightImage, gMoveLightMask, gMoveLightRect, gPointHighlights[3].rect);
    drawMasked(gMoveLightImage, gMoveLightMask, gMoveLightRect, gPointHighlights[26].rect);
    drawMasked(gSmileyHappyImage, gSmileyMask, gSmileyRect, gSmileyPlace);
    for (int n = 1; n <= 4; ++n)
        drawMasked(gTrayPieceImages[1], gTrayPieceMask, gTrayPieceRect, gTraySlotRects[1][d][n]);
    for (int n = 1; n <= 3; ++n)
        drawMasked(gTrayPieceImages[0], gTrayPieceMask, gTrayPieceRect, gTraySlotRects[0][d][n]);
    // An assertion that fails here ends only this helper; the calling test is marked as failed but
    // goes on to its own checks.
    ASSERT_TRUE(platform::saveOffscreenPng(gBoardBuffer.get(), (previewFolder() / file).string()));
}

} // namespace

TEST(StripCutting, FaceWidthIsTheStripsRightEdgePlusOneOverTheFaces)
{
    struct Case {
        // 245 and 239 are the telling cases: 246 / 6 = 41 and 240 / 6 = 40, where dividing the
        // bare right edge would give 40 and 39.
        int right, faces, width;
    } cases[] = {{240, 6, 40}, {245, 6, 41}, {239, 6, 40}, {256, 8, 32}, {0, 6, 0}};
    for (const Case& c : cases) EXPECT_EQ(stripFaceWidth(c.right, c.faces), c.width) << c.right;
}

TEST(CentredCube, CentredInTheTraysAndOnTheBoard)
{
    bgtest::resetAllRecords();
    gBoardImageRect = boardRect(0, 0, 600, 480);
    // The cube picture is 40 wide with 5 of shadow, so 35 is the size that gets centred. In the
    // tray 34 - 35 = -1; halved as an integer it would become 0, and the cube would sit at 533
    // instead of 532.
    gCubeRect = boardRect(0, 0, 40, 40);
    gBoardCoordinates.cubeShadowOffset = {5, 5};
    gBoardCoordinates.trayTopRight = {533, 8};
    gBoardCoordinates.trayTopLeft = {9, 8};
    gBoardCoordinates.trayWidth = 34;
    placeCentredCube();
    EXPECT_EQ(gCubeY[2], 222);  // (480 - 35) / 2, cut
    EXPECT_EQ(gCubeX[0], 532);  // 533 + (34 - 35) / 2 = 532.5, cut after the addition
    EXPECT_EQ(gCubeX[1], 8);
    EXPECT_EQ(gCubeRects[0][2], boardRect(532, 222, 572, 262));
    EXPECT_EQ(gCubeRects[1][2], boardRect(8, 222, 48, 262));
    bgtest::resetAllRecords();
}

TEST(PointNumbers, BuiltInBoardsPlaceFromTheLowerLeftBoardFilesFromTheUpperLeft)
{
    // With the flag set, y is measured from the lower edge of a board 736 high to the lower edge
    // of a picture 24 high: 736 - 700 - 24 = 12. Without it the point comes back unchanged.
    EXPECT_EQ(rowNumberTopLeft({130, 700}, 24, 736, true), (platform::Point16{130, 12}));
    EXPECT_EQ(rowNumberTopLeft({130, 700}, 24, 736, false), (platform::Point16{130, 700}));
}

TEST_F(BuiltInBoard, NamesCarryTheSizeSuffix)
{
    struct Case {
        std::int16_t kind;
        const char* suffix;
    } cases[] = {{boards::_boardKindBuiltInMedium, "M.png"}, {boards::_boardKindBuiltInSmall, "S.png"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(load(c.kind));
        for (const std::string& name : builtInBoardImageNames())
            EXPECT_TRUE(name.ends_with(c.suffix)) << name;
    }
    EXPECT_TRUE(messages.empty()) << messages.front();
}

TEST_F(BuiltInBoard, ImagesAgreeWithTheirCoordinatesAndMasks)
{
    ASSERT_TRUE(loadSmileyImages());
    for (std::int16_t kind : {boards::_boardKindBuiltInMedium, boards::_boardKindBuiltInSmall}) {
        ASSERT_TRUE(load(kind));
        const BoardCoordinatesRec& c = gBoardCoordinates;
        EXPECT_TRUE(isSet(gTopRowNumbersGiven));
        // Men fit their points, five of them fit a half row, and the dice fit between the two rows.
        EXPECT_LE(gPieceWidth, gPointWidth);
        EXPECT_LE(5 * gPieceHeight, (c.leftBottomRight.y - c.leftTopLeft.y) / 2);
        // Slot 5 is the one nearest the middle: point 13 stacks downward and point 12 upward, so
        // the dice must lie between the two fifth men.
        EXPECT_GT(gDicePlaces[0][0].top, gPieceSlotRects[13][5].bottom);
        EXPECT_LT(gDicePlaces[0][0].bottom, gPieceSlotRects[12][5].top);
        EXPECT_LE(gTraySlotRects[1][0][15].bottom, gTrayAreaRects[0][0].top);
        EXPECT_LE(gCubeRects[0][1].bottom, gCubeRects[0][2].top);
        EXPECT_LE(gCubeRects[0][2].bottom, gCubeRects[0][0].top);
        EXPECT_LE(gPointHighlights[24].rect.bottom, c.leftTopLeft.y);
        EXPECT_LE(rectWidth(gSmileyRect), c.rightTopLeft.x - c.leftBottomRight.x);
        // The size search ends at 1 when no larger size fits the tray, so 1 here would mean that
        // the tray has no usable width.
        EXPECT_GT(gPipCountTextSize, 1);
        // The board and its window band fit the screens the two sizes are meant for.
        int screen = kind == boards::_boardKindBuiltInMedium ? 1040 : 768;
        EXPECT_LE(gBoardHeight + 39 + 30 + 120, screen);
        // Every mask is set exactly where its image has colour.
        for (int v = 0; v <= (gPieceShadows ? 3 : 0); ++v)
            for (int y = 0; y < gPieceRect.bottom; ++y)
                for (int x = 0; x < gPieceRect.right; ++x) {
                    // The top byte of a pixel is its opacity, while in the mask a low byte of 0
                    // means the picture is drawn there. The check runs from picture to mask: a
                    // pixel with colour must be let through, or it would be missing on the board.
                    // Without shadows only variant 0 exists, so only that one is looked at.
                    bool covered = (pixelOf(gPieceImages[0][v], x, y) >> 24) != 0;
                    bool masked = (pixelOf(gPieceMask, x, y) & 0xFF) == 0;
                    if (covered) {
                        ASSERT_TRUE(masked) << "variant " << v << " at " << x << "," << y;
                    }
                }
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(BuiltInBoard, DiceAndCubeAreCutFromTheirStripsAndUsedDiceAreGreyed)
{
    ASSERT_TRUE(load(boards::_boardKindBuiltInMedium));
    int w = 0, h = 0;
    ASSERT_TRUE(platform::imageFileSize(boardResourcePath("LightDiceM.png"), w, h));
    EXPECT_EQ(w % 6, 0) << "the strip is an exact multiple of its face width";
    EXPECT_EQ(gDieRect, boardRect(0, 0, w / 6, h));
    OffscreenPtr strip = platform::newOffscreen(platform::makeRect(0, 0, w, h));
    // drawBundleImage draws into the selected port, so the strip is selected first and deselected
    // once it holds the picture the cut faces are compared with.
    platform::selectOffscreen(strip.get());
    ASSERT_TRUE(drawBundleImage("LightDiceM.png", {}));
    platform::selectOffscreen(nullptr);
    int face = w / 6;
    int checked = 0;
    for (int k = 1; k <= 6; ++k)
        for (int y = 0; y < h; y += 3)
            for (int x = 0; x < face; x += 3) {
                std::uint32_t s = offscreenPixel(strip.get(), (k - 1) * face + x, y);
                ASSERT_EQ(pixelOf(gDiceImages[0][k], x, y), s) << k;
                std::uint32_t used = pixelOf(gUsedDiceImages[0][k], x, y);
                if ((s >> 24) != 0xFF) continue;
                // White goes to grey 41535, black stays black: every channel is scaled by 0.634.
                for (int shift : {0, 8, 16}) {
                    // A channel of 255 should become 161.6, so both 161 and 162 pass within the
                    // tolerance of 1.
                    int from = (s >> shift) & 0xFF, to = (used >> shift) & 0xFF;
                    ASSERT_NEAR(to, from * 41535.0 / 65535.0, 1.0);
                }
                ++checked;
            }
    // Without this count a strip with no opaque pixels would pass, as the grey check would not
    // have run at all.
    EXPECT_GT(checked, 100);
    ASSERT_TRUE(platform::imageFileSize(boardResourcePath("DoublingCubesM.png"), w, h));
    EXPECT_EQ(w % 8, 0);
    EXPECT_EQ(gCubeRect, boardRect(0, 0, w / 8, h));
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(gCubeImageRects[k], gCubeRect);
}

TEST_F(BuiltInBoard, LoadingInDirectionOneIsLoadingInZeroAndMirroring)
{
    for (std::int16_t kind : {boards::_boardKindBuiltInMedium, boards::_boardKindBuiltInSmall}) {
        ASSERT_TRUE(load(kind, 0));
        mirrorBoardGeometry();
        // These are copies, taken before the second load overwrites the globals. That load does
        // its own mirroring for direction 1, so a caller must not mirror again.
        auto points = gPointRects;
        auto slots = gPieceSlotRects;
        auto lights = gPointHighlights;
        auto trays = gTraySlotRects;
        auto dice = gDieRects;
        auto cubes = gCubeRects;
        ASSERT_TRUE(load(kind, 1));
        EXPECT_TRUE(gPointRects == points);
        EXPECT_TRUE(gPieceSlotRects == slots);
        for (int p = 0; p <= 30; ++p) EXPECT_EQ(gPointHighlights[p].rect, lights[p].rect) << p;
        EXPECT_TRUE(gTraySlotRects == trays);
        EXPECT_TRUE(gDieRects == dice);
        EXPECT_TRUE(gCubeRects == cubes);
    }
}

TEST_F(BuiltInBoard, MissingImageIsReportedAndTheBoardShownStays)
{
    ASSERT_TRUE(load(boards::_boardKindBuiltInMedium));
    // The bare pointer is kept for identity: the very same picture object must still be in use
    // after the failed load.
    const platform::Offscreen* shown = gBoardGWorld.get();
    BoardRect pointOne = gPointRects[1];
    useResourcesWithout("DieMaskS.png");
    EXPECT_FALSE(load(boards::_boardKindBuiltInSmall));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "can't find DieMaskS.png in bundle");
    EXPECT_EQ(gBoardName.view(), "builtInLargeBoard");
    EXPECT_EQ(gImageSizeSuffix.view(), "M");
    EXPECT_EQ(gBoardGWorld.get(), shown);
    EXPECT_EQ(gPointRects[1], pointOne);
    ASSERT_NE(gDiceImages[0][1], nullptr);
}

TEST_F(BuiltInBoard, MissingCoordinateFileIsReportedAndRefused)
{
    useResourcesWithout("smallBoardCoordinates.txt");
    EXPECT_FALSE(load(boards::_boardKindBuiltInSmall));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "can't find smallBoardCoordinates.txt in bundle");
    EXPECT_EQ(gBoardGWorld, nullptr);
}

TEST_F(BuiltInBoard, DrawsBothBoardsForAPersonToLookAt)
{
    ASSERT_TRUE(loadSmileyImages());
    struct Case {
        std::int16_t kind;
        int direction;
        const char* file;
    } cases[] = {{boards::_boardKindBuiltInMedium, 0, "board-medium.png"},
                 {boards::_boardKindBuiltInSmall, 0, "board-small.png"},
                 {boards::_boardKindBuiltInMedium, 1, "board-medium-ccw.png"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(load(c.kind, c.direction));
        composePreview(c.file);
        // The men of the start position stand where the layout says: a dark man's centre on point 1 of
        // direction 0 (point 12's place in direction 1), over the felt.
        BoardRect slot = pieceSlotRect(1, 1);
        std::uint32_t centre = offscreenPixel(gBoardBuffer.get(), (slot.left + slot.right) / 2 - 2,
                                              (slot.top + slot.bottom) / 2 + 2);
        EXPECT_LT(centre & 0xFF, 0x80) << c.file;
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(BuiltInBoard, PicturesNeededFollowDirectionNumbersAndShadows)
{
    // No board is loaded here: the names are worked out from the suffix, direction, top-row flag
    // and shadow setting, so the suffix has to be set by hand.
    gImageSizeSuffix = "M";
    struct Case {
        int direction;
        Flag topRowGiven;
        std::int16_t shadows;
        std::vector<std::string> numbers;
        bool variants;
    } cases[] = {
        {0, kTrue, 1, {"topRowNumberPictureCWM.png", "bottomRowNumberPictureCWM.png"}, true},
        {1, kTrue, 0, {"topRowNumberPictureCCWM.png", "bottomRowNumberPictureCCWM.png"}, false},
        {0, kFalse, 0, {"rowNumberPictureCWM.png"}, false},
        {1, kFalse, 1, {"rowNumberPictureCCWM.png"}, true},
    };
    for (const Case& c : cases) {
        gMoving.playDirection = static_cast<std::int16_t>(c.direction);
        gTopRowNumbersGiven = c.topRowGiven;
        gPieceShadows = c.shadows;
        std::vector<std::string> names = builtInBoardImageNames();
        std::vector<std::string> numbers;
        for (const std::string& n : names)
            if (n.find("NumberPicture") != std::string::npos) numbers.push_back(n);
        EXPECT_EQ(numbers, c.numbers);
        bool variants = std::find(names.begin(), names.end(), "DarkPieceTopShadowM.png") != names.end();
        EXPECT_EQ(variants, c.variants);
    }
}

TEST_F(BuiltInBoard, SmallBoardWithoutShadowsMakesNoShadowVariants)
{
    ASSERT_TRUE(load(boards::_boardKindBuiltInSmall));
    for (int colour = 0; colour < 2; ++colour) {
        EXPECT_NE(gPieceImages[colour][0], nullptr);
        for (int v = 1; v <= 3; ++v) EXPECT_EQ(gPieceImages[colour][v], nullptr);
    }
    ASSERT_TRUE(load(boards::_boardKindBuiltInMedium));
    for (int v = 1; v <= 3; ++v) EXPECT_NE(gPieceImages[1][v], nullptr);
}

TEST_F(BuiltInBoard, BundleImagesAreDrawnFromThePortsLowerLeftCorner)
{
    // The name is not meant to match a file. What the test needs is a folder of its own, so that
    // probe.png is written among the links and not into the real resources.
    useResourcesWithout("nothing");
    OffscreenPtr probe = platform::newOffscreen(platform::makeRect(0, 0, 2, 2));
    platform::fillOffscreenRect(probe.get(), platform::makeRect(0, 0, 2, 2), 0xFFFF0000u);
    ASSERT_TRUE(platform::saveOffscreenPng(probe.get(), boardResourcePath("probe.png")));
    OffscreenPtr port = platform::newOffscreen(platform::makeRect(0, 0, 10, 10));
    platform::selectOffscreen(port.get());
    // The offset is counted from the lower left: in a port 10 high, an image 2 high raised by 3
    // fills rows 10 - 3 - 2 = 5 and 6. Rows 4 and 7 must keep the 0 of a new image.
    ASSERT_TRUE(drawBundleImage("probe.png", {2, 3}));
    EXPECT_EQ(offscreenPixel(port.get(), 2, 5), 0xFFFF0000u);  // lower edge 3 above the bottom: rows 5 and 6
    EXPECT_EQ(offscreenPixel(port.get(), 3, 6), 0xFFFF0000u);
    EXPECT_EQ(offscreenPixel(port.get(), 2, 7), 0u);
    EXPECT_EQ(offscreenPixel(port.get(), 2, 4), 0u);
    EXPECT_FALSE(drawBundleImage("absent.png", {}));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "can't find absent.png in bundle");
    platform::selectOffscreen(nullptr);
}
