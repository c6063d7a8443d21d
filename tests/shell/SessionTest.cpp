#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <csignal>
#include <cstdlib>

#include "files/FileLocations.h"
#include "model/MessageTable.h"
#include "model/Players.h"
#include "model/Services.h"
#include "platform/core/PrivateEvents.h"
#include "platform/core/TextFile.h"
#include "platform/gui/ApplicationLoop.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Drawing.h"
#include "platform/gui/Windows.h"
#include "shell/BoardWindowEvents.h"
#include "shell/EndSession.h"
#include "shell/PrivateCommands.h"
#include "shell/Startup.h"
#include "tests/shell/ShellFixture.h"

namespace {

class SessionTest : public shelltest::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        shell::upper().pingHost = [](std::string_view, int) { return false; };
        // The names dialog is not there: start-up goes on to the first game.
        shell::upper().enterNameDialog = nullptr;
        // The game flow's own first game, buttons included.
        shell::upper().startNewGame = nullptr;
        shell::upper().handleRollButton = nullptr;
        installShellServices();
    }
    void removeSettingsFiles()
    {
        for (const char* name : kFiles) std::remove(settingsFilePath(name, false).c_str());
    }
    static constexpr const char* kFiles[] = {"Tavrenix Backgammon Preferences", "Running Stats", "Single Game Info",
                                             "DiceRolls"};
};

// Every way out (the quit event, the board's close box, the system's quit request, the session's end)
// writes every file and ends the loop.
TEST_F(SessionTest, EveryQuitWritesTheFilesAndEndsTheLoop)
{
    runStartup();
    const std::vector<std::pair<const char*, std::function<void()>>> quits = {
        {"kind 103", [] { postPrivateEvent(prvt::_quitProgram); }},
        {"close box", [] { platform::windowHandlers(1).closeBox(); }},
        {"quit request", [] {
             ShellEvent event;
             event.eventClass = evclass::_command;
             event.kind = evkind::_commandProcess;
             event.command = menucmd::_quit;
             handleBoardWindowEvent(event);
         }},
        {"session ends", [] { std::raise(SIGTERM); }}};
    for (const auto& [name, quit] : quits) {
        removeSettingsFiles();
        gQuitting = kFalse;
        if (!platform::windowExists(1)) {
            ensureBoardWindow();
            createStartupBoardControls();
        }
        QTimer::singleShot(50, quit);
        // A loop that never ends fails the test by its time-out rather than by hanging here.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] { platform::quitApplicationEventLoop(); });
        guard.start(10000);
        runApplicationAfterStartup();
        EXPECT_TRUE(guard.isActive()) << name << ": the loop ran until the guard ended it";
        EXPECT_EQ(gQuitting, kTrue) << name;
        for (const char* file : kFiles) EXPECT_TRUE(platform::fileExists(settingsFilePath(file, false))) << name << " " << file;
    }
}

// On a real X server (xvfb-run, QT_QPA_PLATFORM=xcb): the board window after start-up with its buttons
// and status line, and the Information window over it. BG_SHOT_DIR keeps the pictures.
TEST_F(SessionTest, BoardAndInformationWindowOnTheScreen)
{
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
    runStartup();
    showStatusMessage("Your turn: roll the dice.", false);
    QTest::qWait(300);
    const char* folder = std::getenv("BG_SHOT_DIR");
    const QRect board = platform::windowContentRect(1);
    EXPECT_EQ(platform::getControlText(1, 15), "Your turn: roll the dice.");
    EXPECT_TRUE(platform::isControlShown(1, 15));

    QImage boardShot;
    QImage informationShot;
    QTimer::singleShot(400, [&] {
        QScreen* screen = QGuiApplication::primaryScreen();
        informationShot = screen->grabWindow(0).toImage();
        QTest::mouseClick(platform::controlWidget(500, 1), Qt::LeftButton);
    });
    boardShot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    showInformationMessage("The saved game could not be read: it is not a saved game of this program.");
    ASSERT_FALSE(boardShot.isNull());
    ASSERT_FALSE(informationShot.isNull());
    // The board picture is drawn (not the empty window background) and the Information window covers it.
    const QPoint middle = board.center();
    EXPECT_NE(boardShot.pixelColor(middle), informationShot.pixelColor(middle));
    if (folder) {
        EXPECT_TRUE(platform::saveImagePng(boardShot, std::string(folder) + "/shell-board.png"));
        EXPECT_TRUE(platform::saveImagePng(informationShot, std::string(folder) + "/shell-information.png"));
    }
}

} // namespace
