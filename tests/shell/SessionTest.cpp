#include <csignal>
#include <cstdlib>

#include "board/BoardMouse.h"
#include "files/FileLocations.h"
#include "files/SavedGame.h"
#include "flow/ButtonCode.h"
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/Places.h"
#include "model/RunFlags.h"
#include "model/Settings.h"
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
#include "tests/support/BoardInput.h"

// After the game headers: Qt's keyword macros would clash with their field names.
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace {

// The command the system's quit request or a menu item sends to the board window.
void sendQuitCommand(std::uint32_t command, int menu, int item)
{
    ShellEvent event;
    event.eventClass = evclass::_command;
    event.kind = evkind::_commandProcess;
    event.command = command;
    event.menu = menu;
    event.item = item;
    handleBoardWindowEvent(event);
}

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
        {"quit request", [] { sendQuitCommand(menucmd::_quit, 0, 0); }},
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

// Men of each side in a saved game's board (places 0 to 25; the trays are what is missing).
std::pair<long long, long long> menInSavedBoard(const std::string& path)
{
    std::string text;
    platform::readWholeFile(path, text);
    SavedGameRec game;
    std::string reason;
    if (!parseSavedGameText(text, game, reason)) return {-1, -1};
    long long own = 0, other = 0;
    for (int i = 0; i <= 25; ++i) (game.board[i] < 0 ? own : other) += game.board[i] < 0 ? -game.board[i] : game.board[i];
    return {own, other};
}

// A man picked up with a click waits in hand for the next click; every way out puts him back first, so
// the game saved on the way out holds all thirty men, and the loop ends.
TEST_F(SessionTest, AManInHandGoesBackBeforeTheSessionEndsAndTheSavedGameHoldsEveryMan)
{
    // The real game throughout: the flow rolls and the board moves the men.
    shell::upper() = {};
    installShellServices();
    shell::upper().pingHost = [](std::string_view, int) { return false; };
    shell::upper().enterNameDialog = nullptr;
    // Silent: the test machine may have no sound server.
    shell::upper().initSoundTable = [] {};
    shell::upper().applySoundLevel = [] {};
    shell::upper().playAlertSound = [] {};
    runStartup();
    installApplicationEventHandlers();
    installBoardWindowHandlers();
    gOptions.saveGameOnExit = kTrue;
    const std::vector<std::pair<const char*, std::function<void()>>> quits = {
        {"close box", [] { platform::windowHandlers(1).closeBox(); }},
        {"quit request", [] { sendQuitCommand(menucmd::_quit, 0, 0); }},
        {"File > Quit", [] { sendQuitCommand(0, menucmd::_fileMenu, 15); }},
        {"session ends", [] { std::raise(SIGTERM); }}};
    boardinput::Hand mouse;
    for (const auto& [name, quit] : quits) {
        const std::string saved = settingsFilePath(gSavedGameName.view(), false);
        std::remove(saved.c_str());
        gQuitting = kFalse;
        // A game under way, the human to roll: a click on the board rolls.
        gGame.openingRollPending = kFalse;
        gGame.diceShowing = kFalse;
        gGame.sideToMove = 0;
        gTurns[gGame.turnIndex].side = 0;
        gPlayers[0].moveMethod = 2;
        mouse.click(boardinput::pressPointOf(gPlayingAreaRect));
        for (int k = 0; k < 200 && gGame.diceShowing != kTrue; ++k) QCoreApplication::processEvents();
        ASSERT_EQ(gGame.diceShowing, kTrue) << name;
        const int men = gPoints[13].count;
        mouse.click(boardinput::manAt(13));
        ASSERT_TRUE(isPieceActionRunning()) << name;
        ASSERT_EQ(gPoints[13].count, men - 1) << name;
        EXPECT_TRUE(isSet(gBoardBusy)) << name;

        QTimer::singleShot(20, quit);
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] { platform::quitApplicationEventLoop(); });
        guard.start(10000);
        platform::runApplicationEventLoop();
        EXPECT_TRUE(guard.isActive()) << name << ": the loop ran until the guard ended it";
        EXPECT_EQ(gQuitting, kTrue) << name;
        EXPECT_FALSE(isPieceActionRunning()) << name;
        EXPECT_EQ(gMenInHand, 0) << name;
        EXPECT_EQ(gPoints[13].count, men) << name;
        EXPECT_EQ(menInSavedBoard(saved), std::make_pair(15LL, 15LL)) << name;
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
