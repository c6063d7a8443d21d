// Rollouts played through the event queue by a small stand-in for the turn machine.
#include <array>
#include <string>
#include <vector>

#include <cstdio>

#include "engine/EngineEntry.h"
#include "files/FileLocations.h"
#include "files/SavedGame.h"
#include "engine/EngineRecords.h"
#include "flow/TurnMachine.h"
#include "model/Dice.h"
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/MatchState.h"
#include "model/Places.h"
#include "model/Players.h"
#include "model/RunFlags.h"
#include "model/Settings.h"
#include "platform/core/NumberText.h"
#include "platform/core/PrivateEvents.h"
#include "platform/core/Random.h"
#include "platform/gui/Controls.h"
#include "tests/tools/ToolsFixture.h"
#include "tools/GameSnapshot.h"
#include "tools/RolloutProgress.h"
#include "tools/RolloutRecords.h"
#include "tools/RolloutReport.h"
#include "tools/RolloutRun.h"
#include "tools/RolloutSetup.h"
#include "tools/ToolHooks.h"
#include "tools/ToolsDialogs.h"
#include "platform/gui/ModalDialog.h"

#include <QTimer>

namespace {

using Position = std::array<int, 26>;   // the mover's men negative, moving toward 1; bars 0 (mover) and 25

// The board of side 0 (playing toward place 1) in the mover's form.
Position positionFromPlaces()
{
    // Only places 1 to 24 are read, so both bar slots start at 0. In the fixture's race, side 0's
    // five men on place 1 give p[1] = -5 and side 1's five on place 19 give p[19] = 5.
    Position p{};
    for (int i = 1; i <= 24; ++i) {
        const PointRec& pt = gPoints[i];
        if (pt.count > 0) p[static_cast<std::size_t>(i)] = pt.owner == 0 ? -pt.count : pt.count;
    }
    return p;
}

// Mirrors the places and flips the signs, so the other side becomes the mover: side 1's p[19] = 5
// turns into q[6] = -5, six steps from home. The two bars swap as well, since 0 and 25 mirror each
// other. Turning twice gives the first board back, and playTurn relies on that to go into side 1's
// view and out again.
Position turned(const Position& p)
{
    Position q{};
    for (int i = 0; i <= 25; ++i) q[static_cast<std::size_t>(i)] = -p[static_cast<std::size_t>(25 - i)];
    return q;
}

// Sums over all 26 slots, so men on a bar count as still in play and only men borne off are
// absent. The sign picks the side: negative for the mover, positive for the opponent.
int menOf(const Position& p, bool mover)
{
    int n = 0;
    for (int v : p) n += mover ? (v < 0 ? -v : 0) : (v > 0 ? v : 0);
    return n;
}

// Plays the rollout's games: rolls, asks the engine, moves, and ends each game as the game flow does.
struct TurnMachine {
    // Kept in side 0's view between turns, whoever plays next. Once a game is under way this
    // array, not gPoints, holds the position.
    Position board{};   // side 0's view
    // True until the first turn of a game has read gPoints, and true again as soon as a game is
    // won.
    bool fresh = true;
    int turns = 0;

    // Runs at the head of each turn but reads the places only for the first one of a game. Reading
    // them later would undo the moves, because playTurn never writes its moves back to gPoints.
    void startGameIfNeeded()
    {
        if (!fresh) return;
        board = positionFromPlaces();
        fresh = false;
    }

    // One full turn for a side: roll, let the engine choose, apply its steps, then either close
    // the game or hand the turn over. The next turn comes from an event in the queue, never from a
    // direct call, so the test can step in between turns.
    void playTurn(int side)
    {
        startGameIfNeeded();
        ++turns;
        // Two separate initialisers in one declaration run left to right, so a given seed always
        // deals the same first and second die.
        const int d1 = randomDie(6), d2 = randomDie(6);
        gRolloutRollsMade[side] += 1.0;
        // The steps below work in the mover's form only, so side 1 gets a turned copy and side 0 a
        // plain one.
        Position mine = side == 0 ? board : turned(board);
        SignedBoard engineBoard;
        for (int i = 0; i <= 25; ++i) engineBoard[i] = static_cast<std::int16_t>(mine[static_cast<std::size_t>(i)]);
        EngineStateRec state;
        state.die1 = static_cast<std::int16_t>(d1);
        state.die2 = static_cast<std::int16_t>(d2);
        state.cubeValue = 1;
        state.cubeOwner = 2;
        makeComputerDecision(engine::_engineMove, engineBoard, state, static_cast<std::int16_t>(side), 0, 5, 2);
        // The play is read from the engine's global result list, so it must be applied before
        // another decision is asked for.
        const BestMoveRec& play = bestMoves[0];
        // Steps are counted from 1. When diceUsed is 0 the loop does nothing, the board stays as
        // it was and the turn simply passes.
        for (int s = 1; s <= play.diceUsed; ++s) {
            // The engine's steps name the mover's bar 25, while this board keeps the mover's bar
            // at 0 and the opponent's at 25. Without the mapping, a man entering would be taken
            // from the opponent's bar.
            const int from = play.steps[s].fromPoint == 25 ? 0 : play.steps[s].fromPoint;
            // The mover's men are negative, so adding one lifts a man off: -5 becomes -4.
            ++mine[static_cast<std::size_t>(from)];
            const int to = play.steps[s].toPoint;
            // A target of 26 or more is a man borne off. It has already been lifted from its
            // place, and 26 would lie outside the array.
            if (to >= 26) continue;
            // Exactly one opposing man is a blot and gets hit. It goes to the opponent's bar
            // first, so that the place is at 0 before the mover's man lands and makes it -1.
            // Without this, 1 - 1 would leave the place empty and both men would be lost.
            if (mine[static_cast<std::size_t>(to)] == 1) {
                mine[static_cast<std::size_t>(to)] = 0;
                ++mine[25];
            }
            --mine[static_cast<std::size_t>(to)];
        }
        // Back to side 0's view before anything else reads the board.
        board = side == 0 ? mine : turned(mine);
        // Only the side that has just moved can have run out of men, so testing the mover is
        // enough.
        if (menOf(mine, true) == 0) {
            gGame.winner = static_cast<std::int16_t>(side);
            // An opponent with all 15 men left has borne none off, which makes the game a gammon.
            // A backgammon is not told apart here.
            gGame.resultKind = menOf(mine, false) == 15 ? game::_resultGammon : game::_resultSingle;
            gGame.cubeValueCounted = 1;
            gGame.pointsWon = gGame.resultKind;
            gGame.gameOver = kTrue;
            // Set before the calls below, so the first turn of the next game reads gPoints again.
            fresh = true;
            clearBoard();   // the next game must come back from the saved start position
            // The winner and the kind of result must be in gGame by now, since the tally reads
            // them, and the tally comes before the next game is set up. No event is posted here:
            // more games follow only if nextRolloutGame brings one into the queue.
            tallyRolloutGame();
            nextRolloutGame();
            return;
        }
        // Looked at only after a whole turn has been played, so a request to stop never leaves a
        // half-made move. Returning without posting an event also keeps the queue empty.
        if (isSet(gRollout.stopRequested)) {
            endRollout();
            return;
        }
        // With automatic play on, the other side's event is queued: 100 makes side 1 play and 102
        // side 0, as run() reads them. With it off, the side still changes but nothing is posted,
        // so the queue runs dry and play halts.
        if (isSet(gAutoPlay)) {
            gGame.sideToMove = static_cast<std::int16_t>(1 - side);
            postPrivateEvent(side == 0 ? 100 : 102);
        } else {
            gGame.sideToMove = static_cast<std::int16_t>(1 - side);
        }
    }

    // Delivers the queue as the top-level loop would; stops after `limit` events or when `stop` says so.
    template <class Stop>
    int run(int limit, Stop stop)
    {
        // Counts the events taken, of whatever kind, and returns the number. Stop is asked before
        // an event is taken, so when it says yes the next turn is still waiting in the queue and a
        // later call can go on from there.
        int n = 0;
        platform::PrivateEvent event;
        while (n < limit && !stop() && platform::privateEvents().take(event)) {
            ++n;
            if (event.kind == 100) playTurn(1);
            else if (event.kind == 102) playTurn(0);
        }
        return n;
    }
    // The large limit is only a guard against a rollout that never ends. Normally the loop leaves
    // when the queue is empty.
    int run(int limit = 1000000) { return run(limit, [] { return false; }); }
};

class RolloutTest : public toolstest::ToolsTest {
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        setDefaultOptions();
        gPlayers[0].name = "Ann";
        gPlayers[1].name = "Computer";
        gPlayers[0].direction = 0;
        gPlayers[1].direction = 1;
        gPlayType = play::_singleGame;
        // A cube at 2 owned by side 0 differs from a fresh one, so the tests can tell that the
        // real game's cube came back.
        gCube = CubeRec{};
        gCube.value = 2;
        gCube.owner = 0;
        // A short race: side 0 (toward 1) is well ahead and on roll.
        clearBoard();
        // Side 0 needs 5 + 10 + 15 = 30 steps to bear off, while side 1, moving up from 19 to 21,
        // needs 30 + 25 + 20 = 75. The two sides have already passed each other, so no man can be
        // hit. Both have 15 men, the number that playTurn's gammon test counts on.
        addPiecesToPoint(0, 1, 5);
        addPiecesToPoint(0, 2, 5);
        addPiecesToPoint(0, 3, 5);
        addPiecesToPoint(1, 19, 5);
        addPiecesToPoint(1, 20, 5);
        addPiecesToPoint(1, 21, 5);
        gGame.sideToMove = 0;
        gGame.turnIndex = 1;
        gGame.moveIndex = 1;
        gTurns[1].firstMove = 1;
        // A last move below the first one marks a turn that has no moves yet.
        gTurns[1].lastMove = 0;
        gTurns[1].side = 0;
        // Differs from the level 5 that a rollout plays at, so both the switch and the return to
        // the user's level show up in the tests.
        gRules.skillLevel = 2;
        gRules.personality = 3;
        gRules.cubeUsed = kTrue;
        installToolServices();
        statusTexts.clear();
        // A notice nobody expects fails the test. Tests that do expect one put their own hook in
        // place after this.
        services::hooks().showInformationMessage = [](std::string_view t) { ADD_FAILURE() << t; };
        // Empty texts are dropped, so the list holds just the notices that say something.
        services::hooks().showStatusMessage = [this](std::string_view t, bool) {
            if (!t.empty()) statusTexts.emplace_back(t);
        };
    }
    std::vector<std::string> statusTexts;

    // Drives the set-up dialog as a user would, through its fields and its OK button. The event
    // must be reported as handled even when the rollout is then refused. A failed ASSERT leaves
    // only this helper, not the test that called it, so callers check for themselves whether a
    // rollout is running.
    void confirm(int type, int games, int minGames)
    {
        gRolloutSetup.type = static_cast<std::int16_t>(type);
        openRolloutSetupDialog();
        ASSERT_TRUE(platform::windowExists(257));
        platform::setControlText(257, rollout::_setupGamesField, std::to_string(games));
        platform::setControlText(257, rollout::_setupMinGamesField, std::to_string(minGames));
        platform::setControlValue(257, rollout::_setupTypeGroup, type);
        ASSERT_TRUE(handleToolsDialogEvent(257, 1, rollout::_setupOk));
    }
};

// The figures compared between two seeded runs. Exact equality is right for the rolls too,
// although they are doubles, because they only ever grow by 1.0.
struct Tallies {
    std::array<int, 2> won, points, gammons;
    std::array<double, 2> rolls;
    bool operator==(const Tallies&) const = default;
};

Tallies tallies()
{
    return {{gRollout.gamesWon[0], gRollout.gamesWon[1]},
            {gRollout.points[0], gRollout.points[1]},
            {gRollout.gammons[0], gRollout.gammons[1]},
            {gRolloutRollsMade[0], gRolloutRollsMade[1]}};
}

TEST_F(RolloutTest, SeededRolloutOfARaceGivesTheSameTalliesEveryRunAndFavoursTheLeader)
{
    Tallies first{};
    for (int run = 0; run < 2; ++run) {
        // The fixture has already been set up once before the first pass. Doing it again here
        // gives both passes the same start.
        SetUp();
        // Seeded after the set-up and before the rollout starts, so every roll of both runs comes
        // from the same sequence.
        platform::seedRandom(7);
        confirm(rollout::_rolloutWhoIsAhead, 40, 0);
        ASSERT_TRUE(isSet(gRolloutRunning));
        ASSERT_TRUE(platform::windowExists(rollout::_rolloutProgressWindow));
        EXPECT_EQ(gPlayType, play::_rolloutPlay);
        EXPECT_EQ(gRules.skillLevel, 5);
        TurnMachine machine;
        machine.run();
        EXPECT_EQ(gRollout.gamesPlayed, 40);
        EXPECT_EQ(gRollout.gamesWon[0] + gRollout.gamesWon[1], 40);
        EXPECT_FALSE(isSet(gAutoPlay));
        ASSERT_EQ(statusTexts.size(), 1u);
        EXPECT_EQ(statusTexts[0], messageText(rollout::_finishedMessage));
        EXPECT_FALSE(platform::isControlEnabled(256, rollout::_stopStartButton));
        EXPECT_EQ(platform::getControlTitle(256, rollout::_returnButton), "Return");
        EXPECT_EQ(platform::getControlText(256, 4), platform::numToString(gRollout.gamesWon[0]));
        // The leader in a short race wins most games; each game takes a few rolls per side.
        EXPECT_GT(gRollout.gamesWon[0], 28);
        // Two men a roll bear 15 men off in eight rolls, and doubles take up to four at once, so
        // at least four rolls are needed. Forty games therefore lie well above 80 rolls and are
        // expected below 320.
        EXPECT_GT(gRolloutRollsMade[0], 40 * 2.0);
        EXPECT_LT(gRolloutRollsMade[0], 40 * 8.0);
        const RolloutReportText report = rolloutReportText();
        ASSERT_EQ(report.verdict.size(), 1u);
        EXPECT_NE(report.verdict[0].find("You are ahead in the game"), std::string::npos);
        if (run == 0) first = tallies();
        else EXPECT_EQ(tallies(), first);

        // Return ends the finished rollout at once and brings the real game back.
        handleToolsDialogEvent(256, 1, rollout::_returnButton);
        EXPECT_FALSE(isSet(gRolloutRunning));
        EXPECT_FALSE(platform::windowExists(rollout::_rolloutProgressWindow));
        EXPECT_EQ(gPlayType, play::_singleGame);
        EXPECT_EQ(gCube.value, 2);
        EXPECT_EQ(gCube.owner, 0);
        EXPECT_EQ(gPlayers[0].name.view(), "Ann");
        EXPECT_EQ(gRules.skillLevel, 2) << "the user's settings come back";
        EXPECT_EQ(gPoints[1].count, 5) << "the real position comes back";
        EXPECT_EQ(activeDialog, 1);
    }
}

// The end of the last game: its notice is spoken with speech on, and beeped three times half a second
// apart without it, unless the sound is off.
TEST_F(RolloutTest, TheLastGameIsAnnouncedAndBeepedThriceWithoutSpeech)
{
    struct Case { bool speech; bool sound; std::vector<std::string> sounds; };
    for (const Case& c : {Case{false, true, {"beep", "pause 0.5", "beep", "pause 0.5", "beep"}}, Case{true, true, {}},
                          Case{false, false, {}}}) {
        SetUp();
        std::vector<std::string> sounds;
        tools::toolHooks().beep = [&] { sounds.emplace_back("beep"); };
        // The number text starts with a place for the sign, which is cut off here so that the
        // entry reads "pause 0.5".
        tools::toolHooks().pause = [&](double s) { sounds.push_back("pause " + platform::realToString(s).substr(1)); };
        std::vector<bool> spoken;
        // Replaces the fixture's hook and keeps the speak flag of each notice. The comparison
        // below thus checks both that there was one notice and whether it was to be spoken.
        services::hooks().showStatusMessage = [&](std::string_view, bool speak) { spoken.push_back(speak); };
        gSoundSpeech.speech = toFlag(c.speech);
        gSoundSpeech.sound = toFlag(c.sound);
        platform::seedRandom(11);
        confirm(rollout::_rolloutWhoIsAhead, 2, 0);
        TurnMachine machine;
        machine.run();
        ASSERT_EQ(gRollout.gamesPlayed, 2);
        EXPECT_EQ(sounds, c.sounds) << c.speech << c.sound;
        EXPECT_EQ(spoken, std::vector<bool>{c.speech}) << "the notice, and only it";
        // Ends the finished rollout, so the next case sets up over the real game and not over a
        // running one.
        handleToolsDialogEvent(256, 1, rollout::_returnButton);
    }
}

TEST_F(RolloutTest, ReturnDuringPlayEndsAfterTheCurrentTurn)
{
    platform::seedRandom(3);
    confirm(rollout::_rolloutWhoIsAhead, 1000, 200);
    TurnMachine machine;
    // Stops right after the third game with the next turn's event still queued, which is the state
    // a click in mid-rollout meets.
    machine.run(1000000, [] { return gRollout.gamesPlayed >= 3; });
    ASSERT_TRUE(isSet(gRolloutRunning));
    handleToolsDialogEvent(256, 1, rollout::_returnButton);
    EXPECT_TRUE(isSet(gRolloutRunning)) << "a running turn is never cut short";
    EXPECT_FALSE(platform::isControlEnabled(256, rollout::_returnButton));
    // One event is enough: the first turn of a new game cannot bear off 15 men, so playTurn
    // reaches its stop test and ends the rollout. The limit of five leaves some room without
    // letting the rollout run on.
    machine.run(5);
    EXPECT_FALSE(isSet(gRolloutRunning));
    EXPECT_FALSE(platform::windowExists(rollout::_rolloutProgressWindow));
    EXPECT_EQ(platform::privateEvents().pending(), 0u);
    EXPECT_EQ(gPlayType, play::_singleGame);
}

TEST_F(RolloutTest, PauseHaltsAfterTheTurnAndStartGoesOn)
{
    platform::seedRandom(5);
    confirm(rollout::_rolloutWhoIsAhead, 5, 0);
    TurnMachine machine;
    machine.run(2);
    handleToolsDialogEvent(256, 1, rollout::_stopStartButton);
    EXPECT_FALSE(isSet(gAutoPlay));
    EXPECT_EQ(platform::getControlTitle(256, rollout::_stopStartButton), "Start");
    EXPECT_TRUE(platform::isControlEnabled(256, rollout::_printButton));
    // The event queued before the pause is still delivered and its turn is played. With automatic
    // play off that turn posts no successor, so this call returns long before the five games are
    // done.
    machine.run();
    EXPECT_LT(gRollout.gamesPlayed, 5) << "nothing follows a paused turn";
    handleToolsDialogEvent(256, 1, rollout::_stopStartButton);
    EXPECT_TRUE(isSet(gAutoPlay));
    EXPECT_FALSE(platform::isControlEnabled(256, rollout::_printButton));
    // Start has to put an event into the queue again, otherwise this run would return at once.
    machine.run();
    EXPECT_EQ(gRollout.gamesPlayed, 5);
}

TEST_F(RolloutTest, TheFilesGoingMissingCostNeitherTheGamesNorTheRealGame)
{
    platform::seedRandom(2);
    confirm(rollout::_rolloutWhoIsAhead, 6, 0);
    TurnMachine machine;
    // The files are removed only after two games, when the rollout has already moved from one game
    // to the next.
    machine.run(1000000, [] { return gRollout.gamesPlayed >= 2; });
    std::remove(settingsFilePath(gRolloutSaveName.view()).c_str());
    std::remove(settingsFilePath(gRolloutRestoreName.view()).c_str());
    machine.run();
    EXPECT_EQ(gRollout.gamesPlayed, 6) << "every game starts from the position held in memory";
    handleToolsDialogEvent(256, 1, rollout::_returnButton);
    EXPECT_FALSE(isSet(gRolloutRunning));
    EXPECT_EQ(gPoints[1].count, 5);
    EXPECT_EQ(gCube.value, 2);
    EXPECT_EQ(gPlayType, play::_singleGame);
}

TEST_F(RolloutTest, ARolloutThatCannotShowItsWindowEndsAtOnce)
{
    gRolloutSetup.type = rollout::_rolloutWhoIsAhead;
    gRolloutSetup.games = 10;
    // Another window in front keeps the progress window from being shown.
    platform::createWindow(300, platform::WindowClass::document, "Other", QSize(100, 100));
    platform::showWindow(300);
    platform::selectWindow(300);
    // The rollout is started directly instead of through the dialog, so the settings and the saved
    // real game are put in place by hand first.
    gSaveFileName = gRolloutRestoreName;
    saveGame(kFalse, kFalse, kFalse);
    startRollout();
    EXPECT_FALSE(isSet(gRolloutRunning));
    EXPECT_FALSE(isSet(gAutoPlay));
    EXPECT_EQ(platform::privateEvents().pending(), 0u);
    EXPECT_EQ(gPlayType, play::_singleGame);
    EXPECT_EQ(gRules.skillLevel, 2);
}

// The number of games is compared only after a game has been tallied, so a target of 0 still plays
// one.
TEST_F(RolloutTest, ZeroGamesFinishesAfterTheFirstGame)
{
    platform::seedRandom(9);
    confirm(rollout::_rolloutWhoIsAhead, 0, 0);
    EXPECT_EQ(gRolloutSetup.games, 0);
    TurnMachine machine;
    machine.run();
    EXPECT_EQ(gRollout.gamesPlayed, 1);
    EXPECT_TRUE(isSet(gRolloutRunning)) << "finished, waiting for Return";
}

// Each rollout game starts afresh from the first one's start, however far the last game got and wherever
// a take-back left its indices; records changed after another snapshot was taken come back as well.
TEST_F(RolloutTest, EveryTurnAndMoveRecordComesBackForTheNextGame)
{
    // Every record gets its own value, and adding 1 keeps record 0 from being zero. A record that
    // was cleared, skipped or copied from the wrong index then shows as a difference.
    for (int t = 0; t <= record::_lastTurnIndex; ++t) gTurns[t].movesMade = static_cast<std::int16_t>(t + 1);
    for (int m = 0; m <= record::_lastMoveIndex; ++m) gMoves[m].piece = static_cast<std::int16_t>(m + 1);
    gGame.turnIndex = 3;
    gGame.moveIndex = 5;
    GameSnapshot start;
    takeGameSnapshot(start);
    // Names the first record that differs from the snapshot, or gives an empty text when all
    // agree, so a failure says where to look.
    auto firstDifference = [&start]() -> std::string {
        for (int t = 0; t <= record::_lastTurnIndex; ++t) {
            const TurnRec &a = gTurns[t], &b = start.turns[t];
            if (a.movesMade != b.movesMade || a.side != b.side || a.firstMove != b.firstMove ||
                a.lastMove != b.lastMove || a.finished != b.finished || a.cubeValueStart != b.cubeValueStart)
                return "turn " + std::to_string(t);
        }
        for (int m = 0; m <= record::_lastMoveIndex; ++m) {
            const MoveRec &a = gMoves[m], &b = start.moves[m];
            if (a.piece != b.piece || a.side != b.side || a.turn != b.turn) return "move " + std::to_string(m);
        }
        return "";
    };

    for (int game = 0; game < 2; ++game) {
        // The second game gets further than the first: the reach is the new game's, not the last one's.
        for (int turn = 0; turn < 20 + 30 * game; ++turn) {
            ASSERT_TRUE(nextMoveRecord());
            ASSERT_TRUE(nextMoveRecord());
            gTurns[gGame.turnIndex].movesMade = 2;
            ASSERT_TRUE(nextTurnRecord());
        }
        // Lowers the indices as a take-back would, while the records above them keep what was
        // played. Putting back only up to the current index would leave those last 6 turns and 12
        // moves changed.
        gGame.turnIndex = static_cast<std::int16_t>(gGame.turnIndex - 6);
        gGame.moveIndex = static_cast<std::int16_t>(gGame.moveIndex - 12);
        putPlayedGameBack(start);
        EXPECT_EQ(firstDifference(), "") << "game " << game;
        EXPECT_EQ(gGame.turnIndex, 3);
    }

    GameSnapshot other;
    takeGameSnapshot(other);
    // These records lie far beyond what either game reached, and they change after a second
    // snapshot was taken. Going back to the first snapshot must still find them.
    gTurns[250].movesMade = -7;
    gMoves[1400].piece = -7;
    putPlayedGameBack(start);
    EXPECT_EQ(firstDifference(), "");
}

TEST_F(RolloutTest, SetupFillsDefaultsAndPresetsTheType)
{
    gRules.jacobyRule = kTrue;
    gRules.noBackgammons = kTrue;
    gRolloutSetup.jacoby = kFalse;
    openRolloutSetupDialog();
    EXPECT_EQ(platform::getControlText(257, rollout::_setupGamesField), " 1000");
    EXPECT_EQ(platform::getControlText(257, rollout::_setupMinGamesField), " 200");
    EXPECT_EQ(platform::getControlValue(257, rollout::_setupJacobyBox), 1) << "the game's own Jacoby rule";
    // The box says that backgammons count, so it is the reverse of the noBackgammons rule.
    EXPECT_EQ(platform::getControlValue(257, rollout::_setupBackgammonsBox), 0);
    EXPECT_EQ(platform::getControlValue(257, rollout::_setupTypeGroup), 3);
    EXPECT_EQ(activeDialog, 257);
    const RolloutRec before = gRollout;
    handleToolsDialogEvent(257, 1, rollout::_setupCancel);
    EXPECT_FALSE(platform::windowExists(257));
    EXPECT_EQ(gRollout.gamesPlayed, before.gamesPlayed);

    struct Case { bool dice; bool doubleBefore; int lastType; int preset; };
    // Dice on the board preset type 1 whatever else holds. Without dice, a double in the turn
    // before presets 2, even over a last type of 4. With neither, a last type of 4 is kept, while
    // 2 no longer fits and becomes 3.
    for (const Case c : {Case{true, true, 0, 1}, Case{false, true, 4, 2}, Case{false, false, 4, 4}, Case{false, false, 2, 3}}) {
        gGame.diceShowing = toFlag(c.dice);
        // The current turn is 1, so record 0 is the turn before it.
        gTurns[0].doubleOffered = toFlag(c.doubleBefore);
        gRolloutSetup.type = static_cast<std::int16_t>(c.lastType);
        openRolloutSetupDialog();
        EXPECT_EQ(platform::getControlValue(257, rollout::_setupTypeGroup), c.preset);
        handleToolsDialogEvent(257, 1, rollout::_setupCancel);
    }
}

// Out-of-range numbers are held at the ends of their field's range; text that is no number reads as 0.
TEST_F(RolloutTest, TheGameCountsAreHeldToTheirFieldsRanges)
{
    struct Case { const char* games; const char* minGames; std::int32_t gamesRead; std::int16_t minRead; };
    // Each field is held to its own type: 1e30 ends at 2147483647 for the games and at 32767 for
    // the minimum. Negative numbers become 0, and a fraction is cut off, so 500.9 reads as 500.
    for (const Case c : {Case{"1e30", "1e30", 2147483647, 32767}, Case{"-5", "-40000", 0, 0},
                         Case{"abc", "", 0, 0}, Case{"500.9", "32768", 500, 32767}, Case{"300", "250", 300, 250}}) {
        openRolloutSetupDialog();
        platform::setControlText(257, rollout::_setupGamesField, c.games);
        platform::setControlText(257, rollout::_setupMinGamesField, c.minGames);
        readRolloutSetupDialog();
        EXPECT_EQ(gRolloutSetup.games, c.gamesRead) << c.games;
        EXPECT_EQ(gRolloutSetup.minGames, c.minRead) << c.minGames;
        handleToolsDialogEvent(257, 1, rollout::_setupCancel);
    }
}

TEST_F(RolloutTest, SetupOpensOnlyOverTheBoard)
{
    platform::createWindow(300, platform::WindowClass::document, "Other", QSize(100, 100));
    platform::showWindow(300);
    platform::selectWindow(300);
    openRolloutSetupDialog();
    EXPECT_FALSE(platform::windowExists(257));
}

TEST_F(RolloutTest, RefusalsShowTheirTextAndStartNothing)
{
    std::string shown;
    services::hooks().showInformationMessage = [&](std::string_view t) { shown = t; };
    int menusEnabled = 0;
    tools::toolHooks().enableMenus = [&] { ++menusEnabled; };
    struct Case { int type; int moveIndex; int cubeOwner; const char* text; };
    // Each case breaks one condition: type 1 has no dice showing, type 2 has no move before it,
    // and type 3 meets a cube owned by side 1.
    for (const Case c : {Case{1, 3, 2, "You haven't rolled the dice yet"}, Case{2, 1, 2, "Nothing has happended yet"},
                         Case{3, 3, 1, "You can't double. Your opponent owns the cube"}}) {
        gGame.moveIndex = static_cast<std::int16_t>(c.moveIndex);
        gCube.owner = static_cast<std::int16_t>(c.cubeOwner);
        shown.clear();
        confirm(c.type, 100, 10);
        EXPECT_EQ(shown, c.text);
        EXPECT_FALSE(isSet(gRolloutRunning));
        EXPECT_FALSE(platform::windowExists(257));
        EXPECT_EQ(gRolloutSetup.games, 100) << "the new values are kept";
    }
    // Once for each of the three refusals, so the menus never stay disabled after one.
    EXPECT_EQ(menusEnabled, 3);
}

TEST_F(RolloutTest, DoneWithAnotherRollThanTheSetUpsCancelsTheBestMoveRollout)
{
    std::string shown;
    services::hooks().showInformationMessage = [&](std::string_view t) { shown = t; };
    gGame.diceShowing = kTrue;
    gDice[0].value = 6;
    gDice[1].value = 1;
    // Queued before the dialog is confirmed, because the notice runs its own event loop and
    // confirm would otherwise wait in it for good.
    QTimer::singleShot(0, [] { platform::endModalDialog(255); });   // the notice's OK
    confirm(rollout::_rolloutBestMove, 10, 0);
    ASSERT_EQ(gPlayType, play::_rolloutPlay);
    // The roll changed behind the set-up's back; Done then hands the turn over as it always does.
    gDice[0].value = 5;
    // Drops what the start of the rollout queued, so the event taken at the end can only come from
    // Done.
    platform::privateEvents().clear();
    madeGoodMove();
    EXPECT_FALSE(isSet(gRolloutRunning));
    EXPECT_EQ(gPlayType, play::_singleGame);
    EXPECT_FALSE(shown.empty());
    platform::PrivateEvent step;
    ASSERT_TRUE(platform::privateEvents().take(step));
    EXPECT_EQ(step.kind, 100);
}

TEST_F(RolloutTest, OkTakesBackTheMovesOfTheTurnFirst)
{
    gGame.diceShowing = kTrue;
    // The three moves are taken back before the cube's owner is looked at: the count reaches 3
    // even though the rollout is then refused. The hook lowers movesMade itself, as no real move
    // is undone here.
    gTurns[gGame.turnIndex].movesMade = 3;
    int takenBack = 0;
    tools::toolHooks().takeBackOneMove = [&] {
        ++takenBack;
        --gTurns[gGame.turnIndex].movesMade;
    };
    std::string shown;
    services::hooks().showInformationMessage = [&](std::string_view t) { shown = t; };
    gCube.owner = 1;
    confirm(3, 100, 10);
    EXPECT_EQ(takenBack, 3);
    EXPECT_EQ(shown, "You can't double. Your opponent owns the cube");
}

TEST(RolloutClock, TimeLeftText)
{
    struct Case { std::uint32_t seconds; const char* text; };
    // 3725 seconds are 3600 + 2 * 60 + 5, thus 1:02:05. An hour from 1 to 9 has a space before it,
    // while 0 and two-digit hours have none.
    for (const Case c : {Case{3725, " 1:02:05"}, Case{125, "0:02:05"}, Case{0, "0:00:00"}, Case{36000 + 59, "10:00:59"}})
        EXPECT_EQ(timeLeftText(c.seconds), c.text) << c.seconds;
}

// The time in microseconds that the tally sees. It moves only when a test moves it, and it is not
// reset between tests, so they set it from the rollout's clockStart.
std::uint64_t gFakeNow = 0;
std::uint64_t fakeClock() { return gFakeNow; }

class TallyTest : public toolstest::ToolsTest {
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        setRolloutClockForTesting(&fakeClock);
        // The marks start outside what a game can give, shares being 0 to 100, so the first value
        // that counts replaces them.
        gRollout.bestShare.fill(-1.0);
        gRollout.worstShare.fill(101.0);
        gRollout.bestPointsPerGame = -99.0;
        gRollout.worstPointsPerGame = 99.0;
        gRolloutSetup.games = 100;
        gRolloutRunning = kTrue;
        openRolloutProgressWindow();
        platform::privateEvents().clear();
    }
    // Tallies a result without playing it. The points are the kind times the cube: kind 2 with a
    // cube of 1 gives 2 points, and a cube of 0 gives none.
    void game(int winner, int kind, int cube = 1)
    {
        gGame.winner = static_cast<std::int16_t>(winner);
        gGame.resultKind = static_cast<std::int16_t>(kind);
        gGame.cubeValueCounted = static_cast<std::int16_t>(cube);
        tallyRolloutGame();
    }
};

TEST_F(TallyTest, CountsIntoTheOddAndEvenFieldsAndKeepsExtremesOnlyBeyondTheMinimum)
{
    gRolloutSetup.minGames = 2;
    game(0, 2);
    game(1, 1);
    EXPECT_EQ(platform::getControlText(256, 4), " 1");
    EXPECT_EQ(platform::getControlText(256, 3), " 1");
    EXPECT_EQ(platform::getControlText(256, 8), " 1");
    EXPECT_EQ(platform::getControlText(256, 7), " 0");
    EXPECT_EQ(gRollout.bestShare[0], -1.0) << "two games do not exceed the minimum of two";
    EXPECT_EQ(platform::getControlText(256, 14), "");
    // Points stand at 2 to 1 after two games, so the average is (2 - 1) / 2 = 0.5 for side 0.
    EXPECT_EQ(platform::getControlText(256, 18), " +0.500");
    game(0, 3);
    EXPECT_EQ(gRollout.backgammons[0], 1);
    // Now 5 points to 1: the share is 5 of 6, or 83.3, and the average is (5 - 1) / 3. The third
    // game is the first beyond the minimum of two, so it sets the extremes.
    EXPECT_DOUBLE_EQ(gRollout.bestShare[0], 500.0 / 6.0);
    EXPECT_EQ(platform::getControlText(256, 14), " 83.3");
    EXPECT_EQ(platform::getControlText(256, 12), " 83.3");
    EXPECT_EQ(platform::getControlText(256, 24), "@ 3");
    EXPECT_DOUBLE_EQ(gRollout.bestPointsPerGame, 4.0 / 3.0);
    // An equal average does not move the games count of the highest.
    game(1, 1);
    game(0, 2);
    game(0, 3);
    // The averages of the last three games are 3 / 4, 5 / 5 and 8 / 6. The last equals the 4 / 3
    // of game 3, so the highest stays dated at game 3.
    EXPECT_EQ(gRollout.points[0] - gRollout.points[1], 8);
    EXPECT_EQ(gRollout.bestPointsPerGameAt, 3);
    EXPECT_EQ(platform::getControlText(256, 20), "@ 6");
}

// The next rollout's window is built afresh: every field shows its count again, also one that reads as
// it did at the end of the last rollout.
TEST_F(TallyTest, TheNextRolloutsWindowShowsEveryFieldAgain)
{
    game(0, 2);
    ASSERT_EQ(platform::getControlText(256, 6), " 2");
    // Closed first, so that SetUp opens a new window with empty fields rather than finding the old
    // one.
    platform::closeWindow(256);
    SetUp();
    game(0, 2);
    EXPECT_EQ(platform::getControlText(256, 4), " 1");
    EXPECT_EQ(platform::getControlText(256, 6), " 2");
    EXPECT_EQ(platform::getControlText(256, 18), " +2.000");
}

TEST_F(TallyTest, GamesWithoutPointsNeverDivideByZero)
{
    // A cube of 0 makes the game count as won but worth nothing, which leaves the total of points,
    // the divisor of the share, at 0.
    game(0, 1, 0);
    EXPECT_EQ(gRollout.gamesWon[0], 1);
    EXPECT_EQ(platform::getControlText(256, 12), "") << "no share while no point was won";
    gGame.winner = 99;
    tallyRolloutGame();
    EXPECT_EQ(rolloutGamesCounted(), 1) << "a game without a winner is not counted";
}

TEST_F(TallyTest, TimeLeftOnlyDecreasesAndPausesDoNotCount)
{
    gFakeNow = gRollout.clockStart + 1000000;   // 1 s for the first game
    game(0, 1);
    // One game took 1 s and 99 are left.
    EXPECT_EQ(gRollout.shortestSecondsLeft, 99u);
    EXPECT_EQ(platform::getControlText(256, 92), "") << "the first estimate only sets the mark";
    gFakeNow += 1000000;
    game(0, 1);
    // Two games in 2 s leave 98 games at 1 s each, or 1:38.
    EXPECT_EQ(platform::getControlText(256, 92), "0:01:38");
    gFakeNow += 5000000;   // a slow game: the estimate would grow
    game(0, 1);
    // Seven seconds for three games would mean 97 * 7 / 3, about 226 s. That is more than the 98
    // already shown, so the text stays.
    EXPECT_EQ(platform::getControlText(256, 92), "0:01:38");
    // A long pause, then the clock resumes from the average.
    gGame.winner = 0;
    toggleRolloutRunning();
    gFakeNow += 600000000;
    platform::privateEvents().clear();
    toggleRolloutRunning();
    // The start is moved to 7 s before now, the playing time of the three games, so the 600 s of
    // pause drop out of the average.
    EXPECT_EQ(gRollout.clockStart, gFakeNow - static_cast<std::uint64_t>(gRollout.averageMicrosPerGame * 3.0));
}

// More than 2^32 microseconds (about 71.6 minutes) of play: the average and the time left stay right.
TEST_F(TallyTest, ARunLongerThanTheLowWordOfTheClockKeepsTheAverageAndTheTimeLeftRight)
{
    constexpr std::uint64_t kGame = 3000000000ull;   // 50 minutes a game
    gRolloutSetup.games = 5;
    // So close to the top of the low 32 bits that they wrap within the first game. Two games
    // together, 6000000000 microseconds, do not fit in them either.
    gRollout.clockStart = 0xFFFFFF00ull;
    gFakeNow = gRollout.clockStart + kGame;
    game(0, 1);
    gFakeNow += kGame;
    game(0, 1);
    EXPECT_NEAR(gRollout.averageMicrosPerGame, 3.0e9, 1.0e3);
    // The first game's estimate of 4 * 50 minutes only set the mark. Now 3 * 50 = 150 minutes are
    // left, which is lower and is therefore shown.
    EXPECT_EQ(platform::getControlText(256, 92), " 2:30:00") << "three games of 50 minutes left";
    // A pause longer than the low word, then the clock resumes from the average.
    toggleRolloutRunning();
    gFakeNow += 10000000000ull;
    platform::privateEvents().clear();
    toggleRolloutRunning();
    // Exactly two games of playing time lie between the new start and now, whatever the length of
    // the pause.
    EXPECT_EQ(gRollout.clockStart, gFakeNow - 2 * kGame);
    gFakeNow += kGame;
    game(0, 1);
    EXPECT_NEAR(gRollout.averageMicrosPerGame, 3.0e9, 1.0e3);
    // Two games of 50 minutes are left, 100 minutes in all.
    EXPECT_EQ(platform::getControlText(256, 92), " 1:40:00");
}

TEST_F(TallyTest, SettingsListShowsTheForcedRules)
{
    gRules.cubeUsed = kFalse;
    gRules.offerConcessions = kFalse;
    gRules.jacobyRule = kTrue;
    gRules.noBackgammons = kFalse;
    gRolloutSetup.games = 500;
    gRolloutSetup.minGames = 50;
    showRolloutSettings();
    EXPECT_EQ(platform::getControlText(256, 73), "Cube is not used (Cubeless)");
    EXPECT_EQ(platform::getControlText(256, 74), "Jacoby Rule");
    EXPECT_EQ(platform::getControlText(256, 75), "Backgammons Allowed");
    EXPECT_EQ(platform::getControlText(256, 83), " 500");
    EXPECT_EQ(platform::getControlText(256, 93), " 50");
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // prefix and leaves the level's own wording open.
    EXPECT_EQ(platform::getControlText(256, 72).rfind("Skill Level: ", 0), 0u);
}

} // namespace
