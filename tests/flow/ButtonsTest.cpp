// The board buttons offered at each moment of a turn, and the items and spoken sets that follow them.
#include "tests/flow/FlowDriver.h"

#include "analysis/PipCount.h"
#include "flow/InfoCommands.h"
#include "flow/TakeBack.h"
#include "model/MatchState.h"

using namespace flowtest;

namespace {

// Records menu changes and speech-set selections through hooks, so a test can check these side
// effects of showing or hiding a button.
class Buttons : public FlowGame {
protected:
    std::vector<std::tuple<int, int, bool>> items;
    std::vector<int> sets;
    void SetUp() override
    {
        // The base set-up comes first, so that the hooks installed here are the ones in force
        // during the test.
        FlowGame::SetUp();
        services::hooks().setMenuItemEnabled = [this](int menu, int item, bool on) { items.emplace_back(menu, item, on); };
        flow::hooks().selectLanguageModel = [this](int set) { sets.push_back(set); };
    }
    // Searches from the newest record back, so the latest change to an item wins. The fallback is
    // returned when the item was never touched; passing the opposite of the expected state makes a
    // missing call fail the check.
    bool lastItemState(int menu, int item, bool fallback) const
    {
        for (auto it = items.rbegin(); it != items.rend(); ++it)
            if (std::get<0>(*it) == menu && std::get<1>(*it) == item) return std::get<2>(*it);
        return fallback;
    }
};

TEST_F(Buttons, TheTurnsStatesShowTheirButtons)
{
    // Set before the game starts, because the cube button is offered only when the cube is in use.
    gRules.cubeUsed = kTrue;
    startMidGame();
    EXPECT_TRUE(isButtonShown(flow::_rollButton));
    EXPECT_TRUE(isButtonShown(flow::_passCubeButton));
    EXPECT_FALSE(isButtonShown(flow::_undoRollButton));
    handleRollButton();
    runEvents();
    EXPECT_FALSE(isButtonShown(flow::_rollButton));
    EXPECT_TRUE(isButtonShown(flow::_suggestionsButton));
    EXPECT_TRUE(isButtonShown(flow::_undoRollButton));
    EXPECT_FALSE(isButtonShown(flow::_passCubeButton));

    // Done hides Roll and Undo roll in the same step.
    setButton(flow::_rollButton, true);
    setButton(flow::_doneButton, true);
    EXPECT_FALSE(isButtonShown(flow::_rollButton));
    EXPECT_FALSE(isButtonShown(flow::_undoRollButton));
    // Done selects set 1, the same number that selectSpeechModelForButtons gives for it.
    EXPECT_EQ(sets.back(), 1);

    // The computer to move: every turn button hidden.
    gGame.sideToMove = 1;
    setButtonsForTurn();
    for (int id : {3, 4, 5, 6, 8, 9, 10, 14}) EXPECT_FALSE(isButtonShown(id)) << id;
}

TEST_F(Buttons, TwoHumansNeverSeeTakeBackCubeOrUndoRollAndTheUndoItemIsOff)
{
    // Set before the game starts, so that the turn is prepared for two humans from the beginning.
    gGame.twoHumans = kTrue;
    startMidGame();
    setButton(flow::_takeBackCubeButton, true);
    setButton(flow::_undoRollButton, true);
    EXPECT_FALSE(isButtonShown(flow::_takeBackCubeButton));
    EXPECT_FALSE(isButtonShown(flow::_undoRollButton));
    // Hidden is stored as -1, not 0. The request to show the button has therefore been turned down
    // in the stored state as well.
    EXPECT_EQ(gButtonShown[flow::_undoRollButton], -1);
    EXPECT_FALSE(lastItemState(flow::_editMenu, flow::_undoItem, true));
}

TEST_F(Buttons, RollBeforeTheOpeningLeavesTakeBackTurnOff)
{
    startNewGame(true);
    // Forgets the item changes made by starting the game, so that only those made by setButton are
    // judged.
    items.clear();
    setButton(flow::_rollButton, true);
    EXPECT_FALSE(lastItemState(flow::_boardMenu, flow::_takeBackTurnItem, false));
    // The same request now enables the item: showing Roll allows taking back a turn only once the
    // opening roll is past.
    gGame.openingRollPending = kFalse;
    setButton(flow::_rollButton, true);
    EXPECT_TRUE(lastItemState(flow::_boardMenu, flow::_takeBackTurnItem, false));
    setButton(flow::_rollButton, false);
    EXPECT_FALSE(lastItemState(flow::_boardMenu, flow::_takeBackTurnItem, true));
}

TEST_F(Buttons, TheSpokenSetFollowsTheFirstShownButtonAndNothingWhenNoneIs)
{
    // Marks every button as hidden directly, without setButton, which would itself select speech
    // sets.
    for (int id = 0; id <= 25; ++id) gButtonShown[id] = -1;
    sets.clear();
    selectSpeechModelForButtons();
    EXPECT_TRUE(sets.empty());
    // Buttons are added from the lowest priority up and none is hidden again. Each new result
    // therefore proves precedence: Undo roll alone gives 2, Done beats it with 1, and Roll beats
    // both with 0.
    gButtonShown[flow::_undoRollButton] = 1;
    selectSpeechModelForButtons();
    EXPECT_EQ(sets.back(), 2);
    gButtonShown[flow::_doneButton] = 1;
    selectSpeechModelForButtons();
    EXPECT_EQ(sets.back(), 1);
    gButtonShown[flow::_rollButton] = 1;
    selectSpeechModelForButtons();
    EXPECT_EQ(sets.back(), 0);
}

TEST_F(Buttons, ARollWithoutAPlayPassesWithAutomaticPassOrWaitsForDone)
{
    // The human on the bar against a closed board.
    auto closedOut = [] {
        startMidGame();
        // Side 1 holds places 19 to 24, all six entry points for side 0's man on the bar, so no
        // roll can be played. Both sides have fifteen men.
        setPosition({{0, 25, 1}, {0, 13, 14}, {1, 19, 2}, {1, 20, 2}, {1, 21, 2}, {1, 22, 2}, {1, 23, 2}, {1, 24, 2}, {1, 1, 3}});
    };
    closedOut();
    gMoving.automaticPass = kTrue;
    handleRollButton();
    runEvents();
    EXPECT_TRUE(sawStatus(21));
    // At least one, because the human stays closed out and the computer may be given several turns
    // in a row.
    EXPECT_GE(std::count(seen.events.begin(), seen.events.end(), flow::_startComputerTurn), 1);

    // Clears the statuses and events of the first half before the same position is played with
    // automatic passing off.
    seen = {};
    closedOut();
    gMoving.automaticPass = kFalse;
    handleRollButton();
    platform::PrivateEvent event;
    // The event is taken by hand and its handler called directly, so the queue can be checked
    // right after the roll, before anything else runs.
    ASSERT_TRUE(platform::privateEvents().take(event));
    rollForHuman();
    EXPECT_TRUE(isButtonShown(flow::_doneButton));
    EXPECT_EQ(platform::privateEvents().pending(), 0u);
    // Acts as the press on Done. Only now is the computer's turn queued.
    madeGoodMove();
    ASSERT_TRUE(platform::privateEvents().take(event));
    EXPECT_EQ(event.kind, flow::_startComputerTurn);
}

TEST_F(Buttons, ClickAfterYourMoveWaitsOnceAndAMoveAgainClearsTheWait)
{
    gMoving.clickAfterYourMove = kTrue;
    auto completeTheMove = [] {
        ASSERT_TRUE(playRankedMove(0));
        EXPECT_TRUE(checkEndOfMove(false));
        // The value -1 means that the completed move is waiting for confirmation, and 0 that
        // nothing is waiting. While it waits, Done is shown and no event is queued.
        EXPECT_EQ(gConfirmMovePending, -1);
        EXPECT_TRUE(isButtonShown(flow::_doneButton));
        EXPECT_EQ(platform::privateEvents().pending(), 0u);
    };
    platform::PrivateEvent event;

    // Done after the first completion hands over.
    startMidGame();
    handleRollButton();
    runEvents();
    // A failed assertion inside the lambda leaves only the lambda. This wrapper stops the test
    // too, instead of letting it go on with an unfinished move.
    ASSERT_NO_FATAL_FAILURE(completeTheMove());
    madeGoodMove();
    ASSERT_TRUE(platform::privateEvents().take(event));
    EXPECT_EQ(event.kind, flow::_startComputerTurn);
    EXPECT_EQ(gConfirmMovePending, 0);

    // A man lifted and put down again once the move is complete: that completion hands over at once.
    startMidGame();
    handleRollButton();
    runEvents();
    ASSERT_NO_FATAL_FAILURE(completeTheMove());
    // The same call that began the wait now ends it, because it finds the confirmation already
    // pending.
    EXPECT_TRUE(checkEndOfMove(false));
    EXPECT_EQ(gConfirmMovePending, 0);
    ASSERT_TRUE(platform::privateEvents().take(event));
    EXPECT_EQ(event.kind, flow::_startComputerTurn);

    // Men taken back and moved again: the new completion waits for Done once more.
    startMidGame();
    handleRollButton();
    runEvents();
    ASSERT_NO_FATAL_FAILURE(completeTheMove());
    // Taking the men back must clear the wait as well. If it stayed pending, the next completion
    // would hand over at once, as in the case above.
    undoAllMoves();
    EXPECT_EQ(gConfirmMovePending, 0);
    EXPECT_FALSE(isButtonShown(flow::_doneButton));
    ASSERT_NO_FATAL_FAILURE(completeTheMove());
    madeGoodMove();
    ASSERT_TRUE(platform::privateEvents().take(event));
    EXPECT_EQ(event.kind, flow::_startComputerTurn);
}

TEST_F(Buttons, PipCountCountsTheBarAndTheAdjustedCountWithCommand)
{
    startMidGame();
    setPosition({{0, 25, 1}, {0, 1, 2}, {0, 3, 12}, {1, 24, 15}});
    showPipCount();
    // Side 0: 25 + 2 + 36 = 63; side 1 (direction 1): 15 men on 24 count 1 each.
    EXPECT_EQ(seen.status.back(), std::string(messageText(8)) + ": " + std::string(messageText(82)) + "  15  " +
                                      std::string(messageText(83)) + "  63");
    // Only the command key reads as held, which switches the second call to the adjusted count.
    services::hooks().isModifierKeyDown = [](services::Modifier key) { return key == services::Modifier::command; };
    showPipCount();
    // pips + 2 x 15 men + 2 on the last point - 2 home points held.
    EXPECT_EQ(gPipCounts[0], 63 + 30 + 2 - 2);

    // Cube advice when the human may not double shows only the refusal.
    seen.status.clear();
    // Without the cube no double is possible, so the advice must stop after the refusal; the count
    // of one status proves that nothing follows it.
    gRules.cubeUsed = kFalse;
    showCubeAdvice(0);
    ASSERT_EQ(seen.status.size(), 1u);
    EXPECT_EQ(seen.status[0], messageText(16));
}

} // namespace
