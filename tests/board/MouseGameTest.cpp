// Whole games on the real board window in which every man the human moves is moved by press, move and
// release events on the window, through the shell's own board-window handlers, one game per move method.
#include "tests/flow/FlowDriver.h"

#include <map>
#include <string>

#include "analysis/PipCount.h"
#include "board/BoardDrawing.h"
#include "board/BoardHooks.h"
#include "board/BoardLoading.h"
#include "board/BoardMouse.h"
#include "board/BoardWindow.h"
#include "board/BoardWindowServices.h"
#include "board/DiceDrawing.h"
#include "model/ClickToMove.h"
#include "model/EndOfGame.h"
#include "platform/gui/ClickWait.h"
#include "platform/gui/ApplicationLoop.h"
#include "platform/gui/Windows.h"
#include "shell/ApplicationEvents.h"
#include "shell/BoardWindowEvents.h"
#include "tests/board/BoardWindowFixture.h"
#include "tests/support/BoardInput.h"

#include <QTest>
#include <QTimer>
#include <QWindow>

#include <csignal>

using namespace flowtest;

namespace {

using boardinput::Point;

using boardinput::applyStep;
using boardinput::describe;
using boardinput::Snapshot;
using boardinput::snapshot;
using boardinput::Step;

class MouseGame : public FlowGame, public ::testing::WithParamInterface<int> {
protected:
    boardinput::Player player;
    int humanTurns = 0;

    void SetUp() override
    {
        FlowGame::SetUp();
        installBoardWindowServices();
        installDiceDrawingServices();
        flow::hooks().endGameDialog = [this](std::string_view text) { seen.endGameTexts.emplace_back(text); };
        services::hooks().showStatusMessage = [this](std::string_view text, bool) { seen.status.emplace_back(text); };
        boardhooks::hooks().largeMessageNotice = nullptr;
        boardhooks::hooks().setStatusTextSize = nullptr;
        gMoving.pieceSpeed = 11;
        gMoving.moveDelay = 0;
        gPreferredDefaultBoard = 2;
        gBoardKind = 1;
        boardtest::showFirstBoard();
    }

    void expectNothingInHand(const char* when)
    {
        EXPECT_EQ(gMenInHand, 0) << when;
        EXPECT_FALSE(isPieceActionRunning()) << when;
        EXPECT_FALSE(isSet(gBoardBusy)) << when;
        for (int p = 0; p <= 27; ++p) EXPECT_EQ(gPoints[p].menLifted, 0) << when << ": place " << p;
    }

    // The human's turn, every man moved by the mouse.
    void humanMoves(int method)
    {
        ++humanTurns;
        const std::vector<Step> plan = boardinput::stepsOf(bestMovesDisplay[0], 0);
        const Snapshot start = snapshot();
        Snapshot expected = start;
        for (const Step& s : plan) applyStep(expected, 0, s.from, s.to);
        const int turn = gGame.turnIndex;
        std::vector<Step> rest = plan;
        bool followingPlan = true;
        for (int attempt = 0; attempt < 40 && !checkMoveComplete(); ++attempt) {
            const Snapshot before = snapshot();
            if (followingPlan && !rest.empty()) {
                Snapshot next = before;
                applyStep(next, 0, rest.front().from, rest.front().to);
                player.makeStep(method, 0, rest);
                expectNothingInHand("after a step");
                if (snapshot() == next) {
                    rest.erase(rest.begin());
                    continue;
                }
                // Command moved the man the whole way at once.
                Snapshot whole = before;
                for (const Step& s : rest) applyStep(whole, 0, s.from, s.to);
                if (snapshot() == whole) {
                    rest.clear();
                    continue;
                }
                ASSERT_GE(method, 4) << "the mouse did not make the step " << rest.front().from << "/"
                                     << rest.front().to << " with method " << method << ":" << describe(before)
                                     << " ->" << describe(snapshot());
                followingPlan = false;
                if (snapshot() != before) continue;
            }
            ASSERT_TRUE(player.anyMovingClick(method, 0)) << "no click moves a man:" << describe(snapshot());
            expectNothingInHand("after a click");
        }
        ASSERT_TRUE(checkMoveComplete()) << "the move did not complete:" << describe(snapshot());
        expectNothingInHand("after the turn");
        if (followingPlan) {
            EXPECT_EQ(snapshot(), expected) << "method " << method << ":" << describe(snapshot()) << " expected"
                                            << describe(expected);
            return;
        }
        // Another legal play: it uses as many dice as the engine's, and the record agrees with the board.
        EXPECT_EQ(gTurns[turn].diceMovesUsed, static_cast<int>(plan.size()));
        Snapshot replayed = start;
        for (int m = gTurns[turn].firstMove; m < gGame.moveIndex; ++m) applyStep(replayed, 0, gMoves[m].from, gMoves[m].to);
        EXPECT_EQ(snapshot(), replayed) << describe(snapshot()) << " recorded" << describe(replayed);
    }

    bool playThroughTheMouse(int method, int maxSteps = 2000)
    {
        for (int step = 0; step < maxSteps; ++step) {
            if (runEvents()) continue;
            // Whenever the program waits for the human, the window and the buffer it is redrawn from show
            // what the records hold.
            EXPECT_EQ(boardinput::pixelsUnlikeTheRecords(), 0)
                << "turn " << gGame.turnIndex << (gGame.gameOver == kTrue ? ", game over" : "") << ", side "
                << gGame.sideToMove;
            countPips();
            EXPECT_EQ(gPlayers[0].pipCount, gPipCounts[0]) << "turn " << gGame.turnIndex;
            EXPECT_EQ(gPlayers[1].pipCount, gPipCounts[1]) << "turn " << gGame.turnIndex;
            if (gGame.gameOver == kTrue) return true;
            const std::string fault = positionFault();
            if (!fault.empty()) {
                ADD_FAILURE() << fault;
                return false;
            }
            const bool moving = humanToMove() && gGame.diceShowing == kTrue && !cubeQuestionOpen && !offerOpen &&
                                gClickToContinue != kTrue && !isButtonShown(flow::_doneButton);
            if (moving && !checkMoveComplete()) humanMoves(method);
            else if (humanToMove() && gGame.diceShowing != kTrue && !cubeQuestionOpen && !offerOpen &&
                     gClickToContinue != kTrue) {
                // The roll: a press on the board before the roll rolls the dice.
                player.mouse.click(boardinput::pressPointOf(gPlayingAreaRect));
                expectNothingInHand("after the roll");
            } else {
                humanActs();
            }
            if (::testing::Test::HasFatalFailure()) return false;
        }
        return false;
    }
};

TEST_P(MouseGame, EveryManTheHumanMovesGoesByTheMouseToTheEndOfTheGame)
{
    const int method = GetParam();
    platform::seedRandom(static_cast<std::uint32_t>(40 + method));
    fillDicePool();
    startMidGame();
    gPlayers[0].moveMethod = static_cast<std::int16_t>(method);
    gMoving.moveMethod = static_cast<std::int16_t>(method);
    // A short game with contact: a man of the computer still has to come round, and both sides bear off.
    setPosition({{0, 8, 2}, {0, 6, 3}, {0, 5, 2}, {0, 3, 2}, {0, 13, 1},
                 {1, 10, 1}, {1, 19, 3}, {1, 20, 2}, {1, 22, 2}});
    doPipCount();
    redrawBoardEverywhere();
    ASSERT_TRUE(playThroughTheMouse(method));
    EXPECT_TRUE(positionFault().empty()) << positionFault();
    EXPECT_GT(humanTurns, 2);
    expectNothingInHand("at the end");
    ASSERT_EQ(seen.endGameTexts.size(), 1u);
}

// The press that ends the wait after the computer's move belongs to the wait: on the playing area,
// where a press before the roll rolls, neither it nor its release, which reaches the board window
// afterwards, rolls or moves anything, and the same press of the human's own then rolls.
TEST_F(MouseGame, ThePressEndingTheWaitAfterTheComputersMoveTouchesNothing)
{
    platform::seedRandom(7);
    fillDicePool();
    startMidGame();
    gPlayers[0].moveMethod = 1;
    gMoving.moveMethod = 1;
    gMoving.clickAfterComputerMove = kTrue;
    platform::setSystemQuitHandler([] {});
    gGame.sideToMove = 1;
    gTurns[gGame.turnIndex].side = 1;
    redrawBoardEverywhere();
    QWindow* native = platform::windowFrame(1)->windowHandle();
    const Point rollZone = boardinput::pressPointOf(gPlayingAreaRect);
    const QPoint at = boardinput::boardContent()->mapTo(platform::windowFrame(1), QPoint(rollZone.x, rollZone.y));
    Snapshot whenWaiting{};
    bool waited = false;
    QTimer guard;
    std::function<void(int)> pressOnceWaiting = [&](int tries) {
        QTimer::singleShot(0, [&, tries] {
            if (platform::clickWaitWindow() != 1) {
                if (tries < 1000) pressOnceWaiting(tries + 1);
                return;
            }
            waited = true;
            whenWaiting = snapshot();
            QTest::mousePress(native, Qt::LeftButton, {}, at);
            // A wait the press missed ends by the system's quit request instead of hanging the test.
            guard.setSingleShot(true);
            QObject::connect(&guard, &QTimer::timeout, [] {
                if (platform::clickWaitWindow() == 0) return;
                ADD_FAILURE() << "the press did not end the wait";
                std::raise(SIGTERM);
            });
            guard.start(10000);
        });
    };
    pressOnceWaiting(0);
    computerRollsAndMoves();
    ASSERT_TRUE(waited) << "the end of the computer's turn did not wait";
    ASSERT_EQ(gGame.sideToMove, 0);
    QTest::mouseRelease(native, Qt::LeftButton, {}, at);
    runEvents();
    EXPECT_EQ(snapshot(), whenWaiting) << describe(snapshot());
    EXPECT_FALSE(isSet(gGame.diceShowing));
    expectNothingInHand("after the release");
    platform::setSystemQuitHandler({});

    player.mouse.click(rollZone);
    runEvents();
    EXPECT_TRUE(isSet(gGame.diceShowing));
    expectNothingInHand("after the roll");
}

INSTANTIATE_TEST_SUITE_P(MoveMethods, MouseGame, ::testing::Values(1, 2, 3, 4, 5, 6),
                         [](const ::testing::TestParamInfo<int>& info) { return "Method" + std::to_string(info.param); });

} // namespace
