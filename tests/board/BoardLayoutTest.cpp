/*
 * Checks the layout step that turns picture sizes and board coordinates into the rectangles for
 * points, men, trays, dice, cube and lights. The fixture gives fixed picture sizes and a simple
 * text measure, so the expected numbers can be worked out by hand. Tests set the board kind and
 * name, fill in coordinates or a one-image description where they need them, run
 * computeBoardLayout and read the global rectangles. The mirror and direction tests copy those
 * globals into a Geometry record first, because the next layout or mirror writes over them.
 */
#include <gtest/gtest.h>

#include "board/BoardCoordinates.h"
#include "board/BoardGeometry.h"
#include "model/GameState.h"
#include "model/Players.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "tests/support/Reset.h"

namespace {

BoardRect R(int l, int t, int r, int b) { return boardRect(l, t, r, b); }

// The picture sizes of a small board file without coordinates, as the layout's worked figures use them.
class BoardLayout : public ::testing::Test {
protected:
    void SetUp() override
    {
        bgtest::resetAllRecords();
        gBoardKind = boards::_boardKindFixedLayout;
        gBoardName = "some board";
        gPieceRect = R(0, 0, 30, 30);
        gTrayPieceRect = R(0, 0, 30, 10);
        gDieRect = R(0, 0, 20, 20);
        gCubeRect = R(0, 0, 30, 30);
        gMoveLightRect = R(0, 0, 24, 6);
        gSmileyRect = R(0, 0, 20, 20);
        gBoardImageRect = R(0, 0, 576, 450);
        // Text 1 pixel wide per point of size.
        setPipCountTextMeasure([](int size, std::string_view) { return size; });
    }
    void TearDown() override { bgtest::resetAllRecords(); }
};

// Holds the global rectangles by value, for comparing before and after. snapshot fills it by
// position, so the member order must match; the last three have the same type, and swapping them
// would still compile.
struct Geometry {
    Bounded<BoardRect, 0, 25> points;
    Bounded<PointHighlightRec, 0, 30> lights;
    decltype(gPieceSlotRects) slots;
    decltype(gTrayAreaRects) trayAreas;
    decltype(gTraySlotRects) traySlots;
    decltype(gDicePlaces) dice;
    decltype(gDieRects) sideDice;
    decltype(gCubeRects) cubes;
    BoardRect undo, done, smiley;
};

Geometry snapshot()
{
    return {gPointRects, gPointHighlights, gPieceSlotRects, gTrayAreaRects, gTraySlotRects, gDicePlaces, gDieRects,
            gCubeRects, gUndoZoneRect, gDoneZoneRect, gSmileyPlace};
}

// Points, slots and lights are compared one by one so that a failure names the place; the other
// tables are compared whole. Of the lights only the rectangle counts.
void expectSame(const Geometry& a, const Geometry& b)
{
    for (int p = 0; p <= 25; ++p) {
        EXPECT_EQ(a.points[p], b.points[p]) << "point " << p;
        for (int s = 0; s <= 5; ++s) EXPECT_EQ(a.slots[p][s], b.slots[p][s]) << "point " << p << " slot " << s;
    }
    for (int p = 0; p <= 30; ++p) EXPECT_EQ(a.lights[p].rect, b.lights[p].rect) << "light " << p;
    EXPECT_TRUE(a.trayAreas == b.trayAreas);
    EXPECT_TRUE(a.traySlots == b.traySlots);
    EXPECT_TRUE(a.dice == b.dice);
    EXPECT_TRUE(a.sideDice == b.sideDice);
    EXPECT_TRUE(a.cubes == b.cubes);
    EXPECT_EQ(a.undo, b.undo);
    EXPECT_EQ(a.done, b.done);
    EXPECT_EQ(a.smiley, b.smiley);
}

} // namespace

TEST_F(BoardLayout, FixedSetPointsBarAndZones)
{
    computeBoardLayout();
    // The left half runs from 54 to 271, so six points share 217 pixels at 36.17 each. Point 19
    // starts five widths in, at 54 + 180.8, cut to 234.
    EXPECT_FLOAT_EQ(gPointWidth, static_cast<float>(217 / 6.0));
    EXPECT_EQ(gPointRects[24], R(54, 9, 90, 225));
    EXPECT_EQ(gPointRects[23].left, 90);
    EXPECT_EQ(gPointRects[19].left, 234);
    EXPECT_EQ(gPointRects[1], R(54, 225, 90, 441));
    EXPECT_EQ(gPointRects[13].left, 306 + 180);
    // Slots: packed from the board edge toward the middle, centred across the point (inset 3).
    EXPECT_EQ(gPieceSlotRects[24][1], R(57, 9, 87, 39));
    // Slot 5 starts four men below slot 1: 9 + 4 x 30 = 129. In the lower row slot 1 rests on the
    // bottom edge, 441 - 30 = 411.
    EXPECT_EQ(gPieceSlotRects[24][5], R(57, 129, 87, 159));
    EXPECT_EQ(gPieceSlotRects[1][1], R(57, 411, 87, 441));
    // The bar: its stacks grow from the middle toward the edges.
    EXPECT_EQ(gPointRects[0], R(271, 9, 306, 159));
    EXPECT_EQ(gPieceSlotRects[0][1].top, 129);
    EXPECT_EQ(gPieceSlotRects[0][1].bottom, 159);
    EXPECT_EQ(gPointRects[25], R(271, 291, 306, 441));
    EXPECT_EQ(gPieceSlotRects[25][1].top, 291);
    EXPECT_EQ(gPieceSlotRects[25][1].bottom, 321);
    EXPECT_EQ(gUndoZoneRect, R(271, 179, 306, 276));
    // Lights: a board without a light picture gets a bar five pixels high, two pixels off the playing area.
    EXPECT_EQ(gMoveLightPlace, R(0, 0, 32, 5));
    EXPECT_EQ(gPointHighlights[24].rect, R(56, 2, 88, 7));
    EXPECT_EQ(gPointHighlights[1].rect, R(56, 443, 88, 448));
    // The grade picture is centred on the bar and on the playing area.
    EXPECT_EQ(gSmileyPlace, R(278, 215, 298, 235));
    EXPECT_EQ(gPointCursorZones[0], R(450, 9, 523, 441));  // 523 - 72.33, cut
    EXPECT_EQ(gPointCursorZones[2], R(54, 291, 523, 441));
    EXPECT_EQ(gControlStripRect, R(0, 450, 576, 489));
}

TEST_F(BoardLayout, FixedSetTraysDiceAndPipCountSize)
{
    gBoardCoordinates.dieShadowOffset = {9, 9};
    computeBoardLayout();
    EXPECT_EQ(gTrayAreaRects[0][0], R(9, 225, 39, 441));
    // The tray rectangle is wider than the area the men use: 20 pixels toward the outside and 5
    // toward the board. The left one therefore starts at 9 - 20 = -11, off the picture.
    EXPECT_EQ(gTrayRects[0][0], R(-11, 225, 44, 441));
    EXPECT_EQ(gTraySlotRects[0][0][1], R(9, 431, 39, 441));
    EXPECT_EQ(gTraySlotRects[0][0][15], R(9, 291, 39, 301));
    EXPECT_EQ(gTrayAreaRects[1][0], R(9, 8, 39, 163));
    EXPECT_EQ(gTraySlotRects[1][0][1], R(9, 8, 39, 18));
    EXPECT_EQ(gTrayRects[0][1], R(528, 225, 583, 441));
    EXPECT_EQ(gBoardCoordinates.dieShadowOffset, (platform::Point16{4, 5})) << "whatever was read before";
    // Four dice of 20 in a half 217 wide: the row is 3 x 5 + 80 - 4 wide.
    int slack = (217 - (15 + 80 - 4)) / 2;
    // slack is (217 - 91) / 2 = 63, so the row starts at 117 in the left half and at 369 in the
    // right. The 4 taken off the row is the die's shadow, which does not count when centring.
    EXPECT_EQ(gDicePlaces[1][0].left, 54 + slack);
    EXPECT_EQ(gDicePlaces[0][0].left, 306 + slack);
    EXPECT_EQ(gDicePlaces[0][3].left, 306 + slack + 75);
    EXPECT_EQ(gDicePlaces[0][0].top, 217);  // 225 - 7.5, cut
    EXPECT_EQ(gDoneZoneRect, R(306 + slack, 214, 306 + slack + 95, 240));
    // Side-tray dice of direction 0 in the right-hand trays; die 1 nearer the edge.
    EXPECT_EQ(gDieRects[0][1][1], R(533 + 9, 13, 553 + 9, 33));
    EXPECT_EQ(gDieRects[0][1][0].top, 33);
    EXPECT_EQ(gDieRects[0][0][1].bottom, 441 + 5);
    EXPECT_EQ(gCubeY[0], gDieRects[1][0][0].top - 30 - 13);
    EXPECT_EQ(gCubeY[1], gDieRects[1][1][0].bottom + 10);
    // Largest size below 25 at which "123" is narrower than 0.67 x 34 = 22.78.
    EXPECT_EQ(gPipCountTextSize, 22);
    // Side 0 has point 26; 255, which is neither side, goes with side 1 to 27.
    EXPECT_EQ(trayPointOf(0), 26);
    EXPECT_EQ(trayPointOf(1), 27);
    EXPECT_EQ(trayPointOf(255), 27);
}

TEST_F(BoardLayout, PipCountSearchEndsWithoutATray)
{
    // With width 0 no text size is narrower than the limit, so the search has to stop at 1 by
    // itself. The resource kind matters: the fixed kind would fill in a tray width of its own.
    gBoardKind = boards::_boardKindResource;
    gBoardCoordinates = {};  // a board whose coordinates were never read: tray width 0
    computeBoardLayout();
    EXPECT_EQ(gPipCountTextSize, 1);
}

TEST_F(BoardLayout, NamedBoardCorrectionsApplyOncePerLoad)
{
    gBoardName = "woodboard";
    gBoardKind = boards::_boardKindResource;
    beginBoardDescription();
    parseBoardCoordinates({"leftTopLeft 40, 10", "leftBottomRight 260, 400", "rightTopLeft 300, 10"});
    // Three runs show that the one-pixel shift is not added again by each layout; otherwise 40
    // would end at 43. The lower right corner was not given: it is the right half's start plus the
    // left half's width, 301 + 220 = 521.
    for (int run = 0; run < 3; ++run) computeBoardLayout();
    EXPECT_EQ(gBoardCoordinates.leftTopLeft.x, 41);
    EXPECT_EQ(gBoardCoordinates.leftBottomRight.x, 261);
    EXPECT_EQ(gBoardCoordinates.rightTopLeft.x, 301);
    EXPECT_EQ(gBoardCoordinates.rightBottomRight.x, 521);
    // Without its coordinate list the same board is the fixed set, one pixel right.
    gBoardKind = boards::_boardKindFixedLayout;
    for (int run = 0; run < 3; ++run) computeBoardLayout();
    EXPECT_EQ(gBoardCoordinates.leftTopLeft.x, 55);
    EXPECT_EQ(gBoardCoordinates.rightBottomRight.x, 524);
    EXPECT_EQ(gBoardCoordinates.moveLightOffset, (platform::Point16{2, 2}));
}

TEST_F(BoardLayout, MoveLightSizeAndGapsByKind)
{
    gBoardKind = boards::_boardKindResource;
    gBoardName = "Antique Board";
    beginBoardDescription();
    parseBoardCoordinates({"leftTopLeft 54, 9", "leftBottomRight 271, 441", "rightTopLeft 306, 9",
                           "moveLightOffset 4, 6", "trayWidth 34"});
    computeBoardLayout();
    EXPECT_EQ(gMoveLightPlace, R(0, 0, 32, 5)) << "a five-pixel bar instead of the light picture";
    EXPECT_EQ(gBoardCoordinates.moveLightOffset, (platform::Point16{4, 6}));
    // In moveLightOffset x is the gap above the board and y the gap below it, so the upper light
    // starts at 9 - 4 - 5 = 0 and the lower one at 441 + 6 = 447.
    EXPECT_EQ(gPointHighlights[24].rect.top, 9 - 4 - 5);
    EXPECT_EQ(gPointHighlights[1].rect.top, 441 + 6);
    // The coordinates stay as parsed and only the name changes, so it is the name that decides
    // between the bar and the light picture.
    gBoardName = "some board";
    computeBoardLayout();
    EXPECT_EQ(gMoveLightPlace, gMoveLightRect);
}

TEST_F(BoardLayout, MirrorTwiceIsTheIdentityAndMovesPointsWithTheirSlots)
{
    computeBoardLayout();
    Geometry before = snapshot();
    mirrorBoardGeometry();
    // The mirror swaps points within a row: 24 with 13, 1 with 12, 6 with 7. The bar at 0 and 25
    // stays, and the two tray lights trade places.
    EXPECT_EQ(gPointRects[24], before.points[13]);
    EXPECT_EQ(gPointRects[1], before.points[12]);
    EXPECT_EQ(gPieceSlotRects[6][3], before.slots[7][3]);
    EXPECT_EQ(gPointRects[0], before.points[0]);
    EXPECT_EQ(gPieceSlotRects[25][2], before.slots[25][2]);
    EXPECT_EQ(gPointHighlights[26].rect, before.lights[27].rect);
    EXPECT_TRUE(gTraySlotRects == before.traySlots) << "both directions are laid out; the mirror leaves them";
    mirrorBoardGeometry();
    expectSame(snapshot(), before);
}

TEST_F(BoardLayout, LayingOutInDirectionOneIsLayingOutInZeroAndMirroring)
{
    gMoving.playDirection = 0;
    computeBoardLayout();
    mirrorBoardGeometry();
    // Kept before the second layout overwrites it. computeBoardLayout mirrors by itself in
    // direction 1, so calling the mirror after it would undo that.
    Geometry mirrored = snapshot();
    gMoving.playDirection = 1;
    computeBoardLayout();
    expectSame(snapshot(), mirrored);
}

TEST_F(BoardLayout, ToggleDirectionMirrorsAndHandsTheDirectionToTheSideToMove)
{
    int redraws = 0;
    services::hooks().redrawBoard = [&] { ++redraws; };
    gBoardKind = boards::_boardKindFixedLayout;
    computeBoardLayout();
    Geometry before = snapshot();
    // The new direction is stored with the player whose turn it is, here player 1, so the side has
    // to be set before the toggle.
    gGame.sideToMove = 1;
    toggleDirection();
    EXPECT_EQ(gMoving.playDirection, 1);
    EXPECT_EQ(gPlayers[1].boardDirection, 1);
    EXPECT_EQ(gPointRects[24], before.points[13]);
    EXPECT_EQ(redraws, 1);
    toggleDirection();
    EXPECT_EQ(gMoving.playDirection, 0);
    expectSame(snapshot(), before);
}

TEST_F(BoardLayout, OneImageBoardTakesItsPlacesFromItsDescription)
{
    gBoardKind = boards::_boardKindOneImage;
    gBoardImageRect = R(0, 0, 800, 600);
    gOneImageBoard.name = "ChalkBoard";
    gOneImageBoard.type = "oneImage";
    gOneImageBoard.middleLine = 300;
    gOneImageBoard.topY = 10;
    gOneImageBoard.firstPointX = 100;
    gOneImageBoard.sixthPointX = 300;  // point width 40
    gOneImageBoard.firstRightPointX = 420;
    gOneImageBoard.rightTrayX = 700;
    gBoardCoordinates.trayTopLeft.x = 20;
    computeBoardLayout();
    const BoardCoordinatesRec& c = gBoardCoordinates;
    EXPECT_FLOAT_EQ(gPointWidth, 40.0f);
    EXPECT_EQ(c.leftTopLeft, (platform::Point16{96, 30}));  // 100 - 5 + 1; 600 / 30 + 10
    EXPECT_EQ(c.rightTopLeft, (platform::Point16{417, 30}));
    EXPECT_EQ(c.leftBottomRight, (platform::Point16{336, 571}));
    EXPECT_EQ(c.cubeShadowOffset.x, 15);
    EXPECT_EQ(c.dieShadowOffset, (platform::Point16{}));
    EXPECT_EQ(c.trayWidth, 40);
    EXPECT_EQ(gPointRects[24].left, 96 + 3) << "the point offset moves the first rectangle";
    EXPECT_EQ(gPointRects[24].top, 30 - 1);
    // The trays stack men like points: five slots of a man's size, from the given middle line.
    EXPECT_EQ(gTrayAreaRects[0][0], R(20, 300, 60, 571));
    // The men are inset by (40 - 30) / 2 = 5 and stacked upward from 571, so slot 5 starts at 571
    // - 150 = 421.
    EXPECT_EQ(gTraySlotRects[0][0][1], R(25, 541, 55, 571));
    EXPECT_EQ(gTraySlotRects[0][0][5], R(25, 421, 55, 451));
    EXPECT_EQ(gTrayRects[0][0], gTrayAreaRects[0][0]);
    EXPECT_EQ(gOneImageBoard.pointOffset, (platform::Point16{3, -1}));
}

TEST_F(BoardLayout, LeatherBoardsGetTheirOwnSet)
{
    gBoardKind = boards::_boardKindOneImage;
    // Only the name is given and none of the measures, so the expected values come with the name
    // and not from the description.
    gOneImageBoard.name = "Two_leathers";
    computeBoardLayout();
    const BoardCoordinatesRec& c = gBoardCoordinates;
    EXPECT_EQ(c.leftTopLeft, (platform::Point16{115, 48}));
    EXPECT_EQ(c.rightBottomRight, (platform::Point16{515 + 331, 622}));
    EXPECT_EQ(c.trayTopRight, (platform::Point16{859, 48}));
    EXPECT_EQ(c.trayBottomRight, (platform::Point16{859, 622}));
    EXPECT_EQ(c.trayWidth, 54);
}
