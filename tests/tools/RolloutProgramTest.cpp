// Rollouts in the whole program: the user opens the set-up from the Game menu, types into its fields,
// clicks its buttons and those of the progress window, and the event loop plays the games.
#include <filesystem>
#include <vector>

#include "analysis/PipCount.h"
#include "board/ScoreDrawer.h"
#include "dialogs/PreferencesDialog.h"
#include "files/FileLocations.h"
#include "files/Preferences.h"
#include "files/SavedGame.h"
#include "model/Dice.h"
#include "model/DiceTable.h"
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/MatchState.h"
#include "model/Places.h"
#include "model/Players.h"
#include "model/ProgramConstants.h"
#include "model/RunFlags.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "model/Stats.h"
#include "flow/FlowHooks.h"
#include "flow/NewGame.h"
#include "shell/EndSession.h"
#include "platform/core/NumberText.h"
#include "platform/core/TextFile.h"
#include "platform/gui/EventPump.h"
#include "platform/gui/Printing.h"
#include "tests/tools/ToolsFixture.h"
#include "tools/EndGameDialog.h"
#include "tools/GameSnapshot.h"
#include "tools/RolloutProgress.h"
#include "tools/RolloutReport.h"
#include "tools/RolloutRecords.h"
#include "tools/RolloutRun.h"
#include "tools/RolloutSetup.h"
#include "tools/StatsWindows.h"
#include "flow/FlowRecords.h"
// Last: they bring in Qt, whose "slots" keyword would clash with a field of the places.
#include "tests/support/BoardInput.h"
#include "tests/support/ProgramFixture.h"

#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>

#include <array>
#include <cstdlib>
#include <sstream>

namespace {

namespace fs = std::filesystem;

constexpr int kGameMenu = 3;
constexpr int kBoardMenu = 4;
constexpr int kStatsMenu = 5;
constexpr int kRolloutItem = 11;
constexpr int kHomeBoardSideItem = 4;
constexpr int kSetup = rollout::_rolloutSetupWindow;
constexpr int kProgress = rollout::_rolloutProgressWindow;

// What a rollout must give back: the user's settings, the kind of play and the whole real game.
struct Kept {
    RulesRec rules;
    MovingRec moving;
    OptionsRec options;
    SoundSpeechRec soundSpeech;
    int playType = 0;
    std::vector<int> places;   // count and owner of every place
    std::array<int, 4> dice{};
    int turnIndex = 0, moveIndex = 0, sideToMove = 0;
    bool diceShowing = false, openingRollPending = false;
    std::vector<int> diceTable;
    int diceTableIndex = 0;
    StatsRec gameStats, sessionStats, runningStats;
    decltype(gDiceRollCounts) rollCounts;

    static Kept now()
    {
        Kept k;
        k.rules = gRules;
        k.moving = gMoving;
        k.options = gOptions;
        k.soundSpeech = gSoundSpeech;
        k.playType = gPlayType;
        for (int p = 0; p <= 27; ++p) {
            k.places.push_back(gPoints[p].count);
            k.places.push_back(gPoints[p].count > 0 ? gPoints[p].owner : -1);
        }
        for (int d = 0; d <= 3; ++d) k.dice[static_cast<std::size_t>(d)] = gDice[d].value;
        k.turnIndex = gGame.turnIndex;
        k.moveIndex = gGame.moveIndex;
        k.sideToMove = gGame.sideToMove;
        k.diceShowing = isSet(gGame.diceShowing);
        k.openingRollPending = isSet(gGame.openingRollPending);
        for (int e = 1; e <= dicetable::_tableRolls; ++e) {
            k.diceTable.push_back(gDiceTable[e].die1);
            k.diceTable.push_back(gDiceTable[e].die2);
        }
        k.diceTableIndex = gDiceTableIndex;
        k.gameStats = gGameStats;
        k.sessionStats = gSessionStats;
        k.runningStats = gRunningStats;
        k.rollCounts = gDiceRollCounts;
        return k;
    }
};

std::string drawerNames()
{
    return platform::getControlText(drawer::_drawerWindow, drawer::_drawerNameField0) + "|" +
           platform::getControlText(drawer::_drawerWindow, drawer::_drawerNameField1);
}

void expectSame(const Kept& before, const Kept& after, const std::string& label)
{
    EXPECT_TRUE(before.rules == after.rules) << label << ": rules";
    EXPECT_TRUE(before.moving == after.moving) << label << ": moving";
    EXPECT_TRUE(before.options == after.options) << label << ": options";
    EXPECT_TRUE(before.soundSpeech == after.soundSpeech) << label << ": sound and speech";
    EXPECT_EQ(before.playType, after.playType) << label;
    EXPECT_EQ(before.places, after.places) << label << ": the position";
    EXPECT_EQ(before.dice, after.dice) << label;
    EXPECT_EQ(before.turnIndex, after.turnIndex) << label;
    EXPECT_EQ(before.moveIndex, after.moveIndex) << label;
    EXPECT_EQ(before.sideToMove, after.sideToMove) << label;
    EXPECT_EQ(before.diceShowing, after.diceShowing) << label;
    EXPECT_EQ(before.openingRollPending, after.openingRollPending) << label;
    EXPECT_EQ(before.diceTable, after.diceTable) << label << ": the dice table";
    EXPECT_EQ(before.diceTableIndex, after.diceTableIndex) << label;
    EXPECT_TRUE(before.rollCounts == after.rollCounts) << label << ": the user's roll statistics";
    for (int k = 0; k < stats::_counterCount; ++k) {
        EXPECT_EQ(*statCounter(before.gameStats, k), *statCounter(after.gameStats, k)) << label << " game " << k;
        EXPECT_EQ(*statCounter(before.sessionStats, k), *statCounter(after.sessionStats, k)) << label << " session " << k;
        EXPECT_EQ(*statCounter(before.runningStats, k), *statCounter(after.runningStats, k)) << label << " running " << k;
    }
}

class RolloutProgramTest : public bgtest::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        startAsUsual();
        // Quiet even where a case turns the voice on: it would only slow the games down.
        shell::upper().speakString = [](std::string_view) {};
    }

    // The human has the dice, nothing else is under way.
    static bool humanToPlay()
    {
        return gGame.sideToMove == 0 && isSet(gGame.diceShowing) && !isSet(gBoardBusy) &&
               platform::frontWindow() == 1 && platform::privateEvents().pending() == 0;
    }
    // Game > Roll Out Position..., the fields typed, the type's radio button and OK clicked.
    void setUpRollout(int type, int games, bool showGames = false)
    {
        ASSERT_TRUE(choose(kGameMenu, kRolloutItem));
        ASSERT_TRUE(platform::windowExists(kSetup));
        typeInto(kSetup, rollout::_setupGamesField, std::to_string(games));
        typeInto(kSetup, rollout::_setupMinGamesField, "0");
        click(kSetup, 39 + type);
        ASSERT_EQ(platform::getControlValue(kSetup, rollout::_setupTypeGroup), type);
        if ((platform::getControlValue(kSetup, rollout::_setupShowGamesBox) != 0) != showGames)
            click(kSetup, rollout::_setupShowGamesBox);
        click(kSetup, rollout::_setupOk);
    }
    // Presses Roll whenever the human may roll, until the human has the dice.
    static bool rollForTheHuman()
    {
        return runUntil(
            [] {
                if (humanToPlay()) return true;
                if (gGame.sideToMove == 0 && !isSet(gBoardBusy) && platform::privateEvents().pending() == 0 &&
                    platform::isControlShown(1, 3) && platform::isControlEnabled(1, 3))
                    click(1, 3);
                return false;
            },
            20000);
    }
    // Until the last game is counted and the window offers Return. Games shown on the board take their
    // animations' time, several times longer on a loaded machine and longer still for a long game: the
    // wait gives up when no turn has been played for half a minute, not after a set time for the whole.
    bool playAllGames()
    {
        const auto finished = [] { return gRollout.gamesPlayed >= gRolloutSetup.games && !isSet(gAutoPlay); };
        QElapsedTimer sinceProgress;
        sinceProgress.start();
        auto seen = std::pair(gRollout.gamesPlayed, gGame.turnIndex);
        runUntil(
            [&] {
                const auto now = std::pair(gRollout.gamesPlayed, gGame.turnIndex);
                if (now != seen) {
                    seen = now;
                    sinceProgress.restart();
                }
                return finished() || sinceProgress.elapsed() > 30000;
            },
            240000);
        if (!finished())
            ADD_FAILURE() << "games " << gRollout.gamesPlayed << " front " << platform::frontWindow() << " active "
                          << services::activeDialog() << " pending " << platform::privateEvents().pending()
                          << " auto " << int(gAutoPlay) << " turn " << gGame.turnIndex << " side " << gGame.sideToMove;
        return finished();
    }
    // Plays the human's turns by the first suggestion until the human is to roll after a turn of the
    // computer, which offers Instant Replay.
    static bool humanToRollAfterTheComputer()
    {
        return runUntil(
            [] {
                if (isSet(gBoardBusy) || platform::privateEvents().pending() != 0 || platform::frontWindow() != 1)
                    return false;
                const bool rollShown = platform::isControlShown(1, flow::_rollButton);
                if (gGame.sideToMove == 0 && !isSet(gGame.diceShowing) && gGame.turnIndex > 1 && rollShown) return true;
                if (humanToPlay()) {
                    click(1, flow::_suggestionsButton);
                    click(233, 113);
                } else if (gGame.sideToMove == 0 && rollShown && platform::isControlEnabled(1, flow::_rollButton)) {
                    click(1, flow::_rollButton);
                }
                return false;
            },
            30000);
    }
    // The board as the window's widget paints it, without the band of buttons under it.
    static QImage boardPicture()
    {
        const QRect board(gBoardImageRect.left, gBoardImageRect.top, gBoardImageRect.right - gBoardImageRect.left,
                          gBoardImageRect.bottom - gBoardImageRect.top);
        return platform::windowContent(1)->grab(board).toImage();
    }
    // Game > Two Humans Play with Ben as the second player, then Roll: every roll, the opening one first,
    // is the one given, from the dice table.
    void startTwoHumanGame(DiceTableEntry roll)
    {
        constexpr int kTwoHumansItem = 9;
        constexpr int kTwoHumansWindow = 247;
        gOptions.diceFromFile = kTrue;
        ASSERT_TRUE(choose(kGameMenu, kTwoHumansItem));
        ASSERT_EQ(platform::frontWindow(), kTwoHumansWindow);
        typeInto(kTwoHumansWindow, 12, "Ben");
        click(kTwoHumansWindow, 1);
        ASSERT_TRUE(isSet(gGame.twoHumans));
        ASSERT_TRUE(runUntil([] { return platform::privateEvents().pending() == 0 && !isSet(gBoardBusy); }));
        // After the new game, which makes a table of its own.
        for (int e = 1; e <= dicetable::_tableRolls; ++e) gDiceTable[e] = roll;
        gDiceTableIndex = 0;
        click(1, flow::_rollButton);
        ASSERT_TRUE(runUntil([] { return isSet(gGame.diceShowing) && !isSet(gBoardBusy); }));
    }
    // Nothing under way, the board in front.
    static bool settled()
    {
        return !isSet(gBoardBusy) && platform::privateEvents().pending() == 0 && platform::frontWindow() == 1;
    }
    // A click as the window system delivers it: queued for the button, and taken only when no step runs
    // (a poll inside a step leaves the system's input waiting), which `InputBetweenSteps` sees to.
    static void postClick(int window, int id)
    {
        QWidget* w = platform::controlWidget(window, id);
        ASSERT_NE(w, nullptr) << "control " << id << " of window " << window;
        const QPointF at(w->width() / 2, w->height() / 2);
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
            QCoreApplication::postEvent(
                w, new QMouseEvent(type, at, w->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier));
        }
    }
    struct InputBetweenSteps : QObject {
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            const bool click = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease;
            if (!click || platform::handlerDepth() == 0) return false;
            QCoreApplication::postEvent(watched, event->clone());
            return true;
        }
    };
    // A race of five men on each of three points a side, the rest borne off.
    static void setUpARace()
    {
        clearBoard();
        for (int place : {6, 5, 4}) addPiecesToPoint(0, place, 5);
        for (int place : {19, 20, 21}) addPiecesToPoint(1, place, 5);
        fillTraysWithMissingPieces();
        redrawBoard();
    }
    // The one of two humans to move rolls, unless the dice show, and plays the first suggestion; the turn passes.
    static void playTwoHumanTurn()
    {
        const int side = gGame.sideToMove;
        if (!isSet(gGame.diceShowing)) click(1, flow::_rollButton);
        ASSERT_TRUE(runUntil([&] { return settled() && isSet(gGame.diceShowing); }));
        click(1, flow::_suggestionsButton);
        click(233, 113);
        ASSERT_TRUE(runUntil([&] { return settled() && gGame.sideToMove != side && !isSet(gGame.diceShowing); }));
    }
    // The one to move doubles, the other takes in the cube window, and the doubler plays the turn.
    static void doubleTakenThenPlayed()
    {
        const std::int16_t value = gCube.value;
        click(1, flow::_passCubeButton);
        ASSERT_TRUE(runUntil([] { return platform::frontWindow() == 234; }, 10000));
        click(234, 1);
        ASSERT_EQ(gCube.value, 2 * value);
        ASSERT_NO_FATAL_FAILURE(playTwoHumanTurn());
    }
    // The places as side 0 sees them, playing towards place 0, however the board is turned for two humans.
    static std::vector<int> placesSeenBySide0()
    {
        const bool turned = gPlayers[0].direction == 1;
        std::vector<int> v;
        for (int p = 0; p <= 27; ++p) {
            const int q = !turned ? p : p == 26 ? 27 : p == 27 ? 26 : 25 - p;
            v.push_back(gPoints[q].count);
            v.push_back(gPoints[q].count > 0 ? gPoints[q].owner : -1);
        }
        return v;
    }
    // The rolls each side made in the rollout game just ended, read from its turn records: the sides take
    // turns from the one to move when the game began. A closed-out side's dice are only recorded, not rolled.
    static std::array<double, 2> rollsOfTheGame()
    {
        std::array<double, 2> rolls{};
        const int first = gRolloutStartSnapshot.game.turnIndex;
        for (int t = first; t <= gGame.turnIndex; ++t)
            if (gTurns[t].dice[0] > 0 && !isSet(gTurns[t].closedOut))
                rolls[(gRolloutStartSnapshot.game.sideToMove + t - first) % 2] += 1.0;
        return rolls;
    }
    static void addRollsOfTheGame(std::array<double, 2>& rolls)
    {
        const std::array<double, 2> game = rollsOfTheGame();
        for (int side = 0; side <= 1; ++side) rolls[side] += game[side];
    }
    // Settings of the user's own, each one a value the rollout forces otherwise.
    static void userSettings()
    {
        gRules.skillLevel = 2;
        gRules.personality = 3;
        gRules.cubeUsed = kTrue;
        gRules.offerConcessions = kTrue;
        gRules.beaversAllowed = kTrue;
        gRules.jacobyRule = kFalse;
        gRules.noBackgammons = kTrue;
        gMoving.automaticMoves = kFalse;
        gMoving.automaticPass = kFalse;
        gOptions.autoRoll = kTrue;
        gSoundSpeech.sound = kTrue;
        gSoundSpeech.speech = kTrue;
    }
};

// Whatever goes wrong around it, a rollout gives back the user's settings and the real game.
TEST_F(RolloutProgramTest, TheSettingsAndTheRealGameComeBackAfterEveryRollout)
{
    struct Case {
        const char* name;
        std::function<void(const std::string& home)> before;
        Qt::KeyboardModifiers onReturn;
    };
    // A folder where the file goes: the file the user's last run left gives way to it.
    auto block = [](std::string_view file) {
        fs::remove(settingsFilePath(file));
        fs::create_directories(settingsFilePath(file));
    };
    const Case cases[] = {
        {"as usual", [](const std::string&) {}, Qt::NoModifier},
        {"preferences unwritable", [&](const std::string&) { block(preferencesFileName()); }, Qt::NoModifier},
        {"Ctrl held on Return", [](const std::string&) {}, Qt::ControlModifier},
        {"fast play on", [](const std::string&) { turnFastPlayOn(); }, Qt::NoModifier},
        {"saved games unwritable", [&](const std::string&) {
             block(gRolloutSaveName.view());
             block(gRolloutRestoreName.view());
         }, Qt::NoModifier},
    };
    for (const Case& c : cases) {
        if (&c != cases) restart();
        userSettings();
        c.before(home);
        // A little way into the game, so the turn records and the statistics hold something.
        ASSERT_TRUE(rollForTheHuman()) << c.name;
        const Kept before = Kept::now();
        setUpRollout(rollout::_rolloutWhoIsAhead, 3);
        ASSERT_TRUE(isSet(gRolloutRunning)) << c.name;
        EXPECT_FALSE(isSet(gSoundSpeech.sound)) << c.name << ": forced off while it runs";
        ASSERT_TRUE(playAllGames()) << c.name;
        QWidget* returnButton = platform::controlWidget(kProgress, rollout::_returnButton);
        ASSERT_NE(returnButton, nullptr);
        QTest::mouseClick(returnButton, Qt::LeftButton, c.onReturn, returnButton->rect().center());
        ASSERT_FALSE(isSet(gRolloutRunning)) << c.name;
        expectSame(before, Kept::now(), c.name);
        if (isSet(gOptions.fastPlay)) {
            // Fast play's own copy was left alone: switching it off brings the sound back.
            turnFastPlayOff();
            EXPECT_TRUE(isSet(gSoundSpeech.sound)) << c.name;
            EXPECT_TRUE(isSet(gSoundSpeech.speech)) << c.name;
        }
    }
}

// What the board window shows of the game beside the board, read from its widgets.
struct BesideTheBoard {
    std::vector<std::string> drawerTexts;   // names, scores and the last turn
    std::vector<bool> drawerButtons;        // Instant Replay to Close, enabled or not
    std::string status;

    static BesideTheBoard now()
    {
        BesideTheBoard b;
        using namespace drawer;
        for (int id : {_drawerNameField0, _drawerScoreField0, _drawerNameField1, _drawerScoreField1, _lastTurnField1,
                       _lastTurnField2})
            b.drawerTexts.push_back(platform::getControlText(_drawerWindow, id));
        for (int id = _drawerReplayButton; id <= _drawerCloseButton; ++id)
            b.drawerButtons.push_back(platform::isControlEnabled(_drawerWindow, id));
        b.status = platform::getControlText(1, flow::_statusLineField);
        return b;
    }
};

// After Return the drawer, the status line and the pip counts (which a take decision reads) are the real
// game's again, whether the games were shown or not. The real game has the human to roll after the
// computer's turn; every rollout game ends with the computer to move, all its men off and Instant Replay
// off, and the last one with the rollout's notice on the status line.
TEST_F(RolloutProgramTest, AfterARolloutTheDrawerAndTheStatusLineAreTheRealGamesAgain)
{
    for (const bool shown : {false, true}) {
        const std::string label = shown ? "games shown" : "games hidden";
        if (shown) restart();
        ASSERT_TRUE(humanToRollAfterTheComputer()) << label;
        click(1, flow::_infoButton);
        ASSERT_TRUE(isSet(gDrawerOpen)) << label;
        // A fixture position: the computer bears off its last man in its first turn, the human cannot
        // finish before it.
        bgtest::playOnFrom({{1, 24, 1}, {0, 6, 5}, {0, 5, 5}, {0, 4, 5}}, 0);
        refreshDrawer();
        const BesideTheBoard before = BesideTheBoard::now();
        const auto pipsBefore = gPipCounts;
        ASSERT_EQ(before.drawerTexts[0].rfind("*", 0), 0u) << before.drawerTexts[0] << ": the human is to move";
        ASSERT_TRUE(before.drawerButtons[0]) << "Instant Replay is offered";
        ASSERT_EQ(pipsBefore[1], 1) << label;

        setUpRollout(rollout::_rolloutWhoIsAhead, 2, shown);
        ASSERT_TRUE(isSet(gRolloutRunning)) << label;
        ASSERT_EQ(isSet(gRolloutSetup.showGames), shown);
        ASSERT_TRUE(playAllGames()) << label;
        ASSERT_EQ(gRollout.gamesWon[1], 2) << label << ": the fixture lets the computer win every game";
        click(kProgress, rollout::_returnButton);
        ASSERT_FALSE(isSet(gRolloutRunning)) << label;

        const BesideTheBoard after = BesideTheBoard::now();
        EXPECT_EQ(after.drawerTexts, before.drawerTexts) << label << ": names with the mark of the side to move, scores, last turn";
        EXPECT_EQ(after.drawerButtons, before.drawerButtons) << label << ": Instant Replay first";
        EXPECT_EQ(after.status, before.status) << label;
        EXPECT_TRUE(gPipCounts == pipsBefore) << label << ": " << gPipCounts[0] << " " << gPipCounts[1];
    }
}

// From a new game, before its opening roll: Return gives the board window back as it was, Button help
// among its buttons, although every roll of the games hid it.
TEST_F(RolloutProgramTest, ARolloutFromANewGameGivesBackTheBoardWindowWithItsButtons)
{
    ASSERT_TRUE(isSet(gGame.openingRollPending));
    ASSERT_TRUE(platform::isControlShown(1, flow::_buttonHelpButton));
    const QImage window = platform::captureWindow(1);
    setUpRollout(rollout::_rolloutWhoIsAhead, 2);
    ASSERT_TRUE(playAllGames());
    click(kProgress, rollout::_returnButton);
    ASSERT_FALSE(isSet(gRolloutRunning));
    EXPECT_TRUE(platform::isControlShown(1, flow::_buttonHelpButton));
    EXPECT_TRUE(platform::captureWindow(1) == window) << "the board window after Return";
}

// Games not shown leave the board showing the real game throughout, its men, dice and cube, and the
// tutor's grade as they were: while the games play, once they are done, and after Return. With the tutor
// on, the user's side, which the engine plays in the rollout, would be graded too.
TEST_F(RolloutProgramTest, HiddenGamesLeaveTheBoardShowingTheRealGame)
{
    std::int64_t now = 0;
    for (const bool tutor : {false, true}) {
        const std::string label = tutor ? "with the tutor's grade picture" : "as usual";
        if (tutor) {
            restart();
            gTutor.tutorActive = kTrue;
            gTutor.displayMode = 1;
        }
        ASSERT_TRUE(isSet(gRules.cubeUsed));
        ASSERT_TRUE(humanToRollAfterTheComputer()) << label;
        ASSERT_EQ(boardinput::pixelsUnlikeTheRecords(), 0) << label << ": the board shows the real game to begin with";
        const QImage before = boardPicture();
        const TutorRec tutorBefore = gTutor;

        // Looked at whenever the event loop comes round while the games play.
        int looks = 0;
        std::string firstUnlike;
        auto unlike = [&before](const QImage& now) {
            QRect area;
            for (int y = 0; y < before.height(); ++y)
                for (int x = 0; x < before.width(); ++x)
                    if (now.pixel(x, y) != before.pixel(x, y)) area |= QRect(x, y, 1, 1);
            return area;
        };
        auto describe = [](const QRect& r) {
            return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at " + std::to_string(r.x()) + "," +
                   std::to_string(r.y());
        };
        QTimer looker;
        QObject::connect(&looker, &QTimer::timeout, [&] {
            if (!isSet(gRolloutRunning)) return;
            ++looks;
            if (!firstUnlike.empty()) return;
            const QRect area = unlike(boardPicture());
            if (!area.isEmpty())
                firstUnlike = describe(area) + " in game " + std::to_string(gRollout.gamesPlayed + 1) + ", turn " +
                              std::to_string(gGame.turnIndex);
        });
        looker.start(10);
        // Slices of a few steps each, the loop coming round between them as often on a fast machine as
        // on a slow one.
        platform::setPrivateEventSliceClockForTesting([&now] { return now += 1000; });
        setUpRollout(rollout::_rolloutWhoIsAhead, 3);
        ASSERT_TRUE(isSet(gRolloutRunning)) << label;
        ASSERT_FALSE(isSet(gRolloutSetup.showGames));
        ASSERT_TRUE(playAllGames()) << label;
        looker.stop();
        EXPECT_GT(looks, 3) << label << ": the board was looked at while the games played";
        EXPECT_EQ(firstUnlike, "") << label << ": the board changed while the games played";
        EXPECT_EQ(describe(unlike(boardPicture())), "0x0 at 0,0") << label << ": once the games are done";
        click(kProgress, rollout::_returnButton);
        ASSERT_FALSE(isSet(gRolloutRunning)) << label;
        EXPECT_EQ(describe(unlike(boardPicture())), "0x0 at 0,0") << label << ": after Return";
        EXPECT_EQ(boardinput::pixelsUnlikeTheRecords(), 0) << label;
        EXPECT_TRUE(gTutor == tutorBefore) << label << ": the tutor as the user had it";
    }
}

// The move the user plays on the board and confirms with Done is what every game rolls out: each game
// begins after it, with the opponent to roll. The real game comes back before the move, dice showing.
TEST_F(RolloutProgramTest, ABestMoveRolloutRollsOutTheMovePlayedInEveryGame)
{
    gMoving.clickAfterYourMove = kTrue;   // the move waits for Done
    // The tutor grades every move with a face on the board.
    gTutor.tutorActive = kTrue;
    gTutor.displayMode = 1;
    ASSERT_TRUE(rollForTheHuman());
    const Kept beforeMove = Kept::now();
    const BesideTheBoard besideBefore = BesideTheBoard::now();
    answers[rollout::_rolloutBestMoveWindow] = 1;
    setUpRollout(rollout::_rolloutBestMove, 4);
    EXPECT_EQ(gPlayType, play::_rolloutPlay);
    EXPECT_FALSE(isSet(gRolloutRunning)) << "it waits for the move";
    EXPECT_TRUE(platform::isMenuItemEnabled(kGameMenu, 0)) << "the menus are there while the move is made";

    // Not the engine's own choice: the second suggestion, played by its button.
    click(1, 10);
    ASSERT_TRUE(platform::windowExists(233));
    click(233, 114);
    ASSERT_TRUE(runUntil([] { return platform::isControlShown(1, 14); }, 10000)) << "Done is offered";
    const std::vector<int> afterMove = Kept::now().places;
    ASSERT_NE(afterMove, beforeMove.places);
    ASSERT_TRUE(isSet(gTutor.gradeShown)) << "the move is graded";

    struct Start {
        std::vector<int> places;
        int side;
        int presetDie;
    };
    std::vector<Start> starts;
    auto next = flow::hooks().nextRolloutGame;
    flow::hooks().nextRolloutGame = [&] {
        next();
        if (isSet(gRolloutRunning) && gRollout.gamesPlayed < gRolloutSetup.games)
            starts.push_back({Kept::now().places, gGame.sideToMove, gTurns[gGame.turnIndex].dice[0]});
    };
    click(1, 14);
    ASSERT_TRUE(isSet(gRolloutRunning));
    ASSERT_TRUE(playAllGames());
    ASSERT_EQ(starts.size(), 3u);
    for (const Start& s : starts) {
        EXPECT_EQ(s.places, afterMove) << "a later game starts before the move";
        EXPECT_EQ(s.side, 1);
        EXPECT_EQ(s.presetDie, 0) << "the opponent rolls its own dice";
    }
    const std::string verdict = rolloutReportText().verdict.at(0);
    const std::string dice = " " + std::to_string(beforeMove.dice[0]) + "-" + std::to_string(beforeMove.dice[1]) + ": ";
    EXPECT_EQ(verdict.rfind(dice, 0), 0u) << verdict;
    click(kProgress, rollout::_returnButton);
    const Kept back = Kept::now();
    EXPECT_EQ(back.places, beforeMove.places);
    EXPECT_TRUE(back.diceShowing);
    EXPECT_EQ(back.dice, beforeMove.dice);
    EXPECT_EQ(gPlayType, play::_singleGame);
    // The move rolled out went back with the rest: the drawer names the last turn the real game has, and
    // the board shows no grade of a move it no longer holds.
    EXPECT_EQ(BesideTheBoard::now().drawerTexts, besideBefore.drawerTexts);
    EXPECT_FALSE(isSet(gTutor.gradeShown)) << "the grade of the move taken back";
    EXPECT_TRUE(isSet(gTutor.tutorActive));
}

// A roll with no legal move has only the pass to roll out: the report names the roll and says so.
TEST_F(RolloutProgramTest, ABestMoveRolloutOfARollWithNoLegalMoveSaysSo)
{
    // Ann's man on the bar faces her 19 point made by the computer; her roll is 6-6.
    bgtest::playOnFrom({{0, 25, 1}, {0, 6, 5}, {0, 8, 3}, {0, 13, 4}, {0, 24, 2},
                        {1, 19, 3}, {1, 20, 2}, {1, 17, 3}, {1, 12, 5}, {1, 1, 2}}, 0);
    gTurns[gGame.turnIndex].dice[0] = 6;
    gTurns[gGame.turnIndex].dice[1] = 6;
    ASSERT_TRUE(rollForTheHuman());
    ASSERT_TRUE(runUntil([] { return platform::isControlShown(1, 14); }, 10000)) << "Done passes the turn";
    answers[rollout::_rolloutBestMoveWindow] = 1;
    setUpRollout(rollout::_rolloutBestMove, 2);
    click(1, 14);
    ASSERT_TRUE(isSet(gRolloutRunning));
    ASSERT_TRUE(playAllGames());
    EXPECT_EQ(rolloutReportText().verdict.at(0), " 6-6 with no legal move was rolled out");
    click(kProgress, rollout::_returnButton);
}

// Asked after the roll, "Should you double?" takes the roll back: every game rolls its own dice, and the
// real game comes back with the roll it had for the user to roll again.
TEST_F(RolloutProgramTest, AShouldYouDoubleRolloutRollsAfreshInEveryGame)
{
    ASSERT_TRUE(humanToRollAfterTheComputer());
    ASSERT_TRUE(rollForTheHuman());
    const std::array<int, 2> rolled = {gDice[0].value, gDice[1].value};
    std::vector<int> presets;
    auto next = flow::hooks().nextRolloutGame;
    flow::hooks().nextRolloutGame = [&] {
        next();
        if (isSet(gRolloutRunning) && gRollout.gamesPlayed < gRolloutSetup.games)
            presets.push_back(gTurns[gGame.turnIndex].dice[0]);
    };
    setUpRollout(rollout::_rolloutShouldDouble, 4);
    ASSERT_TRUE(isSet(gRolloutRunning));
    ASSERT_TRUE(playAllGames());
    flow::hooks().nextRolloutGame = next;
    EXPECT_EQ(presets, std::vector<int>(3, 0)) << "a later game starts with a roll already made";
    click(kProgress, rollout::_returnButton);
    EXPECT_FALSE(isSet(gGame.diceShowing));
    EXPECT_EQ(gTurns[gGame.turnIndex].dice[0], rolled[0]);
    EXPECT_EQ(gTurns[gGame.turnIndex].dice[1], rolled[1]);
}

// Take Back Turn leaves the turns' rolls in their records, for the real game to roll the same dice again.
// A rollout from there rolls its own dice in every game, whichever turn of the records it begins at.
TEST_F(RolloutProgramTest, ARolloutAfterTakeBackTurnRollsItsOwnDiceInEveryGame)
{
    struct Case {
        const char* name;
        int type;
    };
    const Case cases[] = {{"which player is ahead", rollout::_rolloutWhoIsAhead},
                          {"which move is best", rollout::_rolloutBestMove}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != cases) restart();
        gMoving.clickAfterYourMove = kTrue;   // a best move waits for Done
        ASSERT_TRUE(humanToRollAfterTheComputer());
        ASSERT_TRUE(rollForTheHuman());
        ASSERT_TRUE(humanToRollAfterTheComputer());
        ASSERT_TRUE(choose(kBoardMenu, 15));
        ASSERT_TRUE(runUntil([] { return settled(); }));
        const int turn = gGame.turnIndex;
        const std::array<std::int16_t, 2> kept = {gTurns[turn].dice[0], gTurns[turn + 1].dice[0]};
        ASSERT_NE(kept[0], 0);
        ASSERT_NE(kept[1], 0);

        // How many of the next two turns still to play hold a roll already when each game begins.
        std::vector<int> preset;
        const auto presetRolls = [&] {
            const int first = gGame.turnIndex + (isSet(gGame.diceShowing) ? 1 : 0);
            preset.push_back(int(gTurns[first].dice[0] != 0) + int(gTurns[first + 1].dice[0] != 0));
        };
        auto next = flow::hooks().nextRolloutGame;
        flow::hooks().nextRolloutGame = [&] {
            next();
            if (isSet(gRolloutRunning) && gRollout.gamesPlayed < gRolloutSetup.games) presetRolls();
        };
        if (c.type == rollout::_rolloutBestMove) {
            ASSERT_TRUE(rollForTheHuman());
            answers[rollout::_rolloutBestMoveWindow] = 1;
            setUpRollout(c.type, 4);
            click(1, 10);
            click(233, 113);
            ASSERT_TRUE(runUntil([] { return platform::isControlShown(1, 14); }, 10000));
            click(1, 14);
        } else {
            setUpRollout(c.type, 4);
        }
        ASSERT_TRUE(isSet(gRolloutRunning));
        presetRolls();
        ASSERT_TRUE(playAllGames());
        flow::hooks().nextRolloutGame = next;
        EXPECT_EQ(preset, std::vector<int>(4, 0));
        click(kProgress, rollout::_returnButton);
        EXPECT_EQ(gTurns[turn].dice[0], kept[0]) << "the real game rolls its kept dice again";
        EXPECT_EQ(gTurns[turn + 1].dice[0], kept[1]);
    }
}

// The pending set-up has a way out: each of these drops it, and the next Done hands the turn over.
TEST_F(RolloutProgramTest, ThePendingBestMoveSetUpIsCancelledByEveryWayOut)
{
    struct Case {
        const char* name;
        int noticeButton;
        std::function<void()> leave;
        bool underWay = false;   // set up past the opening roll, not on it
    };
    const Case cases[] = {
        {"the notice's Cancel", 2, [] {}},
        {"Undo roll", 1, [] { click(1, 6); }},
        {"New game", 1, [] { choose(kGameMenu, 1); }},
        {"Load game", 1, [] { choose(1, 7); }},
        {"Switch Sides, which hands the roll to the computer", 1, [this] {
             answers[234] = 1;   // the user takes a double of the computer's from the user's old side
             choose(kBoardMenu, 6);
         }, true},
        {"another rollout set up", 1, [this] {
             setUpRollout(rollout::_rolloutWhoIsAhead, 2);
             ASSERT_TRUE(playAllGames());
             click(kProgress, rollout::_returnButton);
         }},
        {"Quit", 1, [] { postPrivateEvent(103); }},
    };
    for (const Case& c : cases) {
        if (&c != cases) restart();
        if (c.underWay) bgtest::playOnFromTheStart(0);
        ASSERT_TRUE(rollForTheHuman()) << c.name;
        answers[rollout::_rolloutBestMoveWindow] = c.noticeButton;
        setUpRollout(rollout::_rolloutBestMove, 4);
        c.leave();
        runUntil([] { return platform::privateEvents().pending() == 0; }, 5000);
        EXPECT_EQ(gPlayType, play::_singleGame) << c.name;
        EXPECT_FALSE(isSet(gRolloutRunning)) << c.name;
        if (std::string_view(c.name) != "Quit") {
            EXPECT_TRUE(platform::isMenuItemEnabled(kGameMenu, 0)) << c.name << ": the menus are back";
        }
        if (std::string_view(c.name) == "Quit") {
            std::string prefs;
            ASSERT_TRUE(platform::readWholeFile(settingsFilePath(preferencesFileName()), prefs, 1 << 20));
            EXPECT_NE(prefs.find("PLAYTYPE  1"), std::string::npos) << "the kind of play saved is the user's";
            continue;
        }
        // Play on: the next move's Done goes to the opponent, no rollout starts.
        gMoving.clickAfterYourMove = kTrue;
        ASSERT_TRUE(rollForTheHuman()) << c.name;
        click(1, 10);
        click(233, 113);
        ASSERT_TRUE(runUntil([] { return platform::isControlShown(1, 14); }, 10000)) << c.name;
        click(1, 14);
        EXPECT_FALSE(isSet(gRolloutRunning)) << c.name;
        EXPECT_FALSE(platform::windowExists(kProgress)) << c.name;
    }
}

// A game that ends while the set-up waits for the move ends as a game of the user's own kind of play:
// resigned in a match, it counts in the match, which its point wins.
TEST_F(RolloutProgramTest, AGameResignedWhileTheMoveIsAwaitedCountsInTheMatch)
{
    constexpr int kNewMatchItem = 4;
    constexpr int kNewMatch = 254;
    constexpr int kMatchLengthField = 125;
    constexpr int kComputersScoreField = 16;
    constexpr int kResignItem = 7;
    constexpr int kResignWindow = 235;
    constexpr int kEndOfGame = 227;
    ASSERT_TRUE(choose(kGameMenu, kNewMatchItem));
    ASSERT_EQ(platform::frontWindow(), kNewMatch);
    typeInto(kNewMatch, kMatchLengthField, "2");
    typeInto(kNewMatch, kComputersScoreField, "1");
    click(kNewMatch, 1);
    settle();
    ASSERT_EQ(gPlayType, play::_matchPlay);
    ASSERT_TRUE(rollForTheHuman());
    answers[rollout::_rolloutBestMoveWindow] = 1;
    setUpRollout(rollout::_rolloutBestMove, 4);
    ASSERT_EQ(gPlayType, play::_rolloutPlay) << "the set-up waits for the move";
    ASSERT_TRUE(choose(kGameMenu, kResignItem));
    ASSERT_EQ(platform::frontWindow(), kResignWindow);
    click(kResignWindow, 1);
    settle();
    ASSERT_EQ(platform::frontWindow(), kEndOfGame);
    EXPECT_EQ(gPlayType, play::_matchPlay);
    EXPECT_TRUE(isSet(gMatchOver)) << "the computer's second point wins the match";
    EXPECT_TRUE(platform::controlExists(kEndOfGame, endgame::_matchStats)) << "the match's end-of-game window";
    EXPECT_FALSE(isSet(gRolloutRunning));
}

// The menus are open while the move is made: what the user changes there meanwhile is still so after the
// rollout, and only the position goes back to before the move.
TEST_F(RolloutProgramTest, WhatTheMenusChangeWhileTheMoveIsMadeOutlastsTheRollout)
{
    struct Case {
        const char* name;
        std::function<void()> change;
        std::function<void()> expectKept;
    };
    const Case cases[] = {
        {"a player's name", [] { choose(kStatsMenu, 1); typeInto(229, 11, "Bea"); click(229, 1); },
         [] { EXPECT_EQ(gPlayers[0].name.str(), "Bea"); }},
        {"the totals reset", [] { choose(kStatsMenu, 4); click(226, statswin::_resetButton); click(226, 1); },
         [] { EXPECT_EQ(gRunningStats.gamesWon[0], 0); }},
        {"the direction of play", [] { choose(kBoardMenu, 4); },
         [] {
             EXPECT_EQ(gMoving.playDirection, 1);
             EXPECT_EQ(gPlayers[0].boardDirection, 1) << "the board and the player's direction disagree";
         }},
    };
    for (const Case& c : cases) {
        if (&c != cases) restart();
        gMoving.clickAfterYourMove = kTrue;
        gRunningStats.gamesWon[0] = 5;
        ASSERT_TRUE(rollForTheHuman()) << c.name;
        const Kept beforeMove = Kept::now();
        answers[rollout::_rolloutBestMoveWindow] = 1;
        setUpRollout(rollout::_rolloutBestMove, 2);
        c.change();
        click(1, 10);
        click(233, 113);
        ASSERT_TRUE(runUntil([] { return platform::isControlShown(1, 14); }, 10000)) << c.name;
        click(1, 14);
        ASSERT_TRUE(isSet(gRolloutRunning)) << c.name;
        ASSERT_TRUE(playAllGames()) << c.name;
        click(kProgress, rollout::_returnButton);
        EXPECT_EQ(Kept::now().places, beforeMove.places) << c.name;
        c.expectKept();
    }
}

// Stop clicked while the turn's next step waits in the queue, then Start or Return at once.
TEST_F(RolloutProgramTest, AStepLeftQueuedByStopNeitherDoublesUpNorPlaysInTheRealGame)
{
    ASSERT_TRUE(rollForTheHuman());
    const Kept before = Kept::now();
    setUpRollout(rollout::_rolloutWhoIsAhead, 500);
    ASSERT_TRUE(runUntil([] { return gRollout.gamesPlayed >= 1; }));
    click(kProgress, rollout::_stopStartButton);
    ASSERT_EQ(platform::privateEvents().pending(), 1u) << "the turn's next step is queued";
    click(kProgress, rollout::_stopStartButton);
    EXPECT_EQ(platform::privateEvents().pending(), 1u) << "Start leaves that one step in flight, no second";

    ASSERT_TRUE(runUntil([] { return gRollout.gamesPlayed >= 2; }));
    click(kProgress, rollout::_stopStartButton);
    ASSERT_EQ(platform::privateEvents().pending(), 1u);
    click(kProgress, rollout::_returnButton);
    ASSERT_FALSE(isSet(gRolloutRunning));
    runUntil([] { return false; }, 300);
    expectSame(before, Kept::now(), "the real game after Return");
}

// "Accept a double?" from refusal to verdict: the opponent doubled and the user took; the rollout plays
// the position before the opponent's turn, prints its answer, and the real game goes on by itself.
TEST_F(RolloutProgramTest, AnAcceptADoubleRolloutAnswersAndTheOpponentPlaysOn)
{
    struct Case {
        const char* name;
        bool redouble;   // the user redoubles and the opponent takes (Take back cube offered), else rolls
    };
    const Case cases[] = {{"dice showing", false}, {"redoubled", true}};
    for (const Case& c : cases) {
        if (&c != cases) restart();
        gRules.cubeUsed = kTrue;
        // Nothing has happened yet in a new game.
        setUpRollout(rollout::_rolloutAcceptDouble, 6);
        ASSERT_FALSE(informationShown.empty()) << c.name;
        EXPECT_EQ(informationShown.back(), "Nothing has happended yet") << c.name;
        EXPECT_FALSE(isSet(gRolloutRunning)) << c.name;
        EXPECT_TRUE(platform::isMenuItemEnabled(kGameMenu, 0)) << c.name;

        // A race the opponent leads by far: it doubles at the start of its turn, and the user takes.
        clearBoard();
        for (auto [place, men] : {std::pair{24, 3}, {23, 3}, {22, 3}, {21, 2}}) addPiecesToPoint(1, place, men);
        for (int place : {6, 5, 4}) addPiecesToPoint(0, place, 5);
        fillTraysWithMissingPieces();
        // The opponent begins, as the rule of who rolls first may have it.
        startWithSide(1);
        redrawBoard();
        const std::vector<int> beforeTheDouble = Kept::now().places;
        const std::array<int, 2> yourTray = {gDiceSlots[0][0].value, gDiceSlots[0][1].value};
        postPrivateEvent(100);
        ASSERT_TRUE(runUntil([] { return platform::frontWindow() == 234; }, 20000)) << c.name;
        click(234, 1);
        if (c.redouble) {
            ASSERT_TRUE(runUntil([] { return gGame.sideToMove == 0 && platform::isControlShown(1, 8); }, 20000));
            click(1, 8);
            ASSERT_TRUE(platform::isControlShown(1, 5)) << "the opponent took; Take back cube is offered";
        } else {
            ASSERT_TRUE(rollForTheHuman()) << c.name;
        }

        std::vector<std::vector<int>> starts;
        std::array<double, 2> rolls{};
        auto next = flow::hooks().nextRolloutGame;
        flow::hooks().nextRolloutGame = [&] {
            addRollsOfTheGame(rolls);
            next();
            if (isSet(gRolloutRunning) && gRollout.gamesPlayed < gRolloutSetup.games) {
                EXPECT_EQ(gGame.sideToMove, 1);
                starts.push_back(Kept::now().places);
            }
        };
        setUpRollout(rollout::_rolloutAcceptDouble, 6);
        ASSERT_TRUE(isSet(gRolloutRunning)) << c.name;
        // Your tray shows what it showed before the double, not the roll taken back.
        const auto& trays = gRolloutStartSnapshot.diceSlots;
        EXPECT_EQ((std::array<int, 2>{trays[0][0].value, trays[0][1].value}), yourTray) << c.name;
        ASSERT_TRUE(playAllGames()) << c.name;
        ASSERT_EQ(starts.size(), 5u) << c.name;
        for (const auto& start : starts) EXPECT_EQ(start, beforeTheDouble) << c.name;
        // Every roll of every game counts, the opponent's first one too.
        EXPECT_EQ(gRolloutRollsMade[0], rolls[0]) << c.name << ": your rolls";
        EXPECT_EQ(gRolloutRollsMade[1], rolls[1]) << c.name << ": the opponent's rolls";

        const std::string pdf = home + "/accept.pdf";
        platform::setPrintToPdf(pdf);
        click(kProgress, rollout::_printButton);
        const std::string text = toolstest::pdfText(pdf);
        if (!text.empty()) {
            const bool accept = gRollout.points[0] * 3 >= gRollout.points[1];   // a quarter of all points or more
            EXPECT_NE(text.find(accept ? "You should accept the double." : "You should decline the double."),
                      std::string::npos) << text;
            EXPECT_NE(text.find("Board before the cube double"), std::string::npos);
        }
        flow::hooks().nextRolloutGame = next;
        const std::int64_t rollsBefore = diceRollTotal(1);
        const int pipsBefore = gGameStats.diceTotals[1];
        click(kProgress, rollout::_returnButton);
        EXPECT_EQ(Kept::now().places, beforeTheDouble) << c.name;
        // The opponent is to move and plays on without the user: it doubles again, taken, or moves. Its
        // turn's record names it, for the drawer's last turn, the saved game and the printed record.
        const int turn = gGame.turnIndex;
        const auto theUsersTurn = [&] { return gGame.turnIndex > turn && gGame.sideToMove == 0 && !isSet(gBoardBusy); };
        ASSERT_TRUE(runUntil([&] { return platform::frontWindow() == 234 || theUsersTurn(); }, 20000)) << c.name;
        if (platform::frontWindow() == 234) click(234, 1);
        ASSERT_TRUE(runUntil(theUsersTurn, 20000)) << c.name;
        EXPECT_EQ(gTurns[turn].side, 1) << c.name << ": the opponent's turn on record";
        // Its roll is a fresh one, counted as every roll the game makes.
        const auto& dice = gTurns[turn].dice;
        EXPECT_EQ(diceRollTotal(1), rollsBefore + 1) << c.name;
        EXPECT_EQ(gGameStats.diceTotals[1], pipsBefore + (dice[0] == dice[1] ? 4 * dice[0] : dice[0] + dice[1])) << c.name;
    }
}

// With dice from a file the rollout still rolls random dice, and neither the file nor the table the
// user's game plays from is touched.
TEST_F(RolloutProgramTest, WithDiceFromFileTheRolloutRollsItsOwnDice)
{
    gOptions.diceFromFile = kTrue;
    makeRandomDiceRollsFile();
    for (int e = 1; e <= dicetable::_tableRolls; ++e) gDiceTable[e] = {6, 5};
    gDiceTableIndex = 0;
    std::string fileBefore;
    ASSERT_TRUE(platform::readWholeFile(randomDiceRollsPath(), fileBefore, 1 << 20));
    ASSERT_TRUE(rollForTheHuman());
    const Kept before = Kept::now();
    // The rolls of each rollout game, read from its turn records as it ends.
    int otherRolls = 0;
    auto next = flow::hooks().nextRolloutGame;
    flow::hooks().nextRolloutGame = [&] {
        for (int t = 1; t <= gGame.turnIndex; ++t) {
            const auto& d = gTurns[t].dice;
            if (d[0] != 0 && !((d[0] == 6 && d[1] == 5) || (d[0] == 5 && d[1] == 6))) ++otherRolls;
        }
        next();
    };
    setUpRollout(rollout::_rolloutWhoIsAhead, 3);
    ASSERT_TRUE(playAllGames());
    flow::hooks().nextRolloutGame = next;
    EXPECT_GT(otherRolls, 10) << "the rollout's rolls came from the user's table";
    click(kProgress, rollout::_returnButton);
    expectSame(before, Kept::now(), "dice from file");
    std::string fileAfter;
    ASSERT_TRUE(platform::readWholeFile(randomDiceRollsPath(), fileAfter, 1 << 20));
    EXPECT_EQ(fileAfter, fileBefore) << "the rollout rewrote the dice file";
}

// Quitting while a rollout runs: the rollout ends first, so the game saved on exit and the preferences
// written are the real game's and the user's, never the rollout's.
TEST_F(RolloutProgramTest, QuittingDuringARolloutSavesTheRealGameAndTheUsersSettings)
{
    gOptions.saveGameOnExit = kTrue;
    gRules.skillLevel = 2;
    ASSERT_TRUE(rollForTheHuman());
    const std::string realGame = savedGameText(savedGameFromGame(""));
    setUpRollout(rollout::_rolloutWhoIsAhead, 500);
    ASSERT_TRUE(runUntil([] { return gRollout.gamesPlayed >= 1; }));
    postPrivateEvent(103);
    ASSERT_TRUE(runUntil([] { return gQuitting == kTrue; }, 10000));
    EXPECT_FALSE(isSet(gRolloutRunning));
    std::string saved, prefs;
    ASSERT_TRUE(platform::readWholeFile(settingsFilePath(gSavedGameName.view()), saved, 1 << 20));
    EXPECT_EQ(saved, realGame);
    ASSERT_TRUE(platform::readWholeFile(settingsFilePath(preferencesFileName()), prefs, 1 << 20));
    EXPECT_NE(prefs.find("SKILLLEVEL   2"), std::string::npos);
    EXPECT_NE(prefs.find("PLAYTYPE  1"), std::string::npos);
}

// Games not shown on the board never repaint it, touch the drawer, ask the display for the keys or poll
// the loop inside a turn: each of these per step or per turn costs far more than the games.
TEST_F(RolloutProgramTest, AHiddenRolloutLeavesTheBoardAndTheDrawerAloneWhileItPlays)
{
    struct EventCounter : QObject {
        explicit EventCounter(QEvent::Type counted) : type(counted) {}
        QEvent::Type type;
        int seen = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == type) ++seen;
            return false;
        }
    };
    constexpr int kGames = 6;
    for (const bool shown : {false, true}) {
        // One shown game is enough to see it repaint, and playing it at the board's pace is slow.
        const int games = shown ? 1 : kGames;
        if (shown) restart();
        ASSERT_TRUE(rollForTheHuman());
        ASSERT_TRUE(choose(kGameMenu, kRolloutItem));
        typeInto(kSetup, rollout::_setupGamesField, std::to_string(games));
        typeInto(kSetup, rollout::_setupMinGamesField, "0");
        click(kSetup, 39 + rollout::_rolloutWhoIsAhead);
        if ((platform::getControlValue(kSetup, rollout::_setupShowGamesBox) != 0) != shown)
            click(kSetup, rollout::_setupShowGamesBox);
        EventCounter counter(QEvent::Paint), replayButton(QEvent::EnabledChange);
        QWidget* board = platform::windowContent(1);
        ASSERT_NE(board, nullptr);
        board->installEventFilter(&counter);
        QWidget* replay = platform::controlWidget(drawer::_drawerWindow, drawer::_drawerReplayButton);
        ASSERT_NE(replay, nullptr);
        replay->installEventFilter(&replayButton);
        // Each goes on doing its work: the counts only look at who asks, and the program's own come back.
        auto& h = services::hooks();
        int drawerRefreshes = 0, keyQuestions = 0, pipCountsDrawn = 0, menusOn = 0, polls = 0;
        struct Kept {
            services::Hooks& h;
            flow::Hooks& f = flow::hooks();
            decltype(services::Hooks::refreshDrawer) refresh = h.refreshDrawer;
            decltype(services::Hooks::isModifierKeyDown) keyDown = h.isModifierKeyDown;
            decltype(services::Hooks::drawPipCounts) drawPips = h.drawPipCounts;
            decltype(flow::Hooks::enableMenus) enableMenus = f.enableMenus;
            decltype(flow::Hooks::pollEvents) pollEvents = f.pollEvents;
            ~Kept()
            {
                f.pollEvents = pollEvents;
                h.refreshDrawer = refresh;
                h.isModifierKeyDown = keyDown;
                h.drawPipCounts = drawPips;
                f.enableMenus = enableMenus;
            }
        } kept{h};
        const auto& refresh = kept.refresh;
        const auto& keyDown = kept.keyDown;
        const auto& drawPips = kept.drawPips;
        flow::hooks().enableMenus = [&] {
            ++menusOn;
            if (kept.enableMenus) kept.enableMenus();
        };
        flow::hooks().pollEvents = [&] {
            ++polls;
            if (kept.pollEvents) kept.pollEvents();
        };
        h.refreshDrawer = [&] {
            ++drawerRefreshes;
            if (refresh) refresh();
        };
        h.drawPipCounts = [&] {
            ++pipCountsDrawn;
            if (drawPips) drawPips();
        };
        h.isModifierKeyDown = [&](services::Modifier key) {
            ++keyQuestions;
            return keyDown && keyDown(key);
        };
        const auto pipsBefore = gPipCounts;
        const std::string namesBefore = drawerNames();
        click(kSetup, rollout::_setupOk);
        ASSERT_TRUE(isSet(gRolloutRunning));
        ASSERT_EQ(isSet(gRolloutSetup.showGames), shown);
        const int atStart = counter.seen, switchesAtStart = replayButton.seen;
        const int refreshesAtStart = drawerRefreshes, questionsAtStart = keyQuestions, pipsAtStart = pipCountsDrawn;
        const int menusOnAtStart = menusOn, pollsAtStart = polls;
        ASSERT_TRUE(playAllGames()) << "shown " << shown;
        board->removeEventFilter(&counter);
        replay->removeEventFilter(&replayButton);
        const int whilePlaying = counter.seen - atStart;
        const int refreshesWhilePlaying = drawerRefreshes - refreshesAtStart;
        const int switchesWhilePlaying = replayButton.seen - switchesAtStart;
        const int pipCountsWhilePlaying = pipCountsDrawn - pipsAtStart;
        const int pollsWhilePlaying = polls - pollsAtStart;
        // Shown or not, the menus stay off until the rollout ends.
        EXPECT_EQ(menusOn - menusOnAtStart, 0) << "shown " << shown;
        // Shown games repaint, refresh the drawer and switch its replay button at every turn, which shows
        // the counts see them. Hidden: at most the set-up's own redraw, landing after the start; nothing
        // per game or per turn.
        if (shown) {
            EXPECT_GT(whilePlaying, 4);
            EXPECT_GT(refreshesWhilePlaying, 4);
            EXPECT_GT(switchesWhilePlaying, 4);
            EXPECT_GT(pipCountsWhilePlaying, 4);
            EXPECT_GT(pollsWhilePlaying, 4);
        } else {
            EXPECT_LT(whilePlaying, kGames);
            EXPECT_EQ(refreshesWhilePlaying, 0);
            EXPECT_EQ(switchesWhilePlaying, 0);
            EXPECT_EQ(pipCountsWhilePlaying, 0);
            EXPECT_EQ(pollsWhilePlaying, 0);
            EXPECT_LT(keyQuestions - questionsAtStart, kGames);
        }
        if (shown) continue;
        // Return: the drawer and the pip counts (which a take decision reads) are the real game's again.
        click(kProgress, rollout::_returnButton);
        ASSERT_TRUE(runUntil([] { return !isSet(gRolloutRunning); }, 5000));
        EXPECT_EQ(drawerNames(), namesBefore);
        EXPECT_TRUE(gPipCounts == pipsBefore) << gPipCounts[0] << " " << gPipCounts[1];
    }
}

// A rollout started while two humans share the board plays both sides itself to the end, shown or not,
// whichever player has the dice (the board turned for that player), and Return gives the two humans their
// game back: names, sides, the board's direction and the drawer. Games not shown never show on the board:
// turning it back for the engine must not draw the real game mirrored, or without its cube.
TEST_F(RolloutProgramTest, ARolloutDuringTwoHumanPlayPlaysBothSidesAndGivesTheGameBack)
{
    struct Case {
        const char* name;
        DiceTableEntry openingRoll;   // from the dice table: it decides who has the dice
        int sideToMove;
        bool shown;
    };
    const Case cases[] = {{"Ben has the dice, games hidden", {5, 2}, 1, false},
                          {"Ann has the dice, games shown", {2, 5}, 0, true}};
    for (const Case& c : cases) {
        if (&c != cases) restart();
        ASSERT_NO_FATAL_FAILURE(startTwoHumanGame(c.openingRoll));
        ASSERT_EQ(gGame.sideToMove, c.sideToMove) << c.name << ": the fixture's opening roll";
        const Kept before = Kept::now();
        const auto players = gPlayers;
        const int playDirection = gMoving.playDirection;
        const std::string names = drawerNames();
        const QImage window = platform::captureWindow(1);
        const QImage board = boardPicture();

        setUpRollout(rollout::_rolloutWhoIsAhead, 2, c.shown);
        ASSERT_TRUE(isSet(gRolloutRunning)) << c.name;
        ASSERT_TRUE(playAllGames()) << c.name;
        EXPECT_EQ(gRollout.gamesWon[0] + gRollout.gamesWon[1], 2) << c.name << ": every game played to its end";
        EXPECT_FALSE(platform::isMenuItemEnabled(kGameMenu, 0)) << c.name << ": the menus stay off until Return";
        // The status line says the rollout is done; the board itself is the real game's throughout.
        if (!c.shown) {
            EXPECT_TRUE(boardPicture() == board) << c.name << ": the board changed while the games played";
        }
        click(kProgress, rollout::_returnButton);
        ASSERT_FALSE(isSet(gRolloutRunning)) << c.name;
        EXPECT_TRUE(platform::captureWindow(1) == window) << c.name << ": the board window after Return";

        EXPECT_TRUE(isSet(gGame.twoHumans)) << c.name;
        expectSame(before, Kept::now(), c.name);
        for (int side = 0; side <= 1; ++side) {
            EXPECT_EQ(gPlayers[side].kind, players[side].kind) << c.name << " side " << side;
            EXPECT_EQ(gPlayers[side].name.view(), players[side].name.view()) << c.name << " side " << side;
            EXPECT_EQ(gPlayers[side].direction, players[side].direction) << c.name << " side " << side;
            EXPECT_EQ(gPlayers[side].boardDirection, players[side].boardDirection) << c.name << " side " << side;
        }
        EXPECT_EQ(gMoving.playDirection, playDirection) << c.name;
        EXPECT_EQ(drawerNames(), names) << c.name;
    }
}

} // namespace

namespace {
// A move named as its player numbered the places on the board: every man moved from a higher number to
// a lower one.
void expectNumberedByTheMover(const std::string& text, const std::string& where)
{
    std::istringstream moves(text.substr(text.find(": ") + 2));
    int steps = 0;
    for (std::string step; moves >> step && step != "was";) {
        char* end = nullptr;
        const long from = std::strtol(step.c_str(), &end, 10);
        if (end == step.c_str() || *end != '/') continue;
        const long to = std::strtol(end + 1, nullptr, 10);
        if (to == 0) continue;   // borne off
        EXPECT_GT(from, to) << where << ": " << text;
        ++steps;
    }
    EXPECT_GT(steps, 0) << where << ": " << text;
}

// The two questions about the turn of one of two humans: the move played (by either of them) and the
// double taken. The engine plays both sides from the position the question is about, the right side to
// roll, and Return gives the two humans their game exactly as it stood, nobody's turn played for them.
TEST_F(RolloutProgramTest, TheQuestionsAboutATurnOfTwoHumansRollOutTheirOwnPosition)
{
    struct Case {
        const char* name;
        int type;
        DiceTableEntry roll;   // every roll of the real game: the opening one decides who has the dice
        int asking;            // the side whose turn it is when the rollout is set up
        bool rolled = false;   // the one asked rolls first, other dice than all before
        bool ownHomeBoard = false;   // the one asked keeps his home board on the other side of the board
    };
    const Case cases[] = {{"Ann's move", rollout::_rolloutBestMove, {2, 5}, 0},
                          {"Ben's move, the board turned for him", rollout::_rolloutBestMove, {5, 2}, 1},
                          {"Ann's double, taken by Ben", rollout::_rolloutAcceptDouble, {2, 5}, 1},
                          {"Ann's double, taken by Ben, who rolled", rollout::_rolloutAcceptDouble, {2, 5}, 1, true},
                          {"Ben's double, taken by Ann", rollout::_rolloutAcceptDouble, {5, 2}, 0},
                          {"Ben's double, taken by Ann, who rolled", rollout::_rolloutAcceptDouble, {5, 2}, 0, true},
                          {"Ann's double, taken by Ben, his home board on the other side", rollout::_rolloutAcceptDouble,
                           {2, 5}, 1, false, true}};
    for (const Case& c : cases) {
        if (&c != cases) restart();
        gRules.cubeUsed = kTrue;
        ASSERT_NO_FATAL_FAILURE(startTwoHumanGame(c.roll)) << c.name;
        std::vector<int> start;   // where every rollout game must begin, seen by side 0
        QImage boardBeforeTheDouble;
        if (c.type == rollout::_rolloutAcceptDouble) {
            // The doubler opens, the other plays, then the doubler doubles, the other takes and the doubler
            // plays: the one asked is to roll.
            ASSERT_NO_FATAL_FAILURE(playTwoHumanTurn()) << c.name;
            if (c.ownHomeBoard) {
                const int leftRight = gMoving.playDirection;
                ASSERT_TRUE(choose(kBoardMenu, kHomeBoardSideItem)) << c.name;
                ASSERT_NE(gMoving.playDirection, leftRight) << c.name;
            }
            ASSERT_NO_FATAL_FAILURE(playTwoHumanTurn()) << c.name;
            ASSERT_EQ(gGame.sideToMove, 1 - c.asking) << c.name;
            start = placesSeenBySide0();
            boardBeforeTheDouble = boardPicture();
            ASSERT_NO_FATAL_FAILURE(doubleTakenThenPlayed()) << c.name;
            if (c.rolled) {
                for (int e = 1; e <= dicetable::_tableRolls; ++e) gDiceTable[e] = {4, 1};
                click(1, flow::_rollButton);
                ASSERT_TRUE(runUntil([] { return settled() && isSet(gGame.diceShowing); })) << c.name;
            }
        }
        ASSERT_EQ(gGame.sideToMove, c.asking) << c.name;
        if (c.type == rollout::_rolloutBestMove) gMoving.clickAfterYourMove = kTrue;   // the move waits for Done
        const Kept before = Kept::now();
        const CubeRec cube = gCube;
        const auto players = gPlayers;
        const BesideTheBoard beside = BesideTheBoard::now();
        const QImage window = platform::captureWindow(1);   // the board as turned, its cube, dice and buttons

        struct Start {
            std::vector<int> places;
            int side;
        };
        std::vector<Start> starts;
        std::array<double, 2> rolls{};
        auto next = flow::hooks().nextRolloutGame;
        flow::hooks().nextRolloutGame = [&] {
            addRollsOfTheGame(rolls);
            next();
            if (isSet(gRolloutRunning) && gRollout.gamesPlayed < gRolloutSetup.games)
                starts.push_back({placesSeenBySide0(), gGame.sideToMove});
        };
        const int opponent = 1 - c.asking;   // the mover's opponent or the doubler, to roll in every game
        if (c.type == rollout::_rolloutBestMove) {
            answers[rollout::_rolloutBestMoveWindow] = 1;
            setUpRollout(c.type, 3);
            click(1, flow::_suggestionsButton);
            click(233, 114);
            ASSERT_TRUE(runUntil([] { return platform::isControlShown(1, flow::_doneButton); }, 10000)) << c.name;
            start = placesSeenBySide0();
            click(1, flow::_doneButton);
            // The drawer behind the progress window names the move being rolled out in the same numbers.
            ASSERT_TRUE(isSet(gRolloutRunning)) << c.name;
            expectNumberedByTheMover(platform::getControlText(drawer::_drawerWindow, drawer::_lastTurnField2),
                                     std::string(c.name) + ", the drawer");
        } else {
            setUpRollout(c.type, 3);
        }
        ASSERT_TRUE(isSet(gRolloutRunning)) << c.name << ": the rollout started";
        ASSERT_TRUE(playAllGames()) << c.name;
        flow::hooks().nextRolloutGame = next;
        EXPECT_EQ(gRollout.gamesWon[0] + gRollout.gamesWon[1], 3) << c.name << ": every game played to its end";
        ASSERT_EQ(starts.size(), 2u) << c.name;
        for (const Start& s : starts) {
            EXPECT_EQ(s.places, start) << c.name;
            EXPECT_EQ(s.side, opponent) << c.name;
        }
        for (int side = 0; side <= 1; ++side)
            EXPECT_EQ(gRolloutRollsMade[side], rolls[side]) << c.name << ": the rolls of side " << side;
        // The report names the move as its player numbered the places on the board: every man moved
        // from a higher number to a lower one.
        if (c.type == rollout::_rolloutBestMove) {
            const std::string verdict = rolloutReportText().verdict.at(0);
            expectNumberedByTheMover(verdict, std::string(c.name) + ", the report");
        }
        // The report's picture is the board before the double as the two saw it, turned for the doubler.
        if (c.type == rollout::_rolloutAcceptDouble) {
            EXPECT_TRUE(gRolloutBoardImage.image().convertToFormat(QImage::Format_RGB32) ==
                        boardBeforeTheDouble.convertToFormat(QImage::Format_RGB32))
                << c.name << ": the picture";
        }

        click(kProgress, rollout::_returnButton);
        ASSERT_FALSE(isSet(gRolloutRunning)) << c.name;
        // Whatever the event loop does next, it plays no turn for either human.
        runUntil([] { return false; }, 300);
        EXPECT_TRUE(isSet(gGame.twoHumans)) << c.name;
        expectSame(before, Kept::now(), c.name);
        EXPECT_EQ(gCube.value, cube.value) << c.name;
        EXPECT_EQ(gCube.owner, cube.owner) << c.name;
        for (int side = 0; side <= 1; ++side) {
            EXPECT_EQ(gPlayers[side].kind, players[side].kind) << c.name << " side " << side;
            EXPECT_EQ(gPlayers[side].direction, players[side].direction) << c.name << " side " << side;
        }
        EXPECT_EQ(gPlayType, play::_singleGame) << c.name;
        EXPECT_EQ(platform::isControlShown(1, flow::_rollButton), !before.diceShowing) << c.name;
        EXPECT_EQ(BesideTheBoard::now().drawerTexts, beside.drawerTexts) << c.name;
        EXPECT_EQ(BesideTheBoard::now().status, beside.status) << c.name;
        EXPECT_TRUE(platform::captureWindow(1) == window) << c.name << ": the board window after Return";
    }
}
} // namespace

namespace {
// With two humans a rollout answers the player whose turn it is: that player is "You" in the tallies, and
// may ask whether to double while owning the cube, not while the other player owns it.
TEST_F(RolloutProgramTest, WithTwoHumansTheRolloutAnswersThePlayerWhoseTurnItIs)
{
    struct Case {
        const char* name;
        DiceTableEntry roll;   // every roll of the real game: the opening one decides who starts
        int turnsAfterTheDouble;
        bool refused;
    };
    const Case cases[] = {{"Ben owns the cube Ann gave him", {2, 5}, 0, false},
                          {"Ann owns the cube Ben gave her", {5, 2}, 1, true}};
    for (const Case& c : cases) {
        if (&c != cases) restart();
        gRules.cubeUsed = kTrue;
        ASSERT_NO_FATAL_FAILURE(startTwoHumanGame(c.roll)) << c.name;
        ASSERT_NO_FATAL_FAILURE(playTwoHumanTurn()) << c.name;
        ASSERT_NO_FATAL_FAILURE(playTwoHumanTurn()) << c.name;
        ASSERT_NO_FATAL_FAILURE(doubleTakenThenPlayed()) << c.name;
        for (int t = 0; t < c.turnsAfterTheDouble; ++t) ASSERT_NO_FATAL_FAILURE(playTwoHumanTurn()) << c.name;
        ASSERT_EQ(gGame.sideToMove, 1) << c.name << ": Ben asks";

        int bensWins = 0;
        auto next = flow::hooks().nextRolloutGame;
        flow::hooks().nextRolloutGame = [&] {
            if (gGame.winner == 1) ++bensWins;
            next();
        };
        setUpRollout(rollout::_rolloutShouldDouble, 3);
        if (c.refused) {
            flow::hooks().nextRolloutGame = next;
            EXPECT_FALSE(isSet(gRolloutRunning)) << c.name;
            ASSERT_TRUE(runUntil([this] { return !informationShown.empty(); })) << c.name;
            EXPECT_EQ(informationShown.back(), "You can't double. Your opponent owns the cube") << c.name;
            continue;
        }
        ASSERT_TRUE(isSet(gRolloutRunning)) << c.name << ": " << testing::PrintToString(informationShown);
        ASSERT_TRUE(playAllGames()) << c.name;
        flow::hooks().nextRolloutGame = next;
        EXPECT_EQ(gRollout.gamesWon[0], bensWins) << c.name << ": You";
        EXPECT_EQ(gRollout.gamesWon[1], 3 - bensWins) << c.name << ": Opponent";
        click(kProgress, rollout::_returnButton);
        EXPECT_TRUE(isSet(gGame.twoHumans)) << c.name;
    }
}
} // namespace

namespace {
// On a real screen, with a window manager that maps it in its own time, the progress window shows its
// fields and buttons by the first roll: a game shown on the board keeps the event loop busy from there.
TEST_F(RolloutProgramTest, TheProgressWindowIsOnTheScreenBeforeTheFirstRoll)
{
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
    ASSERT_TRUE(isSet(gGame.openingRollPending)) << "the first game begins with the opening roll, at once";
    QImage onScreen;
    QImage drawn;
    auto placeDice = services::hooks().placeDice;
    services::hooks().placeDice = [&] {
        if (drawn.isNull() && platform::windowExists(kProgress)) {
            const QWidget* content = platform::windowContent(kProgress);
            const QPoint at = content->mapToGlobal(QPoint(0, 0));
            onScreen = QGuiApplication::primaryScreen()
                           ->grabWindow(0, at.x(), at.y(), content->width(), content->height())
                           .toImage()
                           .convertToFormat(QImage::Format_RGB32);
            drawn = platform::captureWindow(kProgress).convertToFormat(QImage::Format_RGB32);
        }
        placeDice();
    };
    setUpRollout(rollout::_rolloutWhoIsAhead, 1, true);
    services::hooks().placeDice = placeDice;
    ASSERT_TRUE(isSet(gRolloutRunning));
    ASSERT_FALSE(drawn.isNull()) << "no roll";
    EXPECT_TRUE(onScreen == drawn) << "the window on the screen is not yet its fields and buttons";
    click(kProgress, rollout::_returnButton);
    EXPECT_TRUE(runUntil([] { return !isSet(gRolloutRunning); }, 60000));
}
} // namespace

namespace {
// Games the rollout counted, as the tally hook sees them go by: wins and points per side, side 0 yours.
struct CountedGames {
    std::array<int, 2> won{}, points{};
    int games() const { return won[0] + won[1]; }
    void count()
    {
        if (gGame.winner != 0 && gGame.winner != 1) return;
        const int side = gGame.winner == rolloutYourSide() ? 0 : 1;
        won[side] += 1;
        points[side] += gGame.resultKind * gGame.cubeValueCounted;
    }
    // The progress window's counts read as these games make them, the opponent's in the odd fields.
    void expectShown(const std::string& when) const
    {
        const auto shown = [](int field) { return platform::getControlText(rollout::_rolloutProgressWindow, field); };
        EXPECT_EQ(shown(3), platform::numToString(won[1])) << when;
        EXPECT_EQ(shown(4), platform::numToString(won[0])) << when;
        EXPECT_EQ(shown(5), platform::numToString(points[1])) << when;
        EXPECT_EQ(shown(6), platform::numToString(points[0])) << when;
        EXPECT_EQ(shown(18), platform::formatPicture(double(points[0] - points[1]) / games(), "+##.###")) << when;
        EXPECT_EQ(shown(20), "@" + platform::numToString(games())) << when;
    }
};

// Games not shown run many steps to a wake-up of the loop, yet a click on Stop that comes in meanwhile is
// answered within the slice; the window's figures are exact when the rollout halts and when it ends.
TEST_F(RolloutProgramTest, AHiddenRolloutAnswersStopWithinASliceAndShowsItsExactFigures)
{
    // Each look at the loop's clock a millisecond on: a slice is a handful of steps on any machine.
    std::int64_t now = 0;
    platform::setPrivateEventSliceClockForTesting([&now] { return now += 1000; });
    constexpr int kGames = 12;
    const auto rolls = [] { return gRolloutRollsMade[0] + gRolloutRollsMade[1]; };
    CountedGames counted;
    double rollsAtTheClick = -1;
    auto tally = flow::hooks().tallyRolloutGame;
    flow::hooks().tallyRolloutGame = [&] {
        counted.count();
        tally();
        if (counted.games() == 2 && rollsAtTheClick < 0) {
            postClick(kProgress, rollout::_stopStartButton);
            rollsAtTheClick = rolls();
        }
    };
    ASSERT_TRUE(rollForTheHuman());
    setUpRollout(rollout::_rolloutWhoIsAhead, kGames);
    InputBetweenSteps betweenSteps;
    platform::controlWidget(kProgress, rollout::_stopStartButton)->installEventFilter(&betweenSteps);
    runUntil([] { return platform::getControlTitle(kProgress, rollout::_stopStartButton) == "Start" ||
                         gRollout.gamesPlayed >= kGames; });
    ASSERT_EQ(platform::getControlTitle(kProgress, rollout::_stopStartButton), "Start") << "Stop was not taken";
    settle();
    ASSERT_GE(rollsAtTheClick, 0);
    // A slice is 17 steps of a roll at most, then the turn under way ends; the games left would have
    // taken hundreds of rolls.
    EXPECT_LE(rolls() - rollsAtTheClick, 20);
    EXPECT_LT(gRollout.gamesPlayed, kGames);
    EXPECT_TRUE(platform::isControlEnabled(kProgress, rollout::_printButton));
    counted.expectShown("stopped");

    click(kProgress, rollout::_stopStartButton);
    ASSERT_TRUE(playAllGames());
    flow::hooks().tallyRolloutGame = tally;
    ASSERT_EQ(counted.games(), kGames);
    counted.expectShown("finished");
    click(kProgress, rollout::_returnButton);
    EXPECT_FALSE(isSet(gRolloutRunning));
}

// Once a hidden rollout is over, by its end or by Stop, steps run one to a wake-up again: what comes in
// as the computer ends a turn of Auto Finish is taken between that step and the next, none running.
TEST_F(RolloutProgramTest, AfterAHiddenRolloutTheGameRunsOneStepToAWakeUpAgain)
{
    constexpr int kAutoFinishItem = 13;
    struct Probe : QObject {
        bool delivered = false;
        int handlersRunning = -1, turnIndex = 0;
        bool event(QEvent* e) override
        {
            if (e->type() != QEvent::User) return QObject::event(e);
            delivered = true;
            handlersRunning = platform::handlerDepth();
            turnIndex = gGame.turnIndex;
            return true;
        }
    };
    for (const bool stopped : {false, true}) {
        if (stopped) restart();
        const char* name = stopped ? "stopped" : "finished";
        ASSERT_TRUE(rollForTheHuman());
        setUpARace();
        setUpRollout(rollout::_rolloutWhoIsAhead, stopped ? 50 : 2);
        ASSERT_TRUE(isSet(gRolloutRunning)) << name;
        if (stopped) {
            ASSERT_TRUE(runUntil([] { return gRollout.gamesPlayed >= 1; }));
            click(kProgress, rollout::_stopStartButton);
        } else {
            ASSERT_TRUE(playAllGames());
        }
        click(kProgress, rollout::_returnButton);
        ASSERT_FALSE(isSet(gRolloutRunning)) << name;
        settle();
        // A slice now would never end: every step queued would run before anything else came in.
        platform::setPrivateEventSliceClockForTesting([] { return std::int64_t{0}; });
        Probe probe;
        int turnAtThePost = -1;
        auto enableMenus = flow::hooks().enableMenus;
        flow::hooks().enableMenus = [&] {
            if (enableMenus) enableMenus();
            // The last thing the computer's turn does, with the next step already queued.
            if (turnAtThePost < 0 && isSet(gAutoFinish) && platform::privateEvents().pending() > 0) {
                turnAtThePost = gGame.turnIndex;
                QCoreApplication::postEvent(&probe, new QEvent(QEvent::User));
            }
        };
        ASSERT_TRUE(choose(kBoardMenu, kAutoFinishItem)) << name;
        ASSERT_TRUE(isSet(gAutoFinish)) << name;
        const bool gotThere = runUntil([&] { return probe.delivered; }, 60000);
        flow::hooks().enableMenus = enableMenus;
        ASSERT_TRUE(gotThere) << name;
        EXPECT_EQ(probe.handlersRunning, 0) << name;
        EXPECT_EQ(probe.turnIndex, turnAtThePost) << name;
    }
}
} // namespace

