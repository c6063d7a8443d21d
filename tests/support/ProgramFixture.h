// The whole program as main starts it, headless in a scratch home: every service wired, start-up run and
// the event handlers installed. The test then acts as a user does, with real clicks on the windows'
// controls, the menu bar and the keyboard, and lets the event loop carry out the steps of play. The user
// reads each information window and clicks its OK, and answers the notices a test names.
#pragma once

#include <gtest/gtest.h>

// The game's records before Qt: Qt's keyword macros would clash with their field names.
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/Places.h"
#include "model/Services.h"

#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>

#include <array>
#include <initializer_list>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/DialogHooks.h"
#include "files/FileLocations.h"
#include "files/Preferences.h"
#include "files/SettingsFile.h"
#include "model/ProgramConstants.h"
#include "platform/core/PrivateEvents.h"
#include "platform/core/TextFile.h"
#include "platform/gui/ApplicationLoop.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Drawing.h"
#include "platform/gui/EventPump.h"
#include "platform/gui/Keys.h"
#include "platform/gui/Menus.h"
#include "platform/gui/Windows.h"
#include "shell/ApplicationEvents.h"
#include "shell/BoardWindowEvents.h"
#include "shell/EndSession.h"
#include "shell/ServiceWiring.h"
#include "shell/ShellHooks.h"
#include "shell/Startup.h"
#include "tests/support/Reset.h"
#include "tests/support/TestDirs.h"

namespace bgtest {

// Pictures for a person to look at, when BG_SHOT_DIR names a folder.
inline void keepPicture(int window, const std::string& name)
{
    const char* folder = std::getenv("BG_SHOT_DIR");
    if (folder == nullptr) return;
    EXPECT_TRUE(platform::saveImagePng(platform::captureWindow(window), std::string(folder) + "/" + name + ".png"));
}

// A game under way at this position: the opening made, the side to move without dice. Stacks are
// {side, place, men}; the men of a side not listed are in its tray.
inline void playOnFrom(std::initializer_list<std::array<int, 3>> stacks, int sideToMove)
{
    clearBoard();
    for (const auto& s : stacks) addPiecesToPoint(s[0], s[1], s[2]);
    fillTraysWithMissingPieces();
    gGame.openingRollPending = kFalse;
    gGame.diceShowing = kFalse;
    gGame.sideToMove = static_cast<std::int16_t>(sideToMove);
    gTurns[gGame.turnIndex].side = static_cast<std::int16_t>(sideToMove);
    services::setButtonsForTurn();
    redrawBoard();
}

// A game under way at the opening position, the opening made and this side to roll.
inline void playOnFromTheStart(int sideToMove)
{
    playOnFrom({{0, 6, 5}, {0, 8, 3}, {0, 13, 5}, {0, 24, 2}, {1, 19, 5}, {1, 17, 3}, {1, 12, 5}, {1, 1, 2}}, sideToMove);
}

class ProgramTest : public ::testing::Test {
protected:
    std::string home;
    static constexpr int kInformationWindow = 500;
    // The texts of the Information windows shown, in the order the user read them.
    std::vector<std::string> informationShown;
    // Window -> the button the user clicks as soon as it shows.
    std::map<int, int> answers;
    bool clickThroughSplash = false;

    void SetUp() override
    {
        resetAllRecords();
        home = useScratchHome(::testing::UnitTest::GetInstance()->current_test_info()->name());
        answers = {{kInformationWindow, 1}};
        answerer = std::make_unique<QTimer>();
        QObject::connect(answerer.get(), &QTimer::timeout, [this] {
            for (const auto& [window, button] : answers) {
                QWidget* w = platform::controlWidget(window, button);
                if (w == nullptr || !w->isVisible()) continue;
                if (window == kInformationWindow) informationShown.push_back(platform::getControlText(window, 4));
                QTest::mouseClick(w, Qt::LeftButton);
                return;
            }
        });
        answerer->start(20);
    }
    void TearDown() override
    {
        answerer.reset();
        stopProgram();
    }
    // A fresh program for the next case of a table.
    void restart()
    {
        TearDown();
        SetUp();
    }

    // The preferences a previous run left: these key lines, every other setting at its default.
    static void leavePreferences(const std::vector<std::string>& lines)
    {
        setProgramConstants();  // the file is named after the product
        ASSERT_TRUE(platform::writeFileAtomic(settingsFilePath(preferencesFileName()), settingsFileText(lines)));
    }
    // A returning user's program, started and through its splash: a name (so no names window), no sound
    // or voice, the quickest men, and these preference lines over those.
    void startAsUsual(const std::vector<std::string>& preferences = {})
    {
        static const std::vector<std::string> usual = {
            "PLAYERNAME0  Ann", "SOUND  0", "SPEECH  0", "PIECESPEED  11", "MOVEDELAY  0",
        };
        const auto keyOf = [](const std::string& line) { return line.substr(0, line.find(' ')); };
        std::vector<std::string> lines = usual;
        for (const std::string& line : preferences) {
            const auto same = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return keyOf(l) == keyOf(line); });
            if (same != lines.end()) *same = line;
            else lines.push_back(line);
        }
        leavePreferences(lines);
        clickThroughSplash = true;
        startProgram();
    }

    // main's start-up; only the update host is not asked, as no test may reach the network. With
    // `clickThroughSplash` the user clicks the splash as soon as it shows, which ends its wait.
    void startProgram()
    {
        installShellServices();
        installDialogServices();
        connectAllServices();
        shell::upper().pingHost = [](std::string_view, int) { return false; };
        QTimer splashClicker;
        if (clickThroughSplash) {
            splashClicker.setInterval(20);
            QObject::connect(&splashClicker, &QTimer::timeout, [] {
                constexpr int kSplash = platform::windownum::mainSplash;
                if (!platform::windowExists(kSplash) || !platform::isWindowVisible(kSplash)) return;
                QTest::mouseClick(platform::windowContent(kSplash), Qt::LeftButton);
            });
            splashClicker.start();
        }
        runStartup();
        splashClicker.stop();
        platform::clearStartupModifiers();
        installApplicationEventHandlers();
        installBoardWindowHandlers();
        platform::flushPendingInput();
        settle();
    }
    // The Quit command's end of the session (files written), then everything put away.
    void quitProgram()
    {
        endSession();
        stopProgram();
    }
    void restartProgram()
    {
        quitProgram();
        startProgram();
    }
    static void stopProgram()
    {
        platform::removePrivateEventPump();
        platform::closeAllWindows();
        resetAllRecords();
    }

public:
    // Runs the event loop until no step of play is left to run, or the bound is reached.
    static void settle(int boundMs = 20000)
    {
        QElapsedTimer clock;
        clock.start();
        do {
            QCoreApplication::processEvents();
            if (platform::privateEvents().pending() == 0 && platform::handlerDepth() == 0) {
                QCoreApplication::processEvents();
                if (platform::privateEvents().pending() == 0) return;
            }
            QTest::qWait(2);
        } while (clock.elapsed() < boundMs);
        ADD_FAILURE() << "the program kept running steps for " << boundMs << " ms";
    }
    // Waits, with the loop running, until the condition holds; false when it never did.
    static bool waitFor(const std::function<bool()>& condition, int boundMs = 20000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!condition()) {
            if (clock.elapsed() > boundMs) return false;
            QTest::qWait(5);
        }
        return true;
    }
    // The same with the bound of a whole rollout.
    static bool runUntil(const std::function<bool()>& done, int boundMs = 120000) { return waitFor(done, boundMs); }

    // A click on a control of a window, held as long as a person holds it, then the steps it started.
    static void clickControl(int window, int id, int holdMs = 50)
    {
        QWidget* widget = platform::controlWidget(window, id);
        ASSERT_NE(widget, nullptr) << "control " << id << " of window " << window;
        ASSERT_TRUE(widget->isVisible()) << "control " << id << " of window " << window << " is not shown";
        // A check box or a radio button answers on its mark and its title, not on the rest of its width.
        const bool marked = qobject_cast<QCheckBox*>(widget) != nullptr || qobject_cast<QRadioButton*>(widget) != nullptr;
        const QPoint at(marked ? 8 : widget->width() / 2, widget->height() / 2);
        QTest::mousePress(widget, Qt::LeftButton, {}, at);
        QTest::qWait(holdMs);
        QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
        settle();
    }
    // A click whose steps the test watches as they run: pressed and released at once near the left edge
    // (a check box or radio button takes clicks on its mark and its title only), the loop not run after.
    static void click(int window, int id)
    {
        QWidget* w = platform::controlWidget(window, id);
        ASSERT_NE(w, nullptr) << "control " << id << " of window " << window;
        ASSERT_TRUE(w->isEnabled()) << "control " << id << " of window " << window << " is disabled";
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(std::min(8, w->width() / 2), w->height() / 2));
    }
    // Text typed into a field: the field's text is chosen and replaced, as a person types over it.
    static void typeInto(int window, int id, const std::string& text)
    {
        QWidget* widget = platform::controlWidget(window, id);
        ASSERT_NE(widget, nullptr) << "field " << id << " of window " << window;
        platform::focusControl(window, id);
        QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(widget, Qt::Key_Delete);
        QTest::keyClicks(widget, QString::fromStdString(text));
    }
    // A key pressed in the window in front, then the steps it started.
    static void pressKey(Qt::Key key)
    {
        QWidget* target = platform::windowContent(platform::frontWindow());
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, key);
        settle();
    }
    // A menu of the board window's bar (or another window's) opened with a click on its title, then the
    // item clicked, both with `modifiers` held.
    static void chooseMenuItem(int menu, int item, int window = 1, Qt::KeyboardModifiers modifiers = {})
    {
        QWidget* frame = platform::windowFrame(window);
        ASSERT_NE(frame, nullptr) << "no window " << window;
        auto* bar = frame->findChild<QMenuBar*>();
        ASSERT_NE(bar, nullptr) << "no menu bar on window " << window;
        QMenu* popup = platform::menuWidget(menu);
        ASSERT_NE(popup, nullptr) << "menu " << menu;
        QAction* title = popup->menuAction();
        ASSERT_TRUE(title->isEnabled()) << "menu " << menu << " is disabled";
        QTest::mouseClick(bar, Qt::LeftButton, modifiers, bar->actionGeometry(title).center());
        ASSERT_TRUE(waitFor([popup] { return popup->isVisible(); }, 2000)) << "menu " << menu << " did not open";
        const QList<QAction*> actions = popup->actions();
        ASSERT_GE(actions.size(), item) << "menu " << menu;
        QAction* chosen = actions[item - 1];
        ASSERT_TRUE(chosen->isEnabled()) << "item " << item << " of menu " << menu << " is disabled";
        QTest::mouseClick(popup, Qt::LeftButton, modifiers, popup->actionGeometry(chosen).center());
        settle();
    }
    // Two people take the board from the Game menu: the one at it now and `second`, named in the window.
    static void shareTheBoardWith(const std::string& second)
    {
        chooseMenuItem(3, 9);
        ASSERT_EQ(platform::frontWindow(), 247) << "the two-humans window";
        typeInto(247, 12, second);
        clickControl(247, 1);
        ASSERT_TRUE(isSet(gGame.twoHumans));
    }
    // A menu item chosen as its command comes from the menu bar, without the menus opened on the screen.
    static bool choose(int menu, int item) { return platform::chooseMenuItem(menu, item); }

    std::unique_ptr<QTimer> answerer;

    static std::string statusLine() { return platform::getControlText(1, 15); }
    static std::string preferencesFile()
    {
        setProgramConstants();
        std::string text;
        platform::readWholeFile(settingsFilePath(preferencesFileName(), false), text);
        return text;
    }
};

} // namespace bgtest
