// Board set-up, suggestions and rollouts, used as a user uses them: men carried by clicks on the board
// in set-up mode, the set-up window answered, the game played out from there; the Suggestions button
// and a play chosen by its button in the suggestions window; a short rollout set up from the Game menu,
// its progress window watched to the end and left by Return.
#include "engine/EngineRecords.h"
#include "model/GameState.h"
#include "model/RunFlags.h"
#include "tests/acceptance/AcceptanceFixture.h"
#include "tools/RolloutProgress.h"
#include "tools/RolloutRecords.h"
#include "tools/RolloutSetup.h"
#include "tools/Suggestions.h"

namespace acceptance {
namespace {

constexpr int kSetUpBoardItem = 10;
constexpr int kRollOutItem = 11;
constexpr int kSetupDone = 12;
constexpr int kHumanOnRoll = 17;

class SetupAndTools : public AcceptanceTest {};

TEST_F(SetupAndTools, AnArrangedPositionIsPlayedOutToTheEnd)
{
    startAs({}, 37);
    ASSERT_TRUE(playUntil([] { return humanToRoll(); }));
    choose(kBoardMenu, kSetUpBoardItem);
    ASSERT_TRUE(isSet(gBoardSetupMode));
    // Two of the human's men carried from the mid-point into the home board, as set-up moves them: a
    // click on the man, a click where it goes.
    const boardinput::Snapshot before = boardinput::snapshot();
    boardinput::Snapshot arranged = before;
    for (const int to : {4, 5}) {
        player.makeStep(3, 0, {{13, to}});
        stepDone("a man carried to " + std::to_string(to));
        boardinput::applyStep(arranged, 0, 13, to);
    }
    ASSERT_EQ(boardinput::describe(boardinput::snapshot()), boardinput::describe(arranged)) << "set-up did not carry the men";
    click(kBoard, kSetupDone);
    ASSERT_EQ(front(), kSetupWindow) << "Done did not ask who is on roll";
    click(kSetupWindow, kHumanOnRoll);
    click(kSetupWindow, 1);
    ASSERT_FALSE(isSet(gBoardSetupMode));
    EXPECT_EQ(boardinput::describe(boardinput::snapshot()), boardinput::describe(arranged));
    ASSERT_TRUE(playToEndOfGame());
}

TEST_F(SetupAndTools, APlayChosenInTheSuggestionsWindowAndAShortRollout)
{
    startAs({}, 43);
    ASSERT_TRUE(playUntilHumanMoves());
    ASSERT_EQ(gTurns[gGame.turnIndex].diceMovesUsed, 0);

    // The first suggestion, played by its button: the board shows that play.
    click(kBoard, kSuggestionsButton);
    ASSERT_EQ(front(), suggest::_suggestionsWindow);
    boardinput::Snapshot expected = boardinput::snapshot();
    const int side = gGame.sideToMove;
    for (const boardinput::Step& s : boardinput::stepsOf(bestMovesDisplay[0], side)) boardinput::applyStep(expected, side, s.from, s.to);
    click(suggest::_suggestionsWindow, suggest::_pickMove1);
    EXPECT_NE(front(), suggest::_suggestionsWindow);
    // The human's men as the suggestion plays them (the computer may have answered already).
    const auto menOf = [side](const boardinput::Snapshot& s) {
        boardinput::Snapshot own{};
        for (int p = 0; p <= 27; ++p) own[p] = s[p].first == side ? s[p] : std::pair<int, int>{99, 0};
        return boardinput::describe(own);
    };
    EXPECT_EQ(menOf(boardinput::snapshot()), menOf(expected)) << "the suggestion was not played";
    ASSERT_TRUE(playUntil([] { return humanToRoll(); }));

    // Two games rolled out from here; Return gives back the game as it was.
    const boardinput::Snapshot atRoll = boardinput::snapshot();
    const int turn = gGame.turnIndex;
    choose(kGameMenu, kRollOutItem);
    ASSERT_EQ(front(), kRolloutSetup);
    typeInto(kRolloutSetup, rollout::_setupGamesField, "2");
    typeInto(kRolloutSetup, rollout::_setupMinGamesField, "0");
    click(kRolloutSetup, 39 + rollout::_rolloutWhoIsAhead);
    click(kRolloutSetup, rollout::_setupOk);
    ASSERT_TRUE(waitFor([] { return gRollout.gamesPlayed >= 2 && !isSet(gAutoPlay) && front() == kRolloutProgress; }, 60000))
        << "the rollout did not finish: " << gRollout.gamesPlayed << " games, window " << front() << " in front";
    check("the rollout's last game");
    click(kRolloutProgress, rollout::_returnButton);
    EXPECT_FALSE(isSet(gRolloutRunning));
    EXPECT_EQ(boardinput::describe(boardinput::snapshot()), boardinput::describe(atRoll));
    EXPECT_EQ(gGame.turnIndex, turn);
    ASSERT_TRUE(playUntilHumanMoves()) << "the game does not go on after the rollout";
}

} // namespace
} // namespace acceptance
