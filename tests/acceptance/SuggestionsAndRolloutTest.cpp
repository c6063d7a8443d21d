// The tools a user calls up during a game: the Suggestions button's window, whose buttons play a listed
// play on the board, and a short rollout of the position, its progress window shown while it runs and
// its results left to read, after which the game goes on where it stood.
#include <algorithm>

#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/RunFlags.h"
#include "tools/RolloutRecords.h"
#include "tools/RolloutProgress.h"
#include "tools/RolloutSetup.h"
#include "tests/acceptance/AcceptanceFixture.h"

namespace acceptance {
namespace {

constexpr int kRollOutItem = 11;
constexpr int kFirstSuggestion = 113;
constexpr int kWhoIsAhead = 43;

class Tools : public AcceptanceTest {};

TEST_F(Tools, ASuggestionsButtonPlaysItsPlayOnTheBoard)
{
    startAs({}, 101);
    // Two moments: the second-listed play at the first chance, the third at a later one.
    for (const int row : {2, 3}) {
        SCOPED_TRACE("row " + std::to_string(row));
        ASSERT_TRUE(playUntil([] { return humanMoving() && gTurns[gGame.turnIndex].diceMovesUsed == 0 &&
                                          holdsPlay(bestMovesDisplay[2]); }));
        const int side = gGame.sideToMove, turn = gGame.turnIndex;
        click(kBoard, kSuggestionsButton);
        ASSERT_EQ(front(), kSuggestions);
        const int id = kFirstSuggestion + row - 1;
        ASSERT_NE(platform::controlWidget(kSuggestions, id), nullptr);
        std::vector<std::pair<int, int>> listed;
        for (const boardinput::Step& s : boardinput::stepsOf(bestMovesDisplay[row - 1], side)) listed.emplace_back(s.from, s.to);
        click(kSuggestions, id);
        EXPECT_NE(front(), kSuggestions) << "the window stays after its play";
        // The turn's record holds the listed play, man by man.
        std::vector<std::pair<int, int>> played;
        for (int m = gTurns[turn].firstMove; m <= gTurns[turn].lastMove; ++m) played.emplace_back(gMoves[m].from, gMoves[m].to);
        std::sort(listed.begin(), listed.end());
        std::sort(played.begin(), played.end());
        EXPECT_EQ(played, listed);
        EXPECT_TRUE(isSet(gTurns[turn].finished));
        ASSERT_TRUE(playUntil([turn] { return gGame.turnIndex > turn + 1; }));
    }
}

TEST_F(Tools, AShortRolloutShowsItsProgressAndGivesTheGameBack)
{
    startAs({}, 102);
    ASSERT_TRUE(playUntil([] { return humanToRoll() && gGame.turnIndex >= 3; }));
    const boardinput::Snapshot before = boardinput::snapshot();
    const int turn = gGame.turnIndex;

    choose(kGameMenu, kRollOutItem);
    ASSERT_EQ(front(), kRolloutSetup);
    typeInto(kRolloutSetup, rollout::_setupGamesField, "12");
    click(kRolloutSetup, kWhoIsAhead);
    // The progress window is in front while the games are played out.
    int gamesSeenRunning = -1;
    QTimer watcher;
    watcher.setInterval(5);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (isSet(gRolloutRunning) && front() == kRolloutProgress && platform::isWindowVisible(kRolloutProgress))
            gamesSeenRunning = std::max(gamesSeenRunning, static_cast<int>(gRollout.gamesPlayed));
    });
    watcher.start();
    click(kRolloutSetup, rollout::_setupOk);
    ASSERT_TRUE(waitFor([] { return !isSet(gRolloutRunning) || gRollout.gamesPlayed >= 12; }, 60000));
    settle();
    watcher.stop();
    EXPECT_GE(gamesSeenRunning, 0) << "the progress window was never seen while the rollout ran";
    EXPECT_EQ(gRollout.gamesPlayed, 12);
    ASSERT_EQ(front(), kRolloutProgress) << "no results to read";
    click(kRolloutProgress, rollout::_returnButton);
    EXPECT_EQ(front(), kBoard);
    EXPECT_EQ(boardinput::snapshot(), before) << boardinput::describe(boardinput::snapshot());
    EXPECT_EQ(gGame.turnIndex, turn);
    ASSERT_TRUE(playUntil([turn] { return gGame.turnIndex >= turn + 4; }));
}

} // namespace
} // namespace acceptance
