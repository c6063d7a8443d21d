// Take back move, undo roll, take back turn and instant replay.
#include "tests/flow/FlowDriver.h"

#include "analysis/PipCount.h"
#include "files/SavedGame.h"
#include "flow/BoardSetup.h"
#include "flow/SwitchSides.h"
#include "flow/TakeBack.h"
#include "model/EndOfGame.h"
#include "model/MoveLegality.h"

#include <array>
#include <functional>
#include <map>

using namespace flowtest;

namespace {

using Counts = std::vector<std::pair<int, int>>;   // (owner, count) of places 0..27

Counts snapshot()
{
    Counts c;
    for (int p = 0; p <= 27; ++p) c.emplace_back(gPoints[p].count ? gPoints[p].owner : kNone, gPoints[p].count);
    return c;
}

class TakeBack : public FlowGame {
protected:
    void rollHuman(int die1, int die2)
    {
        presetDice(die1, die2);
        handleRollButton();
        runEvents();
        ASSERT_EQ(gGame.diceShowing, kTrue);
    }
    // From a new game: the human wins the opening with 3 and 1, makes the best play, and the computer
    // takes its turn.
    void humanOpensAndComputerAnswers()
    {
        presetDice(3, 1);
        handleRollButton();
        runEvents();
        ASSERT_EQ(gGame.sideToMove, 0);
        ASSERT_TRUE(playRankedMove(0));
        checkEndOfMove(false);
        runEvents();
    }
};

TEST_F(TakeBack, TakingBackEveryMovePutsThePositionDiceAndRecordBack)
{
    startMidGame();
    setupStartPosition();
    const Counts before = snapshot();
    rollHuman(6, 4);
    const int firstMove = gGame.moveIndex;
    ASSERT_TRUE(playRankedMove(0));
    doPipCount();
    setButtonsForTurn();
    ASSERT_NE(snapshot(), before);
    EXPECT_TRUE(isButtonShown(flow::_takeBackMoveButton));
    EXPECT_EQ(gTurns[gGame.turnIndex].undoKind, record::_undoKindMove);

    undoAllMoves();
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(positionFault().empty()) << positionFault();
    // The counts drawn on the board are the position's again, not those of the move taken back.
    EXPECT_EQ(gPlayers[0].pipCount, 167);
    EXPECT_EQ(gPlayers[1].pipCount, 167);
    EXPECT_EQ(gGame.moveIndex, firstMove);
    EXPECT_EQ(gTurns[gGame.turnIndex].movesMade, 0);
    EXPECT_EQ(gTurns[gGame.turnIndex].diceMovesUsed, 0);
    EXPECT_EQ(gPipsMovedThisTurn, 0);
    EXPECT_TRUE(noDieUsed());
    EXPECT_EQ(gMoves[firstMove].side, kNone);
    EXPECT_EQ(gMoves[firstMove].takenBack, kTrue);
    EXPECT_TRUE(isButtonShown(flow::_undoRollButton));
    // Nothing is left to take back.
    takeBackMove();
    EXPECT_EQ(snapshot(), before);
}

TEST_F(TakeBack, APlayMadeAgainAfterItWasTakenBackStandsAndCanBeTakenBackAgain)
{
    startMidGame();
    setupStartPosition();
    rollHuman(6, 4);
    const int firstMove = gGame.moveIndex;
    ASSERT_TRUE(playRankedMove(0));
    undoAllMoves();
    ASSERT_TRUE(playRankedMove(0));
    for (int m = firstMove; m < gGame.moveIndex; ++m) EXPECT_FALSE(isSet(gMoves[m].takenBack)) << m;
    EXPECT_EQ(lastTakeBackMoveIndex(), gGame.moveIndex - 1);
}

TEST_F(TakeBack, AHitManGoesBackFromTheBar)
{
    startMidGame();
    setPosition({{0, 13, 15}, {1, 12, 1}, {1, 1, 14}});
    const Counts before = snapshot();
    rollHuman(1, 1);
    ASSERT_TRUE(playRankedMove(0));
    ASSERT_GT(gPoints[0].count, 0) << "the play did not hit";
    undoAllMoves();
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(positionFault().empty()) << positionFault();
}

TEST_F(TakeBack, UndoRollThenRollShowsTheSameDice)
{
    startMidGame();
    handleRollButton();
    runEvents();
    const int die1 = gDice[0].value;
    const int die2 = gDice[1].value;
    EXPECT_EQ(gTurns[gGame.turnIndex].undoKind, record::_undoKindRoll);
    undoRoll();
    EXPECT_EQ(gGame.diceShowing, kFalse);
    EXPECT_TRUE(isButtonShown(flow::_rollButton));
    handleRollButton();
    runEvents();
    EXPECT_EQ(gDice[0].value, die1);
    EXPECT_EQ(gDice[1].value, die2);
}

TEST_F(TakeBack, TakeBackTurnAfterTheComputersFirstReplyReturnsToTheStart)
{
    startNewGame(true);
    const Counts start = snapshot();
    ASSERT_NO_FATAL_FAILURE(humanOpensAndComputerAnswers());
    ASSERT_EQ(gGame.sideToMove, 0);
    ASSERT_EQ(gGame.diceShowing, kFalse);
    ASSERT_EQ(gGame.turnIndex, 3);

    takeBackTurn(false);
    EXPECT_EQ(snapshot(), start);
    EXPECT_TRUE(positionFault().empty()) << positionFault();
    EXPECT_EQ(gPlayers[0].pipCount, 167);
    EXPECT_EQ(gPlayers[1].pipCount, 167);
    EXPECT_EQ(gGame.openingRollPending, kTrue);
    EXPECT_EQ(gGame.turnIndex, 1);
    EXPECT_EQ(gGame.turnsTakenBack, 1);
    EXPECT_EQ(gTurns[1].takenBack, 1);
    // Rolling again makes the same opening roll.
    handleRollButton();
    runEvents();
    EXPECT_EQ(gDice[0].value, 3);
    EXPECT_EQ(gDice[1].value, 1);
}

TEST_F(TakeBack, TakeBackTurnWaitsWhileTheHumansOwnDoubleStands)
{
    gRules.cubeUsed = kTrue;
    startNewGame(true);
    ASSERT_NO_FATAL_FAILURE(humanOpensAndComputerAnswers());
    ASSERT_EQ(gGame.turnIndex, 3);
    handlePassCubeButton();
    if (gGame.gameOver == kTrue) GTEST_SKIP() << "the computer dropped";
    const Counts now = snapshot();
    takeBackTurn(false);
    EXPECT_EQ(gGame.turnIndex, 3);
    EXPECT_EQ(snapshot(), now);
    takeBackCube();
    takeBackTurn(false);
    EXPECT_EQ(gGame.turnIndex, 1);
}

TEST_F(TakeBack, InstantReplayShowsTheLastTurnAndChangesNothing)
{
    startNewGame(true);
    ASSERT_NO_FATAL_FAILURE(humanOpensAndComputerAnswers());
    const Counts after = snapshot();
    const int moveIndex = gGame.moveIndex;
    const int turnIndex = gGame.turnIndex;
    const int made = gTurns[turnIndex - 1].movesMade;
    // The moves of the computer's turn undone for the pause, then played forward again.
    Counts duringPause;
    services::hooks().pauseSeconds = [&duringPause](double) { duringPause = snapshot(); };
    int slidesBack = 0;
    flow::hooks().animatePiece = [&slidesBack](const BoardRect&, const BoardRect&, int, int, int) { ++slidesBack; };
    instantReplay();
    EXPECT_EQ(snapshot(), after);
    EXPECT_NE(duringPause, after);
    EXPECT_GE(slidesBack, made);
    EXPECT_TRUE(positionFault().empty()) << positionFault();
    EXPECT_EQ(gGame.moveIndex, moveIndex);
    EXPECT_EQ(gGame.turnIndex, turnIndex);
    EXPECT_EQ(gTurns[turnIndex - 1].movesMade, made);
    EXPECT_EQ(gGame.sideToMove, 0);
    EXPECT_EQ(gGame.diceShowing, kFalse);

    // A turn without moves has nothing to show.
    gTurns[turnIndex - 1].movesMade = 0;
    instantReplay();
    EXPECT_TRUE(sawStatus(341));

    // While men are arranged by hand, the records belong to the game the position replaced.
    gTurns[turnIndex - 1].movesMade = static_cast<std::int16_t>(made);
    enterBoardSetup(false);
    slidesBack = 0;
    instantReplay();
    EXPECT_EQ(slidesBack, 0);
    EXPECT_EQ(snapshot(), after);
    EXPECT_FALSE(isButtonShown(flow::_rollButton));
}

TEST_F(TakeBack, TheUndoItemFollowsTheTurn)
{
    std::vector<std::string> texts;
    services::hooks().setMenuItemText = [&texts](int menu, int item, std::string_view text) {
        if (menu == 2 && item == 1) texts.emplace_back(text);
    };
    gRules.cubeUsed = kTrue;
    startMidGame();
    EXPECT_EQ(texts.back(), messageText(358));
    handleRollButton();
    runEvents();
    EXPECT_EQ(texts.back(), messageText(359));
    ASSERT_TRUE(playRankedMove(0));
    setButtonsForTurn();
    EXPECT_EQ(texts.back(), messageText(3));
}

} // namespace

namespace {

TEST_F(TakeBack, ReplayingAHitPutsTheHitManBackOnTheBar)
{
    startMidGame();
    setPosition({{0, 13, 15}, {1, 12, 1}, {1, 1, 14}});
    rollHuman(1, 1);
    ASSERT_TRUE(playRankedMove(0));
    ASSERT_GT(gPoints[0].count, 0) << "the play did not hit";
    madeGoodMove();
    platform::privateEvents().clear();
    const Counts after = snapshot();
    // As the computer's turn would find it: no dice showing, the computer to move.
    showDiceSlots(false);
    gGame.sideToMove = 1;
    instantReplay();
    EXPECT_EQ(snapshot(), after);
    EXPECT_TRUE(positionFault().empty()) << positionFault();
}

} // namespace

namespace {

TEST_F(TakeBack, TwoHumansReplayTheLastTurnOnTheTurnedBoardWithoutMovingTheManLeftOnTheBar)
{
    playTwoHumans(true);
    startMidGame();
    // Ann (side 0) has two men on the bar; Bob holds her entry points but for a blot on 24 and an open 19.
    setPosition({{0, 25, 2}, {0, 6, 13}, {1, 24, 1}, {1, 23, 2}, {1, 22, 2}, {1, 21, 2}, {1, 20, 2}, {1, 19, 2},
                 {1, 12, 4}});
    rollHuman(6, 1);
    ASSERT_TRUE(playRankedMove(0));   // bar/24*: the 6 cannot enter, so the other man stays on the bar
    ASSERT_EQ(gTurns[gGame.turnIndex].movesMade, 1);
    ASSERT_EQ(gMoves[gGame.moveIndex - 1].hit, kTrue);
    checkEndOfMove(false);
    ASSERT_EQ(gGame.sideToMove, 1);
    ASSERT_EQ(gPlayers[1].direction, 0) << "the board was not turned for Bob";
    const int annBar = barPointOf(0);
    ASSERT_EQ(gPoints[annBar].count, 1);
    const Counts before = snapshot();
    const std::vector<MoveRec> records(&gMoves[1], &gMoves[1] + gGame.moveIndex);
    const TurnRec annTurn = gTurns[gGame.turnIndex - 1];

    Counts duringPause;
    services::hooks().pauseSeconds = [&duringPause](double) { duringPause = snapshot(); };
    instantReplay();
    // Undone for the pause: Ann's two men on her bar, Bob's blot back on the point she hit.
    EXPECT_EQ(duringPause[annBar], std::make_pair(0, 2));
    EXPECT_EQ(duringPause[barPointOf(1)], std::make_pair(int(kNone), 0));
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(positionFault().empty()) << positionFault();
    EXPECT_EQ(gPoints[annBar].count, 1);
    EXPECT_EQ(gPoints[barPointOf(1)].count, 1);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const MoveRec& m = gMoves[static_cast<int>(i) + 1];
        EXPECT_TRUE(m.from == records[i].from && m.to == records[i].to && m.hit == records[i].hit &&
                    m.side == records[i].side)
            << "move record " << i + 1;
    }
    EXPECT_EQ(gTurns[gGame.turnIndex - 1].movesMade, annTurn.movesMade);
    EXPECT_EQ(gTurns[gGame.turnIndex - 1].diceMovesUsed, annTurn.diceMovesUsed);
    EXPECT_EQ(gGame.sideToMove, 1);
    EXPECT_EQ(gGame.diceShowing, kFalse);
}

} // namespace

#include "model/DiceTable.h"
#include "model/ProgramConstants.h"

namespace {

// What the statistics and the roll counts hold of the rolls made.
struct RollCounts {
    StatsRec session;
    std::int64_t rolls[2];
    std::int32_t gamesStarted;
    static RollCounts now() { return {gSessionStats, {diceRollTotal(0), diceRollTotal(1)}, gGamesStarted}; }
    bool operator==(const RollCounts& o) const
    {
        return session == o.session && rolls[0] == o.rolls[0] && rolls[1] == o.rolls[1] &&
               gamesStarted == o.gamesStarted;
    }
};

TEST_F(TakeBack, ARollBroughtBackByUndoRollOrTakeBackTurnIsCountedOnce)
{
    // The opening roll, undone and made again.
    startNewGame(true);
    const RollCounts fresh = RollCounts::now();
    presetDice(3, 1);
    handleRollButton();
    runEvents();
    const RollCounts opened = RollCounts::now();
    EXPECT_EQ(opened.gamesStarted, fresh.gamesStarted + 1);
    EXPECT_EQ(opened.session.diceTotals[0], fresh.session.diceTotals[0] + 4);
    undoRoll();
    handleRollButton();
    runEvents();
    EXPECT_EQ(gDice[0].value, 3);
    EXPECT_TRUE(RollCounts::now() == opened);

    // An ordinary roll, undone and made again.
    ASSERT_TRUE(playRankedMove(0));
    checkEndOfMove(false);
    runEvents();
    ASSERT_EQ(gGame.sideToMove, 0);
    handleRollButton();
    runEvents();
    const RollCounts rolled = RollCounts::now();
    EXPECT_EQ(rolled.rolls[0], opened.rolls[0] + 1);
    undoRoll();
    handleRollButton();
    runEvents();
    EXPECT_TRUE(RollCounts::now() == rolled);

    // Both turns taken back and played again with the dice their records kept.
    undoRoll();
    const RollCounts beforeTakeBack = RollCounts::now();
    takeBackTurn(false);
    ASSERT_EQ(gGame.turnIndex, 1);
    ASSERT_NO_FATAL_FAILURE(humanOpensAndComputerAnswers());
    EXPECT_TRUE(RollCounts::now() == beforeTakeBack);
}

} // namespace

namespace {

TEST_F(TakeBack, TakeBackTurnBringsBackAManTheComputerHit)
{
    startMidGame();
    // The human's men all at home with a blot on 5; the computer's one man outside its home must run
    // 1-5*-9-13-17 with its 4-4.
    setPosition({{0, 5, 1}, {0, 6, 14}, {1, 1, 1}, {1, 24, 14}});
    const Counts before = snapshot();
    rollHuman(6, 6);
    ASSERT_TRUE(playRankedMove(0));
    gTurns[gGame.turnIndex + 1].dice = {4, 4, 4, 4};   // the computer's coming roll
    checkEndOfMove(false);
    runEvents();
    ASSERT_EQ(gGame.sideToMove, 0);
    ASSERT_EQ(gPoints[barPointOf(0)].count, 1) << "the computer did not hit";

    takeBackTurn(false);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(gPoints[barPointOf(0)].count, 0);
    EXPECT_TRUE(positionFault().empty()) << positionFault();
    EXPECT_EQ(gGame.sideToMove, 0);
    EXPECT_EQ(gGame.diceShowing, kFalse);
}

} // namespace
namespace {

using Trays = std::array<std::array<int, 2>, 2>;   // [side][place] values of the tray dice

Trays trays()
{
    Trays t{};
    for (int side = 0; side <= 1; ++side)
        for (int place = 0; place <= 1; ++place) t[side][place] = gDiceSlots[side][place].value;
    return t;
}

class TakeBackTrays : public TakeBack {
protected:
    std::map<int, Trays> traysBefore;   // the trays as each turn, by index, found them before its roll

    // The human rolls and makes the best play, then the computer answers with its own dice (not doubles).
    void humanThenComputer(int die1, int die2, int computer1, int computer2)
    {
        traysBefore[gGame.turnIndex] = trays();
        rollHuman(die1, die2);
        ASSERT_TRUE(playRankedMove(0));
        gTurns[gGame.turnIndex + 1].dice = {static_cast<std::int16_t>(computer1), static_cast<std::int16_t>(computer2), 0, 0};
        traysBefore[gGame.turnIndex + 1] = trays();
        checkEndOfMove(false);
        runEvents();
        ASSERT_EQ(gGame.sideToMove, 0);
        ASSERT_EQ(gGame.diceShowing, kFalse);
    }
    // A race neither side can be hit in, for positions set up by hand.
    static void arrangeARace()
    {
        clearBoard();
        addPiecesToPoint(0, 13, 8);
        addPiecesToPoint(0, 6, 7);
        addPiecesToPoint(1, 12, 8);
        addPiecesToPoint(1, 19, 7);
    }
};

// Each side's tray shows again what it showed before the turn taken back was rolled, however the game
// began: an opening roll leaves one die of its own in each tray, beside the one that was there.
TEST_F(TakeBackTrays, TakeBackTurnShowsEachTrayAsItWasBeforeThatTurnsRoll)
{
    struct Case {
        const char* name;
        std::function<void()> play;
    };
    const Case cases[] = {
        {"the human won the opening", [this] { humanThenComputer(3, 1, 6, 4); }},
        {"the computer won the opening",
         [this] {
             traysBefore[1] = trays();
             presetDice(2, 5);
             handleRollButton();
             runEvents();
             ASSERT_EQ(gGame.sideToMove, 0);
             humanThenComputer(6, 4, 5, 3);
         }},
        {"several turns in",
         [this] {
             humanThenComputer(3, 1, 6, 4);
             humanThenComputer(5, 2, 4, 3);
             humanThenComputer(6, 3, 2, 1);
         }},
        {"a position set up after an opening, the computer on roll",
         [this] {
             humanThenComputer(3, 1, 6, 4);
             enterBoardSetup(true);
             arrangeARace();
             SetupChoices c;
             c.sideGroup = 2;
             c.die1 = 5;
             c.die2 = 2;
             c.diceRolled = true;
             readSetupControls(c);
             traysBefore = {{1, trays()}};
             startFromSetup();
             runEvents();
             ASSERT_EQ(gGame.sideToMove, 0);
             humanThenComputer(6, 3, 2, 1);
         }},
        {"a game saved and loaded, the human on roll",
         [this] {
             humanThenComputer(3, 1, 6, 4);
             humanThenComputer(5, 2, 4, 3);
             gSaveFileName = "takeBackTrays";
             saveGame(kFalse, kFalse, kFalse);
             startNewGame(true);
             ASSERT_EQ(loadGame("takeBackTrays", kFalse), kTrue);
             traysBefore.clear();
             humanThenComputer(6, 3, 2, 1);
         }},
        {"sides switched after the opening",
         [this] {
             humanThenComputer(3, 1, 6, 4);
             traysBefore[gGame.turnIndex] = trays();
             rollHuman(5, 2);
             switchSides(true);
             runEvents();
             ASSERT_EQ(gGame.sideToMove, 0);
             // The trays went with the men to the other side.
             for (auto& [turn, before] : traysBefore) std::swap(before[0], before[1]);
         }},
        {"a game the winner of the last one begins without an opening roll",
         [this] {
             const auto rule = gRules.whoRollsFirst;
             gRules.whoRollsFirst = 2;
             gSessionStats.header = 0;
             startNewGame(true);
             gRules.whoRollsFirst = rule;
             ASSERT_EQ(gGame.openingRollPending, kFalse);
             humanThenComputer(6, 3, 2, 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startNewGame(true);
        // The faces the trays show at start-up, beside which the opening dice are put.
        gDiceSlots[0][1].value = 6;
        gDiceSlots[1][1].value = 4;
        traysBefore.clear();
        ASSERT_NO_FATAL_FAILURE(c.play());
        const int turn = gGame.turnIndex;
        ASSERT_GE(turn, 3);
        takeBackTurn(false);
        EXPECT_EQ(trays()[1], traysBefore.at(turn - 1)[1]) << "the computer's tray";
        // Taken back to the opening, the human's tray keeps its die.
        if (turn - 2 >= 2) {
            EXPECT_EQ(trays()[0], traysBefore.at(turn - 2)[0]) << "the human's tray";
        }
        EXPECT_TRUE(positionFault().empty()) << positionFault();
    }
}

} // namespace
