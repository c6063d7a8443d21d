// The position as the board window keeps it: 31 places, 30 men with their ids, and the stack operations
// through which everything else changes them.
#pragma once

#include <cstdint>

#include "model/BoardRect.h"
#include "model/Flags.h"
#include "platform/core/BoundedArray.h"

namespace places {
inline constexpr std::int16_t _firstBar = 0;     // bar of the side playing in direction 1
inline constexpr std::int16_t _secondBar = 25;   // bar of the side playing in direction 0
inline constexpr std::int16_t _tray0 = 26;       // tray of direction 0
inline constexpr std::int16_t _tray1 = 27;       // tray of direction 1
inline constexpr std::int16_t _lastPlace = 30;
inline constexpr std::int16_t _maxMenPerSide = 15;
inline constexpr std::int16_t _boardKindOneImage = 4;
} // namespace places

struct PointRec {
    std::int16_t count = 0;           // men on the place, 0..15
    std::int16_t owner = 0;           // side of the men there; 99 when empty
    std::int16_t position = 0;        // number for distances and pips (trays: 26 -> 0, 27 -> 25)
    platform::BoundedArray<std::int16_t, 0, 15> slots;        // ids bottom-up in 1..count; 99 above
    platform::BoundedArray<std::int16_t, 0, 5> destinations;  // possible-move targets (board window)
    std::int16_t destinationCount = 0;
    std::int16_t menLifted = 0;       // men lifted from here by the mouse
};

struct PieceRec {
    std::int16_t place = 0;
    std::int16_t cameFrom = 0;        // place left by the man's most recent move
    std::int16_t side = 0;
    Flag inHand = kFalse;             // lifted in the move being made
};

// The 31 places: 0 and 25 the bars, 1..24 the points, 26 and 27 the trays, 28..30 unused by these operations.
extern platform::BoundedArray<PointRec, 0, 30> gPoints;
// The men by id 1..30 (entry 0 unused).
extern platform::BoundedArray<PieceRec, 0, 30> gPieces;
// Men of each side created since the board was last cleared (at most 15).
extern platform::BoundedArray<std::int16_t, 0, 1> gMenOnBoard;

// Inputs from the board layout, which fills them when a board is loaded.
// [place 0..27][slot 0..5]: the rectangles of the five slots of a stack.
extern platform::BoundedArray<platform::BoundedArray<BoardRect, 0, 5>, 0, 27> gPieceSlotRects;
// [tray 0..1][board direction 0..1][position 0..15]: the places of the men in a tray.
extern platform::BoundedArray<platform::BoundedArray<platform::BoundedArray<BoardRect, 0, 15>, 0, 1>, 0, 1>
    gTraySlotRects;
// Vertical distance between stack layers, in pixels.
extern std::int16_t gStackShift;
// Kind of the loaded board graphics (0 medium, 1 small built-in, 4 one image, 5 board file).
extern std::int16_t gBoardKind;
void clearBoard();
// Creates n new men of the side on the place, or none of them when the side would exceed 15.
void addPiecesToPoint(int side, int place, int count);
void setupStartPosition();
void fillTraysWithMissingPieces();

int barPointOf(int side);
int trayPointOf(int direction);
int traySideOf(int place);
int trayIndexOf(int place);
bool hasPointSlots(int place);
// Is the place "owned by" the side: at least one man there and owner the side.
bool isOwnedBy(int place, int side);

// Screen rectangle of the n-th man (1..) of a stack on the place.
BoardRect pieceSlotRect(int place, int n);
void nextPieceSlotRect(int place, BoardRect& rect);
int topPieceOfPoint(int place, BoardRect& rect);
// Takes the top man off the place; 99 and nothing changed when the place is empty or corrupt.
int takeTopPiece(int place, BoardRect& rect);
// Puts the man on top of the place; false and nothing changed when the place already holds 15 men.
bool putPieceOnPoint(int place, BoardRect& rect, int id);
// The same two for men no one sees move (rollout games not shown): no slot rectangle is worked out.
int takeTopMan(int place);
bool putManOnPoint(int place, int id);

void resetPlacesRecords();
