#include <QKeyEvent>
#include <QLineEdit>

#include <chrono>

#include "platform/core/PrivateEvents.h"
#include "platform/gui/Controls.h"
#include "platform/gui/EventPump.h"
#include "platform/gui/Pause.h"
#include "platform/gui/Windows.h"
#include "tests/platformgui/GuiTestSupport.h"

using namespace platform;

namespace {

class EventPumpTest : public guitest::GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        installPrivateEventPump([this](const PrivateEvent& event) {
            log.push_back("begin " + std::to_string(event.kind));
            if (onEvent) onEvent(event.kind);
            log.push_back("end " + std::to_string(event.kind));
        });
        createWindow(1, WindowClass::document, "Board", QSize(300, 200));
        createEditField(1, 15, QRect(10, 10, 200, 24), "");
        selectWindow(1);
    }
    void TearDown() override
    {
        removePrivateEventPump();
        GuiTest::TearDown();
    }

    QLineEdit* field() { return static_cast<QLineEdit*>(controlWidget(1, 15)); }

    void postKey(char c)
    {
        QCoreApplication::postEvent(field(), new QKeyEvent(QEvent::KeyPress, Qt::Key_A + (c - 'a'), Qt::NoModifier,
                                                           QString(QChar(c))));
    }

    std::vector<std::string> log;
    std::function<void(int)> onEvent;
};

TEST_F(EventPumpTest, AnEventPostedDuringAPauseRunsAfterItNotInside)
{
    onEvent = [](int kind) {
        if (kind != 100) return;
        privateEvents().post(101, false);
        pauseSeconds(0.02);
        pollEvents();
    };
    privateEvents().post(100, false);
    guitest::settleUntil([this] { return log.size() >= 4; });
    EXPECT_EQ(log, (std::vector<std::string>{"begin 100", "end 100", "begin 101", "end 101"}));
}

TEST_F(EventPumpTest, NothingRunsInsideAnotherHandlerEvenInANestedLoopWithoutMarker)
{
    onEvent = [](int kind) {
        if (kind != 100) return;
        privateEvents().post(101, false);
        QTest::qWait(30);  // a plain nested loop, as a file panel or a menu would run
    };
    privateEvents().post(100, false);
    guitest::settleUntil([this] { return log.size() >= 4; });
    EXPECT_EQ(log, (std::vector<std::string>{"begin 100", "end 100", "begin 101", "end 101"}));
}

TEST_F(EventPumpTest, AControlHitHandlerHoldsEventsBackUntilItReturns)
{
    createPushButton(1, 3, QRect(10, 50, 80, 24), "Roll");
    setControlHandler(1, 3, [this] {
        privateEvents().post(102, false);
        QTest::qWait(30);
        log.push_back("hit done");
    });
    QTest::mouseClick(controlWidget(1, 3), Qt::LeftButton);
    guitest::settleUntil([this] { return log.size() >= 3; });
    EXPECT_EQ(log, (std::vector<std::string>{"hit done", "begin 102", "end 102"}));
}

// The window's own handlers hold events back too, whatever loop they run.
TEST_F(EventPumpTest, WindowHandlersHoldEventsBackUntilTheyReturn)
{
    auto holdingBack = [this](std::string what) {
        return [this, what] {
            privateEvents().post(102, false);
            QTest::qWait(30);
            log.push_back(what + " done");
        };
    };
    createWindow(222, WindowClass::movableModal, "Preferences", QSize(200, 100));
    windowHandlers(222).activated = holdingBack("activated");
    windowHandlers(1).mouseMoved = [h = holdingBack("moved")](const MouseInfo&) { h(); };
    struct Case { const char* what; std::function<void()> act; };
    const Case cases[] = {
        {"moved", [] { QTest::mouseMove(windowContent(1), QPoint(50, 50)); }},
        {"activated", [] { selectWindow(222); }},
    };
    for (const Case& c : cases) {
        log.clear();
        c.act();
        guitest::settleUntil([this] { return log.size() >= 3; });
        EXPECT_EQ(log, (std::vector<std::string>{std::string(c.what) + " done", "begin 102", "end 102"})) << c.what;
    }
}

TEST_F(EventPumpTest, EventsKeepRunningUnderAMovableModalDialog)
{
    createWindow(222, WindowClass::movableModal, "Preferences", QSize(200, 100));
    selectWindow(222);
    privateEvents().post(109, false);
    EXPECT_TRUE(guitest::settleUntil([this] { return log.size() == 2; }));
    EXPECT_EQ(frontWindow(), 222);
}

TEST_F(EventPumpTest, InputQueuedBeforeTheEventIsHandledFirst)
{
    field()->setFocus();
    onEvent = [this](int) { log.push_back("field " + field()->text().toStdString()); };
    privateEvents().post(100, false);
    postKey('k');
    guitest::settleUntil([this] { return log.size() >= 3; });
    EXPECT_EQ(log, (std::vector<std::string>{"begin 100", "field k", "end 100"}));
}

TEST_F(EventPumpTest, APauseSleepsTheWholeTimeUnlessSkipped)
{
    auto start = std::chrono::steady_clock::now();
    pauseSeconds(0.25);
    auto slept = std::chrono::steady_clock::now() - start;
    EXPECT_GE(slept, std::chrono::milliseconds(250));

    bool skipping = true;
    setPauseSkipTest([&] { return skipping; });
    start = std::chrono::steady_clock::now();
    pauseSeconds(5.0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST_F(EventPumpTest, FlushingInputDropsWhatCameBeforeAndKeepsWhatComesAfter)
{
    field()->setFocus();
    postKey('a');
    postKey('b');
    flushInput();
    guitest::settle();
    EXPECT_EQ(field()->text(), "");

    QTest::keyClicks(field(), "c");
    EXPECT_EQ(field()->text(), "c");

    // An event the system stamped before the flush but delivered after it. The stamps lie above any
    // the test tool gave earlier.
    const quint64 base = quint64(1) << 40;
    auto* late = new QKeyEvent(QEvent::KeyPress, Qt::Key_D, Qt::NoModifier, "d");
    late->setTimestamp(base + 5);
    auto* seen = new QKeyEvent(QEvent::KeyPress, Qt::Key_E, Qt::NoModifier, "e");
    seen->setTimestamp(base + 10);
    QCoreApplication::postEvent(field(), seen);
    guitest::settle();
    flushInput();
    QCoreApplication::postEvent(field(), late);
    guitest::settle();
    EXPECT_EQ(field()->text(), "ce");
}

} // namespace
