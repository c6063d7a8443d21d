/*
 * Checks the opening book at three levels: the table itself, the plays it puts into the ranked
 * tables, and the choice between its two variants. State passes through globals: the fixture
 * resets them and sets up the starting position, offer() describes a roll and calls
 * insertBookOpening, and the tests read the answer from bestMoves without advice or
 * bestMovesDisplay with advice 255. The last test runs the full search instead and looks for the
 * book's resulting positions among the generated ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/PositionFacts.h"
#include "engine/EngineRecords.h"
#include "engine/MoveSearch.h"
#include "engine/OpeningBook.h"
#include "model/GameState.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "platform/core/Random.h"
#include "tests/engine/ReferencePlays.h"
#include "tests/support/Reset.h"

using namespace bgtest;

namespace {

// Stands at namespace scope because the hook installed in SetUp is a lambda without captures.
std::vector<std::string> gMessages;

class OpeningBookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bgtest::resetAllRecords();
        gMessages.clear();
        services::hooks().showInformationMessage = [](std::string_view t) { gMessages.emplace_back(t); };
        gEngineBoard = toBoard(startPosition());
    }
    // Clears both tables first, so a count afterwards covers this call alone. A 4-4 sets four dice
    // and the doubles flag, a 5-2 two dice and no flag.
    void offer(int die1, int die2, std::uint8_t advice)
    {
        clearBestMoveTables();
        gRollDiceCount = die1 == die2 ? 4 : 2;
        gDoublesRolled = die1 == die2 ? kTrue : kFalse;
        insertBookOpening(advice, static_cast<std::int16_t>(die1), static_cast<std::int16_t>(die2));
    }
};

// Counts filled entries from the top and stops at the first empty one, looking no further than
// entry 5.
int rankedPlays(const BestMoveTable& t)
{
    int n = 0;
    while (n < 6 && holdsPlay(t[n])) ++n;
    return n;
}

} // namespace

TEST_F(OpeningBookTest, StartUpCheckPassesTheBookAndReportsAFaultyCell)
{
    initOpeningMoves();
    EXPECT_TRUE(gMessages.empty());
    // A cell holds two moves as from, to, from, to, and is indexed by variant, lower die, higher
    // die.
    gOpeningBook[0][2][5][1] = 21;  // 24/21 with a 5-2: neither die, and the sum is wrong
    checkOpeningMoves();
    ASSERT_EQ(gMessages.size(), 2u);
    EXPECT_EQ(gMessages[0], "opening moves table not correct for 0 2- 5");
    EXPECT_EQ(gMessages[1], "something is wrong with 0 2- 5");
    gMessages.clear();
    // Rebuilds the table, which also undoes the damaged 5-2 cell; otherwise its messages would
    // join the next check.
    initOpeningMoves();
    // 13/11 and 24/23 use the 2 and the 1 correctly, so only their order is at fault: the move
    // from the higher point must come first.
    gOpeningBook[1][1][2] = OpeningBookCell{};
    gOpeningBook[1][1][2][0] = 13;
    gOpeningBook[1][1][2][1] = 11;
    gOpeningBook[1][1][2][2] = 24;
    gOpeningBook[1][1][2][3] = 23;
    checkOpeningMoves();
    ASSERT_EQ(gMessages.size(), 1u);
    EXPECT_EQ(gMessages[0], "moves out of sequence 1 1- 2");
}

TEST_F(OpeningBookTest, EitherDiceOrderUsesTheSameCell)
{
    offer(5, 2, 0);
    // Taken as a copy, because the next offer clears the table.
    BestMoveRec first = bestMoves[0];
    offer(2, 5, 0);
    EXPECT_EQ(bestMoves[0].steps[1].fromPoint, first.steps[1].fromPoint);
    EXPECT_EQ(bestMoves[0].steps[1].toPoint, first.steps[1].toPoint);
    EXPECT_EQ(bestMoves[0].steps[2].toPoint, first.steps[2].toPoint);
}

TEST_F(OpeningBookTest, DoublesPlayEachMoveTwice)
{
    offer(4, 4, 255);
    EXPECT_EQ(rankedPlays(bestMovesDisplay), 1);
    const BestMoveRec& e = bestMovesDisplay[0];
    EXPECT_EQ(e.diceUsed, 4);
    EXPECT_EQ(e.pipsPlayed, 16);
    EXPECT_EQ(e.totalScore, 99.0f);
    // The cell's first move is played twice before its second, so both men reach 9 before either
    // goes on to 5. Steps count from 1, but dieIndex from 0.
    const int expected[4][2] = {{13, 9}, {13, 9}, {9, 5}, {9, 5}};
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(e.steps[i].fromPoint, expected[i - 1][0]);
        EXPECT_EQ(e.steps[i].toPoint, expected[i - 1][1]);
        EXPECT_EQ(e.steps[i].dieIndex, i - 1);
    }
}

TEST_F(OpeningBookTest, AdviceListsTheAlternativeWhereThereIsOne)
{
    offer(3, 1, 255);
    EXPECT_EQ(rankedPlays(bestMovesDisplay), 1);
    offer(2, 1, 255);
    ASSERT_EQ(rankedPlays(bestMovesDisplay), 2);
    EXPECT_EQ(bestMovesDisplay[0].totalScore, 99.0f);
    EXPECT_EQ(bestMovesDisplay[0].steps[1].fromPoint, 13);
    EXPECT_EQ(bestMovesDisplay[0].steps[1].toPoint, 11);
    EXPECT_EQ(bestMovesDisplay[0].steps[2].fromPoint, 6);
    // The alternative scores one point less than the main play's 99, which keeps it in second
    // place.
    EXPECT_EQ(bestMovesDisplay[1].totalScore, 98.0f);
    EXPECT_EQ(bestMovesDisplay[1].steps[1].fromPoint, 24);
    EXPECT_EQ(bestMovesDisplay[1].steps[2].toPoint, 11);
    EXPECT_EQ(bestMovesDisplay[1].steps[1].dieIndex, 0);
    EXPECT_EQ(bestMovesDisplay[1].steps[2].dieIndex, 1);
    // Without advice only the game's variant is offered.
    offer(2, 1, 0);
    EXPECT_EQ(rankedPlays(bestMoves), 1);
}

TEST_F(OpeningBookTest, OneDrawPerGameAndTheFourthDrawPlaysTheAlternative)
{
    platform::seedRandom(3);
    offer(4, 1, 255);
    ASSERT_EQ(gGame.bookDrawMade, kTrue);
    const std::int16_t draw = gGame.bookDraw;
    EXPECT_GE(draw, 1);
    EXPECT_LE(draw, 4);
    for (int n = 0; n < 10; ++n) {
        // Another roll in the same game must reuse the draw, since bookDrawMade is still set.
        offer(5, 4, 0);
        EXPECT_EQ(gGame.bookDraw, draw);
    }
    // Overwriting the draw while bookDrawMade stays set picks the variant without chance.
    gGame.bookDraw = 4;
    offer(4, 1, 0);
    EXPECT_EQ(bestMoves[0].steps[1].fromPoint, 13);  // 13/9 6/5
    EXPECT_EQ(bestMoves[0].steps[2].fromPoint, 6);
    gGame.bookDraw = 3;
    offer(4, 1, 0);
    EXPECT_EQ(bestMoves[0].steps[1].fromPoint, 24);  // 24/23 13/9
    EXPECT_EQ(bestMoves[0].steps[1].toPoint, 23);
    // Draws over many games are spread over 1..4.
    std::set<int> draws;
    for (int n = 0; n < 200; ++n) {
        // Clearing the flag stands for a new game and forces a fresh draw. The set comparison
        // below fails on a missing value as well as on one outside the range.
        gGame.bookDrawMade = kFalse;
        offer(6, 1, 0);
        draws.insert(gGame.bookDraw);
    }
    EXPECT_EQ(draws, (std::set<int>{1, 2, 3, 4}));
}

TEST_F(OpeningBookTest, FiveMenRuleLeavesSixFiveToTheSearchWithoutADraw)
{
    // Running 24/13 with a 6-5 would put a sixth man on the 13-point, which starts with five.
    gRules.fiveMenPerPoint = kTrue;
    offer(6, 5, 255);
    EXPECT_EQ(rankedPlays(bestMovesDisplay), 0);
    EXPECT_EQ(gGame.bookDrawMade, kFalse);
    offer(6, 4, 255);
    EXPECT_EQ(rankedPlays(bestMovesDisplay), 2);
}

// The book assumes the starting position; anywhere else its plays may be illegal.
TEST_F(OpeningBookTest, NoBookPlayAwayFromTheStartingPosition)
{
    Position p = startPosition();
    // Splits the two rearmost men, a single pip away from the starting position.
    p[24] = -1;
    p[23] = -1;
    gEngineBoard = toBoard(p);
    offer(6, 5, 255);
    EXPECT_EQ(rankedPlays(bestMovesDisplay), 0);
}

TEST_F(OpeningBookTest, BookPlayRanksLikeAnyOtherPlay)
{
    // Calls insertBookOpening directly, because offer() would wipe the prepared entry. With 120
    // already in front, the book's 99 has to settle in entry 1.
    clearBestMoveTables();
    bestMoves[0].diceUsed = 2;
    bestMoves[0].totalScore = 120.0f;
    gRollDiceCount = 2;
    insertBookOpening(0, 3, 1);
    EXPECT_EQ(bestMoves[0].totalScore, 120.0f);
    EXPECT_EQ(bestMoves[1].totalScore, 99.0f);
}

std::set<Position> gGenerated;
// Runs for each candidate play of the search; returning false keeps the play from being scored.
bool collect()
{
    gGenerated.insert(toPosition(gAnalysisBoard));
    return false;
}

// Every book play is one of the generator's plays from the starting position.
TEST_F(OpeningBookTest, EveryBookPlayIsAmongTheGeneratedPlays)
{
    gCandidateWatcher = collect;
    for (int v = 0; v <= 1; ++v)
        for (int low = 1; low <= 6; ++low)
            for (int high = low; high <= 6; ++high) {
                const OpeningBookCell& c = gOpeningBook[v][low][high];
                // An empty cell is accepted only for doubles in variant 1; every other roll needs
                // a play in both variants.
                if (c[0] <= 0) {
                    EXPECT_TRUE(v == 1 && low == high) << v << " " << low << "-" << high;
                    continue;
                }
                gGenerated.clear();
                gEngineBoard = toBoard(startPosition());
                chooseComputerMove(4, 0, static_cast<std::int16_t>(low), static_cast<std::int16_t>(high), 1, 2);
                Position b = startPosition();
                const int times = low == high ? 2 : 1;
                bool ok = true;
                // The die is the distance between the two points, and the first illegal step stops
                // the replay.
                for (int t = 0; t < times; ++t) ok = ok && referenceMove(b, c[0], c[0] - c[1], false);
                for (int t = 0; t < times; ++t) ok = ok && referenceMove(b, c[2], c[2] - c[3], false);
                ASSERT_TRUE(ok) << v << " " << low << "-" << high;
                // Compares final positions, so the generator may reach the same play in another
                // order of steps.
                EXPECT_EQ(gGenerated.count(b), 1u) << v << " " << low << "-" << high;
            }
    gCandidateWatcher = nullptr;
}
