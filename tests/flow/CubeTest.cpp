// The doubling cube in play: who may double, the human's and the computer's doubles, takes, drops, beavers.
#include "tests/flow/FlowDriver.h"

#include "analysis/DoubleDecision.h"
#include "board/BoardGeometry.h"
#include "flow/FlowEngine.h"
#include "flow/TakeBack.h"
#include "model/MatchState.h"

using namespace flowtest;

namespace {

class Cube : public FlowGame {
protected:
    void SetUp() override
    {
        FlowGame::SetUp();
        gRules.cubeUsed = kTrue;
        startMidGame();
    }
    // The human far ahead: all but two men borne off, the computer's men all at the back.
    static void humanFarAhead()
    {
        setPosition({{0, 1, 1}, {0, 2, 1}, {1, 7, 5}, {1, 8, 5}, {1, 9, 5}});
        // Side 0's men not listed are in tray 26; side 1 has all fifteen on the board.
    }
    static void computerFarAhead()
    {
        // The computer's last six men at home; the human has ten men far from home and five borne off.
        setPosition({{1, 24, 2}, {1, 23, 2}, {1, 22, 2}, {0, 12, 3}, {0, 11, 3}, {0, 10, 2}, {0, 9, 2}});
    }
};

TEST_F(Cube, WhoMayDoubleAndWhyNot)
{
    struct Case {
        const char* what;
        std::function<void()> arrange;
        int message;   // 0: the double is allowed
    };
    const Case cases[] = {
        {"centred", [] {}, 0},
        {"opening roll pending", [] { gGame.openingRollPending = kTrue; }, 15},
        {"cube not used", [] { gRules.cubeUsed = kFalse; }, 16},
        {"computer owns it", [] { gCube.owner = 1; gCube.value = 2; }, 18},
        {"at the maximum", [] { gCube.owner = 0; gCube.value = 64; }, 19},
        {"dice showing", [] { gGame.diceShowing = kTrue; }, 20},
        {"computer to move", [] { gGame.sideToMove = 1; }, 17},
        {"Crawford game", [] { gPlayType = play::_matchPlay; gCrawfordRule = kTrue; gCrawfordGame = kTrue; }, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startMidGame();
        gRules.cubeUsed = kTrue;
        gPlayType = play::_singleGame;
        gCrawfordGame = kFalse;
        c.arrange();
        seen.status.clear();
        EXPECT_EQ(humanMayDouble(), c.message == 0);
        if (c.message != 0) {
            ASSERT_EQ(seen.status.size(), 1u);
            EXPECT_EQ(seen.status[0], messageText(c.message));
        }
    }
    // At 32 the double to 64 is still allowed.
    startMidGame();
    gCube.value = 32;
    gCube.owner = 0;
    EXPECT_TRUE(mayDouble(0));
    EXPECT_FALSE(mayDouble(1));
}

TEST_F(Cube, TheComputerTakesTheHumansDoubleAtTheStartAndTheTakeCanBeTakenBack)
{
    setupStartPosition();
    for (int place = 0; place <= 2; ++place) gCubeRects[0][place].top = static_cast<std::int16_t>(100 * (place + 1));
    std::vector<std::pair<int, int>> slides;
    flow::hooks().animateCube = [&slides](int from, int to) { slides.emplace_back(from, to); };
    handlePassCubeButton();
    // From the centre to the place of the computer, which plays in direction 1.
    EXPECT_EQ(slides, (std::vector<std::pair<int, int>>{{300, 200}}));
    EXPECT_EQ(gGame.gameOver, kFalse);
    EXPECT_EQ(gCube.value, 2);
    EXPECT_EQ(gCube.owner, 1);
    EXPECT_EQ(gCube.previousOwner, game::_cubeCentred);
    EXPECT_EQ(gTurns[gGame.turnIndex].doubleOffered, kTrue);
    EXPECT_TRUE(sawStatus(13));
    EXPECT_EQ(gSessionStats.cubesAccepted[1], 1);
    EXPECT_TRUE(isButtonShown(flow::_takeBackCubeButton));
    EXPECT_FALSE(isButtonShown(flow::_passCubeButton));
    EXPECT_EQ(gTurns[gGame.turnIndex].undoKind, record::_undoKindCube);

    takeBackCube();
    EXPECT_EQ(gCube.value, 1);
    EXPECT_EQ(gCube.owner, game::_cubeCentred);
    EXPECT_EQ(gTurns[gGame.turnIndex].doubleOffered, kFalse);
    EXPECT_TRUE(isButtonShown(flow::_passCubeButton));
}

TEST_F(Cube, TheComputerDropsAHopelessDoubleAndLosesTheCubeBeforeIt)
{
    humanFarAhead();
    gCube.value = 2;
    gCube.owner = 0;
    handlePassCubeButton();
    EXPECT_TRUE(sawStatus(12));
    EXPECT_EQ(gGame.gameOver, kTrue);
    EXPECT_EQ(gGame.doubleDropped, kTrue);
    EXPECT_EQ(gGame.winner, 0);
    EXPECT_EQ(gGame.pointsWon, 2);   // the cube of 2 before the refused double to 4
    EXPECT_EQ(gSessionStats.cubesDeclined[1], 1);
    EXPECT_EQ(seen.endGameTexts.size(), 1u);
    // The turn record holds the drop, as it does for the human's.
    EXPECT_EQ(gTurns[gGame.turnIndex].doubleDropped, kTrue);
}

TEST_F(Cube, TheComputerDoublesWhenFarAheadAndTheHumansAnswerDecides)
{
    computerFarAhead();
    gGame.sideToMove = 1;
    ASSERT_TRUE(computerDoubles());
    EXPECT_EQ(seen.cubeDialogs, 1);
    EXPECT_EQ(gCube.value, 2);
    EXPECT_EQ(gCube.owner, 0);
    // The offer, standing alone as a sentence for the human of the default name.
    ASSERT_FALSE(seen.status.empty());
    EXPECT_EQ(seen.status.back(), capitalised(std::string(messageText(14))));

    // Take: the computer rolls and moves on, and the take is counted for the human.
    humanTakesDouble(1);
    EXPECT_EQ(gSessionStats.cubesAccepted[0], 1);
    platform::PrivateEvent event;
    ASSERT_TRUE(platform::privateEvents().take(event));
    EXPECT_EQ(event.kind, flow::_computerRollsAndMoves);

    // Pass instead: the doubler wins a single game at the cube before the double.
    humanDropsDouble();
    ASSERT_TRUE(platform::privateEvents().take(event));
    EXPECT_EQ(event.kind, flow::_endOfGame);
    handleEndOfGame();
    EXPECT_EQ(gGame.winner, 1);
    EXPECT_EQ(gGame.pointsWon, 1);
    EXPECT_EQ(gTurns[gGame.turnIndex].doubleDropped, kTrue);
}

TEST_F(Cube, ABeaverDoublesAgainAndTheTakerKeepsTheCube)
{
    gPlayers[0].name = "Ann";
    gCube.value = 2;
    gCube.owner = 1;
    gCube.previousOwner = game::_cubeCentred;
    gTurns[gGame.turnIndex].doubleOffered = kTrue;
    beaverCube();
    EXPECT_EQ(gCube.value, 4);
    EXPECT_EQ(gCube.owner, 1);
    EXPECT_EQ(gTurns[gGame.turnIndex].beaver, kTrue);
    ASSERT_FALSE(seen.status.empty());
    EXPECT_EQ(seen.status.back(), "Ann, " + std::string(messageText(178)));

    // Taking back the beavered double halves twice: back to the cube before the human's double.
    takeBackCube();
    EXPECT_EQ(gCube.value, 1);
    EXPECT_EQ(gCube.owner, game::_cubeCentred);
    EXPECT_EQ(gTurns[gGame.turnIndex].beaver, kFalse);
}

TEST_F(Cube, NoBeaverAtSixtyFourAndTheCubePicturesFollowTheValue)
{
    gRules.beaversAllowed = kTrue;
    gBeaverDecision = 1;
    gCube.value = 64;
    considerBeaver();
    EXPECT_EQ(gCube.value, 64);
    EXPECT_EQ(gBeaverDecision, 2);
    EXPECT_EQ(gBeaverPoints, 0);

    const std::pair<int, int> pictures[] = {{2, 1}, {4, 2}, {8, 3}, {16, 4}, {32, 5}, {64, 6}, {3, 1}, {128, 1}};
    for (auto [value, picture] : pictures) EXPECT_EQ(cubePictureIndex(value), picture) << value;
    gCube.owner = 0;
    gMoving.playDirection = 1;
    EXPECT_EQ(cubePictureIndex(1), 7);
    EXPECT_EQ(gCube.owner, game::_cubeCentred);
    for (int level : {0, 1, 3, 7, 8}) EXPECT_EQ(cubeValueFromLevel(level), level == 0 ? 0 : level == 8 ? 1 : 1 << (level - 1));
}

} // namespace

namespace {

TEST_F(Cube, TheComputerBeaversTheHumansDoubleWhenItIsFarAheadAndBeaversAreAllowed)
{
    int pauses = 0;
    services::hooks().pauseSeconds = [&pauses](double seconds) { if (seconds == 2.0) ++pauses; };
    for (bool allowed : {false, true}) {
        SCOPED_TRACE(allowed ? "beavers allowed" : "no beavers");
        startMidGame();
        computerFarAhead();
        gRules.beaversAllowed = toFlag(allowed);
        seen.status.clear();
        pauses = 0;
        const int accepted = gSessionStats.cubesAccepted[1];
        handlePassCubeButton();
        const TurnRec& turn = gTurns[gGame.turnIndex];
        ASSERT_EQ(gGame.gameOver, kFalse) << "the computer should take";
        EXPECT_EQ(gCube.value, allowed ? 4 : 2);
        EXPECT_EQ(gCube.owner, 1);
        EXPECT_EQ(gCube.previousOwner, game::_cubeCentred);
        EXPECT_EQ(turn.doubleOffered, kTrue);
        EXPECT_EQ(turn.beaver, toFlag(allowed));
        // Said to the human of the default name, the message opens the sentence.
        const std::string beaver = capitalised(msg(178));
        EXPECT_EQ(std::find(seen.status.begin(), seen.status.end(), beaver) != seen.status.end(), allowed);
        EXPECT_EQ(pauses, allowed ? 1 : 0);
        EXPECT_EQ(gSessionStats.cubesAccepted[1], accepted + 1);
        EXPECT_EQ(gBeaverDecision, allowed ? 2 : 0);
        gBeaverDecision = 0;
        // Taking the cube back undoes the double and the beaver together.
        takeBackCube();
        EXPECT_EQ(gCube.value, 1);
        EXPECT_EQ(gCube.owner, game::_cubeCentred);
    }
}

// Between two people the beaver is the taker's own answer in the window: the doubler is not kept waiting
// and is not told the computer beavered, but that it is their turn; whichever of the two doubled.
TEST_F(Cube, BetweenTwoHumansABeaverNeitherWaitsNorSpeaksOfTheComputer)
{
    int pauses = 0;
    services::hooks().pauseSeconds = [&pauses](double) { ++pauses; };
    for (int doubler : {0, 1}) {
        SCOPED_TRACE(doubler == 0 ? "Ada doubles" : "Ben doubles");
        startMidGame();
        playTwoHumans(false);
        gPlayers[0].name = "Ada";
        gPlayers[1].name = "Ben";
        gRules.cubeUsed = kTrue;
        gRules.beaversAllowed = kTrue;
        gGame.sideToMove = doubler;
        handlePassCubeButton();
        ASSERT_TRUE(cubeQuestionOpen) << "the other player is asked";
        cubeQuestionOpen = false;
        seen.status.clear();
        pauses = 0;
        humanTakesDouble(16);
        EXPECT_EQ(gCube.value, 4);
        EXPECT_EQ(gCube.owner, 1 - doubler);
        EXPECT_EQ(pauses, 0);
        EXPECT_FALSE(sawStatus(178));
        ASSERT_FALSE(seen.status.empty());
        EXPECT_EQ(seen.status.back(), std::string(doubler == 0 ? "Ada, " : "Ben, ") + std::string(messageText(213)));
    }
}

TEST_F(Cube, TheHumanBeaversTheComputersDoubleAndTakeBackTurnReturnsTheCubeFromBeforeTheDouble)
{
    gRules.beaversAllowed = kTrue;
    computerFarAhead();
    // The human's turn, then the computer's, which doubles; the human answers with the beaver.
    presetDice(2, 1);
    handleRollButton();
    runEvents();
    ASSERT_TRUE(playRankedMove(0));
    checkEndOfMove(false);
    const int computerTurn = gGame.turnIndex;   // Done opened the computer's turn record
    runEvents();
    ASSERT_TRUE(cubeQuestionOpen) << "the computer did not double";
    EXPECT_EQ(gCube.value, 2);
    EXPECT_EQ(gCube.owner, 0);
    cubeQuestionOpen = false;
    const int accepted = gSessionStats.cubesAccepted[0];
    humanTakesDouble(16);
    EXPECT_EQ(gCube.value, 4);
    EXPECT_EQ(gCube.owner, 0);   // the taker keeps the cube
    EXPECT_EQ(gTurns[computerTurn].doubleOffered, kTrue);
    EXPECT_EQ(gTurns[computerTurn].beaver, kTrue);
    EXPECT_EQ(gSessionStats.cubesAccepted[0], accepted + 1);
    runEvents();   // the computer rolls and moves on
    ASSERT_EQ(gGame.sideToMove, 0);
    ASSERT_EQ(gGame.turnIndex, computerTurn + 1);

    takeBackTurn(false);
    EXPECT_EQ(gGame.turnIndex, computerTurn - 1);
    EXPECT_EQ(gCube.value, 1);
    EXPECT_EQ(gCube.owner, game::_cubeCentred);
    EXPECT_EQ(gTurns[computerTurn].beaver, kFalse);
    EXPECT_TRUE(positionFault().empty()) << positionFault();
}

} // namespace
