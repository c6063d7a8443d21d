/*
 * Draws the board in layers, starting from the bare picture in gBoardGWorld, which also serves to
 * erase things later. The composed result is built in gBoardBuffer and then copied to the window
 * in one step, so the window does not show the layers being added. Men and cube faces are drawn
 * through masks, or by a transparent copy on the one-image board. The shared image globals have to
 * be loaded beforehand; the drawing routines return without drawing when an image or port they
 * need is null.
 */
#include "board/BoardDrawing.h"

#include <utility>

#include "board/BoardCoordinates.h"
#include "board/BoardGeometry.h"
#include "board/BoardHooks.h"
#include "board/BoardImages.h"
#include "board/BoardWindow.h"
#include "board/DiceDrawing.h"
#include "board/PipCountDrawing.h"
#include "board/PossibleMovesDrawing.h"
#include "model/DiceOnBoard.h"
#include "model/GameState.h"
#include "model/Places.h"
#include "model/Players.h"
#include "model/ProgramConstants.h"
#include "model/RunFlags.h"
#include "model/Services.h"
#include "model/Settings.h"

bool gTooManyPiecesShown = false;

namespace {

bool oneImageBoard() { return gBoardKind == boards::_boardKindOneImage; }
// Turns a side into an image index: 1 gives 1, and any other value, such as -1 or 0, gives 0.
int colourOf(int side) { return side == 1 ? 1 : 0; }

void drawTrayMan(platform::Offscreen* port, int colour, const BoardRect& at)
{
    const OffscreenPtr& image = gTrayPieceImages[colour];
    if (!image || !gTrayPieceMask || !gBoardGWorld || !gSpriteBuffer) return;
    const platform::Rect16 r = toRect16(at);
    // The man is put together in gSpriteBuffer over a fresh piece of bare board, and the finished
    // rectangle is copied to the port. Whatever the port held in that rectangle is replaced, not
    // drawn over.
    platform::copyOffscreen(gBoardGWorld.get(), gSpriteBuffer.get(), r, r);
    platform::copyMaskedOffscreen(image.get(), gTrayPieceMask.get(), gSpriteBuffer.get(), toRect16(gTrayPieceRect),
                                  toRect16(gTrayPieceRect), r);
    platform::copyOffscreen(gSpriteBuffer.get(), port, r, r);
}

} // namespace

BoardRect drawTrayManAt(platform::Offscreen* port, int place, int n)
{
    // n counts from 1 and indexes gTraySlotRects directly, so it is checked against the largest
    // number of men. A bad place or n gives an empty rectangle and draws nothing.
    if (!port || n < 1 || n > places::_maxMenPerSide || (place != places::_tray0 && place != places::_tray1)) return {};
    const int j = place == places::_tray0 ? 0 : 1;
    const int direction = gMoving.playDirection == 1 ? 1 : 0;
    const BoardRect at = gTraySlotRects[j][direction][n];
    // The colour comes from the direction of the player who owns the tray, not from the tray's
    // index j, so the two can differ.
    drawTrayMan(port, colourOf(gPlayers[j].direction), at);
    return at;
}

int pieceShadowKind(int place, int n)
{
    if (gPieceShadows == 0) return 0;
    const bool bottom = n == 1;
    // The order of the tests matters, since 18 and 24 fit all three. In this direction the bottom
    // man on 18 gets 3 and the men above him 1; the bottom man on 13 gets 2 and those above him 0.
    if (gMoving.playDirection == 1) {
        if (bottom && (place == 18 || place == 24)) return 3;
        if (bottom && place >= 13 && place <= 24) return 2;
        if (place == 1 || place == 7 || place == 18 || place == 24) return 1;
        return 0;
    }
    // The same scheme for the other direction, where 13 and 19 are the places that fit more than
    // one test: the bottom man on 19 gets 3, the second man 1. On 6 the bottom man gets 1 like the
    // rest.
    if (bottom && (place == 13 || place == 19)) return 3;
    if (bottom && place >= 14 && place <= 24) return 2;
    if (place == 6 || place == 12 || place == 13 || place == 19) return 1;
    return 0;
}

void drawPieceImage(platform::Offscreen* port, int colour, int variant, const BoardRect& at)
{
    if (!port) return;
    // A variant outside 0..3 is read as 0, which keeps the index inside the array.
    const OffscreenPtr* image = &gPieceImages[colourOf(colour)][variant >= 0 && variant <= 3 ? variant : 0];
    // A board without the shadow variants draws the plain man.
    if (!*image) image = &gPieceImages[colourOf(colour)][0];
    if (!*image) return;
    const platform::Rect16 source = toRect16(gPieceRect);
    if (oneImageBoard() && !isSet(gOneImageBoard.maskedPieces)) {
        platform::copyOffscreenTransparent(image->get(), port, source, toRect16(at));
        return;
    }
    if (!gPieceMask) return;
    platform::copyMaskedOffscreen(image->get(), gPieceMask.get(), port, source, source, toRect16(at));
}

void drawAllPieces(platform::Offscreen* port)
{
    if (!port) return;
    // The full counts are added up even where fewer men are drawn, so a surplus still shows in the
    // sum. Just the sum of the two entries is tested.
    int counted[2] = {0, 0};
    for (int place = 0; place <= 25; ++place) {
        const PointRec& p = gPoints[place];
        if (p.count <= 0) continue;
        const int colour = colourOf(p.owner);
        for (int n = 1; n <= std::min<int>(p.count, places::_maxMenPerSide); ++n)
            drawPieceImage(port, colour, pieceShadowKind(place, n), pieceSlotRect(place, n));
        counted[colour] += p.count;
    }
    const int direction = gMoving.playDirection == 1 ? 1 : 0;
    for (int j = 0; j <= 1; ++j) {
        const int t = trayPointOf(j);
        const int count = std::min<int>(gPoints[t].count, places::_maxMenPerSide);
        const int colour = colourOf(gPlayers[j].direction);
        if (oneImageBoard()) {
            for (int n = 1; n <= count; ++n) {
                // Five slots are reused in layers, each layer moved by gStackShift. Man 5 takes
                // slot 5 in layer 0, man 7 takes slot 2 moved once, and man 10 takes slot 5 moved
                // once. These men are not added to counted.
                const int slot = n % 5 == 0 ? 5 : n % 5;
                BoardRect r = offsetRect(gTraySlotRects[j][direction][slot], -((n - 1) / 5) * gStackShift);
                drawPieceImage(port, colour, 0, r);
            }
            continue;
        }
        if (count > 0) counted[j] += gPoints[t].count;
        // Comes after the counting, so a hidden rollout skips the tray drawing but its tray men
        // still enter the total.
        if (hiddenRolloutRuns()) continue;
        for (int n = 1; n <= count; ++n) drawTrayMan(port, colour, gTraySlotRects[j][direction][n]);
    }
    // 30 men pass and 31 raise the message. The flag keeps it from coming back at each redraw.
    if (counted[0] + counted[1] > 30 && !gTooManyPiecesShown) {
        gTooManyPiecesShown = true;
        showInformationMessage("There is a problem, there are too many pieces on the board. Please contact Orvel at " +
                               gSupportEmail.str() +
                               ". Please give as much detail as possible of what you did just before this message."
                               "\r\rError 444");
    }
}

void composeBoard(platform::Offscreen* port)
{
    if (hiddenRolloutRuns() || !port || !gBoardGWorld) return;
    // Covers the whole image area first, which wipes the men, dice and lights of the previous
    // drawing. The layers after it rely on this clean start.
    platform::copyOffscreen(gBoardGWorld.get(), port, toRect16(gBoardImageRect), toRect16(gBoardImageRect));
    if (!isSet(gBoardSetupMode)) {
        redrawDice(port);
        drawCubeInto(port);
    }
    if (isSet(gTutor.gradeShown)) drawGradeInto(port, gTutor.verdict);
    drawAllPieces(port);
    platform::selectOffscreen(port);
    drawPossibleMoves(port);
    // The counts go into the port being composed: a man slid or dragged over them is redrawn from the
    // buffer, which must hold them.
    drawPipCountsInto(port);
    // Composing leaves another port selected, so the window's port is selected again for the
    // drawing that follows.
    if (gBoardWindowPort) platform::selectOffscreen(gBoardWindowPort);
}

void redrawBoard(platform::Offscreen* port)
{
    if (!port) return;
    // The clip is set and cleared here around composeBoard, so it is also removed when
    // composeBoard returns early.
    platform::setOffscreenClip(port, toRect16(gBoardClipRect));
    composeBoard(port);
    platform::clearOffscreenClip(port);
    if (isBoardWindowPort(port)) invalidateBoardWindow(gBoardImageRect);
}

void redrawBoardEverywhere()
{
    if (hiddenRolloutRuns()) return;
    redrawBoard(gBoardBuffer.get());
    if (gBoardWindowPort && gBoardBuffer) {
        platform::copyOffscreen(gBoardBuffer.get(), gBoardWindowPort, toRect16(gBoardImageRect),
                                toRect16(gBoardImageRect));
        invalidateBoardWindow(gBoardImageRect);
    }
}

void swapPieceColors(Flag redraw)
{
    // Exchanges the images alone; owners and counts of men stay as they are. The masks are not
    // swapped, as both colours share them.
    for (int v = 0; v <= 3; ++v) std::swap(gPieceImages[0][v], gPieceImages[1][v]);
    std::swap(gTrayPieceImages[0], gTrayPieceImages[1]);
    for (int face = 1; face <= 6; ++face) {
        std::swap(gDiceImages[0][face], gDiceImages[1][face]);
        std::swap(gUsedDiceImages[0][face], gUsedDiceImages[1][face]);
    }
    if (isSet(redraw)) {
        redrawBoardEverywhere();
        // Flips the setting between 0 and 1. Without redraw neither the setting nor the screen
        // changes, so the caller has to see to both.
        gOptions.pieceColour = static_cast<std::int16_t>(1 - gOptions.pieceColour);
    }
}

void disposeGWorld(OffscreenPtr& image) { image.reset(); }

void disposeAllGraphics(bool quitting)
{
    disposeBoardImageSet();
    if (quitting) {
        disposeGWorld(gSmileyHappyImage);
        disposeGWorld(gSmileySadImage);
        disposeGWorld(gSmileyMask);
    }
}

OffscreenPtr loadBundleImage(const std::string& path)
{
    int w = 0, h = 0;
    // The size is read first because the offscreen must be created to fit the picture.
    if (path.empty() || !platform::imageFileSize(path, w, h)) return nullptr;
    OffscreenPtr image = platform::newOffscreen(platform::makeRect(0, 0, w, h));
    if (!image) return nullptr;
    platform::Offscreen* saved = platform::currentOffscreen();
    platform::selectOffscreen(image.get());
    const bool drawn = platform::drawImageFile(path, 0, 0);
    // The earlier selection is put back before the result is judged, so a failed drawing does not
    // leave the new image selected.
    platform::selectOffscreen(saved);
    return drawn ? std::move(image) : nullptr;
}

void drawCubeFace(platform::Offscreen* port, int face, const BoardRect& at)
{
    if (!port || face < 1 || face > 8 || !gCubeImages[face]) return;
    const platform::Rect16 source = toRect16(gCubeImageRects[face]);
    if (gBoardKind == boards::_boardKindOneImage) {
        platform::copyOffscreenTransparent(gCubeImages[face].get(), port, source, toRect16(at));
        return;
    }
    if (!gCubeMask) return;
    // Takes just the top left corner from `at` and keeps the face's own size. The transparent copy
    // above uses the whole of `at` as its target.
    platform::copyMaskedOffscreen(gCubeImages[face].get(), gCubeMask.get(), port, source, source,
                                  toRect16(rectAt(gCubeImageRects[face], at.left, at.top)));
}

BoardRect cubePlace()
{
    const int direction = gMoving.playDirection == 1 ? 1 : 0;
    const int owner = gCube.owner;
    // An owned cube is placed by its owner's direction, index 1 for direction 1 and 0 otherwise.
    // Any owner value besides 0 and 1 selects index 2, the centred place.
    const int place = owner == 0 || owner == 1 ? (gPlayers[owner].direction == 1 ? 1 : 0) : 2;
    return gCubeRects[direction][place];
}

void drawCubeInto(platform::Offscreen* port)
{
    if (!port || gRules.cubeUsed != kTrue) return;
    // Without the hook the face is 0, which drawCubeFace rejects, so no cube appears.
    const int face = boardhooks::hooks().cubePictureIndex ? boardhooks::hooks().cubePictureIndex() : 0;
    drawCubeFace(port, face, cubePlace());
    if (isBoardWindowPort(port)) invalidateBoardWindow(cubePlace());
}

void drawGradeInto(platform::Offscreen* port, int verdict)
{
    const OffscreenPtr& picture = verdict == 1 ? gSmileyHappyImage : gSmileySadImage;
    if (!port || !picture || !gSmileyMask) return;
    const platform::Rect16 source = toRect16(gSmileyRect);
    platform::copyMaskedOffscreen(picture.get(), gSmileyMask.get(), port, source, source, toRect16(gSmileyPlace));
    if (isBoardWindowPort(port)) invalidateBoardWindow(gSmileyPlace);
}

void eraseWithBoardPicture(const BoardRect& area)
{
    if (!gBoardGWorld) return;
    // Window and buffer are restored together. If the buffer kept the old pixels, the next copy
    // from it would bring them back to the window.
    for (platform::Offscreen* port : {gBoardWindowPort, gBoardBuffer.get()}) {
        if (!port) continue;
        platform::copyOffscreen(gBoardGWorld.get(), port, toRect16(area), toRect16(area));
    }
    invalidateBoardWindow(area);
}

void resetBoardDrawingRecords() { gTooManyPiecesShown = false; }
