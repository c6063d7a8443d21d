// The offscreen images the board window is drawn from, the board's identity, and their bounds.
#pragma once

#include <cstdint>

#include "model/BoardRect.h"
#include "model/Flags.h"
#include "model/ProgramConstants.h"
#include "platform/core/BoundedArray.h"
#include "platform/core/Rect16.h"
#include "platform/core/ShortString.h"
#include "platform/gui/Offscreen.h"

using platform::OffscreenPtr;
template <typename T, long long Low, long long High>
using Bounded = platform::BoundedArray<T, Low, High>;

// The board in use: "builtInLargeBoard", "builtInSmallBoard" or a board file's name.
extern platform::Str63 gBoardName;
// "M" or "S": appended to the names of the built-in boards' images.
extern platform::Str15 gImageSizeSuffix;
// gPieceShadows (model/ProgramConstants.h): the men come with three shadow variants.
extern Flag gBoardHasUsedDice;
extern Flag gBoardHasDicePlaces;

// Board picture with its point numbers, its bounds and size; the two board-sized work buffers.
extern OffscreenPtr gBoardGWorld;
extern BoardRect gBoardImageRect;
extern std::int16_t gBoardWidth;
extern std::int16_t gBoardHeight;
extern OffscreenPtr gBoardBuffer;
extern OffscreenPtr gSpriteBuffer;
// Men [colour 0 light, 1 dark][variant 0 plain, 1 shadow right, 2 shadow top, 3 both], one mask for all.
extern Bounded<Bounded<OffscreenPtr, 0, 3>, 0, 1> gPieceImages;
extern BoardRect gPieceRect;
extern OffscreenPtr gPieceMask;
// A borne-off man in a tray [colour].
extern Bounded<OffscreenPtr, 0, 1> gTrayPieceImages;
extern BoardRect gTrayPieceRect;
extern OffscreenPtr gTrayPieceMask;
// Die faces [colour][face 1..6], their greyed copies for used dice, one face's bounds, mask and buffer.
extern Bounded<Bounded<OffscreenPtr, 1, 6>, 0, 1> gDiceImages;
extern Bounded<Bounded<OffscreenPtr, 1, 6>, 0, 1> gUsedDiceImages;
extern BoardRect gDieRect;
extern OffscreenPtr gDieMask;
extern OffscreenPtr gDieBuffer;
// The possible-move light.
extern OffscreenPtr gMoveLightImage;
extern OffscreenPtr gMoveLightMask;
extern BoardRect gMoveLightRect;
// Cube faces 1..8 (2 to 64, then the centred cube of direction 1 and of direction 0).
extern Bounded<OffscreenPtr, 1, 8> gCubeImages;
extern Bounded<BoardRect, 1, 8> gCubeImageRects;
extern BoardRect gCubeRect;
extern OffscreenPtr gCubeMask;
extern OffscreenPtr gCubeBuffer;
// The tutor's grade pictures, loaded once for the whole run.
extern OffscreenPtr gSmileyHappyImage;
extern OffscreenPtr gSmileySadImage;
extern OffscreenPtr gSmileyMask;
extern BoardRect gSmileyRect;

// The one-image board's description, read by the layout; nothing in the built-in boards fills it.
struct OneImageBoardRec {
    platform::Str63 name;
    platform::Str63 type;            // "oneImage": the middle line below is used for the trays
    std::int16_t middleLine = 0;
    std::int16_t topY = 0;
    platform::Point16 pointOffset;   // moves every point's first rectangle
    Flag pieceShadows = kFalse;
    Flag maskedPieces = kFalse;
    std::int16_t firstPointX = 0;    // x of a man on the first and sixth point of the left half
    std::int16_t sixthPointX = 0;
    std::int16_t firstRightPointX = 0;
    std::int16_t rightTrayX = 0;
    // Where its image files are: the folder joined directly with each file name.
    platform::Str255 folder;
    platform::Str63 boardFile;
    platform::Str63 pointNumberFile0;  // direction 0
    platform::Str63 pointNumberFile1;  // direction 1
    platform::Point16 pointNumberPlace;
    platform::Str63 pieceMaskFile;
    std::int16_t pointNumberMiddle = 0;
};
extern OneImageBoardRec gOneImageBoard;

// Conversions between the board's rectangles and the platform's.
inline platform::Rect16 toRect16(const BoardRect& r) { return platform::Rect16{r.left, r.top, r.right, r.bottom}; }
inline BoardRect boardRect(long left, long top, long right, long bottom)
{
    BoardRect r;
    r.left = static_cast<std::int16_t>(left);
    r.top = static_cast<std::int16_t>(top);
    r.right = static_cast<std::int16_t>(right);
    r.bottom = static_cast<std::int16_t>(bottom);
    return r;
}
inline BoardRect moveRect(BoardRect r, long dx, long dy)
{
    return boardRect(r.left + dx, r.top + dy, r.right + dx, r.bottom + dy);
}
inline int rectWidth(const BoardRect& r) { return r.right - r.left; }
inline int rectHeight(const BoardRect& r) { return r.bottom - r.top; }
