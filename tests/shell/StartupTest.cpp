#include "board/BoardImageSet.h"
#include "files/Preferences.h"
#include "model/GameState.h"
#include "model/MatchState.h"
#include "model/Places.h"
#include "model/MessageTable.h"
#include "model/Players.h"
#include "model/ProgramConstants.h"
#include "model/RunFlags.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "platform/core/Clock.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Drawing.h"
#include "platform/gui/PictureWindows.h"
#include "platform/gui/Windows.h"
#include "shell/ApplicationEvents.h"
#include "shell/BoardWindowEvents.h"
#include "shell/EndSession.h"
#include "shell/MenuCommands.h"
#include "shell/PrivateCommands.h"
#include "shell/ShellRecords.h"
#include "shell/Splash.h"
#include "shell/Startup.h"
#include "tests/shell/ShellFixture.h"

// After the game headers: Qt's keyword macros would clash with their field names.
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

namespace {

class StartupTest : public shelltest::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        shell::UpperHooks& up = shell::upper();
        auto note = [this](const char* name) { return [this, name] { calls.push_back(name); }; };
        up.readLanguageMenuFromNib = note("readLanguageMenuFromNib");
        up.buildMenuBar = note("buildMenuBar");
        up.loadHelpTitles = note("loadHelpTitles");
        up.showSplashScreen = note("showSplashScreen");
        up.initSpeech = note("initSpeech");
        up.installMenuCallback = note("installMenuCallback");
        up.initSoundTable = note("initSoundTable");
        up.applySoundLevel = note("applySoundLevel");
        up.installDragHandlers = note("installDragHandlers");
        up.loadPhraseSets = note("loadPhraseSets");
        up.closeSplashScreen = note("closeSplashScreen");
        up.installRecognitionHandler = note("installRecognitionHandler");
        up.pingHost = [this](std::string_view, int) {
            calls.push_back("pingHost");
            return false;
        };
    }

    // A preferences file as a previous run would have left it.
    void writePreferencesWith(const std::function<void()>& change)
    {
        initConstantTables();
        setProgramConstants();
        setDefaultOptions();
        change();
        writePreferences();
        bgtest::resetAllRecords();
        initConstantTables();
        loadMessagesAndDefaultNames();
        SetUpHooksAgain();
    }
    void SetUpHooksAgain()
    {
        const std::vector<std::string> kept = calls;
        recordUpperCalls();
        StartupTest::SetUpOnlyHooks();
        calls = kept;
    }
    void SetUpOnlyHooks()
    {
        installShellServices();
        shell::UpperHooks& up = shell::upper();
        auto note = [this](const char* name) { return [this, name] { calls.push_back(name); }; };
        up.buildMenuBar = note("buildMenuBar");
        up.showSplashScreen = note("showSplashScreen");
        up.loadPhraseSets = note("loadPhraseSets");
        up.closeSplashScreen = note("closeSplashScreen");
        up.pingHost = [this](std::string_view, int) {
            calls.push_back("pingHost");
            return false;
        };
    }

    std::size_t indexOf(const std::string& name) const
    {
        for (std::size_t k = 0; k < calls.size(); ++k)
            if (calls[k] == name) return k;
        return calls.size();
    }
};

TEST_F(StartupTest, FirstStartRunsTheStepsInOrderAndAsksForTheName)
{
    const std::int64_t started = platform::elapsedMilliseconds();
    runStartup();
    const std::int64_t took = platform::elapsedMilliseconds() - started;

    const std::vector<std::string> order = {"readLanguageMenuFromNib", "buildMenuBar", "loadHelpTitles",
                                            "showSplashScreen", "initSpeech", "installMenuCallback",
                                            "initSoundTable", "applySoundLevel", "installDragHandlers",
                                            "loadPhraseSets", "pingHost", "closeSplashScreen",
                                            "installRecognitionHandler", "enterNameDialog"};
    for (std::size_t k = 1; k < order.size(); ++k)
        EXPECT_LT(indexOf(order[k - 1]), indexOf(order[k])) << order[k - 1] << " before " << order[k];
    // The player still has the default name: the names dialog holds back the first game.
    EXPECT_FALSE(called("startNewGame"));
    EXPECT_EQ(gStartingUp, kTrue);
    EXPECT_EQ(gStatusText.view(), std::string(messageText(1)) + " " + gProductName.str());
    EXPECT_GE(took, 2000);
    EXPECT_LT(took, 6000);

    // The board window, its status line and its buttons.
    ASSERT_TRUE(platform::windowExists(1));
    EXPECT_TRUE(platform::isWindowVisible(1));
    EXPECT_EQ(platform::getControlText(1, 15), gStatusText.view());
    EXPECT_TRUE(platform::controlExists(1, 3));
    EXPECT_EQ(gGame.openingRollPending, kTrue);
    EXPECT_EQ(gAppActive, -1);
    for (int side = 0; side <= 1; ++side)
        for (int die = 0; die <= 1; ++die) {
            EXPECT_GE(gDiceSlots[side][die].value, 1);
            EXPECT_LE(gDiceSlots[side][die].value, 6);
        }

    // The names dialog's OK ends start-up and starts the game.
    calls.clear();
    finishStartup();
    EXPECT_EQ(gStartingUp, kFalse);
    EXPECT_EQ(calls, std::vector<std::string>{"startNewGame"});
}

// A press while the splash waits ends the wait and reaches no window. It takes real input from the X
// server: a press the system queues is what the wait used to hold back.
TEST_F(StartupTest, APressEndsTheSplashWaitAndIsNoClickOnTheBoard)
{
    if (QGuiApplication::platformName() != "xcb" || QStandardPaths::findExecutable("xdotool").isEmpty())
        GTEST_SKIP() << "needs an X server and xdotool";
    // Installed early, so that a press let through would reach the board's mouse routine.
    installBoardWindowHandlers();
    // The press comes just before the wait begins (the phrase sets are the step before it), so the
    // system holds it queued when the wait starts, however slow the machine.
    std::int64_t pressedSecond = -1;
    std::int64_t closedSecond = -1;
    shell::upper().loadPhraseSets = [&] {
        QCoreApplication::processEvents();
        const QPoint middle = platform::windowContentRect(1).center();
        QProcess::execute("xdotool", {"mousemove", QString::number(middle.x()), QString::number(middle.y()), "click", "1"});
        pressedSecond = platform::elapsedMilliseconds() / 1000;
    };
    shell::upper().closeSplashScreen = [&] {
        calls.push_back("closeSplashScreen");
        closedSecond = platform::elapsedMilliseconds() / 1000;
    };
    runStartup();
    ASSERT_GE(pressedSecond, 0);
    ASSERT_GE(closedSecond, 0);
    // Unpressed, the wait lasts until the whole-second clock has gone 3 past its stamp (taken at or
    // after the press): closing before that is the press ending it, however slow the machine.
    EXPECT_LT(closedSecond, pressedSecond + 3) << "the splash waited out its time";
    QTest::qWait(300);
    for (const std::string& call : calls) EXPECT_EQ(call.rfind("mouseDown", 0), std::string::npos) << call;
}

TEST_F(StartupTest, TheSplashStaysInFrontOfTheBoardUntilItCloses)
{
    shell::upper().showSplashScreen = [] { showSplashScreen(); };
    shell::upper().closeSplashScreen = nullptr;
    // Once the board is up, just before the wait: on a real screen the place of the splash shows the
    // splash, not the board; headless, the splash is the front window.
    const bool realScreen = QGuiApplication::platformName() == "xcb";
    int front = 0;
    int differing = -1;
    int samples = 0;
    shell::upper().loadPhraseSets = [&] {
        const int window = platform::windownum::mainSplash;
        front = platform::frontWindow();
        if (!realScreen || !platform::windowExists(window)) return;
        // The screen shows the splash once the server has drawn it; a busy machine only makes that later.
        for (int attempt = 0; attempt < 100; ++attempt) {
            QTest::qWait(50);
            const QImage seen = platform::captureScreenArea(platform::windowContentRect(window));
            const QImage splash = platform::captureWindow(window);
            if (seen.size() != splash.size()) continue;
            differing = 0;
            samples = 0;
            for (int y = 0; y < seen.height(); y += 4)
                for (int x = 0; x < seen.width(); x += 4, ++samples)
                    if (std::abs(qGray(seen.pixel(x, y)) - qGray(splash.pixel(x, y))) > 24) ++differing;
            if (differing < samples / 20) return;
        }
    };
    runStartup();
    if (realScreen) {
        EXPECT_GE(differing, 0);
        EXPECT_LT(differing, samples / 20) << "the board covers the splash";
    } else {
        EXPECT_EQ(front, platform::windownum::mainSplash);
    }
    EXPECT_TRUE(platform::isWindowVisible(platform::windownum::board));
    EXPECT_FALSE(platform::windowExists(platform::windownum::mainSplash));
}

TEST_F(StartupTest, NamedPlayerIsGreetedAndTheDrawerOpensOnceTheLoopRuns)
{
    writePreferencesWith([] {
        gPlayers[0].name = "Ann";
        gDrawerOpen = kTrue;
    });
    runStartup();
    EXPECT_EQ(gStatusText.view(), std::string(messageText(109)) + " Ann");
    EXPECT_EQ(gStartingUp, kFalse);
    EXPECT_TRUE(called("startNewGame"));
    EXPECT_FALSE(called("enterNameDialog"));
    EXPECT_EQ(pendingKinds(), std::vector<int>{prvt::_toggleInfoDrawer});
    // Not yet open: the toggle delivered by the loop opens it.
    EXPECT_EQ(gDrawerOpen, kFalse);
}

// Nothing reads a board description, and an empty name names no board file: neither is a preference,
// and the preferred built-in board comes up without a word.
TEST_F(StartupTest, ABoardDescriptionOrNoNameInThePreferencesGivesTheBuiltInBoardSilently)
{
    for (const char* boardName : {"MyBoard.xml", ""}) {
        SCOPED_TRACE(std::string("BOARDNAME \"") + boardName + "\"");
        bgtest::resetAllRecords();
        writePreferencesWith([boardName] {
            gPlayers[0].name = "Ann";
            gBoardName = boardName;
            gBoardFilePath = std::string("/nowhere/") + boardName;
            gPreferredDefaultBoard = 2;
        });
        // The board comes through the board command, as in the program.
        shell::upper().handleLoadNewBoard = [](int item, int given) { handleLoadNewBoard(item, given != 0); };
        std::vector<std::string> information;
        services::hooks().showInformationMessage = [&](std::string_view t) { information.emplace_back(t); };
        runStartup();
        EXPECT_TRUE(information.empty()) << information.front();
        EXPECT_EQ(gBoardName.view(), "builtInSmallBoard");
        EXPECT_EQ(gBoardKind, 1);
        EXPECT_TRUE(platform::windowExists(1));
        EXPECT_EQ(platform::windowContentRect(1).size(), QSize(gBoardWidth, gBoardHeight + 39));
        platform::closeAllWindows();
    }
}

TEST_F(StartupTest, DaysSinceTheLastNotice)
{
    EXPECT_EQ(dayCountOf("12/31/26"), 26 * 365 + 12 * 31 + 31);
    EXPECT_EQ(dayCountOf(""), 0);
    EXPECT_EQ(dayCountOf("xx/ab/cd"), 0);
    gLastShownDate.clear();
    EXPECT_EQ(daysPassedSinceLastShown(90), -1);
    gLastShownDate = platform::todayText();
    EXPECT_EQ(daysPassedSinceLastShown(90), 0);
    EXPECT_EQ(daysPassedSinceLastShown(-1), -1);
}

TEST_F(StartupTest, TheUpdateCheckWaitsNinetyDaysOnlyWhileTheNoticeIsSwitchedOff)
{
    // 12/31/26 counts 26 x 365 + 12 x 31 + 31; 10/03/26 is 90 days before it, 10/02/26 91.
    const std::string today = "12/31/26";
    ASSERT_EQ(dayCountOf(today) - dayCountOf("10/03/26"), 90);
    struct Case {
        Flag dontShow;
        const char* lastShown;
        bool due;
    };
    for (Case c : {Case{kTrue, "10/03/26", false}, Case{kTrue, "10/02/26", true}, Case{kTrue, "", true},
                   Case{kFalse, "12/31/26", true}}) {
        SCOPED_TRACE(std::string(c.lastShown) + (c.dontShow == kTrue ? " off" : " on"));
        gDontShowNewerVersion = c.dontShow;
        gLastShownDate = c.lastShown;
        EXPECT_EQ(updateCheckDue(today), c.due);
    }

    // Within one run: switched off and shown today, start-up does not even test the host.
    gDontShowNewerVersion = kTrue;
    gLastShownDate = platform::todayText();
    checkForNewerVersionAtStartup();
    EXPECT_FALSE(called("pingHost"));
    gDontShowNewerVersion = kFalse;
    checkForNewerVersionAtStartup();
    EXPECT_TRUE(called("pingHost"));
}

TEST_F(StartupTest, SpokenCommandsAtStartUp)
{
    struct Case {
        const char* what;
        bool available;
        int opened;
        int switchedOn;
        Flag preferenceAfter;
        std::vector<std::string> steps;
    };
    const std::vector<Case> cases = {
        {"not available", false, 0, 0, kFalse, {}},
        {"cannot be opened", true, -1, 0, kTrue, {"open", "close"}},
        {"cannot be switched on", true, 0, -1, kFalse, {"open", "on", "close"}},
        {"listening", true, 0, 0, kTrue, {"open", "on"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> steps;
        shell::UpperHooks& up = shell::upper();
        up.isSpeechRecognitionAvailable = [&] { return c.available; };
        up.openSpeechRecognizer = [&] {
            steps.push_back("open");
            return c.opened;
        };
        up.speechRecognitionOn = [&] {
            steps.push_back("on");
            return c.switchedOn;
        };
        up.closeSpeechRecognition = [&] { steps.push_back("close"); };
        gSoundSpeech.speechRecognition = kTrue;
        startSpeechRecognition();
        EXPECT_EQ(gSoundSpeech.speechRecognition, c.preferenceAfter);
        EXPECT_EQ(steps, c.steps);
    }
    // Without the preference nothing is tried.
    gSoundSpeech.speechRecognition = kFalse;
    shell::upper().isSpeechRecognitionAvailable = [this] {
        calls.push_back("asked");
        return true;
    };
    startSpeechRecognition();
    EXPECT_FALSE(called("asked"));
}

TEST_F(StartupTest, NameCheckAndTheFirstGame)
{
    setProgramConstants();
    gPlayers[0].name = messageText(83);
    checkForName();
    EXPECT_EQ(calls, std::vector<std::string>{"enterNameDialog"});

    // Spoken commands on: no names dialog.
    calls.clear();
    shell::upper().speechRecognitionActive = [] { return true; };
    checkForName();
    EXPECT_EQ(calls, std::vector<std::string>{"startNewGame"});
}

TEST_F(StartupTest, NewerVersionNoticeHoldsBackTheFirstGame)
{
    gNewerVersionFound = kTrue;
    gLatestVersionText = "9.1";
    finishStartup();
    EXPECT_EQ(gVersionNoticeShown, kTrue);
    EXPECT_EQ(calls, std::vector<std::string>{"newerVersionDialog"});

    // A notice already seen within 90 days is not shown again.
    bgtest::resetAllRecords();
    calls.clear();
    recordUpperCalls();
    gNewerVersionFound = kTrue;
    gDontShowNewerVersion = kTrue;
    gLastShownDate = platform::todayText();
    finishStartup();
    EXPECT_EQ(calls, std::vector<std::string>{"startNewGame"});
}

TEST_F(StartupTest, MatchPlayAsksToContinueThroughTheQueue)
{
    gPlayType = 2;
    startFirstGame();
    EXPECT_EQ(gPlayType, 1);
    EXPECT_EQ(gSkipVersionNotice, kTrue);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(pendingKinds(), std::vector<int>{prvt::_openMatchPlay});
}

// A match left unfinished asks whether to go on before any game starts: the board shows the start
// position meanwhile, each side's pip count counted the way that side plays.
TEST_F(StartupTest, TheStartPositionShownBeforeTheFirstGameCountsEachSideItsOwnWay)
{
    writePreferencesWith([] {
        gPlayers[0].name = "Ann";
        gOptions.showPipCount = kTrue;
        gPlayType = 2;
    });
    runStartup();
    ASSERT_FALSE(called("startNewGame"));
    EXPECT_EQ(gPlayers[0].direction, 0);
    EXPECT_EQ(gPlayers[1].direction, 1);
    EXPECT_EQ(gPlayers[0].pipCount, 167);
    EXPECT_EQ(gPlayers[1].pipCount, 167);
}

TEST_F(StartupTest, LoadOnStartupWithoutASavedGameStartsANewOne)
{
    gOptions.loadGameOnStartup = kTrue;
    services::hooks().showInformationMessage = [this](std::string_view) { calls.push_back("information"); };
    startFirstGame();
    EXPECT_EQ(calls.back(), "startNewGame redraw");
    EXPECT_NE(gStatusText.view(), messageText(142));
}

} // namespace
