/*
 * Loads the pictures of boards that come as a folder of numbered PNG files, and the board picture
 * of one-image boards, into the globals the drawing code uses. A folder can be checked first for
 * missing pictures and for coordinates that fit its board picture, then opened, after which
 * pictures are found by number. The loaders for men, dice, cube and move light hand built-in
 * boards to their own routines. They depend on gBoardKind and the coordinate record, so the
 * description has to be read before them. A missing picture shows up as an empty path and ends in
 * a null image or a false result.
 */
#include "board/BoardFilePictures.h"

#include <algorithm>

#include "board/BoardCoordinates.h"
#include "board/BoardDrawing.h"
#include "board/BoardGeometry.h"
#include "board/BoardImages.h"
#include "board/BoardWindow.h"
#include "model/Places.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "platform/core/Folders.h"
#include "platform/core/Log.h"
#include "platform/core/TextFile.h"

PieceRegionRec gPieceRegion;
std::int16_t gOneImageVolume = 0;
std::string gBoardFileFolder;
// The pictures a board folder cannot do without. Point numbers and the move light are absent from
// the list because their loading accepts a missing file.
const std::vector<int> kRequiredBoardPictures = {
    boardfile::_pictBoard,      boardfile::_pictDarkMan,      boardfile::_pictLightMan,     boardfile::_pictManMask,
    boardfile::_pictDarkTrayMan, boardfile::_pictLightTrayMan, boardfile::_pictTrayManMask, boardfile::_pictCubes,
    boardfile::_pictCubeMask,   boardfile::_pictDiceA,        boardfile::_pictDiceB,        boardfile::_pictDieMask};

namespace {

using namespace boardfile;

int kind() { return gBoardKind; }
bool builtIn() { return kind() == boards::_boardKindBuiltInMedium || kind() == boards::_boardKindBuiltInSmall; }

// The frame of an image file, at (0, 0); false when there is none or it is no size a board could use.
bool frameOf(const std::string& path, BoardRect& frame)
{
    int w = 0, h = 0;
    if (path.empty() || !platform::imageFileSize(path, w, h)) return false;
    // Rejects sizes before an offscreen is made, so a huge or empty picture never leads to an
    // allocation.
    if (w <= 0 || h <= 0 || w > _largestPictureSide || h > _largestPictureSide) return false;
    frame = boardRect(0, 0, w, h);
    return true;
}

// A new image of `bounds` with the file drawn into its own frame (erased first).
OffscreenPtr imageOfFile(const std::string& path, const BoardRect& bounds)
{
    BoardRect frame;
    if (!frameOf(path, frame)) return nullptr;
    OffscreenPtr image = platform::newOffscreen(toRect16(bounds));
    if (!image) return nullptr;
    // Selects the new image and does not put the earlier selection back itself. The public
    // functions that get here declare a PortKeeper first.
    platform::selectOffscreen(image.get());
    platform::eraseOffscreen(image.get());
    if (!platform::drawImageFile(path, 0, 0)) return nullptr;
    return image;
}

OffscreenPtr picture(int id, const BoardRect& bounds) { return imageOfFile(boardPicturePath(id), bounds); }

OffscreenPtr maskPicture(int id, const BoardRect& bounds)
{
    OffscreenPtr mask = picture(id, bounds);
    // Done once at loading, so the mask is ready for the masked copies. A mask that failed to load
    // is passed on as null for the caller to test.
    if (mask) platform::prepareOffscreenMask(mask.get());
    return mask;
}

bool pictureFrame(int id, BoardRect& frame) { return frameOf(boardPicturePath(id), frame); }

// Plain joining without a separator: the folder text has to end in its own.
std::string oneImagePath(const platform::Str63& file) { return gOneImageBoard.folder.str() + file.str(); }

bool isBlack(std::uint32_t argb)
{
    const int a = static_cast<int>(argb >> 24), r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    // Counts a pixel as black when it is at least half opaque and its average is below 128. Opaque
    // grey 127 is black, grey 128 is not, and transparent black is not.
    return a >= 128 && (r + g + b) / 3 < 128;
}

// Draws a point-number picture over the board at `place`, in the board's coordinates.
void drawNumbers(const std::string& path, platform::Point16 place)
{
    // Numbers are drawn into the bare board itself, so they survive erasing, and changing them
    // means building the board again. Without a picture the board just has no numbers.
    if (path.empty() || !gBoardGWorld) return;
    platform::selectOffscreen(gBoardGWorld.get());
    platform::drawImageFile(path, place.x, place.y);
}

// The faces of a strip: the plain and the greyed copies of each.
bool cutDice(const OffscreenPtr& strip, const BoardRect& stripFrame, int colour)
{
    // A board file's strip narrower than six pixels has no faces to cut.
    if (stripFaceWidth(stripFrame.right, 6) <= 0) return false;
    return cutDiceStrip(strip, stripFrame, colour);
}

// True once rowNumber has had its relative correction. Opening a board file clears it, since new
// coordinates are then to be read.
bool gNumberPlaceAdjusted = false;

} // namespace

// Tests the runs one after another, in the mask's own coordinates with (0, 0) at its top left. An
// empty region contains no point.
bool PieceRegionRec::contains(int x, int y) const
{
    return std::any_of(runs.begin(), runs.end(), [&](const platform::Rect16& r) { return r.contains(x, y); });
}

namespace {
std::string pictureFile(const std::string& folder, int id)
{
    return platform::joinPath(folder, std::to_string(id) + ".png");
}
} // namespace

bool openBoardFile(const std::string& path)
{
    // A board file is a folder here. When the path is refused, the folder opened before stays in
    // use.
    if (path.empty() || !platform::folderExists(path)) return false;
    gBoardFileFolder = path;
    gNumberPlaceAdjusted = false;
    return true;
}

std::vector<int> missingBoardPictures(const std::string& folder)
{
    PortKeeper keep;
    std::vector<int> missing;
    for (int id : kRequiredBoardPictures) {
        // Decoded whole: a picture copied only in part tells its size but holds no image.
        BoardRect frame;
        const std::string path = pictureFile(folder, id);
        // A strip needs a pixel for each face it is cut into.
        const int faces = id == _pictCubes ? 8 : id == _pictDiceA || id == _pictDiceB ? 6 : 1;
        // The tests run from cheap to costly: size from the file, width against the number of
        // faces, then a full decoding whose image is thrown away.
        if (!frameOf(path, frame) || stripFaceWidth(frame.right, faces) <= 0 || !imageOfFile(path, frame))
            missing.push_back(id);
    }
    return missing;
}

bool boardHoldsItsMen(const std::string& folder)
{
    BoardRect frame;
    if (!frameOf(pictureFile(folder, _pictBoard), frame)) return false;
    // The places as the board's own list gives them, read aside: nothing of the board in use changes.
    BoardCoordinatesRec c;
    std::vector<std::string> lines;
    const std::string list = platform::joinPath(folder, std::to_string(_stringListCoordinates) + ".txt");
    if (platform::fileExists(list) && platform::readTextLines(list, lines) && !lines.empty()) {
        // Parsing writes to the globals, so the five that beginBoardDescription resets are saved
        // here and put back afterwards. A new global added to that reset must be added here too.
        const BoardCoordinatesRec inUse = gBoardCoordinates;
        const Flag topRow = gTopRowNumbersGiven, corrected = gBoardCorrectionsApplied;
        const platform::Str63 name = gBoardInfoName, author = gBoardInfoAuthor;
        // Needed because parseBoardCoordinates does not reset; without it, keys missing from this
        // list would take the values of the board in use.
        beginBoardDescription();
        parseBoardCoordinates(lines);
        c = gBoardCoordinates;
        gBoardCoordinates = inUse;
        gTopRowNumbersGiven = topRow;
        gBoardCorrectionsApplied = corrected;
        gBoardInfoName = name;
        gBoardInfoAuthor = author;
    } else {
        storeFixedBoardCoordinates(c);
    }
    // The tray points on the right give a left edge, so the width is added. With
    // rightBottomRight.x 460, trayTopRight.x and trayBottomRight.x 480 and trayWidth 40, the board
    // needs 520 pixels: a picture 520 wide passes and one 519 wide fails.
    const int right = std::max<int>({c.rightBottomRight.x, c.trayTopRight.x + c.trayWidth, c.trayBottomRight.x + c.trayWidth});
    const int bottom = std::max<int>({c.leftBottomRight.y, c.trayBottomLeft.y, c.trayBottomRight.y});
    return right <= rectWidth(frame) && bottom <= rectHeight(frame);
}

std::string boardPicturePath(int id)
{
    if (gBoardFileFolder.empty()) return {};
    std::string path = pictureFile(gBoardFileFolder, id);
    // An empty result stands for a missing picture; frameOf and drawNumbers both test for it.
    return platform::fileExists(path) ? path : std::string();
}

bool boardCoordinateList(std::vector<std::string>& lines)
{
    if (gBoardFileFolder.empty()) return false;
    const std::string path = platform::joinPath(gBoardFileFolder, std::to_string(_stringListCoordinates) + ".txt");
    return platform::fileExists(path) && platform::readTextLines(path, lines);
}

bool drawBoardFromResource()
{
    PortKeeper keep;
    BoardRect frame;
    if (!pictureFrame(_pictBoard, frame)) {
        showInformationMessage("Could not convert image file.");
        return false;
    }
    OffscreenPtr board = platform::newOffscreen(toRect16(frame));
    if (!board) {
        showInformationMessage("boardBM = 0");
        return false;
    }
    platform::selectOffscreen(board.get());
    if (!platform::drawImageFile(boardPicturePath(_pictBoard), 0, 0)) {
        showInformationMessage("Could not convert image file.");
        return false;
    }
    // The globals change only after the picture has been drawn in full, so a failure above leaves
    // the previous board in place. The move must come before drawNumbers, which draws into
    // gBoardGWorld.
    gBoardImageRect = frame;
    gBoardGWorld = std::move(board);
    const bool dir1 = gMoving.playDirection == 1;
    // The number pictures depend on the playing direction, so a change of direction calls for
    // building the board again.
    const int first = dir1 ? _pictNumbers1 : _pictNumbers0;
    const int second = dir1 ? _pictNumbers1Bottom : _pictNumbers0Bottom;
    BoardCoordinatesRec& c = gBoardCoordinates;
    if (isSet(gTopRowNumbersGiven)) {
        drawNumbers(boardPicturePath(first), c.topRowNumber);
        drawNumbers(boardPicturePath(second), c.bottomRowNumber);
    } else {
        // A board without its own list gets the fixed place on each build, so the relative shift
        // below starts afresh and gives (61, 187) each time. A board with a list keeps its shifted
        // rowNumber between builds, which is why the flag guards it.
        if (kind() != boards::_boardKindResource) c.rowNumber = {63, 196};
        // Matched by exact name. This correction sets an absolute x, so repeating it does no harm
        // and needs no flag.
        if (gBoardName.view() == "Lumo's gold board") {
            c.rowNumber.x = 50;
        } else if (gBoardName.view() == "Orvel's French Marble Board" &&
                   (kind() != boards::_boardKindResource || !gNumberPlaceAdjusted)) {
            // Once per reading of the coordinates: the board is built again at every change of direction.
            c.rowNumber.x = static_cast<std::int16_t>(c.rowNumber.x - 2);
            c.rowNumber.y = static_cast<std::int16_t>(c.rowNumber.y - 9);
            gNumberPlaceAdjusted = true;
        }
        drawNumbers(boardPicturePath(first), c.rowNumber);
    }
    gBoardWidth = static_cast<std::int16_t>(rectWidth(gBoardImageRect));
    gBoardHeight = static_cast<std::int16_t>(rectHeight(gBoardImageRect));
    return true;
}

bool drawBoardFromImageFile()
{
    PortKeeper keep;
    const std::string boardPath = oneImagePath(gOneImageBoard.boardFile);
    BoardRect frame;
    if (!frameOf(boardPath, frame)) {
        showInformationMessage("Could not convert image file.");
        return false;
    }
    OffscreenPtr board = imageOfFile(boardPath, frame);
    if (!board) {
        showInformationMessage("boardBM = 0");
        return false;
    }
    // As in drawBoardFromResource, the new board replaces the old one before the numbers are drawn
    // on it.
    gBoardImageRect = frame;
    gBoardGWorld = std::move(board);
    const std::string numbers =
        oneImagePath(gMoving.playDirection == 0 ? gOneImageBoard.pointNumberFile0 : gOneImageBoard.pointNumberFile1);
    BoardRect numbersFrame;
    const bool haveNumbers = frameOf(numbers, numbersFrame);
    // For this type the place comes from the board's own settings and replaces rowNumber; other
    // types keep the rowNumber already in the record. The middle is half the picture's height
    // below its top: y 200 with a picture 90 high gives 245.
    if (gOneImageBoard.type.view() == "oneImage") {
        gBoardCoordinates.rowNumber = gOneImageBoard.pointNumberPlace;
        gOneImageBoard.pointNumberMiddle =
            static_cast<std::int16_t>(gOneImageBoard.pointNumberPlace.y + numbersFrame.bottom / 2);
    }
    if (isSet(gTopRowNumbersGiven)) showInformationMessage("TopBottomRowNumber not completed");
    else if (haveNumbers) drawNumbers(numbers, gBoardCoordinates.rowNumber);
    gBoardWidth = static_cast<std::int16_t>(rectWidth(gBoardImageRect));
    gBoardHeight = static_cast<std::int16_t>(rectHeight(gBoardImageRect));
    return true;
}

bool loadPieceGraphics()
{
    if (builtIn()) return loadPieceImages();
    PortKeeper keep;
    BoardRect frame;
    if (!pictureFrame(_pictLightMan, frame)) return false;
    // The light man's frame sets the size for the dark man and the mask as well, because one
    // gPieceRect serves all three when drawing.
    gPieceRect = frame;
    // Light goes to index 0 and dark to index 1. Only variant 0 is loaded here; drawPieceImage
    // falls back to it when a shadow variant is null.
    gPieceImages[0][0] = picture(_pictLightMan, gPieceRect);
    gPieceImages[1][0] = picture(_pictDarkMan, gPieceRect);
    gPieceMask = maskPicture(_pictManMask, gPieceRect);
    if (!pictureFrame(_pictLightTrayMan, frame)) return false;
    gTrayPieceRect = frame;
    gTrayPieceImages[0] = picture(_pictLightTrayMan, gTrayPieceRect);
    gTrayPieceImages[1] = picture(_pictDarkTrayMan, gTrayPieceRect);
    gTrayPieceMask = maskPicture(_pictTrayManMask, gTrayPieceRect);
    // The pictures are tested together at the end, so on false some of the globals may already
    // hold the new board's images.
    return gPieceImages[0][0] && gPieceImages[1][0] && gPieceMask && gTrayPieceImages[0] && gTrayPieceImages[1] &&
           gTrayPieceMask;
}

bool buildPieceRegion()
{
    std::string path;
    if (kind() == boards::_boardKindOneImage) path = oneImagePath(gOneImageBoard.pieceMaskFile);
    else if (builtIn()) path = boardResourcePath("PieceMask" + gImageSizeSuffix.str() + ".png");
    else path = boardPicturePath(_pictManMask);
    OffscreenPtr mask = loadBundleImage(path);
    // Cleared before the mask is tested, so a failed load leaves an empty region and not the shape
    // of the previous board's man.
    gPieceRegion = {};
    if (!mask) return false;
    const platform::Rect16 bounds = platform::offscreenBounds(mask.get());
    for (int y = 0; y < bounds.height(); ++y) {
        int x = 0;
        while (x < bounds.width()) {
            while (x < bounds.width() && !isBlack(platform::offscreenPixel(mask.get(), x, y))) ++x;
            // Each stretch of black pixels in a row becomes a rectangle one pixel high with an
            // exclusive right edge. Black pixels 3 to 7 in row 2 give left 3, top 2, right 8,
            // bottom 3.
            const int start = x;
            while (x < bounds.width() && isBlack(platform::offscreenPixel(mask.get(), x, y))) ++x;
            // Equal values mean the row ended in pixels that are not black, so there is no run to
            // store.
            if (x > start) gPieceRegion.runs.push_back(platform::makeRect(start, y, x, y + 1));
        }
    }
    return true;
}

bool loadDiceGraphics()
{
    if (builtIn()) return loadDiceImages();
    PortKeeper keep;
    const bool fixed = kind() == boards::_boardKindFixedLayout;
    for (int colour = 0; colour <= 1; ++colour) {
        // The strips are assigned the other way round for the two groups: the fixed layout gives
        // colour 0 strip A, other kinds give it strip B.
        const int id = fixed ? (colour == 0 ? _pictDiceA : _pictDiceB) : (colour == 0 ? _pictDiceB : _pictDiceA);
        BoardRect frame;
        if (!pictureFrame(id, frame)) return false;
        OffscreenPtr strip = picture(id, frame);
        if (!strip || !cutDice(strip, frame, colour)) return false;
    }
    BoardRect maskFrame;
    if (!pictureFrame(_pictDieMask, maskFrame)) return false;
    // The buffer is made to the mask's size, so one whole die fits into it.
    gDieBuffer = platform::newOffscreen(toRect16(maskFrame));
    gDieMask = maskPicture(_pictDieMask, maskFrame);
    return gDieBuffer && gDieMask;
}

bool loadCubeGraphics()
{
    if (builtIn()) return loadCubeImages();
    PortKeeper keep;
    BoardRect frame;
    if (!pictureFrame(_pictCubes, frame)) return false;
    OffscreenPtr strip = picture(_pictCubes, frame);
    const int w = stripFaceWidth(frame.right, 8);
    // The strip holds eight faces side by side; one too narrow for that is refused before cutting.
    if (!strip || w <= 0) return false;
    BoardRect face;
    if (!cutCubeStrip(strip, frame, face)) return false;
    // A reference into the shared record, so the offsets set below replace those read from the
    // board's description.
    platform::Point16& shadow = gBoardCoordinates.cubeShadowOffset;
    if (kind() != boards::_boardKindResource) shadow = {5, 5};
    // The named boards get their own shadow offset even when their list gave one, because these
    // tests come after the default and apply to any kind that gets here.
    const std::string_view name = gBoardName.view();
    if (name == "Vantrey' Titanium Board") shadow = {7, 7};
    else if (name == "Pirret's Wood Board 2") shadow = {10, 10};
    else if (name == "Orvel's French Marble Board") shadow = {0, 0};
    else if (name == "Vantrey' French Marble Board") shadow = {0, 0};
    gCubeRect = face;
    placeCentredCube();
    // These shifts are added to the gCubeX values as they stand after placeCentredCube, so they
    // have to follow it. For "woodboard" an x of 200 in direction 1 becomes 199.
    if (name == "woodboard") {
        gCubeX[1] = static_cast<std::int16_t>(gCubeX[1] - 1);
    } else if (name == "Oskel's Wood Board O") {
        gCubeX[0] = static_cast<std::int16_t>(gCubeX[0] + 4);
        gCubeX[1] = static_cast<std::int16_t>(gCubeX[1] + 4);
    } else if (name == "Oskel's Felt Board") {
        gCubeX[0] = static_cast<std::int16_t>(gCubeX[0] - 1);
    }
    // Rebuilds the centred place, index 2, for both directions from the shifted x values. Without
    // this step drawing would not pick up the shifts, since cubePlace reads gCubeRects.
    for (int d = 0; d <= 1; ++d) gCubeRects[d][2] = moveRect(gCubeRect, gCubeX[d], gCubeY[2]);
    gCubeMask = maskPicture(_pictCubeMask, gCubeRect);
    gCubeBuffer = platform::newOffscreen(toRect16(gCubeRect));
    return gCubeMask && gCubeBuffer;
}

bool loadMoveLightGraphics()
{
    if (builtIn()) return loadMoveLightImages();
    // The old light is dropped first, so a board without one does not go on showing the light of
    // the board before it.
    gMoveLightImage.reset();
    gMoveLightMask.reset();
    // Other kinds that get here have no light picture to load, which counts as success.
    if (kind() != boards::_boardKindResource) return true;
    PortKeeper keep;
    platform::devLog("loading move light");
    BoardRect frame;
    // A board file may come without a light: the board then shows the green bar.
    if (!pictureFrame(_pictMoveLight, frame)) return true;
    gMoveLightRect = frame;
    gMoveLightImage = picture(_pictMoveLight, gMoveLightRect);
    gMoveLightMask = maskPicture(_pictMoveLightMask, gMoveLightRect);
    // An image without its mask is dropped, and the board is then treated as one that came without
    // a light.
    if (!gMoveLightMask) gMoveLightImage.reset();
    return true;
}

void resetBoardFilePicturesRecords()
{
    // Puts the records of this part back to their starting values; the loaded images and the
    // coordinate record are not touched.
    gPieceRegion = {};
    gOneImageVolume = 0;
    gBoardFileFolder.clear();
    gNumberPlaceAdjusted = false;
}
