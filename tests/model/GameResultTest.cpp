/*
 * Checks how a game ends: who won, by what kind of result, for how many points, and how that
 * reaches the statistics and the result text. The board decides winner and kind when the game was
 * played out, while a dropped double or a resignation uses the winner and kind recorded
 * beforehand. The rules may then lower the kind, and the points are the kind times the counted
 * cube. Later steps read these results from the shared game record, so the statistics and text
 * tests fill that record directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/EndOfGame.h"
#include "model/GameResult.h"
#include "model/GameState.h"
#include "model/MatchState.h"
#include "model/MessageTable.h"
#include "model/Places.h"
#include "model/Players.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "model/Stats.h"
#include "tests/support/Reset.h"

namespace {

// One stack of men on a board; places run from 0 to 27, with the trays at 26 and 27.
struct Place { int place; int side; int count; };

struct GameEnd : ::testing::Test {
    void SetUp() override
    {
        bgtest::resetAllRecords();
        // Direction 0 bears off into tray 26 and direction 1 into tray 27. Winner and home are
        // judged by direction, not by side number.
        gPlayers[0].direction = 0;
        gPlayers[1].direction = 1;
        gPlayers[0].name = "Ann";
        gPlayers[1].name = "Computer";
        gCube.value = 1;
        gPlayType = play::_singleGame;
        // Each message holds its own number, so an expected text such as "m84" shows which message
        // was picked.
        for (int n : {84, 85, 86, 87, 89, 243, 244, 245, 309, 314, 315, 325, 330, 331})
            gMessages[n] = "m" + std::to_string(n);
    }
    static void board(const std::vector<Place>& men)
    {
        // Empties the places first, since tests set up several boards in a row and men of an
        // earlier one would otherwise stay.
        for (int p = 0; p <= 27; ++p) {
            gPoints[p].count = 0;
            gPoints[p].owner = kNone;
        }
        for (const Place& m : men) {
            gPoints[m.place].count = static_cast<std::int16_t>(m.count);
            gPoints[m.place].owner = static_cast<std::int16_t>(m.side);
        }
    }
};

TEST_F(GameEnd, ResultOfAGameTable)
{
    struct Case {
        const char* name;
        std::vector<Place> men;
        int cube;
        bool jacoby, noBackgammons;
        // How the game ended before the board was done: 0 played out, else declined/resigned with these.
        int early;  // 1 declined, 2 resigned
        // The recorded pair is copied into the game only when early is not 0; in the other rows
        // the zeros are placeholders and the board must supply the answer.
        int recordedWinner, recordedKind;
        // Kind is 1 for a single game, 2 for a gammon and 3 for a backgammon, and doubles as the
        // multiplier: kind 3 at cube 4 gives 12 points.
        int winner, kind, counted, points;
    };
    const std::vector<Place> sideZeroWinsLoserOnBar = {{26, 0, 15}, {0, 1, 1}, {12, 1, 14}};
    // A dropped double counts the cube before the offer, so 8 dropped gives 4 points. With Jacoby,
    // a gammon at cube 1 falls to a single game, but at cube 2 it stays and gives 4. Without
    // backgammons, kind 3 becomes 2. These reductions apply to resignations as well.
    const Case cases[] = {
        {"single game: the loser has borne off", {{26, 0, 15}, {27, 1, 3}, {20, 1, 12}}, 2, false, false, 0, 0, 0, 0, 1, 2, 2},
        {"gammon", {{26, 0, 15}, {20, 1, 15}}, 1, false, false, 0, 0, 0, 0, 2, 1, 2},
        {"Jacoby, cube never turned", {{26, 0, 15}, {20, 1, 15}}, 1, true, false, 0, 0, 0, 0, 1, 1, 1},
        {"Jacoby, cube turned", {{26, 0, 15}, {20, 1, 15}}, 2, true, false, 0, 0, 0, 0, 2, 2, 4},
        {"backgammon, man on the bar, cube 4", sideZeroWinsLoserOnBar, 4, false, false, 0, 0, 0, 0, 3, 4, 12},
        {"no backgammons: a gammon", sideZeroWinsLoserOnBar, 4, false, true, 0, 0, 0, 0, 2, 4, 8},
        {"backgammon, man in the winner's home", {{26, 0, 15}, {5, 1, 1}, {12, 1, 14}}, 1, false, false, 0, 0, 0, 0, 3, 1, 3},
        {"side 1 wins a backgammon", {{27, 1, 15}, {20, 0, 1}, {8, 0, 14}}, 2, false, false, 0, 0, 0, 1, 3, 2, 6},
        {"double to 2 dropped", {{3, 0, 15}, {20, 1, 15}}, 2, false, false, 1, 1, 1, 1, 1, 1, 1},
        {"double to 8 dropped", {{3, 0, 15}, {20, 1, 15}}, 8, false, false, 1, 0, 1, 0, 1, 4, 4},
        {"resigned backgammon", {{3, 0, 15}, {20, 1, 15}}, 2, false, false, 2, 1, 3, 1, 3, 2, 6},
        {"resigned backgammon, no backgammons", {{3, 0, 15}, {20, 1, 15}}, 2, false, true, 2, 1, 3, 1, 2, 2, 4},
        {"resigned gammon, Jacoby, cube 1", {{3, 0, 15}, {20, 1, 15}}, 1, true, false, 2, 0, 2, 0, 1, 1, 1},
        {"resigned gammon, Jacoby, cube 2", {{3, 0, 15}, {20, 1, 15}}, 2, true, false, 2, 0, 2, 0, 2, 2, 4},
        {"cube past 8 bits", {{26, 0, 15}, {20, 1, 15}}, 256, false, false, 0, 0, 0, 0, 2, 256, 512},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The two early-end flags are only ever set in this loop, so without a fresh start a
        // dropped double would leak into the resignation rows. The call also restores the cube and
        // the players.
        SetUp();
        board(c.men);
        gCube.value = static_cast<std::int16_t>(c.cube);
        gRules.jacobyRule = toFlag(c.jacoby);
        gRules.noBackgammons = toFlag(c.noBackgammons);
        if (c.early == 1) gGame.doubleDropped = kTrue;
        if (c.early == 2) gGame.conceded = kTrue;
        if (c.early) {
            gGame.winner = static_cast<std::int16_t>(c.recordedWinner);
            gGame.resultKind = static_cast<std::int16_t>(c.recordedKind);
        }
        computeGameResult();
        EXPECT_EQ(gGame.winner, c.winner);
        EXPECT_EQ(gGame.resultKind, c.kind);
        EXPECT_EQ(gGame.cubeValueCounted, c.counted);
        EXPECT_EQ(gGame.pointsWon, c.points);
    }
}

TEST_F(GameEnd, TurnedBoardOfTwoHumansIsJudgedInItsOrientation)
{
    // Side 1 bears off into tray 26 while the board is turned for it; side 0 now plays toward tray 27.
    gPlayers[0].direction = 1;
    gPlayers[1].direction = 0;
    gGame.twoHumans = kTrue;
    board({{26, 1, 15}, {0, 0, 1}, {15, 0, 14}});
    EXPECT_EQ(gameWinner(), 1);
    // Side 0 has a man on place 0, which counts as being in the winner's home and makes the result
    // a backgammon.
    EXPECT_TRUE(loserInWinnersHome(1));
    computeGameResult();
    EXPECT_EQ(gGame.resultKind, 3);
    // The same loser with a man in tray 27, its own tray now: a single game.
    board({{26, 1, 15}, {27, 0, 1}, {15, 0, 14}});
    EXPECT_EQ(resultKind(), 1);
    // Its men in places 19..25 are far from this winner's home.
    board({{26, 1, 15}, {25, 0, 1}, {19, 0, 14}});
    EXPECT_FALSE(loserInWinnersHome(1));
}

TEST_F(GameEnd, StaleOwnerOfAnEmptyPlaceIsNoManThere)
{
    board({{26, 0, 15}, {12, 1, 15}});
    // Place 4 lies in the winner's home, so testing the owner without the count would turn this
    // gammon into a backgammon.
    gPoints[4].owner = 1;  // emptied, owner left behind
    EXPECT_FALSE(loserInWinnersHome(0));
    EXPECT_EQ(resultKind(), 2);
}

TEST_F(GameEnd, GameOverWhenATrayIsFull)
{
    // Both trays stand one man short at 14, the closest a board can come without ending the game.
    board({{26, 0, 14}, {1, 0, 1}, {27, 1, 14}, {24, 1, 1}});
    EXPECT_FALSE(checkGameOver());
    EXPECT_EQ(gGame.gameOver, kFalse);
    board({{27, 1, 15}, {1, 0, 15}});
    EXPECT_TRUE(checkGameOver());
    EXPECT_EQ(gGame.gameOver, kTrue);
}

TEST_F(GameEnd, MoveIsCompleteWhenThePipsOfTheBestPlayAreMoved)
{
    int graded = 0;
    // The hook refers to a local counter, so it may be called only until this test returns.
    services::hooks().gradeHumanMove = [&] { ++graded; };
    board({{6, 0, 15}, {19, 1, 15}});
    gGame.openingRollPending = kTrue;
    gTutor.tutorActive = kTrue;
    gMustUsePips = 5;  // the best play of 5-2 could use only the 5
    // 2 of 5 pips leave the move open and the opening flag untouched; reaching 5 completes it,
    // clears the flag and grades the play once.
    gPipsMovedThisTurn = 2;
    EXPECT_FALSE(checkMoveComplete());
    EXPECT_EQ(gGame.openingRollPending, kTrue);
    gPipsMovedThisTurn = 5;
    EXPECT_TRUE(checkMoveComplete());
    EXPECT_EQ(gGame.openingRollPending, kFalse);
    EXPECT_EQ(graded, 1);
    // No move possible: complete at once, and nothing to grade.
    gMustUsePips = 0;
    gPipsMovedThisTurn = 0;
    EXPECT_TRUE(checkMoveComplete());
    EXPECT_EQ(graded, 1);
    // The last man borne off ends the move whatever the pips.
    board({{26, 0, 15}, {19, 1, 15}});
    // No pips have been moved, so 0 of 9 alone would leave the move open; the full tray decides.
    gMustUsePips = 9;
    EXPECT_TRUE(checkMoveComplete());
}

TEST_F(GameEnd, StatisticsOfTheGame)
{
    gGame.winner = 1;
    gGame.resultKind = 2;
    gGame.pointsWon = 4;
    // Concessions, declined cubes and aborted games are booked to the loser, the side other than
    // the winner, while points and gammons go to the winner.
    gGame.conceded = kTrue;
    updateGameStats();
    EXPECT_EQ(gSessionStats.pointsWon[1], 4);
    EXPECT_EQ(gGameStats.pointsWon[1], 4);
    EXPECT_EQ(gRunningStats.gamesWon[1], 1);
    EXPECT_EQ(gSessionStats.gammonsWon[1], 1);
    // Points enter the per-game statistics too, but the gammon appears in the session's count and
    // not here.
    EXPECT_EQ(gGameStats.gammonsWon[1], 0);
    EXPECT_EQ(gSessionStats.backgammonsWon[1], 0);
    EXPECT_EQ(gSessionStats.gamesConceded[0], 1);
    EXPECT_EQ(gSessionStats.cubesDeclined[0], 0);

    // Statistics add up across calls, so the second game needs empty totals for its expected
    // counts of 1.
    bgtest::resetAllRecords();
    gGame.winner = 0;
    gGame.resultKind = 1;
    gGame.pointsWon = 1;
    gGame.doubleDropped = kTrue;
    gGame.abandoned = kTrue;
    updateGameStats();
    EXPECT_EQ(gSessionStats.cubesDeclined[1], 1);
    EXPECT_EQ(gSessionStats.gamesAborted[1], 1);
    EXPECT_EQ(gSessionStats.gammonsWon[0], 0);
}

TEST_F(GameEnd, ResultText)
{
    struct Case {
        const char* name;
        int kind, points;
        bool resigned, declined, abandoned, notCounted;
        const char* text;
    };
    // The kind picks message 85, 86 or 87, and the points choose between 331 for one point and 89
    // for more. The first line ends in a carriage return even when nothing follows; an early end
    // adds its reason after it, and an uncounted game adds message 245.
    const Case cases[] = {
        {"one point", 1, 1, false, false, false, false, "Ann m84 m85 m330 - 1 m331\r"},
        {"two points", 2, 2, false, false, false, false, "Ann m84 m86 m330 - 2 m89\r"},
        {"resigned backgammon", 3, 6, true, false, false, false, "Ann m84 m87 m330 - 6 m89\rm243"},
        {"dropped, not counted", 1, 1, false, true, false, true, "Ann m84 m85 m330 - 1 m331\rm244 - m245"},
        {"abandoned", 1, 1, false, false, true, false, "Ann m84 m85 m330 - 1 m331\rm325"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All fields the text depends on are written in each round because this loop does not
        // reset the records; a flag left true would add a wrong second line.
        gGame.winner = 0;
        gGame.resultKind = static_cast<std::int16_t>(c.kind);
        gGame.pointsWon = static_cast<std::int16_t>(c.points);
        gGame.conceded = toFlag(c.resigned);
        gGame.doubleDropped = toFlag(c.declined);
        gGame.abandoned = toFlag(c.abandoned);
        gGame.notCounted = toFlag(c.notCounted);
        EXPECT_EQ(gameResultText().view(), c.text);
    }
}

TEST_F(GameEnd, ResultTextOfAFinishedMatch)
{
    gPlayType = play::_matchPlay;
    gMatchOver = kTrue;
    gGame.winner = 1;
    gGame.resultKind = 1;
    gGame.pointsWon = 1;
    // Side 1 winning gets this wording only when the players are not two humans; otherwise the
    // winner is named with message 309, as side 0 is.
    EXPECT_EQ(gameResultText().view(), "Computer m315\rm314");
    gGame.twoHumans = kTrue;
    EXPECT_EQ(gameResultText().view(), "Computer, m309");
    gGame.twoHumans = kFalse;
    gGame.winner = 0;
    EXPECT_EQ(gameResultText().view(), "Ann, m309");
    // Match play alone is not enough: until the match is over, the ordinary game text is used.
    gMatchOver = kFalse;
    EXPECT_EQ(gameResultText().view(), "Ann m84 m85 m330 - 1 m331\r");
}

TEST_F(GameEnd, ResultTextIsCutAt255Bytes)
{
    gPlayers[0].name = std::string(250, 'n');
    gGame.winner = 0;
    gGame.resultKind = 1;
    gGame.pointsWon = 1;
    platform::Str255 text = gameResultText();
    EXPECT_EQ(text.size(), 255u);
    // The name takes 250 bytes and " m84 " the remaining 5, so the text breaks off before the kind
    // of result.
    EXPECT_EQ(text.view().substr(250), " m84 ");
}

} // namespace
