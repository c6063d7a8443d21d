/*
 * Checks the text dump of the turn and move records and the way it is saved to the desktop. The
 * tests fill the global turn and move tables, build the text with turnAndMoveRecordsText, and
 * compare it with fixed lines or with the file saveTurnAndMoveRecords wrote. Damaged indices and a
 * failing write are covered too, since neither may throw or destroy an earlier dump.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "model/DiceTable.h"
#include "model/GameRecord.h"
#include "model/GameRecordDump.h"
#include "model/GameState.h"
#include "model/Services.h"
#include "platform/core/Folders.h"
#include "platform/core/TextFile.h"
#include "tests/support/Reset.h"
#include "tests/support/TestDirs.h"

namespace {

struct GameRecordDump : ::testing::Test {
    void SetUp() override
    {
        bgtest::resetAllRecords();
        // The scratch home must be in place before desktopFolder is asked for, so that the tests
        // write there and not on the real desktop.
        bgtest::useScratchHome("record-dump");
        platform::makeFolders(platform::desktopFolder());
    }
    // Runs even when a failed ASSERT ends the test early, so an armed write failure cannot leak
    // into the next test.
    void TearDown() override { platform::injectWriteFailureAfter(-1); }

    // Two turns: the opening 6-1 with one man moved, then a 6-6 turn offered a double and dropped.
    static void twoTurns()
    {
        gGame.turnIndex = 2;
        gTurns[0].firstMove = 0;
        // A last move below the first means the turn has no moves. Turn 2 uses the same form with
        // first 2 and last 1.
        gTurns[0].lastMove = -1;
        TurnRec& opening = gTurns[1];
        opening.dice[0] = 6;
        opening.dice[1] = 1;
        opening.side = 1;
        opening.firstMove = 1;
        opening.lastMove = 1;
        opening.cubeOwnerStart = 2;
        opening.cubeOwnerEnd = 2;
        opening.cubeValueEnd = 1;
        opening.movesMade = 1;
        opening.diceMovesAllowed = 2;
        opening.diceMovesUsed = 1;
        opening.finished = kTrue;
        MoveRec& move = gMoves[1];
        move.from = 13;
        move.to = 7;
        move.diceUsed[0] = kTrue;
        move.turn = 1;
        move.side = 1;
        move.piece = 7;
        TurnRec& doubles = gTurns[2];
        doubles.dice[0] = doubles.dice[1] = doubles.dice[2] = doubles.dice[3] = 6;
        doubles.side = 0;
        doubles.firstMove = 2;
        doubles.lastMove = 1;
        doubles.cubeValueEnd = 2;
        doubles.doubleOffered = kTrue;
        doubles.doubleDropped = kTrue;
        doubles.diceMovesAllowed = 4;
        doubles.takenBack = 2;
    }
};

TEST_F(GameRecordDump, TurnLinesEachFollowedByTheirMoveLines)
{
    twoTurns();
    // True flags print as -1, and the minus sign takes the place of the separating space, hence
    // "1-1" and "2-1". Turn lines show the first two dice, so the 6-6 turn prints two sixes. A
    // move takes two lines, with its piece, here 7, alone on the second.
    const std::string expected =
        " 0   0 0 0 0 0-1 0 0 0 0 0 0 0 0 0 0 0\r"
        " 1   6 1 0 1 1 1 2 2 1 0 0 0 1 2 1-1 0\r"
        "    1   13 7 0-1 0 0 0 1 1 0\r"
        " 7\r"
        " 2   6 6 0 0 2 1 0 0 2-1 0-1 0 4 0 0 2\r";
    EXPECT_EQ(turnAndMoveRecordsText(), expected);
}

TEST_F(GameRecordDump, DamagedIndicesAreKeptInsideTheTables)
{
    // Gives every turn an empty move range first, so that just turns 3 and 4 add move lines.
    for (TurnRec& turn : gTurns) turn.lastMove = -1;
    // 900 is cut to the last turn, 300. Turn 3's range -40 to 0 shrinks to move 0, and turn 4's
    // end of 30000 to the last move, which makes 301 + 2 + 2 = 305 lines.
    gGame.turnIndex = 900;
    gTurns[3].firstMove = -40;
    gTurns[3].lastMove = 0;
    gTurns[4].firstMove = record::_lastMoveIndex;
    gTurns[4].lastMove = 30000;
    std::string text;
    ASSERT_NO_THROW(text = turnAndMoveRecordsText());
    std::vector<std::string> lines = platform::splitLines(text);
    // 301 turn lines and two lines for each of the moves 0 and the last.
    EXPECT_EQ(lines.size(), 301u + 2 + 2);
    EXPECT_EQ(lines.back().substr(0, 5), " 300 ");

    gGame.turnIndex = -3;
    gTurns[0].lastMove = -1;
    ASSERT_NO_THROW(text = turnAndMoveRecordsText());
    EXPECT_EQ(platform::splitLines(text).size(), 1u) << "turn 0 only";
}

TEST_F(GameRecordDump, FileOnTheDesktopIsReplacedAndTheDiceFileIsLeftAlone)
{
    const std::string dicePath = randomDiceRollsPath();
    ASSERT_TRUE(platform::writeFileAtomic(dicePath, " 3, 5\r"));
    ASSERT_TRUE(platform::writeFileAtomic(turnAndMoveRecordsPath(), "an older dump that is much longer\r"));
    twoTurns();
    saveTurnAndMoveRecords();
    std::string written;
    ASSERT_TRUE(platform::readWholeFile(turnAndMoveRecordsPath(), written));
    EXPECT_EQ(written, turnAndMoveRecordsText());
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // path begins with the desktop folder.
    EXPECT_EQ(turnAndMoveRecordsPath().rfind(platform::desktopFolder(), 0), 0u);
    std::string dice;
    ASSERT_TRUE(platform::readWholeFile(dicePath, dice));
    EXPECT_EQ(dice, " 3, 5\r");
}

TEST_F(GameRecordDump, FailedWriteKeepsTheEarlierDump)
{
    ASSERT_TRUE(platform::writeFileAtomic(turnAndMoveRecordsPath(), "earlier\r"));
    twoTurns();
    platform::injectWriteFailureAfter(10);
    EXPECT_NO_THROW(saveTurnAndMoveRecords());
    // Disarmed before the file is read back, so the injected failure affects the save alone.
    platform::injectWriteFailureAfter(-1);
    std::string kept;
    ASSERT_TRUE(platform::readWholeFile(turnAndMoveRecordsPath(), kept));
    EXPECT_EQ(kept, "earlier\r");
    // The user is told which file and why, not only the developer log.
    EXPECT_EQ(gStatusText.view(), "\"Turn and Move Records\" not written: " + std::string(std::strerror(EIO)));
    // The line holds 63 characters: the reasons a user may meet are seen whole.
    for (const int error : {ENOENT, ENOSPC, EACCES, EROFS, EDQUOT}) {
        showFileNotWritten("Turn and Move Records", std::strerror(error));
        const std::string shown(gStatusText.view());
        EXPECT_TRUE(shown.ends_with(std::strerror(error))) << shown;
    }
}

} // namespace
