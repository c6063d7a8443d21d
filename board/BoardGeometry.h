// Every rectangle of the board that drawing, the mouse and the animations use, computed from the board's
// coordinates and picture sizes by computeBoardLayout.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "board/BoardImageSet.h"
#include "model/Places.h"  // gPieceSlotRects, gTraySlotRects, gStackShift, trayPointOf

struct PointHighlightRec {
    BoardRect rect;              // where the possible-move light of the place is drawn
    Flag shown = kFalse;         // kept by the possible-move display
};

extern float gPointWidth;
extern std::int16_t gPieceWidth;
extern std::int16_t gPieceHeight;
extern platform::Point16 gPieceGripOffset;   // where a dragged man is held
extern Bounded<BoardRect, 0, 25> gPointRects;  // hit rectangles of the points and the two bar parts
extern Bounded<PointHighlightRec, 0, 30> gPointHighlights;
extern BoardRect gMoveLightPlace;            // size of the possible-move light, at (0, 0)
extern BoardRect gPointCursorArea;
extern Bounded<BoardRect, 0, 3> gPointCursorZones;  // right end, left end, bottom band, top band
extern BoardRect gPlayingAreaRect;
extern BoardRect gUndoZoneRect;
extern BoardRect gDoneZoneRect;
extern BoardRect gSmileyPlace;               // where the tutor's grade is drawn
extern BoardRect gControlStripRect;          // the 39-pixel band under the board picture
// [tray 0 lower, 1 upper][direction]
extern Bounded<Bounded<BoardRect, 0, 1>, 0, 1> gTrayAreaRects;
extern Bounded<Bounded<BoardRect, 0, 1>, 0, 1> gTrayRects;
extern std::int16_t gTrayPieceHeight;
// [half 0 right, 1 left][die 0..3]
extern Bounded<Bounded<BoardRect, 0, 3>, 0, 1> gDicePlaces;
// [direction][row 0 lower, 1 upper][die 0..1]: the two dice shown in the side trays
extern Bounded<Bounded<Bounded<BoardRect, 0, 1>, 0, 1>, 0, 1> gDieRects;
extern Bounded<std::int16_t, 0, 1> gCubeX;   // [direction]: left edge of the cube's tray column
extern Bounded<std::int16_t, 0, 2> gCubeY;   // [place 0 lower, 1 upper, 2 centred]: top edge
extern Bounded<Bounded<BoardRect, 0, 2>, 0, 1> gCubeRects;  // [direction][place]
extern std::int16_t gPipCountTextSize;

// Width in pixels of `text` at `textSize` in the pip-count font; the window layer installs it.
using TextMeasure = std::function<int(int textSize, std::string_view text)>;
void setPipCountTextMeasure(TextMeasure measure);

// Lays the board out for direction 0, then mirrors when the direction of play is 1.
void computeBoardLayout();
struct BoardCoordinatesRec;
// The places of a board file without a coordinate list: the fixed set the layout uses for it.
void storeFixedBoardCoordinates(BoardCoordinatesRec& c);
// Exchanges the points of the two halves (and the two tray lights): the layout of the other direction.
void mirrorBoardGeometry();
// Switches the direction of play and shows the board in it.
void toggleDirection();

void resetBoardGeometryRecords();
