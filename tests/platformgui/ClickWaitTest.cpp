// Waiting for a click in a window: what ends the wait, what it keeps from every window meanwhile, and that
// no private event runs inside it.
#include <QTimer>
#include <QWindow>

#include <csignal>
#include <functional>

#include "platform/core/PrivateEvents.h"
#include "platform/gui/ApplicationLoop.h"
#include "platform/gui/ClickWait.h"
#include "platform/gui/Controls.h"
#include "platform/gui/EventPump.h"
#include "platform/gui/Keys.h"
#include "platform/gui/Windows.h"
#include "tests/platformgui/GuiTestSupport.h"

using namespace platform;

namespace {

class ClickWaitTest : public guitest::GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        installPrivateEventPump([this](const PrivateEvent& event) { log.push_back("event " + std::to_string(event.kind)); });
        for (int window : {1, 2}) {
            createWindow(window, WindowClass::document, "window", QSize(300, 200));
            WindowHandlers& handlers = windowHandlers(window);
            handlers.mouseDown = [this, window](const MouseInfo&) { log.push_back("press " + std::to_string(window)); };
            handlers.closeBox = [this, window] { log.push_back("close box " + std::to_string(window)); };
            showWindow(window);
        }
        createPushButton(1, 5, QRect(10, 10, 80, 24), "Roll");
        setApplicationControlHitHandler([this](int, int id) { log.push_back("button " + std::to_string(id)); });
        setApplicationKeyHandler([this](const KeyPress&) {
            log.push_back("key");
            return true;
        });
        selectWindow(1);
        setSystemQuitHandler([this] { log.push_back("quit"); });
    }
    void TearDown() override
    {
        setApplicationControlHitHandler({});
        setApplicationKeyHandler({});
        setSystemQuitHandler({});
        removePrivateEventPump();
        GuiTest::TearDown();
    }

    // Runs the steps one after another from inside the wait, then waits; what the log holds at the start of
    // the last step is kept in `seenWhileWaiting`.
    ClickWaitEnd waitWhile(std::vector<std::function<void()>> steps)
    {
        auto runStep = std::make_shared<std::function<void(std::size_t)>>();
        *runStep = [this, steps, runStep](std::size_t k) {
            if (k >= steps.size()) return;
            waitRanForSteps = waitRanForSteps && clickWaitWindow() == 1;
            if (k + 1 == steps.size()) seenWhileWaiting = log;
            steps[k]();
            QTimer::singleShot(0, [runStep, k] { (*runStep)(k + 1); });
        };
        QTimer::singleShot(0, [runStep] { (*runStep)(0); });
        // A wait that missed what should end it fails the test instead of hanging it.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] { std::raise(SIGTERM); });
        guard.start(10000);
        return waitForClickIn(1);
    }

    std::vector<std::string> log;
    std::vector<std::string> seenWhileWaiting;
    bool waitRanForSteps = true;
};

// As the system delivers a press: to the native window, at the widget's place in it.
void pressIn(QWidget* widget)
{
    QWidget* top = widget->window();
    QTest::mousePress(top->windowHandle(), Qt::LeftButton, {}, widget->mapTo(top, QPoint(20, 10)));
}

TEST_F(ClickWaitTest, APressInTheWindowEndsItAndReachesNothing)
{
    const std::pair<const char*, std::function<QWidget*()>> targets[] = {
        {"the content", [] { return windowContent(1); }},
        {"a button", [] { return controlWidget(1, 5); }},
    };
    for (const auto& [what, target] : targets) {
        SCOPED_TRACE(what);
        log.clear();
        privateEvents().post(100, false);
        const ClickWaitEnd end = waitWhile({
            [] { QTest::keyClick(windowFrame(1)->windowHandle(), Qt::Key_Space); },
            [] { pressIn(windowContent(2)); },   // another window's press neither ends the wait nor arrives
            [&target = target] { pressIn(target()); },
        });
        EXPECT_EQ(end, ClickWaitEnd::clicked);
        EXPECT_TRUE(waitRanForSteps);
        EXPECT_EQ(clickWaitWindow(), 0);
        // Nothing reached a handler, and the event posted before the wait waited for the outermost loop.
        EXPECT_TRUE(seenWhileWaiting.empty());
        EXPECT_TRUE(guitest::settleUntil([this] { return !log.empty(); }));
        EXPECT_EQ(log, std::vector<std::string>{"event 100"});
    }
}

TEST_F(ClickWaitTest, TheCloseBoxAndTheSystemsQuitRequestEndItWithoutTheirHandlers)
{
    int quitHandlerRuns = 0;
    setSystemQuitHandler([&quitHandlerRuns] { ++quitHandlerRuns; });

    EXPECT_EQ(waitWhile({[] { windowFrame(1)->windowHandle()->close(); }}), ClickWaitEnd::closed);
    EXPECT_TRUE(windowExists(1));
    EXPECT_TRUE(waitRanForSteps);
    EXPECT_EQ(waitWhile({[] { std::raise(SIGTERM); }}), ClickWaitEnd::quitAsked);
    EXPECT_EQ(quitHandlerRuns, 0);
    guitest::settle();
    EXPECT_TRUE(log.empty());
    // Outside a wait the request reaches its handler again.
    std::raise(SIGTERM);
    EXPECT_TRUE(guitest::settleUntil([&quitHandlerRuns] { return quitHandlerRuns == 1; }));

    // A window closed by the program ends the wait too; a missing window has nothing to wait for.
    EXPECT_EQ(waitWhile({[] { closeWindow(1); }}), ClickWaitEnd::closed);
    EXPECT_EQ(waitForClickIn(1), ClickWaitEnd::noWindow);
}

} // namespace
