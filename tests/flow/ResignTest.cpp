// Resignations and abandoned games.
#include "tests/flow/FlowDriver.h"

using namespace flowtest;

namespace {

// Base for the tests that call the game flow directly. The two hooks only count how often each
// resignation question is asked, so concedeGame() can be checked without a window having to be
// answered.
class Resign : public FlowGame {
protected:
    int confirmations = 0;
    int levelChoices = 0;
    void SetUp() override
    {
        FlowGame::SetUp();
        flow::hooks().concedeDialog = [this] { ++confirmations; };
        flow::hooks().concedeSelectionDialog = [this] { ++levelChoices; };
        startMidGame();
    }
};

// Against the computer the human gets the plain confirmation, while either of two humans gets the
// choice of level. On the computer's turn neither hook may run.
TEST_F(Resign, ConcedeAsksTheRightWindowOfAnyHumanOnTurnAndNothingOfTheComputer)
{
    struct Case {
        bool twoHumans;
        int side;
        int confirmations, levelChoices;
    };
    const Case cases[] = {{false, 0, 1, 0}, {false, 1, 0, 0}, {true, 0, 0, 1}, {true, 1, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.twoHumans) + " side " + std::to_string(c.side));
        // The whole table runs in one fixture, so both counters go back to zero and each case sees
        // its own calls only.
        confirmations = levelChoices = 0;
        // The two-player flag and the kind of player 1 are changed together, so that the flow
        // never sees two humans with a computer in seat 1, or the reverse.
        gGame.twoHumans = toFlag(c.twoHumans);
        gPlayers[1].kind = c.twoHumans ? players::_human : players::_computer;
        gGame.sideToMove = static_cast<std::int16_t>(c.side);
        concedeGame();
        EXPECT_EQ(confirmations, c.confirmations);
        EXPECT_EQ(levelChoices, c.levelChoices);
    }
}

TEST_F(Resign, AManBorneOffMakesTheResignationASingleGameWithoutTheEngine)
{
    setPosition({{0, 3, 14}, {1, 1, 15}});   // one of side 0's men is in tray 26
    // Starting from 3, a backgammon, means the 1 expected below has to be written by
    // answerConcession() and cannot be a leftover.
    gGame.concessionKind = 3;
    answerConcession(0);
    EXPECT_EQ(gGame.concessionKind, 1);
}

TEST_F(Resign, TheHumanResignsAndTheComputerWinsAtTheLevelConfirmed)
{
    // The level is set beforehand because concedeToComputer() is called without the window that
    // would settle it. A gammon counts 2, which with the cube at 1 gives the 2 points expected.
    gGame.resultKind = game::_resultGammon;
    concedeToComputer();
    EXPECT_EQ(gGame.gameOver, kTrue);
    EXPECT_EQ(gGame.winner, 1);
    EXPECT_EQ(gGame.pointsWon, 2);
    EXPECT_EQ(gSessionStats.gamesConceded[0], 1);
    EXPECT_EQ(seen.endGameTexts.size(), 1u);
    EXPECT_FALSE(sawStatus(115));   // the computer's win is not announced on the status line
}

// Whatever ends the game, no button of the turn stays offered behind the end-of-game window: not after
// the human resigns with the dice showing, nor after the computer's resignation is accepted.
TEST_F(Resign, TheTurnsButtonsGoWithTheEndOfTheGame)
{
    // Some of these buttons may not be on show at the time, so each half first asserts that at
    // least one is. Otherwise the loops could pass without anything having been hidden.
    const int turnButtons[] = {flow::_rollButton,        flow::_takeBackMoveButton, flow::_takeBackCubeButton,
                               flow::_undoRollButton,    flow::_passCubeButton,     flow::_suggestionsButton,
                               flow::_doneButton};
    presetDice(3, 1);
    handleRollButton();
    runEvents();
    ASSERT_TRUE(isButtonShown(flow::_suggestionsButton));
    ASSERT_TRUE(isButtonShown(flow::_undoRollButton));
    concedeToComputer();
    for (int id : turnButtons) EXPECT_FALSE(isButtonShown(id)) << "after the human resigned: " << id;

    // The first resignation ended the game, so the second half needs a fresh one. It is left
    // before the roll, which covers the Roll button that the first half had already used up.
    startMidGame();
    ASSERT_TRUE(isButtonShown(flow::_rollButton));
    // sideToMoveConcedes() gives the game up for whoever is on turn, so the computer has to be put
    // on turn first.
    gGame.sideToMove = 1;
    sideToMoveConcedes();
    for (int id : turnButtons) EXPECT_FALSE(isButtonShown(id)) << "after the computer resigned: " << id;
}

TEST_F(Resign, TheComputerOffersAtEveryTurnUntilItsFirstOfferThenAtEveryThird)
{
    // The computer hopelessly behind in a race: the human has two men left, the computer all fifteen.
    setPosition({{0, 1, 1}, {0, 2, 1}, {1, 7, 5}, {1, 8, 5}, {1, 9, 5}});
    gRules.offerConcessions = kTrue;
    gGame.sideToMove = 1;
    // The first call offers at once and leaves the counter at 0. From there two calls pass in
    // silence and the third offers, so the six calls of the loop offer at turns 3 and 6.
    considerOfferingConcession();
    ASSERT_EQ(seen.concedeOffers, 1) << "the engine did not offer in a lost position";
    EXPECT_EQ(gGame.offeredOnce, kTrue);
    EXPECT_EQ(gGame.offerCounter, 0);
    std::vector<int> offeredAt;
    for (int turn = 1; turn <= 6; ++turn) {
        const int before = seen.concedeOffers;
        considerOfferingConcession();
        if (seen.concedeOffers > before) offeredAt.push_back(turn);
    }
    EXPECT_EQ(offeredAt, (std::vector<int>{3, 6}));

    // Declined with never-again: no more questions in this game; a new game allows them again.
    gGame.sideToMove = 0;   // declining lets the computer play on; keep its turn out of this test
    gGame.concessionOffersAllowed = kFalse;
    const int before = seen.concedeOffers;
    // Six calls would bring two offers at the usual pace of one in three, so an unchanged count
    // shows that the flag silences them.
    for (int turn = 0; turn < 6; ++turn) considerOfferingConcession();
    EXPECT_EQ(seen.concedeOffers, before);
    startNewGame(true);
    EXPECT_EQ(gGame.concessionOffersAllowed, kTrue);
    EXPECT_EQ(gGame.offeredOnce, kFalse);

    gAutoFinish = kTrue;
    considerOfferingConcession();
    EXPECT_EQ(gGame.offerCounter, 0);
}

// Side 1 resigns, so side 0 wins. Unlike the human's resignation to the computer, this result is
// announced on the status line.
TEST_F(Resign, AcceptingTheOfferGivesTheGameToTheOtherSide)
{
    gGame.sideToMove = 1;
    gGame.resultKind = game::_resultSingle;
    sideToMoveConcedes();
    EXPECT_EQ(gGame.winner, 0);
    EXPECT_EQ(gGame.conceded, kTrue);
    EXPECT_TRUE(sawStatus(115));
}

TEST_F(Resign, AnAbandonedGameCountsForTheSideNotToMoveAndTheNextGameStartsAtOnce)
{
    presetDice(3, 1);
    handleRollButton();   // the opening roll after a new game... here the human's ordinary roll
    runEvents();
    ASSERT_EQ(gGame.diceShowing, kTrue);
    // The next game begins within this call, so gGame already describes the new game afterwards.
    // What became of the abandoned one can be read only from the session statistics: a win for
    // side 1, an aborted game for side 0, and side 1 as the last winner.
    abandonGame();
    EXPECT_TRUE(seen.endGameTexts.empty());
    EXPECT_EQ(gSessionStats.gamesWon[1], 1);
    EXPECT_EQ(gSessionStats.gamesAborted[0], 1);
    EXPECT_EQ(gSessionStats.header, 1);
    // The new game.
    EXPECT_EQ(gGame.gameOver, kFalse);
    EXPECT_EQ(gGame.abandoned, kFalse);
    EXPECT_EQ(gGame.turnIndex, 1);
    EXPECT_EQ(gGame.diceShowing, kFalse);
}

} // namespace

#include "dialogs/DialogDispatcher.h"
#include "dialogs/DialogFrame.h"
#include "dialogs/DialogHooks.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Windows.h"

#include <QTest>
#include <QWidget>

namespace {

// The resignation windows themselves, answered with the mouse as the player would.
class ResignWindows : public FlowGame {
protected:
    void SetUp() override
    {
        FlowGame::SetUp();
        platform::createWindow(dlg::_boardWindow, platform::WindowClass::document, "board", QSize(400, 300));
        platform::selectWindow(dlg::_boardWindow);
        installDialogServices();
        // Passes a click on a dialog's control to the dialog code, which acts on the control's id.
        // Hits that arrive with 0 as the front window are dropped.
        platform::setApplicationControlHitHandler([](int front, int id) {
            if (front != 0) handleCEDialogEvents(dlg::_dialogControlHit, id);
        });
        gRules.cubeUsed = kTrue;
        startMidGame();
        // Set after startMidGame(), here and in the loops below, so that starting a game cannot
        // undo it. A cube at 2 also makes the points differ from the level, which shows that the
        // cube is counted in.
        gCube.value = 2;
        gCube.owner = 0;
    }
    void TearDown() override
    {
        // The handler is registered with the platform and not with the fixture, so it is removed
        // here, before the windows close, and cannot reach into a later test.
        platform::setApplicationControlHitHandler({});
        platform::closeAllWindows();
    }
    // A missing control fails the assertion but returns only from this helper. The calling test
    // runs on, so callers check the window or the game state after a click.
    static void click(int window, int id)
    {
        QWidget* w = platform::controlWidget(window, id);
        ASSERT_NE(w, nullptr) << "control " << id << " of window " << window;
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, w->height() / 2));
    }
};

TEST_F(ResignWindows, EitherOfTwoHumansResignsAtTheLevelChosenOrPlaysOnWhenRefused)
{
    playTwoHumans(true);
    gPlayers[0].name = "Ann";
    gPlayers[1].name = "Bob";
    for (int side : {0, 1})
        for (int level : {1, 2, 3})
            for (bool accepted : {false, true}) {
                SCOPED_TRACE("side " + std::to_string(side) + " level " + std::to_string(level) +
                             (accepted ? " accepted" : " declined"));
                startMidGame();
                gCube.value = 2;
                gCube.owner = 0;
                // Texts and events left by the previous pass would spoil the counts below, which
                // expect exactly one end-of-game text or an empty event queue.
                seen.endGameTexts.clear();
                platform::privateEvents().clear();
                gGame.sideToMove = static_cast<std::int16_t>(side);
                concedeGame();
                ASSERT_EQ(platform::frontWindow(), dlg::_concedeSelectionWindow);
                // The level buttons are numbered in a row: 116 for a single game, 117 for a
                // gammon, 118 for a backgammon.
                click(dlg::_concedeSelectionWindow, 115 + level);
                ASSERT_EQ(platform::frontWindow(), dlg::_concessionOfferWindow);
                // The other player is asked, by name.
                EXPECT_EQ(platform::getControlText(dlg::_concessionOfferWindow, 15), side == 0 ? "Bob" : "Ann");
                click(dlg::_concessionOfferWindow, accepted ? 1 : 2);
                EXPECT_FALSE(platform::windowExists(dlg::_concessionOfferWindow));
                if (accepted) {
                    EXPECT_EQ(gGame.gameOver, kTrue);
                    EXPECT_EQ(gGame.winner, 1 - side);
                    // The cube at 2 times the level: 2, 4 or 6 points.
                    EXPECT_EQ(gGame.pointsWon, 2 * level);
                    EXPECT_EQ(seen.endGameTexts.size(), 1u);
                } else {
                    EXPECT_EQ(gGame.gameOver, kFalse);
                    EXPECT_EQ(gGame.sideToMove, side);
                    // A refusal leaves the same side on turn with nothing queued that could move
                    // the game on behind the player's back.
                    EXPECT_EQ(platform::privateEvents().pending(), 0u);
                }
            }
}

// The level comes from the position and not from a choice. In the close race the human needs 75
// pips against 71, a single game. Far behind it is 202 against 3, a gammon. With all fifteen men
// on points 22 and 23, inside the computer's home, it is a backgammon.
TEST_F(ResignWindows, TheComputerAcceptsTheLevelThePositionIsWorthAndScoresIt)
{
    struct Case {
        const char* what;
        std::initializer_list<Stack> position;
        int level;
    };
    // The human (side 0) has borne off nothing; the computer's men are on its home points 19..24.
    const Case cases[] = {
        {"a close race", {{0, 6, 5}, {0, 5, 5}, {0, 4, 5}, {1, 19, 5}, {1, 20, 5}, {1, 21, 4}}, 1},
        {"far behind", {{0, 13, 8}, {0, 14, 7}, {1, 24, 1}, {1, 23, 1}}, 2},
        {"men in the winner's home", {{0, 22, 8}, {0, 23, 7}, {1, 3, 1}, {1, 2, 1}}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startMidGame();
        gCube.value = 2;
        gCube.owner = 0;
        // The position must stand before concedeGame(), because the level is already worked out
        // when the window opens, as the check before the click shows.
        setPosition(c.position);
        concedeGame();
        ASSERT_EQ(platform::frontWindow(), dlg::_concedeWindow);
        EXPECT_EQ(gGame.concessionKind, c.level);
        click(dlg::_concedeWindow, 1);
        EXPECT_EQ(gGame.gameOver, kTrue);
        EXPECT_EQ(gGame.winner, 1);
        // The level shown in the window has to be the one scored, so concessionKind before the
        // click and resultKind after it are held to the same number.
        EXPECT_EQ(gGame.resultKind, c.level);
        EXPECT_EQ(gGame.pointsWon, 2 * c.level);
    }
}

} // namespace
