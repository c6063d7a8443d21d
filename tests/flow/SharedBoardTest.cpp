// Two people at one board and the board's direction of play, in the running program: every step is a
// click on a button, a drag of a man on the board, a menu choice or a key, as a person makes it.
#include <array>
#include <string>
#include <vector>

#include "board/BoardGeometry.h"
#include "engine/EngineRecords.h"
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/MessageTable.h"
#include "model/Places.h"
#include "model/Players.h"
#include "model/ProgramConstants.h"
#include "model/RunFlags.h"
#include "model/Settings.h"
#include "model/Stats.h"
#include "platform/gui/Drawing.h"
#include "tests/support/BoardInput.h"
#include "tests/support/PlayInvariants.h"
#include "tests/support/TextFit.h"

// After the game headers: Qt's keyword macros would clash with their field names.
#include "tests/support/ProgramFixture.h"

namespace bgtest {
namespace {

constexpr int kFileMenu = 1;
constexpr int kGameMenu = 3;
constexpr int kBoardMenu = 4;
constexpr int kMediumBoardItem = 4;
constexpr int kSmallBoardItem = 5;
constexpr int kTwoHumansItem = 9;
constexpr int kChangeDirectionItem = 4;
constexpr int kTwoHumansWindow = 247;
constexpr int kDoubleWindow = 234;
constexpr int kOfferWindow = 246;
constexpr int kEndGameWindow = 227;
constexpr int kRollButton = 3;
constexpr int kDoubleButton = 8;
constexpr int kDoneButton = 14;

// A man dragged on the board window as a person drags it: pressed, carried through the points between
// with the button held, released.
void dragMan(boardinput::Point from, boardinput::Point to)
{
    QWidget* board = platform::windowContent(1);
    QTest::mousePress(board, Qt::LeftButton, {}, QPoint(from.x, from.y));
    constexpr int kSteps = 6;
    for (int k = 1; k <= kSteps; ++k) {
        QTest::mouseMove(board, QPoint(from.x + (to.x - from.x) * k / kSteps, from.y + (to.y - from.y) * k / kSteps));
        QCoreApplication::processEvents();
    }
    QTest::mouseRelease(board, Qt::LeftButton, {}, QPoint(to.x, to.y));
    ProgramTest::settle();
}

QImage boardPicture()
{
    return platform::captureWindow(1).copy(0, 0, gBoardWidth, gBoardHeight);
}

class SharedBoard : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        leavePreferences({"PLAYERNAME0  Ada", "CUBEUSED  -1", "BEAVERSALLOWED  0", "MOVEMETHOD   1",
                          "PIECESPEED  20", "MOVEDELAY   0", "AUTOPASS  -1", "SOUND   0", "SPEECH   0"});
        startProgram();
        ASSERT_EQ(platform::frontWindow(), 1);
    }

    static bool humanToMove() { return gPlayers[gGame.sideToMove].kind == players::_human; }

    void playWithBen()
    {
        chooseMenuItem(kGameMenu, kTwoHumansItem);
        ASSERT_EQ(platform::frontWindow(), kTwoHumansWindow);
        typeInto(kTwoHumansWindow, 12, "Ben");
        clickControl(kTwoHumansWindow, 1);
        ASSERT_TRUE(isSet(gGame.twoHumans));
    }

    static std::string drawerNames()
    {
        return platform::getControlText(6, 25) + "|" + platform::getControlText(6, 26);
    }

    // The board as drawn equals the board laid out afresh: the other built-in board chosen from the File
    // menu, then this one again.
    void expectLaidOutOneWay(const std::string& when)
    {
        const QImage before = boardPicture();
        const std::string names = drawerNames();
        const bool medium = gBoardName == gMediumBoardName.view();
        chooseMenuItem(kFileMenu, medium ? kSmallBoardItem : kMediumBoardItem);
        chooseMenuItem(kFileMenu, medium ? kMediumBoardItem : kSmallBoardItem);
        EXPECT_EQ(drawerNames(), names) << when << ": the drawer names and marks the players as before";
        const QImage after = boardPicture();
        if (before == after) return;
        ADD_FAILURE() << when << ": the board is not drawn as it is laid out afresh";
        keepPicture(1, "afresh-" + when);
        if (const char* folder = std::getenv("BG_SHOT_DIR"))
            before.save(QString::fromStdString(std::string(folder) + "/as-drawn-" + when + ".png"));
    }

    // The human to move rolls with the Roll button and plays the engine's best play by dragging each man.
    void humanPlaysATurn()
    {
        ASSERT_TRUE(humanToMove());
        const int turn = gGame.turnIndex;
        // Dice already rolled in a set-up position are played as they lie.
        if (!isSet(gGame.diceShowing) || platform::isControlShown(1, kRollButton)) {
            ASSERT_TRUE(platform::isControlShown(1, kRollButton)) << "Roll is offered";
            clickControl(1, kRollButton);
        }
        ASSERT_TRUE(isSet(gGame.diceShowing) || gGame.turnIndex != turn) << "the roll";
        if (gGame.turnIndex != turn) return;  // no play: passed at once
        const int side = gGame.sideToMove;
        EXPECT_EQ(platform::getControlText(6, 25 + side).rfind('*', 0), 0u) << "the drawer marks the player to move";
        EXPECT_EQ(platform::getControlText(6, 26 - side).rfind('*', 0), std::string::npos);
        const BestMoveRec play = bestMovesDisplay[0];
        const int direction = gPlayers[side].direction;
        for (int i = 1; i <= play.diceUsed && i <= 4; ++i) {
            const BestMoveStepRec& step = play.steps[i];
            const int from = direction == 1 ? 25 - step.fromPoint : step.fromPoint;
            int to = step.toPoint;
            if (direction == 1) to = to == 27 ? places::_tray1 : 25 - to;
            else if (to == 27) to = places::_tray0;
            dragMan(boardinput::manAt(from), boardinput::landingOn(to));
        }
        if (gGame.turnIndex == turn && platform::isControlShown(1, kDoneButton)) clickControl(1, kDoneButton);
        ASSERT_NE(gGame.turnIndex, turn) << "the turn is over";
    }

    // The turns until the next human's roll, the computer's included; each turn ended since the last
    // look is checked for its pips. The human takes the computer's doubles and plays on when it offers to
    // resign.
    void playOn()
    {
        settle();
        for (int answered = 0; answered < 20 && platform::frontWindow() != 1; ++answered) {
            if (platform::frontWindow() == kDoubleWindow) clickControl(kDoubleWindow, 1);
            else if (platform::frontWindow() == kOfferWindow) clickControl(kOfferWindow, 2);
            else break;
        }
        if (gGame.turnIndex < checkedTurns) checkedTurns = 1;  // a new game
        for (; checkedTurns < gGame.turnIndex; ++checkedTurns) {
            const std::string fault = pipsFault(checkedTurns);
            EXPECT_TRUE(fault.empty()) << fault;
        }
    }
    int checkedTurns = 1;
};

// Before each player's roll the Double button is there whenever that player may double: with the cube in
// the middle for both players, then only for the one who took a double, and never for the one who gave it.
TEST_F(SharedBoard, EachOfTwoPlayersIsOfferedTheDoubleBeforeTheirRollWhenTheyMayDouble)
{
    playWithBen();
    humanPlaysATurn();  // the opening roll, and the play of whoever won it
    std::vector<std::string> offeredTo;
    for (int k = 0; k < 2; ++k) {
        const std::string name(gPlayers[gGame.sideToMove].name.view());
        EXPECT_TRUE(platform::isControlShown(1, kDoubleButton)) << name << ", the cube in the middle";
        keepPicture(1, "double-for-" + name);
        offeredTo.push_back(name);
        humanPlaysATurn();
    }
    EXPECT_NE(offeredTo[0], offeredTo[1]);

    const int doubler = gGame.sideToMove;
    clickControl(1, kDoubleButton);
    ASSERT_EQ(platform::frontWindow(), kDoubleWindow) << "the other player is asked";
    clickControl(kDoubleWindow, 1);
    ASSERT_EQ(gCube.owner, 1 - doubler) << "taken";
    EXPECT_FALSE(platform::isControlShown(1, kDoubleButton)) << "the doubler has given the cube away";
    humanPlaysATurn();
    EXPECT_TRUE(platform::isControlShown(1, kDoubleButton)) << "the taker owns the cube";
    humanPlaysATurn();
    EXPECT_FALSE(platform::isControlShown(1, kDoubleButton)) << "the doubler may not double back";
}

// Ada and Ben switch sides after some games: each takes the other's men, and each keeps the points and
// counts won so far, so the drawer shows every score beside the name of the one who won it.
TEST_F(SharedBoard, SwitchingSidesTakesEachPlayersScoresAlong)
{
    constexpr int kSwitchSidesItem = 6;
    playWithBen();
    humanPlaysATurn();
    ASSERT_EQ(gPlayers[0].name.view(), "Ada");
    // The games played before this one: Ada won two for 3 points, the last of them; Ben one.
    gSessionStats.pointsWon[0] = 3;
    gSessionStats.gamesWon[0] = 2;
    gSessionStats.pointsWon[1] = 1;
    gSessionStats.gamesWon[1] = 1;
    gSessionStats.header = 0;

    chooseMenuItem(kBoardMenu, kSwitchSidesItem);
    ASSERT_EQ(gPlayers[1].name.view(), "Ada") << "the names are exchanged";
    EXPECT_EQ(gSessionStats.pointsWon[1], 3);
    EXPECT_EQ(gSessionStats.gamesWon[1], 2);
    EXPECT_EQ(gSessionStats.pointsWon[0], 1);
    EXPECT_EQ(gSessionStats.gamesWon[0], 1);
    EXPECT_EQ(gSessionStats.header, 1) << "the last game's winner sits where Ada sits now";
    EXPECT_NE(platform::getControlText(6, 26).find("Ada"), std::string::npos);
    EXPECT_EQ(platform::getControlText(6, 24), " 3") << "Ada's points beside her name";
    EXPECT_EQ(platform::getControlText(6, 23), " 1");
}

// The other player declines a double: the end-of-game window gives the result and how it was won on two
// lines, each whole, above the table.
TEST_F(SharedBoard, ADeclinedDoubleShowsItsResultOnTwoLines)
{
    playWithBen();
    humanPlaysATurn();
    const std::string doubler(gPlayers[gGame.sideToMove].name.view());
    clickControl(1, kDoubleButton);
    ASSERT_EQ(platform::frontWindow(), kDoubleWindow);
    clickControl(kDoubleWindow, 2);
    ASSERT_EQ(platform::frontWindow(), kEndGameWindow) << "the double is declined";
    keepPicture(kEndGameWindow, "declined-double");
    const std::string result = platform::getControlText(kEndGameWindow, 13);
    EXPECT_EQ(result.rfind(doubler, 0), 0u) << result;
    EXPECT_NE(result.find("\r" + std::string(messageText(244))), std::string::npos) << result;
    // Broken where the text breaks: the first line drawn ends with the result's first line, not further on.
    const std::vector<int> lines = textfit::drawnLineWidths(platform::controlWidget(kEndGameWindow, 13));
    ASSERT_EQ(lines.size(), 2u) << result;
    EXPECT_LE(lines[0], platform::textWidth(result.substr(0, result.find('\r')), 0, 12) + 2) << result;
    const auto problems = textfit::checkWindow(kEndGameWindow);
    EXPECT_TRUE(problems.empty()) << textfit::describe(problems);
}

struct DirectionCase {
    const char* name;
    bool turnedFirst;     // Board > Change Direction of Play before anything else
    bool twoHumans;
    bool secondTurnsOwn;  // with two humans, Ben turns the board on his first turn
    bool backToComputer;  // after two turns each, Game > Play Against the Computer and its new game
};

class DirectionOfPlay : public SharedBoard, public ::testing::WithParamInterface<DirectionCase> {};

// In every direction and mode the points, trays, cube and dice are laid out one way, each man moves as far
// as its dice, and two players sit to the board as each last turned it (both as the user did, unless one
// turned it on their own turn); leaving two-human play gives the user's direction back.
TEST_P(DirectionOfPlay, TheBoardIsLaidOutOneWayAndEachManMovesAsFarAsItsDice)
{
    const DirectionCase& c = GetParam();
    if (c.turnedFirst) chooseMenuItem(kBoardMenu, kChangeDirectionItem);
    const int chosen = gMoving.playDirection;
    ASSERT_EQ(chosen, c.turnedFirst ? 1 : 0);
    if (c.twoHumans) playWithBen();
    expectLaidOutOneWay(std::string(c.name) + "-start");
    // Where each player's home board is drawn at the start of their turns.
    BoardRect home[2] = {};
    bool seen[2] = {false, false};
    bool benTurned = false;
    const int turns = c.backToComputer ? 10 : 8;
    for (int turn = 0; turn < turns && !isSet(gGame.gameOver); ++turn) {
        playOn();
        if (isSet(gGame.gameOver)) break;
        ASSERT_TRUE(humanToMove());
        const int side = gGame.sideToMove;
        if (c.backToComputer && turn == 4) {
            keepPicture(1, std::string("before-leaving-") + c.name);
            chooseMenuItem(kGameMenu, kTwoHumansItem);
            ASSERT_FALSE(isSet(gGame.twoHumans));
            EXPECT_EQ(gMoving.playDirection, chosen) << "the user's direction is back";
            checkedTurns = 1;
            expectLaidOutOneWay(std::string(c.name) + "-against-the-computer");
            playOn();
            ASSERT_TRUE(humanToMove());
        }
        if (isSet(gGame.twoHumans) && !isSet(gGame.openingRollPending)) {
            if (c.secondTurnsOwn && side == 1 && !benTurned) {
                chooseMenuItem(kBoardMenu, kChangeDirectionItem);
                benTurned = true;
            }
            // The player to move plays towards points 1 to 6, wherever they are drawn for that player.
            ASSERT_EQ(gPlayers[side].direction, 0);
            if (seen[side]) {
                EXPECT_EQ(gPointRects[1], home[side]) << "side " << side << " at turn " << turn;
            }
            home[side] = gPointRects[1];
            seen[side] = true;
            if (!c.secondTurnsOwn) {
                EXPECT_EQ(gMoving.playDirection, chosen) << "turn " << turn;
            }
        }
        if (turn % 3 == 2) expectLaidOutOneWay(std::string(c.name) + "-turn" + std::to_string(turn));
        humanPlaysATurn();
        if (::testing::Test::HasFatalFailure()) return;
    }
    playOn();
    if (c.twoHumans && seen[0] && seen[1]) {
        if (c.secondTurnsOwn) EXPECT_NE(home[0], home[1]) << "each plays towards the edge they chose";
        else EXPECT_EQ(home[0], home[1]) << "both play towards the same edge";
    }
    if (c.backToComputer) {
        EXPECT_EQ(gMoving.playDirection, chosen);
    }
    keepPicture(1, std::string("direction-") + c.name);
    expectLaidOutOneWay(std::string(c.name) + "-end");
}

INSTANTIATE_TEST_SUITE_P(
    EveryMode, DirectionOfPlay,
    ::testing::Values(DirectionCase{"oneHumanNormal", false, false, false, false},
                      DirectionCase{"oneHumanTurned", true, false, false, false},
                      DirectionCase{"twoHumansNormal", false, true, false, false},
                      DirectionCase{"twoHumansTurned", true, true, false, false},
                      DirectionCase{"twoHumansEachTheirOwn", false, true, true, false},
                      DirectionCase{"turnedTwoHumansThenTheComputer", true, true, false, true},
                      DirectionCase{"eachTheirOwnThenTheComputer", false, true, true, true}),
    [](const ::testing::TestParamInfo<DirectionCase>& info) { return std::string(info.param.name); });

// Each side's pips, counted the way that side plays: the same position gives the same counts however the
// board is turned.
std::array<int, 2> pipsBySide()
{
    std::array<int, 2> pips = {0, 0};
    for (int p = 0; p <= 25; ++p) {
        const int side = gPoints[p].owner;
        if (side != 0 && side != 1) continue;
        pips[side] += gPoints[p].count * (gPlayers[side].direction == 0 ? p : 25 - p);
    }
    return pips;
}

struct SetupCase {
    const char* name;
    int arrangedOn;   // the side whose turn the set-up begins in
    int onRoll;       // the side chosen in the set-up window
    bool diceRolled;  // with the window's dice, one and one
};

class SetUpBetweenTwo : public SharedBoard, public ::testing::WithParamInterface<SetupCase> {};

// Two players, the second with the board turned his own way, set up the board on a turn of either and
// arrange a man: the kept position keeps each side's pips, the men are arranged as the first player sees
// the board, with no dice drawn, and whoever is then on roll finds the board at their own edge and
// direction for the turns after.
TEST_P(SetUpBetweenTwo, TheKeptPositionPlaysOnAsEachPlayerSeesIt)
{
    constexpr int kSetUpBoardItem = 10;
    constexpr int kSetupDoneButton = 12;
    constexpr int kSetupWindow = 223;
    const SetupCase& c = GetParam();
    playWithBen();
    humanPlaysATurn();
    BoardRect home[2] = {};
    bool seen[2] = {false, false};
    for (int turn = 0; turn < 8; ++turn) {
        playOn();
        ASSERT_FALSE(isSet(gGame.gameOver));
        const int side = gGame.sideToMove;
        if (side == 1 && !seen[1]) chooseMenuItem(kBoardMenu, kChangeDirectionItem);
        home[side] = gPointRects[1];
        seen[side] = true;
        if (seen[0] && seen[1] && side == c.arrangedOn) break;
        humanPlaysATurn();
        if (::testing::Test::HasFatalFailure()) return;
    }
    ASSERT_TRUE(seen[0] && seen[1] && gGame.sideToMove == c.arrangedOn) << "to roll after a turn of each";
    ASSERT_NE(home[0], home[1]) << "Ben plays towards the other side of the window";
    std::array<int, 2> pips = pipsBySide();

    chooseMenuItem(kBoardMenu, kSetUpBoardItem);
    ASSERT_TRUE(isSet(gBoardSetupMode));
    EXPECT_EQ(pipsBySide(), pips) << "the position is kept";
    EXPECT_EQ(gPointRects[1], home[0]) << "arranged as Ada sees the board";
    EXPECT_EQ(boardinput::pixelsUnlikeTheRecords(), 0) << "the men and nothing else";
    keepPicture(1, std::string("setup-arranging-") + c.name);
    // One of Ada's men a point nearer home.
    int from = 24;
    while (from > 1 && (gPoints[from].owner != 0 || (gPoints[from - 1].owner == 1))) --from;
    ASSERT_GT(from, 1);
    // In set-up a click takes the man up and the next puts him down.
    boardinput::Hand hand;
    const boardinput::Point taken = boardinput::manAt(from), put = boardinput::landingOn(from - 1);
    hand.click(taken);
    hand.travel(taken, put, 6);
    hand.click(put);
    settle();
    pips[0] -= 1;
    ASSERT_EQ(pipsBySide(), pips) << "the man dragged from " << from;

    clickControl(1, kSetupDoneButton);
    ASSERT_EQ(platform::frontWindow(), kSetupWindow);
    clickControl(kSetupWindow, c.onRoll == 0 ? 17 : 18);
    if (c.diceRolled) clickControl(kSetupWindow, 11);
    clickControl(kSetupWindow, 1);
    settle();
    ASSERT_FALSE(isSet(gBoardSetupMode));
    ASSERT_EQ(gGame.sideToMove, c.onRoll);
    EXPECT_EQ(pipsBySide(), pips) << "the arranged position is played";
    EXPECT_EQ(boardinput::pixelsUnlikeTheRecords(), 0) << "drawn as the game holds it";
    if (c.diceRolled) {
        ASSERT_TRUE(isSet(gGame.diceShowing));
        // Where the player's own doubles always lie: the places of the side playing from the near edge.
        for (int k = 0; k <= 3; ++k) EXPECT_EQ(gDice[k].rect, gDicePlaces[0][k]) << "die " << k;
    }
    keepPicture(1, std::string("setup-started-") + c.name);
    expectLaidOutOneWay(std::string("setup-started-") + c.name);

    for (int turn = 0; turn < 4 && !isSet(gGame.gameOver); ++turn) {
        const int side = gGame.sideToMove;
        ASSERT_TRUE(humanToMove());
        EXPECT_EQ(gPlayers[side].direction, 0) << "turn " << turn;
        EXPECT_EQ(gPointRects[1], home[side]) << "side " << side << " at turn " << turn << " after the set-up";
        humanPlaysATurn();
        if (::testing::Test::HasFatalFailure()) return;
        playOn();
    }
    expectLaidOutOneWay(std::string("setup-played-") + c.name);
}

INSTANTIATE_TEST_SUITE_P(EitherOnRoll, SetUpBetweenTwo,
                         ::testing::Values(SetupCase{"adaOnRoll", 1, 0, false}, SetupCase{"benOnRoll", 1, 1, false},
                                           SetupCase{"benOnRollWithDice", 1, 1, true},
                                           SetupCase{"arrangedOnAdasTurn", 0, 1, false}),
                         [](const ::testing::TestParamInfo<SetupCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace bgtest
