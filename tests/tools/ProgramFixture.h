// The whole program wired as main wires it and started up to its first game (without the splash's
// wait), with its event pump, menus and windows: tests click, type and choose menu items as a user does
// and let the event loop run the turn machine.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/DialogHooks.h"
#include "model/GameState.h"
#include "model/Players.h"
#include "model/RunFlags.h"
#include "model/Settings.h"
#include "platform/core/Clock.h"
#include "platform/core/PrivateEvents.h"
#include "platform/core/Random.h"
#include "platform/gui/Controls.h"
#include "platform/gui/EventPump.h"
#include "platform/gui/Menus.h"
#include "platform/gui/Windows.h"
#include "shell/ApplicationEvents.h"
#include "shell/BoardWindowEvents.h"
#include "shell/MenuBar.h"
#include "shell/ServiceWiring.h"
#include "shell/ShellHooks.h"
#include "shell/Startup.h"
#include "tests/support/Reset.h"
#include "tests/support/TestDirs.h"

// After the game headers: Qt's "slots" keyword would clash with a field of the places.
#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace toolstest {

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bgtest::resetAllRecords();
        home = bgtest::useScratchHome(::testing::UnitTest::GetInstance()->current_test_info()->name());
        installShellServices();
        installDialogServices();
        connectAllServices();
        shell::UpperHooks& up = shell::upper();
        up.pingHost = [](std::string_view, int) { return false; };
        // Quiet: the voice would only slow the games down.
        up.speakString = [](std::string_view) {};
        gStartingUp = kTrue;
        initSettingsAndMenus();
        initGameData();
        shell::call(up.handleLoadNewBoard, 5, 0);
        ensureBoardWindow();
        if (up.createBoardControls) up.createBoardControls();
        else createStartupBoardControls();
        restoreMainMenuBar();
        platform::showWindow(1);
        platform::selectWindow(1);
        installApplicationEventHandlers();
        installBoardWindowHandlers();
        gPlayers[0].name = "Ann";
        gMoving.pieceSpeed = 11;
        gMoving.moveDelay = 0;
        gSoundSpeech.speech = kFalse;
        gSoundSpeech.sound = kFalse;
        finishStartup();
        runUntil([] { return platform::privateEvents().pending() == 0; }, 2000);
        // The user reads each information window and clicks its OK, and answers the notices a test names.
        answers = {{kInformationWindow, 1}};
        answerer = std::make_unique<QTimer>();
        QObject::connect(answerer.get(), &QTimer::timeout, [this] {
            for (const auto& [window, button] : answers) {
                if (!platform::windowExists(window) || !platform::isWindowVisible(window)) continue;
                if (window == kInformationWindow) information.push_back(platform::getControlText(window, 4));
                if (QWidget* w = platform::controlWidget(window, button)) QTest::mouseClick(w, Qt::LeftButton);
                return;
            }
        });
        answerer->start(20);
    }
    void TearDown() override
    {
        answerer.reset();
        platform::removePrivateEventPump();
        platform::closeAllWindows();
        bgtest::resetAllRecords();
    }

    // A fresh program for the next case of a table.
    void restart()
    {
        TearDown();
        SetUp();
    }

    // Lets the event loop run until `done` holds; false when it did not within `ms`.
    static bool runUntil(const std::function<bool()>& done, int ms = 120000)
    {
        const std::int64_t until = platform::elapsedMilliseconds() + ms;
        while (!done()) {
            if (platform::elapsedMilliseconds() > until) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return true;
    }

    static void click(int window, int id)
    {
        QWidget* w = platform::controlWidget(window, id);
        ASSERT_NE(w, nullptr) << "control " << id << " of window " << window;
        ASSERT_TRUE(w->isEnabled()) << "control " << id << " of window " << window << " is disabled";
        // Near the left edge: a check box or radio button takes clicks on its mark and its title only.
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(std::min(8, w->width() / 2), w->height() / 2));
    }

    // Replaces a text field's contents as typing would.
    static void typeInto(int window, int id, const std::string& text)
    {
        QWidget* w = platform::controlWidget(window, id);
        ASSERT_NE(w, nullptr) << "field " << id << " of window " << window;
        w->setFocus();
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_Delete);
        QTest::keyClicks(w, QString::fromStdString(text));
    }

    static bool choose(int menu, int item) { return platform::chooseMenuItem(menu, item); }

    std::string home;
    static constexpr int kInformationWindow = 500;
    std::vector<std::string> information;   // the texts of the information windows answered
    std::map<int, int> answers;              // window -> the button the user clicks when it shows
    std::unique_ptr<QTimer> answerer;
};

} // namespace toolstest
