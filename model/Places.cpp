/*
 * Keeps the board as two linked views: gPoints holds the stack of man ids on each place, and
 * gPieces holds the side and place of each man. Filling starts with clearBoard, after which
 * addPiecesToPoint hands out ids and fillTraysWithMissingPieces puts the remaining men in the
 * trays. During play a man is lifted with takeTopMan and set down with putManOnPoint; between the
 * two calls its record still names the place it left. The variants with a rectangle add the slot
 * where the man is drawn.
 */
#include "model/Places.h"

#include <string>

#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/Players.h"
#include "model/ProgramConstants.h"
#include "model/RunFlags.h"
#include "model/Services.h"
#include "model/Settings.h"

platform::BoundedArray<PointRec, 0, 30> gPoints;
platform::BoundedArray<PieceRec, 0, 30> gPieces;
platform::BoundedArray<std::int16_t, 0, 1> gMenOnBoard;
platform::BoundedArray<platform::BoundedArray<BoardRect, 0, 5>, 0, 27> gPieceSlotRects;
platform::BoundedArray<platform::BoundedArray<platform::BoundedArray<BoardRect, 0, 15>, 0, 1>, 0, 1>
    gTraySlotRects;
std::int16_t gStackShift = 4;
std::int16_t gBoardKind = 0;

namespace {

constexpr int kSlotsPerLayer = 5;

void clearPlace(int place)
{
    PointRec& p = gPoints[place];
    p = PointRec{};
    p.position = static_cast<std::int16_t>(place);
    p.owner = kNone;
    p.count = 0;
    for (int k = 1; k <= 15; ++k) p.slots[k] = kNone;
}

std::string supportAddress() { return std::string(gSupportEmail.view()); }

} // namespace

void clearBoard()
{
    for (int place = 0; place <= places::_tray1; ++place) clearPlace(place);
    // The trays get the positions just beyond the points, 0 and 25, in place of their own indexes
    // 26 and 27.
    gPoints[places::_tray0].position = 0;
    gPoints[places::_tray1].position = 25;
    gMenOnBoard[0] = 0;
    gMenOnBoard[1] = 0;
    for (int id = 1; id <= 30; ++id) gPieces[id] = PieceRec{};
}

// The place must be empty or already held by this side, as its owner is simply overwritten. Too
// many men are refused as a whole, before anything changes.
void addPiecesToPoint(int side, int place, int count)
{
    if (count <= 0) return;
    if (gMenOnBoard[side] + count > places::_maxMenPerSide) {
        showInformationMessage("Somthing is not right with the game. Pieces were not added - there would be "
                               "too many on the board pieces");
        return;
    }
    PointRec& p = gPoints[place];
    for (int k = 0; k < count; ++k) {
        gMenOnBoard[side] = static_cast<std::int16_t>(gMenOnBoard[side] + 1);
        // Ids follow the order of adding over both sides, so the start position gives side 0 the
        // ids 1 to 15 and side 1 the ids 16 to 30. This relies on the counters having been cleared
        // along with the board.
        const int id = gMenOnBoard[0] + gMenOnBoard[1];
        gPieces[id].side = static_cast<std::int16_t>(side);
        gPieces[id].place = static_cast<std::int16_t>(place);
        p.count = static_cast<std::int16_t>(p.count + 1);
        p.owner = static_cast<std::int16_t>(side);
        p.slots[p.count] = static_cast<std::int16_t>(id);
    }
}

void setupStartPosition()
{
    struct Stack { int side, place, men; };
    // Both sides have 15 men in mirrored places (24 and 1, 13 and 12, 8 and 17, 6 and 19), so the
    // tray filling below finds none missing.
    static constexpr Stack kStart[] = {
        {0, 24, 2}, {0, 13, 5}, {0, 8, 3}, {0, 6, 5},
        {1, 1, 2},  {1, 12, 5}, {1, 17, 3}, {1, 19, 5},
    };
    clearBoard();
    for (const Stack& s : kStart) addPiecesToPoint(s.side, s.place, s.men);
    gGame.sideToMove = 0;
    fillTraysWithMissingPieces();
}

void fillTraysWithMissingPieces()
{
    // Tray 26 belongs to the side playing toward point 1. That is side 0, or the side to move when
    // the board is flipped for two humans and no rollout is running.
    const int firstSide =
        (isSet(gGame.flipBoardForTwoHumans) && !isSet(gRolloutRunning)) ? gGame.sideToMove : 0;
    const int sides[2] = {firstSide, 1 - firstSide};
    const int trays[2] = {places::_tray0, places::_tray1};
    for (int k = 0; k < 2; ++k) {
        // A side with 12 men on the board gets 3 in its tray.
        const int missing = places::_maxMenPerSide - gMenOnBoard[sides[k]];
        if (missing > 0) addPiecesToPoint(sides[k], trays[k], missing);
    }
}

int barPointOf(int side) { return gPlayers[side].direction == 1 ? places::_firstBar : places::_secondBar; }

int trayPointOf(int direction)
{
    // Only the low byte of the direction decides.
    return static_cast<std::uint8_t>(direction) == 0 ? places::_tray0 : places::_tray1;
}

int traySideOf(int place) { return place == places::_tray0 ? 0 : 1; }

// Unlike traySideOf, which answers 1 for anything but tray 26, this tells a place that is no tray
// apart.
int trayIndexOf(int place)
{
    if (place == places::_tray0) return 0;
    if (place == places::_tray1) return 1;
    return kNone;
}

bool hasPointSlots(int place)
{
    if (place <= places::_secondBar) return true;
    return gBoardKind == places::_boardKindOneImage && place <= places::_tray1;
}

bool isOwnedBy(int place, int side) { return gPoints[place].count > 0 && gPoints[place].owner == side; }

BoardRect pieceSlotRect(int place, int n)
{
    const int direction = gMoving.playDirection == 0 ? 0 : 1;
    if (!hasPointSlots(place)) return gTraySlotRects[trayIndexOf(place)][direction][n];
    // Man 7 goes to slot 2 of layer 1, shifted by one gStackShift; man 10 has remainder 0 and so
    // takes slot 5 of the same layer.
    int slot = n % kSlotsPerLayer;
    if (slot == 0) slot = kSlotsPerLayer;
    const int layer = (n - 1) / kSlotsPerLayer;
    const BoardRect base = place <= places::_secondBar ? gPieceSlotRects[place][slot]
                                                       : gTraySlotRects[trayIndexOf(place)][direction][slot];
    return offsetRect(base, -layer * gStackShift);
}

void nextPieceSlotRect(int place, BoardRect& rect)
{
    const int n = gPoints[place].count + 1;
    // A full tray has no slot for a sixteenth man, so the rectangle stays untouched and the caller
    // must have set it beforehand. Layered places can always give a next slot.
    if (!hasPointSlots(place) && n > places::_maxMenPerSide) return;
    rect = pieceSlotRect(place, n);
}

namespace {

// The id on top of the place, or none with the error shown when its count is corrupt.
int topManOf(const PointRec& p)
{
    if (p.count < 0) {
        showInformationMessage("There is a problem with the game (error 555). Please save the game and send it "
                               "to " + supportAddress() + ". Thank you.");
        return kNone;
    }
    return p.slots[p.count];
}

} // namespace

int topPieceOfPoint(int place, BoardRect& rect)
{
    const PointRec& p = gPoints[place];
    const int id = topManOf(p);
    if (p.count >= 0) rect = pieceSlotRect(place, p.count);
    return id;
}

int takeTopPiece(int place, BoardRect& rect)
{
    // The slot is worked out before the man is taken, because the count drops afterwards.
    if (gPoints[place].count >= 0) rect = pieceSlotRect(place, gPoints[place].count);
    return takeTopMan(place);
}

int takeTopMan(int place)
{
    PointRec& p = gPoints[place];
    const int id = topManOf(p);
    if (id == kNone) return kNone;
    // An empty place has no man to give; taking one would leave a count of -1.
    if (p.count == 0) return kNone;
    p.slots[p.count] = kNone;
    p.count = static_cast<std::int16_t>(p.count - 1);
    // An empty place must not keep its last owner, since isPointBlocked and similar tests compare
    // owners.
    if (p.count == 0) p.owner = kNone;
    return id;
}

bool putPieceOnPoint(int place, BoardRect& rect, int id)
{
    if (!putManOnPoint(place, id)) return false;
    // Read after the man is down, so that the count already includes it.
    rect = pieceSlotRect(place, gPoints[place].count);
    return true;
}

bool putManOnPoint(int place, int id)
{
    PointRec& p = gPoints[place];
    // Capacity first, so that a refused man keeps its own record as it was.
    if (p.count >= places::_maxMenPerSide) {
        showInformationMessage("Error 23 - please email a screenshot to " + supportAddress() +
                               ". Please give as much detail as possible of what you did just before this "
                               "message.\r\rError 333");
        return false;
    }
    PieceRec& man = gPieces[id];
    if (man.place != place) {
        if (place > man.place) {
            // Going up to a higher place is treated as a return, so the origin is taken from the
            // latest move record. A man going from 13 to 8 simply remembers 13, which isLegalMove
            // later compares with the target of a take-back.
            const int previous = gGame.moveIndex - 1;
            man.cameFrom = platform::BoundedArray<MoveRec, 0, record::_lastMoveIndex>::contains(previous)
                               ? gMoves[previous].from
                               : man.place;
        } else {
            man.cameFrom = man.place;
        }
    }
    man.place = static_cast<std::int16_t>(place);
    man.inHand = kFalse;
    p.count = static_cast<std::int16_t>(p.count + 1);
    // The whole place passes to the man's side, so an opposing man has to be lifted off first.
    p.owner = man.side;
    p.slots[p.count] = static_cast<std::int16_t>(id);
    return true;
}

void resetPlacesRecords()
{
    // Goes further than clearBoard: the set-up bins and the slot rectangles are emptied too, so
    // the rectangles must be filled again before men can be drawn or hit-tested.
    gPoints = decltype(gPoints){};
    gPieces = decltype(gPieces){};
    gMenOnBoard = decltype(gMenOnBoard){};
    gPieceSlotRects = decltype(gPieceSlotRects){};
    gTraySlotRects = decltype(gTraySlotRects){};
    gStackShift = 4;
    gBoardKind = 0;
}
