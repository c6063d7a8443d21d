// The computer's turn and the end of a turn: closed-out sides, short plays, the automatic roll.
#include "tests/flow/FlowDriver.h"

#include "flow/SwitchSides.h"
#include "tests/support/PlayInvariants.h"

using namespace flowtest;

namespace {

class ComputerTurn : public FlowGame {
protected:
    std::vector<std::pair<std::string, bool>> spoken;
    void SetUp() override
    {
        FlowGame::SetUp();
        services::hooks().showStatusMessage = [this](std::string_view text, bool speak) {
            seen.status.emplace_back(text);
            spoken.emplace_back(std::string(text), speak);
        };
    }
};

TEST_F(ComputerTurn, AClosedOutComputerRecordsItsRollsAndGivesTheNoticeOnceASpell)
{
    startMidGame();
    // The computer on the bar against the human's closed home board; the human plays elsewhere.
    setPosition({{1, 0, 1}, {1, 12, 14}, {0, 1, 2}, {0, 2, 2}, {0, 3, 2}, {0, 4, 2}, {0, 5, 2}, {0, 6, 2}, {0, 20, 3}});
    std::vector<int> turns;
    for (int round = 0; round < 3; ++round) {
        gGame.sideToMove = 0;
        madeGoodMove();   // the human hands over without moving
        runEvents();
        turns.push_back(gGame.turnIndex - 1);
        ASSERT_EQ(gGame.sideToMove, 0);
    }
    for (int t : turns) {
        EXPECT_EQ(gTurns[t].side, 1);
        EXPECT_EQ(gTurns[t].closedOut, kTrue) << t;
        EXPECT_NE(gTurns[t].dice[0], 0) << t;
        EXPECT_EQ(gTurns[t].movesMade, 0);
    }
    std::vector<std::string> notices;
    for (auto& [text, speak] : spoken)
        if (!text.empty()) notices.push_back(text);
    ASSERT_EQ(notices.size(), 3u);
    EXPECT_EQ(notices[0], messageText(11));
    std::string again(messageText(213));
    again[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(again[0])));
    EXPECT_EQ(notices[1], again);
    EXPECT_EQ(notices[2], again);
    EXPECT_EQ(gBoardBusy, kFalse);
}

TEST_F(ComputerTurn, AClosedOutHumanPassesAutomaticallyAndHearsTheNoticeOnce)
{
    startMidGame();
    // The human on the bar against the computer's closed home board.
    setPosition({{0, 25, 1}, {0, 13, 14}, {1, 19, 2}, {1, 20, 2}, {1, 21, 2}, {1, 22, 2}, {1, 23, 2}, {1, 24, 2}, {1, 7, 3}});
    gGame.sideToMove = 1;
    gTurns[gGame.turnIndex].side = 1;
    computerRollsAndMoves();
    runEvents();   // the computer plays again while the human stays closed out
    int notices = 0;
    int spokenNotices = 0;
    for (auto& [text, speak] : spoken)
        if (text == messageText(21)) {
            ++notices;
            if (speak) ++spokenNotices;
        }
    EXPECT_GE(notices, 1);
    EXPECT_EQ(spokenNotices, 1);
    // Every turn of the human since then is a recorded, closed-out pass.
    bool sawHumanPass = false;
    for (int t = 1; t < gGame.turnIndex; ++t)
        if (gTurns[t].side == 0 && gTurns[t].closedOut == kTrue) {
            sawHumanPass = true;
            EXPECT_EQ(gTurns[t].movesMade, 0);
        }
    EXPECT_TRUE(sawHumanPass);
    EXPECT_TRUE(positionFault().empty()) << positionFault();
}

TEST_F(ComputerTurn, WithControlHeldTheClosedOutHumanMustPressRollToPass)
{
    startMidGame();
    setPosition({{0, 25, 1}, {0, 13, 14}, {1, 19, 2}, {1, 20, 2}, {1, 21, 2}, {1, 22, 2}, {1, 23, 2}, {1, 24, 2}, {1, 7, 3}});
    services::hooks().isModifierKeyDown = [](services::Modifier key) { return key == services::Modifier::control; };
    gGame.sideToMove = 1;
    computerRollsAndMoves();
    EXPECT_EQ(gClickToContinue, kTrue);
    EXPECT_TRUE(isButtonShown(flow::_doneButton));
    EXPECT_EQ(gGame.sideToMove, 0);
    EXPECT_EQ(platform::privateEvents().pending(), 0u);
    handleRollButton();
    EXPECT_EQ(gClickToContinue, kFalse);
    platform::PrivateEvent event;
    ASSERT_TRUE(platform::privateEvents().take(event));
    EXPECT_EQ(event.kind, flow::_startComputerTurn);
}

TEST_F(ComputerTurn, APlayOfOneDieOnlyIsAnnounced)
{
    startMidGame();
    // The computer can move only its man on 23 by one pip: every other point it could reach is held.
    setPosition({{1, 23, 1}, {1, 1, 14}, {0, 8, 3}, {0, 2, 2}, {0, 3, 2}, {0, 4, 2}, {0, 5, 2}, {0, 6, 2}, {0, 7, 2}});
    gGame.sideToMove = 1;
    gTurns[gGame.turnIndex].side = 1;
    presetDice(6, 1);
    computerRollsAndMoves();
    EXPECT_EQ(gTurns[gGame.turnIndex - 1].movesMade, 1);
    EXPECT_TRUE(sawStatus(99));
}

// The computer opens from its book for each roll it can win the opening with; the book lists a play's
// moves in its own order, and every man must still be recorded with the die it moved by.
TEST_F(ComputerTurn, EachManOfAnOpeningBookPlayGoesAsFarAsTheDieItIsRecordedWith)
{
    for (int high = 2; high <= 6; ++high)
        for (int low = 1; low < high; ++low) {
            SCOPED_TRACE(std::to_string(high) + "-" + std::to_string(low));
            startNewGame(true);
            presetDice(low, high);  // the higher die to side 1: the computer starts
            handleRollButton();
            runEvents();
            ASSERT_EQ(gTurns[1].side, 1);
            ASSERT_GT(gTurns[1].movesMade, 0);
            EXPECT_EQ(bgtest::pipsFault(1), "");
            EXPECT_EQ(gGameStats.diceTotals[1], high + low) << "pips rolled";
            EXPECT_EQ(gGameStats.diceTotals[0], 0);
        }
}

TEST_F(ComputerTurn, ARaceIsFoundByEachSidesDirectionOnTheBoardAsItIsTurned)
{
    struct Case {
        const char* what;
        std::initializer_list<Stack> position;
        bool race;
    };
    const Case cases[] = {
        {"all past each other", {{0, 10, 15}, {1, 12, 15}}, true},
        {"face to face", {{0, 12, 15}, {1, 10, 15}}, false},
        {"one man left behind", {{0, 3, 14}, {0, 20, 1}, {1, 15, 15}}, false},
        {"a man on the bar", {{0, 25, 1}, {0, 3, 14}, {1, 22, 15}}, false},
        {"borne off and home", {{0, 1, 3}, {1, 24, 2}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startMidGame();
        setPosition(c.position);
        EXPECT_EQ(isRace(), c.race);
        // Turned for side 1, as for two humans: side 1 now moves towards place 0.
        gGame.sideToMove = 1;
        flipBoard();
        ASSERT_EQ(gPlayers[0].direction, 1);
        EXPECT_EQ(isRace(), c.race) << "on the turned board";
    }
}

TEST_F(ComputerTurn, PersonalityFourDrawsOneToThreeAndClosedOutAndRaceTestsHold)
{
    gRules.personality = 4;
    bool drawn[4] = {false, false, false, false};
    for (int i = 0; i < 200; ++i) {
        const int p = requestPersonality();
        ASSERT_GE(p, 1);
        ASSERT_LE(p, 3);
        drawn[p] = true;
    }
    EXPECT_TRUE(drawn[1] && drawn[2] && drawn[3]);

    startMidGame();
    setPosition({{0, 25, 1}, {0, 13, 14}, {1, 19, 2}, {1, 20, 2}, {1, 21, 2}, {1, 22, 2}, {1, 23, 2}, {1, 24, 1}, {1, 7, 4}});
    EXPECT_FALSE(isClosedOut(0));   // one open point in the entry board
}

} // namespace

namespace {

TEST_F(ComputerTurn, WithTwoHumansAClosedOutOpponentLeavesTheMoverToRollAgain)
{
    playTwoHumans(false);
    startMidGame();
    // Side 1 on the bar against side 0's closed home board.
    setPosition({{1, 0, 1}, {1, 12, 14}, {0, 1, 2}, {0, 2, 2}, {0, 3, 2}, {0, 4, 2}, {0, 5, 2}, {0, 6, 2}, {0, 20, 3}});
    handleRollButton();
    runEvents();
    ASSERT_TRUE(playRankedMove(0));
    checkEndOfMove(false);
    runEvents();
    EXPECT_EQ(gGame.sideToMove, 0);
    EXPECT_EQ(gBoardBusy, kFalse);
    EXPECT_TRUE(isButtonShown(flow::_rollButton));
    EXPECT_EQ(gTurns[gGame.turnIndex - 1].closedOut, kTrue);
    EXPECT_EQ(gTurns[gGame.turnIndex - 1].side, 1);
}

} // namespace

#include <QTest>
#include <QTimer>

#include <csignal>
#include <QWindow>

#include "platform/gui/ApplicationLoop.h"
#include "platform/gui/ClickWait.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Windows.h"

namespace {

// With the click-after-computer-move setting the end of a turn waits for a press in the board window.
class ClickAfterComputerMove : public ComputerTurn {
protected:
    struct During {
        bool reached = false;
        int sideToMove = -1;
        int turnIndex = -1;
    } during;

    void SetUp() override
    {
        ComputerTurn::SetUp();
        platform::createWindow(platform::windownum::board, platform::WindowClass::document, "board", QSize(300, 200));
        platform::showWindow(platform::windownum::board);
        platform::setSystemQuitHandler([] {});
        gMoving.clickAfterComputerMove = kTrue;
    }
    void TearDown() override
    {
        platform::setSystemQuitHandler({});
        platform::closeAllWindows();
    }

    // Once the wait runs, notes the turn's state and then acts on the board window.
    void whenWaiting(std::function<void()> act, int tries = 0)
    {
        QTimer::singleShot(0, [this, act, tries] {
            if (platform::clickWaitWindow() != platform::windownum::board) {
                if (tries < 1000) whenWaiting(act, tries + 1);
                return;
            }
            during = {true, gGame.sideToMove, gGame.turnIndex};
            act();
            // A wait that missed the act ends by the system's quit request instead of hanging the test.
            guard.setSingleShot(true);
            QObject::disconnect(&guard, nullptr, nullptr, nullptr);
            QObject::connect(&guard, &QTimer::timeout, [] {
                if (platform::clickWaitWindow() == 0) return;
                ADD_FAILURE() << "the wait did not end";
                std::raise(SIGTERM);
            });
            guard.start(10000);
        });
    }
    QTimer guard;
    // As the system delivers a press: to the board window's native window.
    static void pressOnBoard()
    {
        QTest::mousePress(platform::windowFrame(platform::windownum::board)->windowHandle(), Qt::LeftButton, {},
                          QPoint(50, 50));
    }
};

TEST_F(ClickAfterComputerMove, TheTurnPassesOnlyAfterAPressInTheBoardWindow)
{
    startMidGame();
    gGame.sideToMove = 1;
    gTurns[gGame.turnIndex].side = 1;
    const int computerTurn = gGame.turnIndex;
    whenWaiting(pressOnBoard);
    computerRollsAndMoves();
    ASSERT_TRUE(during.reached) << "the end of the turn did not wait";
    EXPECT_EQ(during.sideToMove, 1);
    EXPECT_EQ(during.turnIndex, computerTurn);
    EXPECT_GT(gTurns[computerTurn].movesMade, 0);
    EXPECT_EQ(gGame.sideToMove, 0);
    EXPECT_EQ(gGame.turnIndex, computerTurn + 1);
    EXPECT_TRUE(isButtonShown(flow::_rollButton));
    EXPECT_EQ(platform::privateEvents().pending(), 0u);

    // The hand-over between two humans waits the same way.
    playTwoHumans(false);
    startMidGame();
    handleRollButton();
    runEvents();
    ASSERT_TRUE(playRankedMove(0));
    during = {};
    whenWaiting(pressOnBoard);
    madeGoodMove();
    ASSERT_TRUE(during.reached);
    EXPECT_EQ(during.sideToMove, 0);
    EXPECT_EQ(gGame.sideToMove, 1);
}

TEST_F(ClickAfterComputerMove, ClosingTheBoardWhileWaitingEndsTheSessionOnceTheTurnIsComplete)
{
    startMidGame();
    gGame.sideToMove = 1;
    gTurns[gGame.turnIndex].side = 1;
    whenWaiting([] { platform::windowFrame(platform::windownum::board)->windowHandle()->close(); });
    computerRollsAndMoves();
    ASSERT_TRUE(during.reached);
    EXPECT_TRUE(platform::windowExists(platform::windownum::board));
    EXPECT_EQ(gGame.sideToMove, 0);
    platform::PrivateEvent event;
    ASSERT_TRUE(platform::privateEvents().take(event));
    EXPECT_EQ(event.kind, flow::_quitProgram);
}

} // namespace

#include "speech/SpeechHooks.h"
#include "speech/SpeechRecognition.h"
#include "speech/SpokenMoves.h"

namespace {

TEST_F(ComputerTurn, WhileListeningTheHandOverShowsTheSpokenMoveEchoAgainWithoutACommand)
{
    gSoundSpeech.speechRecognition = kTrue;
    openSpeechFeedbackWindow();
    const int feedback = speech::_speechFeedbackWindow;
    gSpokenMoveText = "Move from row 8";
    for (bool listening : {false, true}) {
        SCOPED_TRACE(listening ? "listening" : "not listening");
        platform::setControlText(feedback, 6, "");
        platform::setControlText(feedback, 7, "Command-Roll");
        gListening = toFlag(listening);
        startMidGame();
        gGame.sideToMove = 1;
        computerRollsAndMoves();
        ASSERT_EQ(gGame.sideToMove, 0);
        EXPECT_EQ(platform::getControlText(feedback, 6), listening ? "Move from row 8" : "");
        EXPECT_EQ(platform::getControlText(feedback, 7), listening ? "Command-" : "Command-Roll");
    }
    gListening = kFalse;
    platform::closeAllWindows();
}

} // namespace
