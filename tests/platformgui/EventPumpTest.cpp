/*
 * Checks when queued private events are run in relation to user input, pauses, nested loops,
 * handlers and dialogs. The fixture installs a pump whose callback writes a begin and an end line
 * around each event and calls hooks in between, through which a test posts more events or runs a
 * loop of its own. The log then shows the order: a begin line inside another event's pair would
 * mean that one ran inside the other. Later tests give the pump a time slice and a clock of their
 * own, so that the number of steps run back to back doesn't depend on the machine.
 */
#include <QKeyEvent>
#include <QLineEdit>

#include <chrono>

#include "platform/core/PrivateEvents.h"
#include "platform/gui/Controls.h"
#include "platform/gui/EventPump.h"
#include "platform/gui/ModalDialog.h"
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
            // Runs before the test's own hook, so the step's time has already passed on the test
            // clock when the event is handled.
            if (onStep) onStep(event.kind);
            if (onEvent) onEvent(event.kind);
            log.push_back("end " + std::to_string(event.kind));
        });
        createWindow(1, WindowClass::document, "Board", QSize(300, 200));
        createEditField(1, 15, QRect(10, 10, 200, 24), "");
        selectWindow(1);
    }
    void TearDown() override
    {
        // The callback uses this fixture's members, so it goes before the fixture is taken down.
        removePrivateEventPump();
        GuiTest::TearDown();
    }

    QLineEdit* field() { return static_cast<QLineEdit*>(controlWidget(1, 15)); }

    // Every step takes a millisecond of the slice's clock, however long it really takes.
    void stepsTakeAMillisecond()
    {
        setPrivateEventSliceClockForTesting([this] { return now; });
        // The clock counts in microseconds, so 1000 is one millisecond.
        onStep = [this](int) { now += 1000; };
    }

    // For small letters only: 'k' lies 10 after 'a', which gives Qt's key K. The event is queued
    // rather than delivered at once, and Qt's queue owns and deletes it.
    void postKey(char c)
    {
        QCoreApplication::postEvent(field(), new QKeyEvent(QEvent::KeyPress, Qt::Key_A + (c - 'a'), Qt::NoModifier,
                                                           QString(QChar(c))));
    }

    std::vector<std::string> log;
    // Both may be empty; the callback tests them before each call.
    std::function<void(int)> onEvent, onStep;
    std::int64_t now = 0;
};

TEST_F(EventPumpTest, AnEventPostedDuringAPauseRunsAfterItNotInside)
{
    // Event 100 posts 101 and then gives it two chances to run too early, in the pause and in the
    // explicit poll. It must still begin only after "end 100".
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
    // No private event is running here; the click's handler alone has to hold 102 back during its
    // nested wait.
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
    // Builds a handler that posts an event, runs a loop and logs its end last. The name is copied
    // into the inner function, which is called long after this one has returned.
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
    // A pair of lines is enough: the event began and ended while the dialog stayed open in front.
    EXPECT_TRUE(guitest::settleUntil([this] { return log.size() == 2; }));
    EXPECT_EQ(frontWindow(), 222);
}

TEST_F(EventPumpTest, InputQueuedBeforeTheEventIsHandledFirst)
{
    field()->setFocus();
    // Logs what the field holds at the moment the event runs. The key is posted after event 100,
    // yet "field k" shows that it was handled before.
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
    // Asked during the pause; as it says yes, the five seconds asked for have to end in under two.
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
    // Both keys are still in the queue here, so neither may reach the field.
    flushInput();
    guitest::settle();
    EXPECT_EQ(field()->text(), "");

    // These keys are delivered directly, which shows that the flush doesn't go on blocking later
    // input.
    QTest::keyClicks(field(), "c");
    EXPECT_EQ(field()->text(), "c");

    // An event the system stamped before the flush but delivered after it. The stamps lie above any
    // the test tool gave earlier.
    const quint64 base = quint64(1) << 40;
    auto* late = new QKeyEvent(QEvent::KeyPress, Qt::Key_D, Qt::NoModifier, "d");
    // The "d" is older than the "e" by its stamp, base + 5 against base + 10, though it is posted
    // last. Since "e" was seen before the flush, "d" belongs to the input to be dropped, and the
    // field goes from "c" to "ce".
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

// Steps that each post the next, and a key typed during the first: without a slice the key comes in
// after that step; with one, steps run back to back until the slice has passed, then the key comes in.
TEST_F(EventPumpTest, ASliceRunsStepsBackToBackThenLetsTheInputIn)
{
    struct Case {
        std::int64_t sliceMicros;
        std::vector<std::string> order;
    };
    // Each step adds 1000 to the clock. With 0 the key comes in after the first step. With 2500
    // the steps end at 1000, 2000 and 3000; the third passes the slice, so the key comes before
    // 103. With a million the chain of four steps runs out first and the key comes last.
    const Case cases[] = {
        {0, {"begin 100", "key k", "begin 101", "begin 102", "begin 103"}},
        {2500, {"begin 100", "begin 101", "begin 102", "key k", "begin 103"}},
        {1000000, {"begin 100", "begin 101", "begin 102", "begin 103", "key k"}},
    };
    stepsTakeAMillisecond();
    field()->setFocus();
    QObject::connect(field(), &QLineEdit::textChanged,
                     [this](const QString& text) { log.push_back("key " + text.toStdString()); });
    onEvent = [this](int kind) {
        if (kind == 100) postKey('k');
        if (kind < 103) privateEvents().post(kind + 1, false);
    };
    for (const Case& c : cases) {
        // The field is cleared before the log, because clearing a field with text in it writes a
        // "key" line of its own.
        field()->clear();
        log.clear();
        setPrivateEventSlice(c.sliceMicros);
        privateEvents().post(100, false);
        // Nine lines are four events with a begin and an end each, and one key.
        ASSERT_TRUE(guitest::settleUntil([this] { return log.size() >= 9; })) << c.sliceMicros;
        std::vector<std::string> order;
        // The end lines only repeat the order of the begin lines, so they are left out of the
        // comparison.
        for (const std::string& line : log)
            if (line.rfind("end", 0) != 0) order.push_back(line);
        EXPECT_EQ(order, c.order) << c.sliceMicros;
    }
}

// A slice that never passes still keeps every rule of a single step: nothing runs inside a pause, a plain
// nested loop or a control's handler, and a modal window inside a step takes its OK there and nothing else.
TEST_F(EventPumpTest, StepsBackToBackKeepTheNestingRules)
{
    // The clock stands still, so the slice of 1000 is never used up and time can't be what holds a
    // step back.
    setPrivateEventSliceClockForTesting([] { return std::int64_t{0}; });
    setPrivateEventSlice(1000);
    createWindow(500, WindowClass::applicationModal, "Information", QSize(380, 200));
    createPushButton(500, 1, QRect(10, 160, 36, 24), "OK");
    createPushButton(1, 3, QRect(10, 50, 80, 24), "Roll");
    struct Case {
        const char* name;
        std::function<void()> inside;   // what step 100 does after posting 101
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"pause", [] { pauseSeconds(0.02); }, {"begin 100", "end 100", "begin 101", "end 101"}},
        {"nested loop", [] { QTest::qWait(30); }, {"begin 100", "end 100", "begin 101", "end 101"}},
        {"modal window",
         [this] {
             // Event 1 is posted after 101 but is taken by the dialog: no "begin 1" appears in the
             // expected log, and the dialog ends with 255 inside step 100. Event 101 has to wait
             // until that step is over.
             privateEvents().post(1, false);
             log.push_back("modal " + std::to_string(runModalDialog(500)));
         },
         {"begin 100", "modal 255", "end 100", "begin 101", "end 101"}},
    };
    for (const Case& c : cases) {
        log.clear();
        onEvent = [&c](int kind) {
            if (kind != 100) return;
            privateEvents().post(101, false);
            c.inside();
        };
        privateEvents().post(100, false);
        guitest::settleUntil([&] { return log.size() >= c.log.size(); });
        // Runs the loop once more after the expected length is reached, so that a surplus event
        // would still show up in the log.
        guitest::settle();
        EXPECT_EQ(log, c.log) << c.name;
    }
    closeWindow(500);
    log.clear();
    onEvent = {};
    // Two events are posted, so that back-to-back running has something to join: neither may start
    // before the handler is done, and both then follow in the order they were posted.
    setControlHandler(1, 3, [this] {
        privateEvents().post(102, false);
        privateEvents().post(103, false);
        QTest::qWait(30);
        log.push_back("hit done");
    });
    QTest::mouseClick(controlWidget(1, 3), Qt::LeftButton);
    guitest::settleUntil([this] { return log.size() >= 5; });
    EXPECT_EQ(log, (std::vector<std::string>{"hit done", "begin 102", "end 102", "begin 103", "end 103"}));
}

} // namespace
