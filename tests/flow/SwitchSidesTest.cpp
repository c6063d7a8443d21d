// Switching sides in the middle of a game, and turning the board for two humans.
#include "tests/flow/FlowDriver.h"

#include "flow/SwitchSides.h"
#include "flow/TakeBack.h"

using namespace flowtest;

namespace {

using Layout = std::vector<std::pair<int, int>>;

// Index in the result is the place number, 0 to 27. An empty place is reported as kNone whatever
// owner it still holds, so a stale owner cannot make two equal positions differ.
Layout layout()
{
    Layout l;
    for (int p = 0; p <= 27; ++p) l.emplace_back(gPoints[p].count ? gPoints[p].owner : kNone, gPoints[p].count);
    return l;
}

class Switch : public FlowGame {};

TEST_F(Switch, NothingBeforeTheOpeningRoll)
{
    startNewGame(true);
    const Layout before = layout();
    switchSides(true);
    EXPECT_EQ(layout(), before);
    // The layout alone would not reveal a computer turn that was queued but not yet run.
    EXPECT_EQ(platform::privateEvents().pending(), 0u);
}

TEST_F(Switch, WithDiceShowingTheComputerPlaysThoseDiceFromTheHumansPosition)
{
    startMidGame();
    gRules.cubeUsed = kTrue;
    gCube.value = 2;
    gCube.owner = 0;
    // Side 0 has 2+5+3+4 = 14 men here; the fifteenth is the one man expected on 27 after the
    // switch.
    setPosition({{0, 24, 2}, {0, 13, 5}, {0, 8, 3}, {0, 6, 4}, {1, 1, 2}, {1, 12, 5}, {1, 17, 3}, {1, 19, 5}});
    presetDice(6, 5);
    handleRollButton();
    runEvents();
    switchSides(true);
    EXPECT_EQ(gTurns[gGame.turnIndex].sidesSwitched, kTrue);
    EXPECT_EQ(gDiceAlreadyRolled, kTrue);
    EXPECT_EQ(gCube.owner, 1);
    // The human's former men now belong to the computer, mirrored: 24 -> 1, 13 -> 12, 6 -> 19, tray 26 -> 27.
    EXPECT_EQ(gPoints[1].owner, 1);
    EXPECT_EQ(gPoints[19].count, 4);
    EXPECT_EQ(gPoints[27].count, 1);
    EXPECT_EQ(gPoints[27].owner, 1);
    EXPECT_TRUE(positionFault().empty()) << positionFault();
    platform::PrivateEvent event;
    // The event is taken by hand, not through runEvents(), so the switched position can be checked
    // before the computer moves.
    ASSERT_TRUE(platform::privateEvents().take(event));
    EXPECT_EQ(event.kind, flow::_startComputerTurn);
    startComputerTurn();
    // The computer's turn is over and turnIndex has moved on, so its record is one back.
    EXPECT_EQ(gTurns[gGame.turnIndex - 1].dice[0], 6);
    EXPECT_EQ(gTurns[gGame.turnIndex - 1].dice[1], 5);
    EXPECT_EQ(gGame.sideToMove, 0);
    EXPECT_TRUE(positionFault().empty()) << positionFault();
}

TEST_F(Switch, AfterADieIsPlayedTheComputerPlaysTheWholeRollFromTheHumansPositionOnce)
{
    startMidGame();
    gGame.sideToMove = 0;
    Layout mirroredStart;
    {
        const Layout start = layout();
        for (int p = 0; p <= 27; ++p) {
            // Places 0 to 25 mirror as 25 - p and the trays swap as 53 - p: place 24 reads 1, and
            // 26 reads 27.
            const auto [owner, count] = start[static_cast<std::size_t>(p <= 25 ? 25 - p : 53 - p)];
            // kNone must be kept apart, as 1 - owner only makes sense for sides 0 and 1.
            mirroredStart.emplace_back(owner == kNone ? kNone : 1 - owner, count);
        }
    }
    presetDice(6, 5);
    handleRollButton();
    runEvents();
    ASSERT_TRUE(playRankedMove(0));
    // The ranked play used both dice; taking one move back leaves the turn half played.
    takeBackMove();
    ASSERT_EQ(gTurns[gGame.turnIndex].diceMovesUsed, 1) << "one die should be played";

    switchSides(true);
    // The played die went back before the position was mirrored.
    EXPECT_EQ(layout(), mirroredStart);
    EXPECT_TRUE(noDieUsed());
    EXPECT_EQ(gTurns[gGame.turnIndex].movesMade, 0);
    platform::PrivateEvent event;
    ASSERT_TRUE(platform::privateEvents().take(event));
    ASSERT_EQ(event.kind, flow::_startComputerTurn);
    startComputerTurn();
    const TurnRec& turn = gTurns[gGame.turnIndex - 1];
    EXPECT_LE(turn.movesMade, 2);
    EXPECT_LE(turn.diceMovesUsed, turn.diceMovesAllowed);
    // The computer, now on the human's old men, moved 11 pips from the start's 167.
    int pips = 0;
    // Side 1 runs upward, so a man on p has 25 - p pips left. Had a 6 already played stayed on the
    // board, the full roll on top would give 167 - 6 - 11 = 150, not 156.
    for (int p = 0; p <= 25; ++p)
        if (gPoints[p].owner == 1) pips += gPoints[p].count * (25 - p);
    EXPECT_EQ(pips, 167 - 11);
    EXPECT_TRUE(positionFault().empty()) << positionFault();
}

TEST_F(Switch, CommandHeldMirrorsWithoutTheComputersTurnAndTwoHumansOnlySwapNames)
{
    startMidGame();
    handleRollButton();
    runEvents();
    services::hooks().isModifierKeyDown = [](services::Modifier key) { return key == services::Modifier::command; };
    switchSides(true);
    EXPECT_EQ(platform::privateEvents().pending(), 0u);
    // Cleared so that the switch below is not taken for one with Command held.
    services::hooks().isModifierKeyDown = nullptr;

    startMidGame();
    gGame.twoHumans = kTrue;
    gPlayers[0].name = "Ann";
    gPlayers[1].name = "Bob";
    handleRollButton();
    runEvents();
    const Layout before = layout();
    std::string drawerNames;
    // The names are captured at the moment of the redraw, so a drawer refreshed only before the
    // swap would show up as "Ann/Bob".
    services::hooks().refreshDrawer = [&] { drawerNames = gPlayers[0].name.str() + "/" + gPlayers[1].name.str(); };
    switchSides(true);
    EXPECT_EQ(layout(), before);
    EXPECT_EQ(gPlayers[0].name.view(), "Bob");
    EXPECT_EQ(drawerNames, "Bob/Ann") << "the drawer names the players where they now sit";
    EXPECT_EQ(seen.status.back(), "Bob, " + std::string(messageText(213)));
}

TEST_F(Switch, FlippingTwiceRestoresThePositionAndEmptyPlacesKeepNoOwner)
{
    startNewGame(true);
    gGame.sideToMove = 1;
    const Layout before = layout();
    flipBoard();
    EXPECT_EQ(gPlayers[1].direction, 0);
    EXPECT_EQ(gPlayers[0].direction, 1);
    EXPECT_EQ(gPoints[24].owner, 1);   // side 1's two men from point 1
    // Point 2 mirrors the empty 23. The owner is read directly because layout() would hide a stale
    // one.
    EXPECT_EQ(gPoints[2].owner, kNone);
    flipBoard();
    EXPECT_EQ(layout(), before);
    // Still 0 after the second flip: the men return, but the direction does not toggle with them
    // while side 1 stays on move.
    EXPECT_EQ(gPlayers[1].direction, 0);
    // layout() sees only the points, so the piece records are checked against them separately.
    for (int id = 1; id <= 30; ++id) EXPECT_EQ(gPoints[gPieces[id].place].owner, gPieces[id].side);

    int from = 26;
    int to = 3;
    // Both arguments are changed in place: 53 - 26 = 27 for the tray, 25 - 3 = 22 for the point.
    mirrorPointPair(from, to);
    EXPECT_EQ(from, 27);
    EXPECT_EQ(to, 22);
}

} // namespace
