/*
 * Checks how men are stacked on places 0 to 27 and how the three global tables stay in step:
 * gPoints holds the stacks, gPieces each man's place, and gMenOnBoard the totals. The fixture
 * fills the rectangle tables with made-up coordinates, so a returned rectangle shows which slot it
 * came from. Men enter through addPiecesToPoint or the start position, then travel by takeTopPiece
 * followed by putPieceOnPoint. Refusals are seen through the collected messages and through
 * records that must not change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/Places.h"
#include "model/Players.h"
#include "model/ProgramConstants.h"
#include "model/RunFlags.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "tests/support/Reset.h"

namespace {

// Place and slot can both be read back from the numbers: place 7, slot 3 gives 207, 30, 227, 39.
BoardRect slotRect(int place, int slot)
{
    return BoardRect{static_cast<std::int16_t>(200 + place), static_cast<std::int16_t>(slot * 10),
                     static_cast<std::int16_t>(220 + place), static_cast<std::int16_t>(slot * 10 + 9)};
}

// The first number tells tray and direction apart, and the others tell the position: tray 1,
// direction 0, position 2 gives 600, 6, 512, 8.
BoardRect trayRect(int tray, int direction, int position)
{
    return BoardRect{static_cast<std::int16_t>(500 + tray * 100 + direction * 50),
                     static_cast<std::int16_t>(position * 3), static_cast<std::int16_t>(510 + position),
                     static_cast<std::int16_t>(position * 3 + 2)};
}

class PlacesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bgtest::resetAllRecords();
        for (int place = 0; place <= 27; ++place)
            for (int slot = 0; slot <= 5; ++slot) gPieceSlotRects[place][slot] = slotRect(place, slot);
        for (int tray = 0; tray <= 1; ++tray)
            for (int direction = 0; direction <= 1; ++direction)
                for (int position = 0; position <= 15; ++position)
                    gTraySlotRects[tray][direction][position] = trayRect(tray, direction, position);
        // Bar and tray numbers follow from these directions: direction 0 goes with bar 25 and tray
        // 26, direction 1 with bar 0 and tray 27.
        gPlayers[0].direction = 0;
        gPlayers[1].direction = 1;
        services::hooks().showInformationMessage = [this](std::string_view text) {
            messages.emplace_back(text);
        };
    }

    std::vector<std::string> messages;
};

// Men sit in slots 1 to count with the top man last, so the walk starts at 1. A count of zero or
// less gives an empty list.
std::vector<int> stackOf(int place)
{
    std::vector<int> ids;
    for (int k = 1; k <= gPoints[place].count; ++k) ids.push_back(gPoints[place].slots[k]);
    return ids;
}

TEST_F(PlacesTest, StartPositionPlacesEveryManWithItsId)
{
    // Side 1 is set beforehand so the last check proves that the setup hands the move to side 0.
    gGame.sideToMove = 1;
    setupStartPosition();
    struct Expected { int place, side; std::vector<int> ids; };
    // Ids run on without gaps in the order of this table: 1 to 15 belong to side 0 and 16 to 30 to
    // side 1.
    const Expected table[] = {
        {24, 0, {1, 2}},  {13, 0, {3, 4, 5, 6, 7}},      {8, 0, {8, 9, 10}},   {6, 0, {11, 12, 13, 14, 15}},
        {1, 1, {16, 17}}, {12, 1, {18, 19, 20, 21, 22}}, {17, 1, {23, 24, 25}}, {19, 1, {26, 27, 28, 29, 30}},
    };
    int occupied = 0;
    for (int place = 0; place <= 27; ++place)
        if (gPoints[place].count > 0) ++occupied;
    EXPECT_EQ(occupied, 8);
    for (const Expected& e : table) {
        SCOPED_TRACE(e.place);
        EXPECT_EQ(gPoints[e.place].owner, e.side);
        EXPECT_EQ(stackOf(e.place), e.ids);
        for (int id : e.ids) {
            EXPECT_EQ(gPieces[id].place, e.place);
            EXPECT_EQ(gPieces[id].side, e.side);
        }
    }
    for (int place : {0, 25, 26, 27}) EXPECT_EQ(gPoints[place].owner, kNone) << place;
    EXPECT_EQ(gPoints[26].position, 0);
    EXPECT_EQ(gPoints[27].position, 25);
    EXPECT_EQ(gPoints[5].slots[1], kNone);
    EXPECT_EQ(gMenOnBoard[0], 15);
    EXPECT_EQ(gMenOnBoard[1], 15);
    EXPECT_EQ(gGame.sideToMove, 0);
}

TEST_F(PlacesTest, TraysTakeTheMissingMenOfEachSide)
{
    clearBoard();
    addPiecesToPoint(1, 5, 2);   // ids 1 and 2 are side 1's
    gGame.flipBoardForTwoHumans = kFalse;
    fillTraysWithMissingPieces();
    // Side 0 has no man on the points, so all 15 go to its tray. Side 1 already has 2, which
    // leaves 13. New ids continue after the two in use, so the first man in tray 26 gets id 3.
    EXPECT_EQ(gPoints[26].count, 15);
    EXPECT_EQ(gPoints[26].owner, 0);
    EXPECT_EQ(gPoints[27].count, 13);
    EXPECT_EQ(gPoints[27].owner, 1);
    EXPECT_EQ(gPoints[26].slots[1], 3);
    EXPECT_EQ(gMenOnBoard[0] + gMenOnBoard[1], 30);

    // With the flip option the side to move fills tray 26, except during a rollout.
    for (bool rollout : {false, true}) {
        clearBoard();
        gGame.flipBoardForTwoHumans = kTrue;
        gGame.sideToMove = 1;
        gRolloutRunning = toFlag(rollout);
        fillTraysWithMissingPieces();
        EXPECT_EQ(gPoints[26].owner, rollout ? 0 : 1);
        EXPECT_EQ(gPoints[27].owner, rollout ? 1 : 0);
    }
}

TEST_F(PlacesTest, AddingTooManyMenCreatesNoneOfThem)
{
    clearBoard();
    addPiecesToPoint(0, 6, 13);
    // With 13 men present, three more would make 16. The whole group is refused rather than cut
    // down to the two that fit, and id 14, the next free one, stays unplaced.
    addPiecesToPoint(0, 5, 3);
    EXPECT_EQ(gPoints[5].count, 0);
    EXPECT_EQ(gPoints[5].owner, kNone);
    EXPECT_EQ(gMenOnBoard[0], 13);
    EXPECT_EQ(gPieces[14].place, 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Pieces were not added"), std::string::npos);
    addPiecesToPoint(0, 5, 2);
    EXPECT_EQ(gPoints[5].count, 2);
    EXPECT_EQ(gMenOnBoard[0], 15);
}

TEST_F(PlacesTest, SlotAndLayerOfEachManOnAPoint)
{
    clearBoard();
    // n: slot, layer (each layer 4 pixels up).
    const int slots[17] = {0, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1};
    // Man n lies in slot (n - 1) % 5 + 1 on layer (n - 1) / 5. For n = 12 that is slot 2 on layer
    // 2, so the rectangle is shifted by -8. Index 0 is padding.
    const int layers[17] = {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3};
    for (int n = 1; n <= 16; ++n) {
        SCOPED_TRACE(n);
        BoardRect next;
        // The rectangle is asked for before the man is put down, and putPieceOnPoint must then
        // report the same one.
        nextPieceSlotRect(7, next);
        EXPECT_EQ(next, offsetRect(slotRect(7, slots[n]), -4 * layers[n]));
        // A place takes 15 men, so for the sixteenth just the predicted rectangle is compared and
        // nothing is put.
        if (n == 16) break;
        BoardRect put;
        // The place takes its owner from the man's record, so his side has to be set before he is
        // put down.
        gPieces[n].side = 0;
        ASSERT_TRUE(putPieceOnPoint(7, put, n));
        EXPECT_EQ(put, next);
    }
    // A man sent to the bar stacks upward there too.
    BoardRect bar;
    nextPieceSlotRect(25, bar);
    EXPECT_EQ(bar, slotRect(25, 1));
}

TEST_F(PlacesTest, TrayPositionsOnBuiltInAndOneImageBoards)
{
    for (int direction : {0, 1}) {
        SCOPED_TRACE(direction);
        // The play direction picks which of the two rectangle sets of a tray is used.
        gMoving.playDirection = static_cast<std::int16_t>(direction);
        gBoardKind = 1;
        clearBoard();
        addPiecesToPoint(1, 27, 15);
        BoardRect rect;
        // On this board kind a tray has a position of its own for each of the 15 men, so man 15
        // lies at position 15 with no layer shift.
        EXPECT_EQ(topPieceOfPoint(27, rect), 15);
        EXPECT_EQ(rect, trayRect(1, direction, 15));
        // A full tray has no next position, and the caller's rectangle must keep its old contents.
        BoardRect untouched{1, 2, 3, 4};
        nextPieceSlotRect(27, untouched);
        EXPECT_EQ(untouched, (BoardRect{1, 2, 3, 4}));

        // Here trays stack like points, five to a layer: man 7 lies at position 2 and man 8 at
        // position 3, both one layer up, hence -4.
        gBoardKind = places::_boardKindOneImage;
        clearBoard();
        addPiecesToPoint(0, 26, 7);
        EXPECT_EQ(topPieceOfPoint(26, rect), 7);
        EXPECT_EQ(rect, offsetRect(trayRect(0, direction, 2), -4));
        nextPieceSlotRect(26, rect);
        EXPECT_EQ(rect, offsetRect(trayRect(0, direction, 3), -4));
    }
}

TEST_F(PlacesTest, TakingAndPuttingKeepTheOwnerTrue)
{
    clearBoard();
    addPiecesToPoint(0, 6, 1);
    gPoints[9].owner = 1;   // stale owner on an empty place
    // Ownership needs at least one man on the place, so the leftover owner does not count.
    EXPECT_FALSE(isOwnedBy(9, 1));
    BoardRect rect;
    EXPECT_EQ(takeTopPiece(6, rect), 1);
    EXPECT_EQ(rect, slotRect(6, 1));
    EXPECT_EQ(gPoints[6].count, 0);
    EXPECT_EQ(gPoints[6].owner, kNone);
    EXPECT_FALSE(isOwnedBy(6, 0));
    ASSERT_TRUE(putPieceOnPoint(9, rect, 1));
    EXPECT_EQ(gPoints[9].owner, 0);
    EXPECT_TRUE(isOwnedBy(9, 0));
}

TEST_F(PlacesTest, AnEmptyPlaceGivesNoMan)
{
    clearBoard();
    BoardRect rect;
    EXPECT_EQ(topPieceOfPoint(4, rect), 0);
    // An empty place still fills in a rectangle, that of slot 5, so the returned 0 is what tells
    // that there is no man.
    EXPECT_EQ(rect, slotRect(4, 5));
    const PointRec before = gPoints[4];
    EXPECT_EQ(takeTopPiece(4, rect), kNone);
    EXPECT_EQ(gPoints[4].count, 0);
    EXPECT_EQ(gPoints[4].owner, before.owner);
    EXPECT_TRUE(messages.empty());
    // A later access does not find a corrupt count.
    addPiecesToPoint(0, 4, 1);
    EXPECT_EQ(topPieceOfPoint(4, rect), 1);
    EXPECT_TRUE(messages.empty());
}

TEST_F(PlacesTest, ANegativeCountReportsError555)
{
    clearBoard();
    gSupportEmail = "help@example.org";
    gPoints[3].count = -1;
    BoardRect rect{9, 9, 9, 9};
    // A negative count is reported and left as it is, unlike an empty place, which gives kNone
    // without a message. The rectangle is not written either.
    EXPECT_EQ(takeTopPiece(3, rect), kNone);
    EXPECT_EQ(gPoints[3].count, -1);
    EXPECT_EQ(rect, (BoardRect{9, 9, 9, 9}));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "There is a problem with the game (error 555). Please save the game and send it to "
                           "help@example.org. Thank you.");
}

TEST_F(PlacesTest, ASixteenthManIsRefusedWithoutChangingHim)
{
    clearBoard();
    addPiecesToPoint(0, 26, 15);
    addPiecesToPoint(1, 3, 1);
    // A successful put rewrites cameFrom and clears inHand, so these planted values would reveal a
    // change made before the refusal.
    gPieces[16].cameFrom = 5;
    gPieces[16].inHand = kTrue;
    const PieceRec man = gPieces[16];
    const PointRec tray = gPoints[26];
    BoardRect rect{1, 1, 1, 1};
    EXPECT_FALSE(putPieceOnPoint(26, rect, 16));
    EXPECT_EQ(gPieces[16].place, man.place);
    EXPECT_EQ(gPieces[16].cameFrom, man.cameFrom);
    EXPECT_EQ(gPieces[16].inHand, man.inHand);
    EXPECT_EQ(gPoints[26].count, tray.count);
    EXPECT_EQ(rect, (BoardRect{1, 1, 1, 1}));
    ASSERT_EQ(messages.size(), 1u);
    // rfind with position 0 matches at the very start of the text or not at all, so this is a
    // prefix test.
    EXPECT_EQ(messages[0].rfind("Error 23 - please email a screenshot to ", 0), 0u);
    EXPECT_NE(messages[0].find("\r\rError 333"), std::string::npos);
}

TEST_F(PlacesTest, CameFromAfterAHitAndAfterAPlainMove)
{
    clearBoard();
    addPiecesToPoint(0, 20, 1);   // id 1: side 0's blot on 20
    addPiecesToPoint(1, 13, 1);   // id 2: side 1's man on 13
    // Side 1 has just moved a man 16 -> 20; the open record is the next one.
    gGame.moveIndex = 5;
    gMoves[4].from = 16;
    gMoves[4].to = 20;
    BoardRect rect;
    ASSERT_EQ(takeTopPiece(20, rect), 1);
    ASSERT_TRUE(putPieceOnPoint(25, rect, 1));
    // A hit man gets the place his hitter came from, 16, not the 20 he stood on himself.
    EXPECT_EQ(gPieces[1].cameFrom, 16);
    EXPECT_EQ(gPieces[1].place, 25);

    gPieces[2].inHand = kTrue;
    ASSERT_EQ(takeTopPiece(13, rect), 2);
    ASSERT_TRUE(putPieceOnPoint(8, rect, 2));
    // In a plain move cameFrom is the place the man was taken from, and putting him down ends his
    // time in the hand.
    EXPECT_EQ(gPieces[2].cameFrom, 13);
    EXPECT_EQ(gPieces[2].inHand, kFalse);
}

TEST(PlaceNumbers, BarsTraysAndSlots)
{
    bgtest::resetAllRecords();
    gPlayers[0].direction = 0;
    gPlayers[1].direction = 1;
    EXPECT_EQ(barPointOf(0), 25);
    EXPECT_EQ(barPointOf(1), 0);
    EXPECT_EQ(trayPointOf(0), 26);
    EXPECT_EQ(trayPointOf(1), 27);
    EXPECT_EQ(traySideOf(26), 0);
    // Place 3 is no tray and still gives side 1, whereas trayIndexOf answers kNone for a place
    // such as 12.
    EXPECT_EQ(traySideOf(3), 1);
    EXPECT_EQ(trayIndexOf(27), 1);
    EXPECT_EQ(trayIndexOf(12), kNone);
    gBoardKind = 1;
    // Trays have point slots just on the one-image board, which moves the last valid place from 25
    // to 27.
    EXPECT_TRUE(hasPointSlots(25));
    EXPECT_FALSE(hasPointSlots(26));
    gBoardKind = places::_boardKindOneImage;
    EXPECT_TRUE(hasPointSlots(27));
    EXPECT_FALSE(hasPointSlots(28));
}

} // namespace
