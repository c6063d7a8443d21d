/*
 * Turns a few corner coordinates of the board picture, and the sizes of the piece, die, cube and
 * light pictures, into the rectangles where things are drawn and clicked. computeBoardLayout
 * drives it: the corners are stored or corrected first, then come widths, points, bar and trays,
 * then the mirroring, and last dice, cube and click zones. Later steps read what earlier ones left
 * in the globals and in Measures, so their order matters. The picture sizes must be known before a
 * pass. A pass can be repeated, because it rebuilds the point rectangles unmirrored and corrects
 * the corners once per storing.
 */
#include <cmath>
#include <utility>

#include "board/BoardCoordinates.h"
#include "board/BoardGeometry.h"
#include "board/BoardImages.h"
#include "model/GameState.h"
#include "model/Players.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "platform/core/Log.h"

// Kept with its fraction; pixels are cut off after multiplying, so the error does not grow from
// point to point.
float gPointWidth = 0;
std::int16_t gPieceWidth = 0;
std::int16_t gPieceHeight = 0;
platform::Point16 gPieceGripOffset;
// Indices 1 to 24 are the points, 0 is the upper half of the bar and 25 the lower half.
Bounded<BoardRect, 0, 25> gPointRects;
Bounded<PointHighlightRec, 0, 30> gPointHighlights;
BoardRect gMoveLightPlace;
BoardRect gPointCursorArea;
Bounded<BoardRect, 0, 3> gPointCursorZones;
BoardRect gPlayingAreaRect;
BoardRect gUndoZoneRect;
BoardRect gDoneZoneRect;
BoardRect gSmileyPlace;
BoardRect gControlStripRect;
// In both tray tables the first index is 0 for the lower tray and 1 for the upper, the second 0
// for the left side and 1 for the right. Mirroring does not exchange them.
Bounded<Bounded<BoardRect, 0, 1>, 0, 1> gTrayAreaRects;
Bounded<Bounded<BoardRect, 0, 1>, 0, 1> gTrayRects;
std::int16_t gTrayPieceHeight = 0;
// The first index is 0 for the right half of the board and 1 for the left half.
Bounded<Bounded<BoardRect, 0, 3>, 0, 1> gDicePlaces;
// Indexed by direction, row and die: row 1 is the upper tray, and die 1 lies nearest the tray's
// outer edge with die 0 further in.
Bounded<Bounded<Bounded<BoardRect, 0, 1>, 0, 1>, 0, 1> gDieRects;
// The layout reads this but does not set it, so the cube rectangles follow whatever value it holds
// when a pass runs.
Bounded<std::int16_t, 0, 1> gCubeX;
Bounded<std::int16_t, 0, 2> gCubeY;
Bounded<Bounded<BoardRect, 0, 2>, 0, 1> gCubeRects;
std::int16_t gPipCountTextSize = 0;

namespace {

TextMeasure gMeasure;

using boards::_boardKindFixedLayout;
using boards::_boardKindOneImage;
using boards::_boardKindResource;

// Fractions are cut toward zero to whole pixels.
long cut(double v) { return static_cast<long>(std::trunc(v)); }
// A value outside -32768 to 32767 loses its high bits here without a report, so callers must keep
// to picture-sized numbers.
std::int16_t s16(long v) { return static_cast<std::int16_t>(v); }

platform::Point16 pt(long x, long y) { return {s16(x), s16(y)}; }

// Gives the right half the same width as the left, so the other three corners must be set first.
// With lefts 54 and 306 and a left half ending at 271, the right half ends at 306 + 271 - 54 =
// 523.
void deriveRightBottomRight(BoardCoordinatesRec& c)
{
    c.rightBottomRight = pt(c.rightTopLeft.x + c.leftBottomRight.x - c.leftTopLeft.x, c.leftBottomRight.y);
}

} // namespace

void storeFixedBoardCoordinates(BoardCoordinatesRec& c)
{
    c.leftTopLeft = pt(54, 9);
    c.leftBottomRight = pt(271, 441);
    c.rightTopLeft = pt(306, 9);
    c.trayTopLeft = pt(9, 8);
    c.trayTopRight = pt(533, 8);
    c.trayBottomLeft = pt(9, 441);
    c.trayBottomRight = pt(533, 441);
    c.trayWidth = 34;
    deriveRightBottomRight(c);
}

namespace {

struct LeatherSet {
    // One row replaces the measured places of a one-image board. trayRightX serves both right tray
    // corners and trayBottomY both lower ones, so a row cannot describe trays of unequal height.
    const char* name;
    int ltlX, ltlY, lbrX, lbrY, rtlX, rtlY, trayX, trayY, trayRightX, trayBottomY, trayWidth;
};
const LeatherSet kLeatherSets[] = {
    {"Three_leathers", 117, 42, 472, 656, 545, 42, 44, 41, 913, 658, 60},
    {"Two_leathers", 115, 48, 446, 622, 515, 48, 48, 48, 859, 622, 54},
    {"Gold_chrome_leather", 112, 25, 466, 658, 532, 25, 24, 25, 910, 658, 68},
};

// The one-image boards' own places; returns true when the coordinates were stored anew.
bool prepareOneImageCoordinates(BoardCoordinatesRec& c)
{
    for (const LeatherSet& s : kLeatherSets) {
        // The match is on the exact name. A listed board returns before the code below, so its
        // gOneImageBoard record and cube shadow offset stay as they were.
        if (gOneImageBoard.name.view() != s.name) continue;
        c.leftTopLeft = pt(s.ltlX, s.ltlY);
        c.leftBottomRight = pt(s.lbrX, s.lbrY);
        c.rightTopLeft = pt(s.rtlX, s.rtlY);
        deriveRightBottomRight(c);
        c.trayTopLeft = pt(s.trayX, s.trayY);
        c.trayTopRight = pt(s.trayRightX, c.trayTopLeft.y);
        c.trayBottomLeft = pt(c.trayTopLeft.x, s.trayBottomY);
        c.trayBottomRight = pt(c.trayTopRight.x, c.trayBottomLeft.y);
        c.trayWidth = s16(s.trayWidth);
        return true;
    }
    // False tells computeBoardLayout that the corners were not rewritten, so corrections already
    // made to them are not made again.
    if (gBoardKind != _boardKindOneImage) return false;
    OneImageBoardRec& one = gOneImageBoard;
    c.cubeShadowOffset = {};
    // Six points have five steps between the first and the sixth. This width serves the corners
    // below; computeBoardLayout later replaces it with a sixth of the left half's width.
    gPointWidth = static_cast<float>((one.sixthPointX - one.firstPointX) / 5.0);
    gPieceWidth = s16(rectWidth(gPieceRect));
    c.leftTopLeft.y = s16(cut(gBoardImageRect.bottom / 30.0 + one.topY));
    // Half of the spare width beside a man is taken off to reach the point's edge. With
    // firstPointX 100, points 50 wide and men 40 wide, the half starts at 100 - 5 + 1 = 96.
    c.leftTopLeft.x = s16(cut(one.firstPointX - (gPointWidth - gPieceWidth) / 2.0 + 1));
    c.rightTopLeft.x = s16(cut(one.firstRightPointX - (gPointWidth - gPieceWidth) / 2.0 + 2));
    c.trayWidth = s16(cut(gPointWidth));
    // Cleared before the names are compared, so the setting of a board loaded earlier does not
    // carry over. The offsets below are assigned, not added, for the same reason: repeated passes
    // give the same result.
    one.pieceShadows = kFalse;
    std::string_view n = one.name.view();
    if (n == "Telm") c.cubeShadowOffset.x = 14;
    else if (n == "Madreperla") c.cubeShadowOffset = pt(8, 8);
    else if (n == "Leather_Green") c.cubeShadowOffset.y = 3;
    else if (n == "TitaniumBoard") {
        one.pieceShadows = kTrue;
        c.cubeShadowOffset = pt(8, 8);
    } else if (n == "ChalkBoard") {
        c.cubeShadowOffset.x = 15;
        one.pointOffset = pt(3, -1);
    } else if (n == "Bigger_dot") one.pointOffset.x = -2;
    // Cutting here makes the later point width slightly smaller: a left edge of 96 and a width of
    // 50.3 end at 397, and 301 / 6 gives 50.17.
    c.leftBottomRight.x = s16(cut(static_cast<float>(c.leftTopLeft.x) + 6.0f * gPointWidth));
    c.leftBottomRight.y = s16((gBoardImageRect.bottom - gBoardImageRect.top) - c.leftTopLeft.y + 1);
    c.rightTopLeft.y = c.leftTopLeft.y;
    deriveRightBottomRight(c);
    // The left trays' x is not computed here; it stays as the record holds it, while the right
    // trays take theirs from rightTrayX.
    c.trayTopLeft.y = s16(c.leftTopLeft.y + 6);
    c.trayTopRight = pt(one.rightTrayX, c.trayTopLeft.y);
    c.trayBottomLeft = pt(c.trayTopLeft.x, c.leftBottomRight.y);
    c.trayBottomRight = pt(c.trayTopRight.x, c.leftBottomRight.y);
    return true;
}

// Moves both halves together and leaves the trays where they are, so the bar and the points keep
// their widths.
void shiftHalves(BoardCoordinatesRec& c, int dx)
{
    c.leftTopLeft.x = s16(c.leftTopLeft.x + dx);
    c.leftBottomRight.x = s16(c.leftBottomRight.x + dx);
    c.rightTopLeft.x = s16(c.rightTopLeft.x + dx);
    c.rightBottomRight.x = s16(c.rightBottomRight.x + dx);
}

// Most of these changes are relative, so running them twice on the same corners would shift the
// board twice. gBoardCorrectionsApplied in computeBoardLayout prevents that. The gold board's
// block stores absolute values instead and replaces the corners outright.
void applyBoardCorrections(BoardCoordinatesRec& c)
{
    std::string_view n = gBoardName.view();
    if (n == "Orvel's French Marble Board" || n == "woodboard") shiftHalves(c, 1);
    else if (n == "Vantrey' Titanium Board") c.trayTopLeft.x = s16(c.trayTopLeft.x + 1);
    else if (n == "Oskel's Felt Board") {
        c.leftTopLeft.x = s16(c.leftTopLeft.x + 1);
        c.trayTopLeft.x = s16(c.trayTopLeft.x - 1);
        c.trayTopRight.x = s16(c.trayTopRight.x - 2);
    } else if (n == "Oskel's Wood Board") {
        c.leftTopLeft.x = s16(c.leftTopLeft.x + 1);
        c.rightTopLeft.x = s16(c.rightTopLeft.x + 1);
        c.trayTopRight.x = s16(c.trayTopRight.x - 2);
    } else if (n == "Lumo's gold board") {
        c.leftTopLeft = pt(78, 17);
        c.leftBottomRight = pt(326, 459);
        c.rightTopLeft = pt(372, 17);
        c.rightBottomRight = pt(620, 459);
        c.trayTopLeft = pt(18, 17);
        c.trayTopRight = pt(638, 17);
        c.trayBottomLeft = pt(18, 459);
        c.trayBottomRight = pt(638, 459);
        c.trayWidth = 42;
        c.trayHeight = 180;
    }
}

// Added to the top of the main dice row, so a positive number moves the dice down. The dice in the
// side trays do not use it, but the done zone follows because it is built from the dice places.
int diceRowCorrection()
{
    std::string_view n = gBoardName.view();
    if (n == "Antique Board" || n == "Pirret's Wood Board 2") return 2;
    if (n == "woodboard" || n == "Vantrey' French Marble Board") return -1;
    if (n == "Oskel's Felt Board" || n == "Oskel's Wood Board") return -2;
    return 0;
}

// Values handed from step to step within one pass. computeBoardLayout fills them except
// trayMiddle, which layOutTrays sets and layOutDiceAndCube then reads.
struct Measures {
    int lightInset = 0;
    int topLightRow = 0;
    int bottomLightRow = 0;
    int pieceInset = 0;
    int middle = 0;
    int trayMiddle = 0;
};

void layOutPoints(const BoardCoordinatesRec& c, const Measures& m)
{
    struct Quadrant {
        int places[6];
        int x, top, bottom;
        bool topRow;
    };
    // The places are listed from left to right as seen in direction 0; the position in the list
    // gives the column. Upper points run from the top edge to the middle, lower ones from the
    // middle to the bottom edge.
    const Quadrant quadrants[4] = {
        {{24, 23, 22, 21, 20, 19}, c.leftTopLeft.x, c.leftTopLeft.y, m.middle, true},
        {{18, 17, 16, 15, 14, 13}, c.rightTopLeft.x, c.rightTopLeft.y, m.middle, true},
        {{7, 8, 9, 10, 11, 12}, c.rightTopLeft.x, m.middle, c.leftBottomRight.y, false},
        {{1, 2, 3, 4, 5, 6}, c.leftTopLeft.x, m.middle, c.leftBottomRight.y, false},
    };
    const bool oneImage = gBoardKind == _boardKindOneImage;
    for (const Quadrant& q : quadrants) {
        BoardRect first = boardRect(q.x, q.top, cut(static_cast<float>(q.x) + gPointWidth), q.bottom);
        if (oneImage) first = moveRect(first, gOneImageBoard.pointOffset.x, gOneImageBoard.pointOffset.y);
        for (int k = 0; k < 6; ++k) {
            int place = q.places[k];
            // The fraction is multiplied first and cut afterwards. At a width of 41.33 the sixth
            // point starts 206 pixels in, where five whole steps of 41 would give 205 and leave
            // the men off the picture's points.
            BoardRect r = moveRect(first, cut(static_cast<float>(k) * gPointWidth), 0);
            gPointRects[place] = r;
            int left = r.left + m.pieceInset;
            for (int s = 1; s <= 5; ++s) {
                // Slot 1 touches the board's outer edge and slot 5 is nearest the middle. The
                // slots are built from the point's rectangle, so they move with pointOffset; the
                // light below follows it sideways but keeps its fixed row.
                int y = q.topRow ? r.top + (s - 1) * gPieceHeight : r.bottom - s * gPieceHeight;
                gPieceSlotRects[place][s] = boardRect(left, y, left + gPieceWidth, y + gPieceHeight);
            }
            gPointHighlights[place].rect =
                moveRect(gMoveLightPlace, r.left + m.lightInset, q.topRow ? m.topLightRow : m.bottomLightRow);
        }
    }
}

void layOutBar(const BoardCoordinatesRec& c, const Measures& m)
{
    // Centres a man on the bar and then moves him one pixel left: a bar 35 wide and a man 33 wide
    // give 1 - 1 = 0. Resource boards bring their own offset.
    int inset = gBoardKind == _boardKindResource
                    ? c.barPieceOffset
                    : static_cast<int>(cut(((c.rightTopLeft.x - c.leftBottomRight.x) - gPieceWidth) / 2.0)) - 1;
    BoardRect upper = boardRect(c.leftBottomRight.x, c.rightTopLeft.y, c.rightTopLeft.x,
                                c.rightTopLeft.y + 5 * gPieceHeight);
    gPointRects[0] = upper;
    for (int s = 1; s <= 5; ++s) {
        // On the bar slot 1 lies nearest the board's middle and the stack grows outward, the
        // opposite of the points. The undo zone relies on this, as it fits between the two slots
        // 1.
        int y = upper.bottom - s * gPieceHeight;
        gPieceSlotRects[0][s] = boardRect(upper.left + inset, y, upper.left + inset + gPieceWidth, y + gPieceHeight);
    }
    gPointHighlights[0].rect = moveRect(gMoveLightPlace, upper.left + m.lightInset, m.topLightRow);
    BoardRect lower = boardRect(c.leftBottomRight.x, c.leftBottomRight.y - 5 * gPieceHeight, c.rightTopLeft.x,
                                c.leftBottomRight.y);
    gPointRects[25] = lower;
    for (int s = 1; s <= 5; ++s) {
        int y = lower.top + (s - 1) * gPieceHeight;
        gPieceSlotRects[25][s] = boardRect(lower.left + inset, y, lower.left + inset + gPieceWidth, y + gPieceHeight);
    }
    gPointHighlights[25].rect = moveRect(gMoveLightPlace, lower.left + m.lightInset, m.bottomLightRow);
}

// Boards of other kinds stand 15 men on edge, using the tray piece's size, while one-image boards
// lay 5 full men in a tray. The lower tray fills upward from its bottom and the upper one downward
// from its top. This must run before the dice are laid out, since it sets trayMiddle.
void layOutTrays(const BoardCoordinatesRec& c, Measures& m)
{
    int lightInset = static_cast<int>(cut((c.trayWidth - gMoveLightPlace.right) / 2.0));
    int tpW = rectWidth(gTrayPieceRect), tpH = rectHeight(gTrayPieceRect);
    gTrayPieceHeight = s16(tpH);
    m.trayMiddle = static_cast<int>(cut(c.leftTopLeft.y + (c.leftBottomRight.y - c.leftTopLeft.y) / 2.0));
    if (gBoardKind == _boardKindOneImage && gOneImageBoard.type.view() == "oneImage") m.trayMiddle = gOneImageBoard.middleLine;
    const int mid = m.trayMiddle;
    auto& area = gTrayAreaRects;
    if (gBoardKind != _boardKindOneImage) {
        area[0][0] = boardRect(c.trayBottomLeft.x, mid, c.trayBottomLeft.x + tpW, c.trayBottomLeft.y);
        area[0][1] = boardRect(c.trayBottomRight.x, mid, c.trayBottomRight.x + tpW, c.trayBottomRight.y);
        area[1][0] = boardRect(c.trayTopLeft.x, c.trayTopLeft.y, c.trayBottomLeft.x + tpW, c.trayTopLeft.y + 15 * tpH + 5);
        area[1][1] = boardRect(c.trayTopRight.x, c.trayTopRight.y, c.trayTopRight.x + tpW, c.trayTopRight.y + 15 * tpH + 5);
        for (int tray = 0; tray < 2; ++tray)
            for (int dir = 0; dir < 2; ++dir) {
                BoardRect a = area[tray][dir];
                // The tray rectangle reaches 20 pixels past the tray on the side away from the
                // points and 5 on the side towards them; the slots still use the narrower area.
                gTrayRects[tray][dir] = dir == 0 ? boardRect(a.left - 20, a.top, a.right + 5, a.bottom)
                                                 : boardRect(a.left - 5, a.top, a.right + 20, a.bottom);
                for (int n = 1; n <= 15; ++n) {
                    int y = tray == 0 ? a.bottom - n * tpH : a.top + (n - 1) * tpH;
                    gTraySlotRects[tray][dir][n] = boardRect(a.left, y, a.left + tpW, y + tpH);
                }
            }
    } else {
        int w = c.trayWidth;
        area[0][0] = boardRect(c.trayBottomLeft.x, mid, c.trayBottomLeft.x + w, c.trayBottomLeft.y);
        area[0][1] = boardRect(c.trayBottomRight.x, mid, c.trayBottomRight.x + w, c.trayBottomRight.y);
        area[1][0] = boardRect(c.trayTopLeft.x, c.trayTopLeft.y, c.trayBottomLeft.x + w, mid);
        area[1][1] = boardRect(c.trayTopRight.x, c.trayTopRight.y, c.trayTopRight.x + w, mid);
        int inset = static_cast<int>(cut((c.trayWidth - gPieceWidth) / 2.0));
        for (int tray = 0; tray < 2; ++tray)
            for (int dir = 0; dir < 2; ++dir) {
                BoardRect a = area[tray][dir];
                gTrayRects[tray][dir] = a;
                // Only five slots are written on this path, so gTraySlotRects keeps whatever it
                // held for 6 to 15.
                for (int n = 1; n <= 5; ++n) {
                    int y = tray == 0 ? a.bottom - n * gPieceHeight : a.top + (n - 1) * gPieceHeight;
                    gTraySlotRects[tray][dir][n] =
                        boardRect(a.left + inset, y, a.left + inset + gPieceWidth, y + gPieceHeight);
                }
            }
    }
    // Both tray lights sit under the lower trays, one on the left and one on the right, as
    // direction 0 needs them. Mirroring swaps the two.
    gPointHighlights[trayPointOf(0)].rect = moveRect(gMoveLightPlace, area[0][0].left + lightInset,
                                                     area[0][0].bottom + c.moveLightOffset.y);
    gPointHighlights[trayPointOf(1)].rect = moveRect(gMoveLightPlace, area[0][1].left + lightInset,
                                                     area[0][1].bottom + c.moveLightOffset.y);
}

void layOutDiceAndCube(BoardCoordinatesRec& c, const Measures& m)
{
    const int gap = 5;
    // Right and bottom stand for width and height, which holds only while gDieRect starts at 0,0.
    int dW = gDieRect.right, dH = gDieRect.bottom;
    if (gBoardKind == _boardKindOneImage) c.dieShadowOffset = {};
    else if (gBoardKind > _boardKindResource) c.dieShadowOffset = pt(4, 5);
    const platform::Point16 shadow = c.dieShadowOffset;
    // The shadow is left out of the height so that the die itself is centred. With a middle of
    // 225, a die picture 41 high and a shadow of 5, the row starts at 225 - 18 = 207, before the
    // correction.
    int rowTop = static_cast<int>(cut(m.trayMiddle - (dH - shadow.y) / 2.0)) + diceRowCorrection();
    // Half the room left beside four dice and three gaps. A half 217 wide with dice 40 wide and a
    // shadow of 4 leaves 217 - 171 = 46, so the row starts 23 pixels in. Dice too wide for the
    // half give a negative value and start left of it.
    double slack = ((c.leftBottomRight.x - c.leftTopLeft.x) - (3 * gap + 4 * dW - shadow.x)) / 2.0;
    int x0[2] = {static_cast<int>(cut(c.rightTopLeft.x + slack)), static_cast<int>(cut(c.leftTopLeft.x + slack))};
    for (int half = 0; half < 2; ++half)
        for (int i = 0; i < 4; ++i) {
            int x = x0[half] + i * (dW + gap);
            gDicePlaces[half][i] = boardRect(x, rowTop, x + dW, rowTop + dH);
        }
    // Side-tray dice: direction 0 shows them in the right-hand trays, direction 1 in the left-hand ones.
    auto trayDiceX = [&](int trayX) { return static_cast<int>(cut(trayX + (c.trayWidth - (dW - shadow.x)) / 2.0)); };
    struct SideTray {
        int dir, row, x, edgeY;
    };
    const SideTray trays[4] = {{0, 1, c.trayTopRight.x, c.trayTopRight.y}, {0, 0, c.trayBottomRight.x, c.trayBottomRight.y},
                               {1, 1, c.trayTopLeft.x, c.trayTopLeft.y}, {1, 0, c.trayBottomLeft.x, c.trayBottomLeft.y}};
    for (const SideTray& t : trays) {
        int x = trayDiceX(t.x);
        // In the lower tray the shadow may hang below the edge, so the die itself ends on it. For
        // an edge at 441, height 41 and shadow 5, die 1 starts at 405 and die 0 at 364.
        int y1 = t.row == 1 ? t.edgeY + 5 : t.edgeY - dH + shadow.y;
        int y0 = t.row == 1 ? y1 + dH : t.edgeY - 2 * dH + shadow.y;
        gDieRects[t.dir][t.row][1] = moveRect(gDieRect, x, y1);
        gDieRects[t.dir][t.row][0] = moveRect(gDieRect, x, y0);
    }
    int cH = rectHeight(gCubeRect);
    // The lower cube stands above the inner die of the lower tray and the upper cube below the
    // inner die of the upper one. Both heights come from the left-hand trays and serve both sides.
    // The third cube place is not touched here.
    gCubeY[0] = s16(gDieRects[1][0][0].top - cH - 3 - 10);
    gCubeY[1] = s16(gDieRects[1][1][0].bottom + 10);
    for (int d = 0; d < 2; ++d)
        for (int p = 0; p < 2; ++p) gCubeRects[d][p] = moveRect(gCubeRect, gCubeX[d], gCubeY[p]);
}

void choosePipCountTextSize(const BoardCoordinatesRec& c)
{
    if (!gMeasure) platform::devLog("board layout: no text measure installed for the pip counts");
    // The size search ends at 1 whatever the tray width, so a board without trays cannot hang the layout.
    int size = 25;
    // Finds the largest size from 24 down at which "123" is narrower than 0.67 of the tray; a tray
    // 34 wide allows up to 22 pixels. Without a measure the width counts as 0, so 24 is taken at
    // once if the tray has a width.
    while (size > 1) {
        --size;
        int width = gMeasure ? gMeasure(size, "123") : 0;
        if (0.67 * c.trayWidth > width) break;
    }
    gPipCountTextSize = s16(size);
}

template <typename T>
void exchange(T& a, T& b)
{
    T t = a;
    a = b;
    b = t;
}

void exchangePoints(int p, int q)
{
    exchange(gPointRects[p], gPointRects[q]);
    // The light's rectangle alone changes hands; the rest of the record belongs to the point
    // number and stays with it.
    exchange(gPointHighlights[p].rect, gPointHighlights[q].rect);
    for (int s = 0; s <= 5; ++s) exchange(gPieceSlotRects[p][s], gPieceSlotRects[q][s]);
}

} // namespace

// Must be called before a layout pass for that pass to fit the pip-count size to the font;
// installing a measure does not itself recompute anything.
void setPipCountTextMeasure(TextMeasure measure) { gMeasure = std::move(measure); }

void computeBoardLayout()
{
    BoardCoordinatesRec& c = gBoardCoordinates;
    // 1-2: coordinates stored by the layout itself call for the corrections again; those read from a
    // description get them once per load.
    bool stored = false;
    if (gBoardKind == _boardKindFixedLayout) {
        storeFixedBoardCoordinates(c);
        stored = true;
    } else {
        stored = prepareOneImageCoordinates(c);
    }
    if (stored) gBoardCorrectionsApplied = kFalse;
    // A shift of 1 pixel would become 3 after three passes without this flag.
    if (!isSet(gBoardCorrectionsApplied)) {
        applyBoardCorrections(c);
        gBoardCorrectionsApplied = kTrue;
    }

    // 3-4: point width and the light's size.
    gPointWidth = static_cast<float>((c.leftBottomRight.x - c.leftTopLeft.x) / 6.0);
    // The light takes its picture's size, or else is a bar 4 pixels narrower than a point and 5
    // high: a width of 36.17 gives 32.
    if (gBoardKind <= _boardKindResource && gBoardName.view() != "Antique Board") gMoveLightPlace = gMoveLightRect;
    else gMoveLightPlace = boardRect(0, 0, cut(gPointWidth - 4), 5);
    Measures m;
    m.lightInset = static_cast<int>(cut((gPointWidth - gMoveLightPlace.right) / 2.0));

    // 5: light rows above and below the playing area.
    if (gBoardKind != _boardKindResource) c.moveLightOffset = pt(2, 2);
    // The x of moveLightOffset is the gap above the board and its y the gap below; neither moves a
    // light sideways. With a top of 9, a gap of 2 and a light 5 high, the upper row is at 2.
    m.topLightRow = c.leftTopLeft.y - c.moveLightOffset.x - gMoveLightPlace.bottom;
    m.bottomLightRow = c.leftBottomRight.y + c.moveLightOffset.y;
    if (gBoardName.view() == "Lumo's gold board") {
        m.topLightRow = c.leftTopLeft.y - 4 - gMoveLightPlace.bottom;
        m.bottomLightRow = c.leftBottomRight.y + 3;
    }

    // 6: the grade picture, centred on the bar.
    {
        long x = cut(c.leftBottomRight.x + ((c.rightTopLeft.x - c.leftBottomRight.x) - rectWidth(gSmileyRect)) / 2.0);
        long y = cut(c.rightTopLeft.y + ((c.leftBottomRight.y - c.leftTopLeft.y) - rectHeight(gSmileyRect)) / 2.0);
        gSmileyPlace = moveRect(gSmileyRect, x, y);
    }

    // 7: the men.
    gPieceWidth = s16(rectWidth(gPieceRect));
    gPieceHeight = s16(rectHeight(gPieceRect));
    gPieceGripOffset = pt(cut(gPieceWidth / 2.0 - 12), gPieceRect.bottom - 16);
    gStackShift = 4;
    m.pieceInset = static_cast<int>(cut((gPointWidth - gPieceWidth) / 2.0));

    // 8: cursor area and zones, and the middle line.
    gPointCursorArea = boardRect(c.leftTopLeft.x, c.leftTopLeft.y, c.rightBottomRight.x, c.rightBottomRight.y);
    // Zones 0 and 1 are the two outermost columns on the right and left over the full height; 2
    // and 3 are strips five men high at the bottom and top. They overlap at the corners.
    gPointCursorZones[0] = boardRect(cut(static_cast<float>(c.rightBottomRight.x) - 2.0f * gPointWidth),
                                     c.leftTopLeft.y, c.rightBottomRight.x, c.rightBottomRight.y);
    gPointCursorZones[2] = boardRect(c.leftTopLeft.x, c.leftBottomRight.y - 5 * gPieceHeight, c.rightBottomRight.x,
                                     c.rightBottomRight.y);
    gPointCursorZones[1] = boardRect(c.leftTopLeft.x, c.leftTopLeft.y,
                                     cut(static_cast<float>(c.leftTopLeft.x) + 2.0f * gPointWidth), c.rightBottomRight.y);
    gPointCursorZones[3] = boardRect(c.leftTopLeft.x, c.leftTopLeft.y, c.rightBottomRight.x,
                                     c.leftTopLeft.y + 5 * gPieceHeight);
    m.middle = static_cast<int>(cut(c.leftTopLeft.y + (c.rightBottomRight.y - c.leftTopLeft.y) / 2.0));

    // 9-11: points, bar, trays.
    layOutPoints(c, m);
    layOutBar(c, m);
    layOutTrays(c, m);

    // 12: the other direction is the mirror image.
    if (gMoving.playDirection == 1) mirrorBoardGeometry();

    // 13: dice, cube, pip-count size.
    layOutDiceAndCube(c, m);
    choosePipCountTextSize(c);

    // 14: click zones and the control strip.
    gUndoZoneRect = boardRect(c.leftBottomRight.x, gPieceSlotRects[0][1].bottom + 20, c.rightTopLeft.x,
                              gPieceSlotRects[25][1].top - 15);
    gDoneZoneRect = boardRect(gDicePlaces[0][0].left, gDicePlaces[0][0].top - 3, gDicePlaces[0][3].right,
                              gDicePlaces[0][0].bottom + 3);
    gPlayingAreaRect = gPointCursorArea;
    gControlStripRect = boardRect(0, gBoardImageRect.bottom, gBoardImageRect.right, gBoardImageRect.bottom + 39);
}

void mirrorBoardGeometry()
{
    // Exchanges left and right within a row: 24 with 13, 19 with 18, 1 with 12, 6 with 7. No point
    // occurs in two pairs, so a second call restores the first state. The bar stays in place.
    for (int p = 24; p >= 19; --p) exchangePoints(p, 37 - p);
    for (int p = 1; p <= 6; ++p) exchangePoints(p, 13 - p);
    exchange(gPointHighlights[trayPointOf(1)].rect, gPointHighlights[trayPointOf(0)].rect);
}

void toggleDirection()
{
    // The rectangles and playDirection must change together: computeBoardLayout mirrors by the
    // flag alone, and a mismatch would turn the board at the next pass.
    mirrorBoardGeometry();
    gMoving.playDirection = static_cast<std::int16_t>(1 - gMoving.playDirection);
    // Two humans each keep the direction chosen on their own turn; otherwise the choice is the user's for
    // both records, so that a second human sits down to the board as the user turned it.
    if (isSet(gGame.twoHumans)) gPlayers[gGame.sideToMove].boardDirection = gMoving.playDirection;
    else gPlayers[0].boardDirection = gPlayers[1].boardDirection = gMoving.playDirection;
    // The point numbers belong to the direction: the board picture is built again.
    rebuildBoardImage();
    redrawBoard();
}

// The corner record, the slot rectangles and the installed text measure are not cleared here.
void resetBoardGeometryRecords()
{
    gPointWidth = 0;
    gPieceWidth = gPieceHeight = 0;
    gPieceGripOffset = {};
    gPointRects = decltype(gPointRects){};
    gPointHighlights = decltype(gPointHighlights){};
    gMoveLightPlace = gPointCursorArea = gPlayingAreaRect = gUndoZoneRect = gDoneZoneRect = {};
    gSmileyPlace = gControlStripRect = {};
    gPointCursorZones = decltype(gPointCursorZones){};
    gTrayAreaRects = decltype(gTrayAreaRects){};
    gTrayRects = decltype(gTrayRects){};
    gTrayPieceHeight = 0;
    gDicePlaces = decltype(gDicePlaces){};
    gDieRects = decltype(gDieRects){};
    gCubeX = decltype(gCubeX){};
    gCubeY = decltype(gCubeY){};
    gCubeRects = decltype(gCubeRects){};
    gPipCountTextSize = 0;
}
