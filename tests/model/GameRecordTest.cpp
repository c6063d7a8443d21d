/*
 * Exercises the tables that record a game as turns and moves, and the check that tells a start
 * position from any other board. Opening a game leaves turn 1 and move 1 current; advancing a turn
 * closes the current one at its last move and opens the next for the opponent of the side to move.
 * When no record is left, the advance fails and the game ends as abandoned. The tables are
 * globals, so the fixture resets them first and then collects messages and menu calls through
 * hooks for the tests to inspect.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/Places.h"
#include "model/Services.h"
#include "platform/core/RuntimeAlert.h"
#include "platform/core/PrivateEvents.h"
#include "tests/support/Reset.h"

namespace {

class GameRecordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bgtest::resetAllRecords();
        // The hooks capture the fixture's address, so they are usable only while this fixture
        // lives; each test installs its own.
        services::hooks().showInformationMessage = [this](std::string_view text) {
            messages.emplace_back(text);
        };
        services::hooks().setMenuItemEnabled = [this](int menu, int item, bool enabled) {
            menuCalls.emplace_back(menu, item, enabled);
        };
    }

    std::vector<std::string> messages;
    std::vector<std::tuple<int, int, bool>> menuCalls;
};

TEST_F(GameRecordTest, ANewGameOpensTurnOneAndMoveOne)
{
    // The cube, its owner and turn 7 get values a new game must not keep, so the expectations
    // below prove an overwrite and not a lucky default.
    gGame.sideToMove = 0;
    gCube.value = 8;
    gCube.owner = 1;
    gTurns[7].side = 1;
    openNewGameRecord();
    // Turn 0 serves as a finished predecessor ending at move 0 with a centred cube at 1; turn 1
    // then starts one move later, at move 1.
    EXPECT_EQ(gTurns[0].finished, kTrue);
    EXPECT_EQ(gTurns[0].lastMove, 0);
    EXPECT_EQ(gTurns[0].cubeValueEnd, 1);
    EXPECT_EQ(gTurns[0].cubeOwnerEnd, game::_cubeCentred);
    EXPECT_EQ(gGame.turnIndex, 1);
    EXPECT_EQ(gGame.moveIndex, 1);
    const TurnRec& turn = gTurns[1];
    EXPECT_EQ(turn.firstMove, 1);
    EXPECT_EQ(turn.side, 1);   // the opponent of the side to move at that moment
    EXPECT_EQ(turn.cubeValueStart, 1);
    EXPECT_EQ(turn.cubeValueEnd, 1);
    EXPECT_EQ(turn.cubeOwnerStart, game::_cubeCentred);
    EXPECT_EQ(turn.finished, kFalse);
    EXPECT_EQ(gMoves[1].turn, 1);
    EXPECT_EQ(gMoves[1].side, 1);
    EXPECT_EQ(gMoves[0].turn, 1);
    EXPECT_EQ(gCube.previousOwner, game::_cubeCentred);
    EXPECT_EQ(gTurns[7].side, 0);   // cleared
}

TEST_F(GameRecordTest, ATurnWithoutMovesClosesBeforeItsFirstMove)
{
    openNewGameRecord();
    gGame.sideToMove = 1;
    ASSERT_TRUE(nextTurnRecord());
    // A turn's length follows from its bounds: first move 1 and last move 0 give 0 - 1 + 1 = 0
    // moves made.
    EXPECT_EQ(gTurns[1].lastMove, gTurns[1].firstMove - 1);
    EXPECT_EQ(gTurns[1].movesMade, 0);
    EXPECT_EQ(gTurns[1].finished, kTrue);
    EXPECT_EQ(gTurns[2].side, 0);
}

TEST_F(GameRecordTest, RecordsAreZeroUntilStampedAndOnlyFourStepsAreEmptied)
{
    gMoves[3].side = 1;
    clearGameRecords();
    EXPECT_EQ(gMoves[3].side, 0);
    nextMoveRecord();
    // Clearing writes 0, while advancing stamps a move with kNone when no side is known, so the
    // two states stay distinguishable.
    EXPECT_EQ(gMoves[1].side, kNone);
    // Each step holds its own index, which shows exactly where the wipe stops: 1 to 4 become
    // kNone, 5 to 15 keep their number.
    for (int k = 1; k <= 15; ++k) gTurnSteps[k].piece = static_cast<std::int16_t>(k);
    nextTurnRecord();
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(gTurnSteps[k].piece, kNone);
    for (int k = 5; k <= 15; ++k) EXPECT_EQ(gTurnSteps[k].piece, k);
}

TEST_F(GameRecordTest, AFullRecordEndsTheGameAsAbandoned)
{
    // A long game: every turn moves four men until the record has no room for another turn.
    openNewGameRecord();
    int turns = 0;
    while (true) {
        bool stopped = false;
        for (int man = 0; man < 4 && !stopped; ++man) {
            gMoves[gGame.moveIndex].from = 13;
            stopped = !nextMoveRecord();
        }
        // Either table may fill first, so a failed move and a failed turn both leave the loop.
        if (stopped || !nextTurnRecord()) break;
        // The side flips after a successful advance only. When the record fills, sideToMove still
        // names the side that was playing, and the win goes to the other one.
        gGame.sideToMove = static_cast<std::int16_t>(1 - gGame.sideToMove);
        ++turns;
        // Ends the loop with a failure if neither call ever reports a full record.
        ASSERT_LT(turns, 1000);
    }
    EXPECT_LE(gGame.turnIndex, record::_lastTurnIndex);
    EXPECT_LE(gGame.moveIndex, record::_lastMoveIndex);
    // Turn 1 is open before the loop, so 299 successful advances reach turn 300.
    EXPECT_GE(turns, 299);   // four men a turn fit for the whole table of turns
    EXPECT_EQ(gGame.abandoned, kTrue);
    EXPECT_EQ(gGame.gameOver, kTrue);
    EXPECT_EQ(gGame.resultKind, game::_resultSingle);
    EXPECT_EQ(gGame.winner, 1 - gGame.sideToMove);
    ASSERT_EQ(messages.size(), 1u);
    ASSERT_EQ(platform::privateEvents().pending(), 1u);
    platform::PrivateEvent event;
    ASSERT_TRUE(platform::privateEvents().take(event));
    EXPECT_EQ(event.kind, 107);
    // Asking again shows nothing more.
    EXPECT_FALSE(nextTurnRecord());
    EXPECT_EQ(messages.size(), 1u);
}

void placeStart(bool mirrored)
{
    clearBoard();
    // Mirroring swaps which side owns the stacks, not where they stand: normally side 0 has 24,
    // 13, 8 and 6, mirrored side 1 has them. Both sides keep 2 + 5 + 3 + 5 = 15 men.
    const int high = mirrored ? 1 : 0;
    const int low = 1 - high;
    struct Stack { int side, place, men; };
    const Stack stacks[] = {
        {high, 24, 2}, {high, 13, 5}, {high, 8, 3}, {high, 6, 5},
        {low, 1, 2},   {low, 12, 5},  {low, 17, 3}, {low, 19, 5},
    };
    for (const Stack& s : stacks) addPiecesToPoint(s.side, s.place, s.men);
}

TEST_F(GameRecordTest, StartPositionIsRecognisedOnlyWithTheRightOwners)
{
    struct Case { const char* name; bool mirrored, wrongOwners, ninthPlace, accepted; };
    const Case cases[] = {
        {"standard", false, false, false, true},
        {"mirror", true, false, false, true},
        {"owners not a start", false, true, false, false},
        {"a man on the bar too", false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        menuCalls.clear();
        placeStart(c.mirrored);
        if (c.wrongOwners) {
            // Swap the owners of points 13 and 12: counts still match a start.
            gPoints[13].owner = 1;
            gPoints[12].owner = 0;
        }
        if (c.ninthPlace) {
            // The eight start stacks stay correct here, so the board can be refused only by
            // looking beyond them.
            gPoints[25].count = 1;
            gPoints[25].owner = 0;
        }
        // Set before detection, so a refused board has to clear the flag itself. Turn 9 and move
        // 20 likewise tell a rewind to 1 from indices left alone.
        gGame.openingRollPending = kTrue;
        gGame.turnIndex = 9;
        gGame.moveIndex = 20;
        detectStartPosition();
        EXPECT_EQ(gGame.openingRollPending, toFlag(c.accepted));
        EXPECT_EQ(gGame.turnIndex, c.accepted ? 1 : 9);
        EXPECT_EQ(gGame.moveIndex, c.accepted ? 1 : 20);
        if (c.accepted) {
            // The vector compares order as well as content: item 15 of menu 4 goes off before item
            // 1 of menu 2.
            EXPECT_EQ(menuCalls, (std::vector<std::tuple<int, int, bool>>{{4, 15, false}, {2, 1, false}}));
        } else {
            EXPECT_TRUE(menuCalls.empty());
        }
    }
}

TEST_F(GameRecordTest, IndicesOutsideTheTablesRaiseTheAlert)
{
    // The subscript itself throws, one past the end as well as below zero, so a bad index is
    // stopped before a record is reached.
    EXPECT_THROW(gTurns[record::_lastTurnIndex + 1], platform::RangeAlertError);
    EXPECT_THROW(gMoves[-1], platform::RangeAlertError);
    EXPECT_THROW(gTurnSteps[16], platform::RangeAlertError);
}

} // namespace
