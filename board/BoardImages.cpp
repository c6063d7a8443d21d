/*
 * Loads the built-in boards' pictures into the offscreen images the board is drawn from, and cuts
 * the dice and cube strips into single faces. loadBuiltInBoardGraphics reads the coordinates,
 * checks that each picture can be found, drops the old set, then runs the loaders and the layout.
 * They share global records, so order matters: the name suffix must be set before a file name is
 * built, and the board's bounds before the cube is centred.
 */
#include "board/BoardImages.h"

#include <cmath>

#include "board/BoardCoordinates.h"
#include "board/BoardGeometry.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "platform/core/Log.h"
#include "platform/core/TextFile.h"

platform::Str63 gBoardName;
platform::Str15 gImageSizeSuffix;
Flag gBoardHasUsedDice = kFalse;
Flag gBoardHasDicePlaces = kFalse;
OffscreenPtr gBoardGWorld;
BoardRect gBoardImageRect;
std::int16_t gBoardWidth = 0;
std::int16_t gBoardHeight = 0;
OffscreenPtr gBoardBuffer;
OffscreenPtr gSpriteBuffer;
Bounded<Bounded<OffscreenPtr, 0, 3>, 0, 1> gPieceImages;
BoardRect gPieceRect;
OffscreenPtr gPieceMask;
Bounded<OffscreenPtr, 0, 1> gTrayPieceImages;
BoardRect gTrayPieceRect;
OffscreenPtr gTrayPieceMask;
Bounded<Bounded<OffscreenPtr, 1, 6>, 0, 1> gDiceImages;
Bounded<Bounded<OffscreenPtr, 1, 6>, 0, 1> gUsedDiceImages;
BoardRect gDieRect;
OffscreenPtr gDieMask;
OffscreenPtr gDieBuffer;
OffscreenPtr gMoveLightImage;
OffscreenPtr gMoveLightMask;
BoardRect gMoveLightRect;
Bounded<OffscreenPtr, 1, 8> gCubeImages;
Bounded<BoardRect, 1, 8> gCubeImageRects;
BoardRect gCubeRect;
OffscreenPtr gCubeMask;
OffscreenPtr gCubeBuffer;
OffscreenPtr gSmileyHappyImage;
OffscreenPtr gSmileySadImage;
OffscreenPtr gSmileyMask;
BoardRect gSmileyRect;
OneImageBoardRec gOneImageBoard;

namespace {

std::function<void()> gBoardFileImageBuilder;

// With the suffix "M", "DieMask" becomes "DieMaskM.png", so gImageSizeSuffix must be set first.
std::string sized(std::string_view base) { return std::string(base) + gImageSizeSuffix.str() + ".png"; }

void reportMissing(std::string_view name) { showInformationMessage("can't find " + std::string(name) + " in bundle"); }

// The size of a bundle image as a rectangle at (0, 0); false (reported) when it cannot be read.
bool measure(std::string_view name, BoardRect& r)
{
    int w = 0, h = 0;
    if (!platform::imageFileSize(boardResourcePath(name), w, h)) {
        reportMissing(name);
        return false;
    }
    r = boardRect(0, 0, w, h);
    return true;
}

// A new image of `bounds` holding the named bundle image drawn at (0, 0); null when it cannot be made.
OffscreenPtr imageOf(std::string_view name, const BoardRect& bounds)
{
    OffscreenPtr image = platform::newOffscreen(toRect16(bounds));
    if (!image) {
        showInformationMessage("no room for the image " + std::string(name));
        return nullptr;
    }
    // drawBundleImage paints into the selected offscreen. The new image stays selected on return,
    // and each loader that comes here holds a PortKeeper.
    platform::selectOffscreen(image.get());
    if (!drawBundleImage(name, {})) return nullptr;
    return image;
}

OffscreenPtr maskOf(std::string_view name, const BoardRect& bounds)
{
    OffscreenPtr mask = imageOf(name, bounds);
    // Masks become coverage once here, not at every copy during play.
    if (mask) platform::prepareOffscreenMask(mask.get());
    return mask;
}

double cutD(double v) { return std::trunc(v); }

} // namespace

// Draws into the selected offscreen, so the caller must select its target first; with none it
// reports the picture and returns false. `where` is measured from the target's lower left corner.
bool drawBundleImage(std::string_view name, platform::Point16 where)
{
    platform::Offscreen* port = platform::currentOffscreen();
    std::string path = boardResourcePath(name);
    int w = 0, h = 0;
    if (!port || !platform::imageFileSize(path, w, h)) {
        reportMissing(name);
        return false;
    }
    // A picture as high as its target, placed at (0, 0), fills it from the top: 400 - 0 - 400 = 0.
    platform::Point16 topLeft = rowNumberTopLeft(where, h, platform::offscreenBounds(port).height(), true);
    if (!platform::drawImageFile(path, topLeft.x, topLeft.y)) {
        reportMissing(name);
        return false;
    }
    return true;
}

// With fromLowerLeft, place.y is the gap between the bottom edges of picture and board: in a board
// 400 high, a picture 20 high at y 5 gets its top at 400 - 5 - 20 = 375.
platform::Point16 rowNumberTopLeft(platform::Point16 place, int pictureHeight, int boardHeight, bool fromLowerLeft)
{
    if (!fromLowerLeft) return place;
    return {place.x, static_cast<std::int16_t>(boardHeight - place.y - pictureHeight)};
}

// The added 1 makes up for a strip one pixel short: a right edge of 239 gives 240 / 6 = 40, where
// 239 / 6 would give 39. A right edge of 240 also gives 40, the rest being dropped.
int stripFaceWidth(int stripRight, int faceCount) { return faceCount > 0 ? (stripRight + 1) / faceCount : 0; }

// gDieRect serves both colours and is set again by each call, so both strips need the same face
// size. When an image cannot be made, the faces stored before it remain.
bool cutDiceStrip(const OffscreenPtr& strip, const BoardRect& stripFrame, int colour)
{
    const int w = stripFaceWidth(stripFrame.right, 6);
    gDieRect = boardRect(0, 0, w, stripFrame.bottom);
    BoardRect source = gDieRect;
    for (int face = 1; face <= 6; ++face) {
        OffscreenPtr plain = platform::newOffscreen(toRect16(gDieRect));
        OffscreenPtr used = platform::newOffscreen(toRect16(gDieRect));
        if (!plain || !used) return false;
        platform::copyOffscreen(strip.get(), plain.get(), toRect16(source), toRect16(gDieRect));
        platform::copyOffscreenGrey(strip.get(), used.get(), toRect16(source), toRect16(gDieRect));
        gDiceImages[colour][face] = std::move(plain);
        gUsedDiceImages[colour][face] = std::move(used);
        source = moveRect(source, w, 0);
    }
    return true;
}

// Hands the face size back for gCubeRect and gives all eight entries of gCubeImageRects that same
// rectangle. Faces stored before a failure remain in gCubeImages.
bool cutCubeStrip(const OffscreenPtr& strip, const BoardRect& stripFrame, BoardRect& face)
{
    const int w = stripFaceWidth(stripFrame.right, 8);
    face = boardRect(0, 0, w, stripFrame.bottom);
    BoardRect source = face;
    for (int k = 1; k <= 8; ++k) {
        gCubeImageRects[k] = face;
        OffscreenPtr image = platform::newOffscreen(toRect16(face));
        if (!image) return false;
        platform::copyOffscreen(strip.get(), image.get(), toRect16(source), toRect16(face));
        gCubeImages[k] = std::move(image);
        source = moveRect(source, w, 0);
    }
    return true;
}

// This list must match what the loaders open, for loadBuiltInBoardGraphics uses it to find a
// missing file before the old board is dropped. It depends on the suffix, gTopRowNumbersGiven,
// gPieceShadows and the direction of play: one number picture and no shadows make 15 names,
// shadows add 6.
std::vector<std::string> builtInBoardImageNames()
{
    std::vector<std::string> names;
    const char* dir = gMoving.playDirection == 0 ? "CW" : "CCW";
    names.push_back(sized("board"));
    if (isSet(gTopRowNumbersGiven)) {
        names.push_back(sized(std::string("topRowNumberPicture") + dir));
        names.push_back(sized(std::string("bottomRowNumberPicture") + dir));
    } else {
        names.push_back(sized(std::string("rowNumberPicture") + dir));
    }
    for (const char* colour : {"Light", "Dark"}) {
        names.push_back(sized(std::string(colour) + "Piece"));
        if (gPieceShadows != 0)
            for (const char* v : {"RightShadow", "TopShadow", "TopRightShadow"})
                names.push_back(sized(std::string(colour) + "Piece" + v));
    }
    for (const char* base : {"PieceMask", "DarkTrayPiece", "LightTrayPiece", "TrayPieceMask", "LightDice", "DarkDice",
                             "DieMask", "DoublingCubes", "DoublingCubeMask", "MoveLight", "MoveLightMask"})
        names.push_back(sized(base));
    return names;
}

// Builds the picture in a local image and stores it at the end, so a failure leaves the former
// board picture and its size in place.
bool loadBoardImage()
{
    PortKeeper keep;
    // The size follows gBoardName but the picture drawn follows gImageSizeSuffix, so the two must
    // be changed together.
    const char* picture = gBoardName.view() == "builtInLargeBoard" ? "boardM.png" : "boardS.png";
    BoardRect bounds;
    if (!measure(picture, bounds)) return false;
    OffscreenPtr board = platform::newOffscreen(toRect16(bounds));
    if (!board) {
        showInformationMessage("boardBM = 0");
        return false;
    }
    platform::selectOffscreen(board.get());
    if (!drawBundleImage(sized("board"), {})) return false;
    const char* dir = gMoving.playDirection == 0 ? "CW" : "CCW";
    const BoardCoordinatesRec& c = gBoardCoordinates;
    bool ok;
    // The numbers are painted onto the board picture, so they come after it, and a change of
    // direction needs the picture built again.
    if (isSet(gTopRowNumbersGiven)) {
        ok = drawBundleImage(sized(std::string("topRowNumberPicture") + dir), c.topRowNumber) &&
             drawBundleImage(sized(std::string("bottomRowNumberPicture") + dir), c.bottomRowNumber);
    } else {
        ok = drawBundleImage(sized(std::string("rowNumberPicture") + dir), c.rowNumber);
    }
    if (!ok) return false;
    gBoardGWorld = std::move(board);
    gBoardImageRect = bounds;
    gBoardWidth = static_cast<std::int16_t>(rectWidth(bounds));
    gBoardHeight = static_cast<std::int16_t>(rectHeight(bounds));
    return true;
}

bool loadPieceImages()
{
    PortKeeper keep;
    if (!measure(sized("LightPiece"), gPieceRect)) return false;
    const char* colours[2] = {"LightPiece", "DarkPiece"};
    const char* variants[4] = {"", "RightShadow", "TopShadow", "TopRightShadow"};
    for (int colour = 0; colour < 2; ++colour) {
        // Without shadows, entries 1 to 3 are not touched; after disposeBoardImageSet they are
        // null.
        int last = gPieceShadows != 0 ? 3 : 0;
        for (int v = 0; v <= last; ++v) {
            gPieceImages[colour][v] = imageOf(sized(std::string(colours[colour]) + variants[v]), gPieceRect);
            if (!gPieceImages[colour][v]) return false;
        }
    }
    if (!(gPieceMask = maskOf(sized("PieceMask"), gPieceRect))) return false;
    if (!measure(sized("DarkTrayPiece"), gTrayPieceRect)) return false;
    gTrayPieceImages[1] = imageOf(sized("DarkTrayPiece"), gTrayPieceRect);
    gTrayPieceImages[0] = imageOf(sized("LightTrayPiece"), gTrayPieceRect);
    gTrayPieceMask = maskOf(sized("TrayPieceMask"), gTrayPieceRect);
    return gTrayPieceImages[0] && gTrayPieceImages[1] && gTrayPieceMask;
}

bool loadDiceImages()
{
    PortKeeper keep;
    BoardRect stripRect;
    if (!measure(sized("LightDice"), stripRect)) return false;
    const char* strips[2] = {"LightDice", "DarkDice"};
    for (int colour = 0; colour < 2; ++colour) {
        OffscreenPtr strip = imageOf(sized(strips[colour]), stripRect);
        if (!strip) return false;
        if (!cutDiceStrip(strip, stripRect, colour)) return false;
    }
    gDieBuffer = platform::newOffscreen(toRect16(stripRect));
    gDieMask = maskOf(sized("DieMask"), stripRect);
    return gDieBuffer && gDieMask;
}

// Needs gCubeRect, gBoardImageRect and the coordinates, and sets only the centred place, 2, of
// gCubeRects for each direction.
void placeCentredCube()
{
    const BoardCoordinatesRec& c = gBoardCoordinates;
    int w = rectWidth(gCubeRect), h = rectHeight(gCubeRect);
    // The shadow offset is taken off, so the cube without its shadow is centred: board 400, cube
    // 44 and offset 4 give (400 - 40) / 2 = 180.
    gCubeY[2] = static_cast<std::int16_t>(cutD((gBoardImageRect.bottom - (h - c.cubeShadowOffset.y)) / 2.0));
    // Direction 0 uses the right tray, direction 1 the left. A tray at x 500, 61 wide, and a cube
    // 40 wide without its shadow give 500 + 10.5, cut to 510.
    gCubeX[0] = static_cast<std::int16_t>(cutD(c.trayTopRight.x + (c.trayWidth - (w - c.cubeShadowOffset.x)) / 2.0));
    gCubeX[1] = static_cast<std::int16_t>(cutD(c.trayTopLeft.x + (c.trayWidth - (w - c.cubeShadowOffset.x)) / 2.0));
    for (int d = 0; d < 2; ++d) gCubeRects[d][2] = moveRect(gCubeRect, gCubeX[d], gCubeY[2]);
}

bool loadCubeImages()
{
    PortKeeper keep;
    BoardRect stripRect;
    if (!measure(sized("DoublingCubes"), stripRect)) return false;
    OffscreenPtr strip = imageOf(sized("DoublingCubes"), stripRect);
    if (!strip) return false;
    BoardRect face;
    if (!cutCubeStrip(strip, stripRect, face)) return false;
    gCubeRect = face;
    placeCentredCube();
    gCubeMask = maskOf(sized("DoublingCubeMask"), gCubeRect);
    gCubeBuffer = platform::newOffscreen(toRect16(gCubeRect));
    return gCubeMask && gCubeBuffer;
}

bool loadMoveLightImages()
{
    PortKeeper keep;
    if (!measure(sized("MoveLight"), gMoveLightRect)) return false;
    gMoveLightImage = imageOf(sized("MoveLight"), gMoveLightRect);
    gMoveLightMask = maskOf(sized("MoveLightMask"), gMoveLightRect);
    return gMoveLightImage && gMoveLightMask;
}

// The globals change only when all three pictures are there. disposeBoardImageSet leaves these
// alone, so they outlast a change of board.
bool loadSmileyImages()
{
    PortKeeper keep;
    BoardRect r;
    if (!measure("SmileyHappy.png", r)) return false;
    OffscreenPtr happy = imageOf("SmileyHappy.png", r);
    OffscreenPtr sad = imageOf("SmileySad.png", r);
    OffscreenPtr mask = maskOf("SmileyMask.png", r);
    if (!happy || !sad || !mask) return false;
    gSmileyRect = r;
    gSmileyPlace = r;
    gSmileyHappyImage = std::move(happy);
    gSmileySadImage = std::move(sad);
    gSmileyMask = std::move(mask);
    return true;
}

// Frees the images but keeps the rectangles, names and coordinates. It also works on a half-filled
// set, which the failure path of loadBuiltInBoardGraphics needs.
void disposeBoardImageSet()
{
    gBoardGWorld.reset();
    gBoardBuffer.reset();
    gSpriteBuffer.reset();
    for (auto& colour : gPieceImages)
        for (auto& image : colour) image.reset();
    gPieceMask.reset();
    for (auto& image : gTrayPieceImages) image.reset();
    gTrayPieceMask.reset();
    for (auto* table : {&gDiceImages, &gUsedDiceImages})
        for (auto& colour : *table)
            for (auto& image : colour) image.reset();
    gDieMask.reset();
    gDieBuffer.reset();
    gMoveLightImage.reset();
    gMoveLightMask.reset();
    for (auto& image : gCubeImages) image.reset();
    gCubeMask.reset();
    gCubeBuffer.reset();
}

// False can mean two things: before disposeBoardImageSet runs, the old board's images are still
// there; after it, the image set is empty while the new name, suffix and coordinates stay.
bool loadBuiltInBoardGraphics()
{
    const bool medium = gBoardKind == boards::_boardKindBuiltInMedium;
    const platform::Str63 name = medium ? "builtInLargeBoard" : "builtInSmallBoard";
    const platform::Str15 suffix = medium ? "M" : "S";
    const char* coordinateFile = medium ? "mediumBoardCoordinates.txt" : "smallBoardCoordinates.txt";

    // Everything the board needs is looked for before anything of the board shown is given up.
    std::vector<std::string> lines;
    if (!platform::readTextLines(boardResourcePath(coordinateFile), lines)) {
        showInformationMessage(std::string("can't find ") + coordinateFile + " in bundle");
        return false;
    }
    const BoardCoordinatesRec savedCoordinates = gBoardCoordinates;
    const Flag savedTopRow = gTopRowNumbersGiven;
    const platform::Str63 savedName = gBoardName;
    const platform::Str15 savedSuffix = gImageSizeSuffix;
    // Parsed before the pictures are listed, because gTopRowNumbersGiven decides whether one
    // number picture or two are looked for.
    beginBoardDescription();
    parseBoardCoordinates(lines);
    gBoardName = name;
    gImageSizeSuffix = suffix;
    bool complete = true;
    for (const std::string& image : builtInBoardImageNames()) {
        int w = 0, h = 0;
        if (!platform::imageFileSize(boardResourcePath(image), w, h)) {
            reportMissing(image);
            complete = false;
        }
    }
    if (!complete) {
        // The old images still exist here, so the saved records are put back to match them.
        gBoardCoordinates = savedCoordinates;
        gTopRowNumbersGiven = savedTopRow;
        gBoardName = savedName;
        gImageSizeSuffix = savedSuffix;
        return false;
    }

    gBoardHasUsedDice = kTrue;
    gBoardHasDicePlaces = kTrue;
    disposeBoardImageSet();
    loadBundleBoardCoordinates(medium ? 1 : 2);
    bool ok = loadBoardImage() && loadPieceImages() && loadDiceImages() && loadMoveLightImages();
    if (ok) {
        // gCubeRect does not have the new board's size yet; loadCubeImages sets it, and the layout
        // is computed again at the end.
        computeBoardLayout();
        ok = loadCubeImages();
    }
    if (ok) {
        gBoardBuffer = platform::newOffscreen(toRect16(gBoardImageRect));
        gSpriteBuffer = platform::newOffscreen(toRect16(gBoardImageRect));
        ok = gBoardBuffer && gSpriteBuffer;
    }
    if (!ok) {
        // A file that went bad after the check: no half-made image set is left to draw from.
        disposeBoardImageSet();
        return false;
    }
    computeBoardLayout();
    computeBoardLayout();
    return true;
}

// A failure for a built-in board is not passed on; the former picture stays. Other boards need the
// installed builder, and without one the picture stays as it is with only a log entry.
void rebuildBoardImage()
{
    if (gBoardKind == boards::_boardKindBuiltInMedium || gBoardKind == boards::_boardKindBuiltInSmall) {
        loadBoardImage();
        return;
    }
    if (gBoardFileImageBuilder) gBoardFileImageBuilder();
    else platform::devLog("no board-file image builder installed");
}

void setBoardFileImageBuilder(std::function<void()> builder) { gBoardFileImageBuilder = std::move(builder); }

// Also clears what disposeBoardImageSet keeps: the grade pictures, names, rectangles and sizes.
// The coordinates and the installed builder are not touched.
void resetBoardImageRecords()
{
    disposeBoardImageSet();
    gSmileyHappyImage.reset();
    gSmileySadImage.reset();
    gSmileyMask.reset();
    gBoardName.clear();
    gImageSizeSuffix.clear();
    gBoardHasUsedDice = gBoardHasDicePlaces = kFalse;
    gBoardImageRect = gPieceRect = gTrayPieceRect = gDieRect = gMoveLightRect = gCubeRect = gSmileyRect = {};
    gCubeImageRects = decltype(gCubeImageRects){};
    gBoardWidth = gBoardHeight = 0;
    gOneImageBoard = {};
}
