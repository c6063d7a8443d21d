/*
 * Checks how the points and bars, held as an owner and a count, turn into boards of 26 signed
 * numbers. The player and engine forms make the moving side's men negative and can mirror the
 * points; they differ in which end holds the mover's bar, 25 for the player form and 0 for the
 * engine form. The by-side form and the two saved boards keep side 0 positive and side 1 negative
 * at their own places. The tests start from one position with men on both bars, so a swapped bar
 * or sign shows up.
 */
#include <gtest/gtest.h>

#include <array>

#include "model/Places.h"
#include "model/SignedBoard.h"
#include "tests/support/Reset.h"

namespace {

using Board = std::array<int, 26>;

Board toArray(const SignedBoard& b)
{
    Board out{};
    for (int i = 0; i <= 25; ++i) out[i] = b[i];
    return out;
}

// Side 0 (direction 0, bar 25): 3 on 6, 2 on 13, 1 on its bar. Side 1 (direction 1, bar 0): 4 on 19,
// 2 on 20, 2 on its bar. Point 9 is empty with a stale owner.
void placeBothBars()
{
    bgtest::resetAllRecords();
    clearBoard();
    addPiecesToPoint(0, 6, 3);
    addPiecesToPoint(0, 13, 2);
    addPiecesToPoint(0, 25, 1);
    addPiecesToPoint(1, 19, 4);
    addPiecesToPoint(1, 20, 2);
    addPiecesToPoint(1, 0, 2);
    // The owner is set without adding men, so a conversion that looked at the owner alone would
    // put something on this point.
    gPoints[9].owner = 1;
}

// Places not named stay zero, so an expected board also demands that nothing else is on it.
Board with(std::initializer_list<std::pair<int, int>> entries)
{
    Board b{};
    for (auto [i, v] : entries) b[i] = v;
    return b;
}

TEST(SignedBoard, FiveConversionsWithMenOnBothBars)
{
    placeBothBars();
    struct Case { const char* name; int (*convert)(); const SignedBoard* board; Board expected; };
    // For the mirrored rows a point p moves to 25 - p: side 0's three men on 6 become +3 on 19,
    // and side 1's four on 19 become -4 on 6 because side 1 is moving.
    const Case cases[] = {
        {"player 0", [] { return convertBoardRowsForPlayer(0, 0); }, &gSignedBoard,
         with({{6, -3}, {13, -2}, {19, 4}, {20, 2}, {25, -1}, {0, 2}})},
        {"engine 0", [] { return convertBoardRowsForEngine(0, 0); }, &gEngineInputBoard,
         with({{6, -3}, {13, -2}, {19, 4}, {20, 2}, {0, -1}, {25, 2}})},
        {"player 1 mirrored", [] { return convertBoardRowsForPlayer(1, 1); }, &gSignedBoard,
         with({{19, 3}, {12, 2}, {6, -4}, {5, -2}, {25, -2}, {0, 1}})},
        {"engine 1 mirrored", [] { return convertBoardRowsForEngine(1, 1); }, &gEngineInputBoard,
         with({{19, 3}, {12, 2}, {6, -4}, {5, -2}, {0, -2}, {25, 1}})},
        {"by side", [] { return convertBoardRowsBySide(); }, &gSignedBoard,
         with({{6, 3}, {13, 2}, {25, 1}, {19, -4}, {20, -2}, {0, -2}})},
        {"before move", [] { return saveBoardBeforeMove(); }, &gBoardBeforeMove,
         with({{6, 3}, {13, 2}, {25, 1}, {19, -4}, {20, -2}, {0, -2}})},
        {"after move", [] { return saveBoardAfterMove(); }, &gBoardAfterMove,
         with({{6, 3}, {13, 2}, {25, 1}, {19, -4}, {20, -2}, {0, -2}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.convert(), 0);
        EXPECT_EQ(toArray(*c.board), c.expected);
    }
}

TEST(SignedBoard, MirroringTradesPointsButBarsFollowTheMirrorFlag)
{
    placeBothBars();
    convertBoardRowsForPlayer(0, 0);
    const Board plain = toArray(gSignedBoard);
    convertBoardRowsForPlayer(0, 1);
    const Board mirrored = toArray(gSignedBoard);
    // The bars are left out of this loop because they don't follow the 25 - i rule with their sign
    // kept. For the points it holds: the -3 on 6 turns up as -3 on 19.
    for (int i = 1; i <= 24; ++i) EXPECT_EQ(mirrored[i], plain[25 - i]) << i;
    // Mirrored: the player's bar is taken from place 0 (side 1's two men, negated), the other from 25.
    EXPECT_EQ(mirrored[25], -2);
    EXPECT_EQ(mirrored[0], 1);
}

TEST(SignedBoard, SideFixedFormsIgnoreWhoMovesAndCountNoStaleOwner)
{
    placeBothBars();
    // Both stale owners are tried, 0 on point 9 and 1 on point 10, since the two take opposite
    // signs and either must still come out as zero.
    gPoints[9].count = 0;
    gPoints[9].owner = 0;
    gPoints[10].owner = 1;   // empty again, stale owner 1
    convertBoardRowsBySide();
    EXPECT_EQ(gSignedBoard[9], 0);
    EXPECT_EQ(gSignedBoard[10], 0);
    EXPECT_EQ(gSignedBoard[19], -4);
    saveBoardBeforeMove();
    EXPECT_EQ(gBoardBeforeMove[10], 0);
}

} // namespace
