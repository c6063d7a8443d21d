/*
 * Hands queued private events to the program's handler from Qt's event loop. A wake-up posts one
 * low-priority event to the Pump, whose customEvent takes from the queue and runs the handler
 * inside a HandlerScope. The shared depth counter holds back ordinary delivery while a handler
 * runs, but a modal taker still gets its two kinds. The records are plain globals, so calls belong
 * on one thread.
 */
#include "platform/gui/EventPump.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>

#include "platform/core/Clock.h"

namespace platform {

namespace {

const QEvent::Type kWakeEvent = static_cast<QEvent::Type>(QEvent::User + 731);

int gHandlerDepth = 0;
std::function<void(int)> gModalTaker;
std::int64_t gSliceMicros = 0;
std::function<std::int64_t()> gSliceClock;

std::int64_t sliceNow() { return gSliceClock ? gSliceClock() : elapsedMicroseconds(); }

class Pump : public QObject {
public:
    explicit Pump(PrivateEventHandler handler) : handler_(std::move(handler)) {}

    void wake()
    {
        // One posted event stands for all wakes until it arrives.
        if (scheduled_) return;
        scheduled_ = true;
        QCoreApplication::postEvent(this, new QEvent(kWakeEvent), Qt::LowEventPriority);
    }

protected:
    void customEvent(QEvent* event) override
    {
        if (event->type() != kWakeEvent) return;
        // Cleared before any handler runs, so that a wake during the handler can post the next
        // event.
        scheduled_ = false;
        PrivateEventQueue& queue = privateEvents();
        if (gModalTaker) {
            PrivateEvent command;
            if (queue.takeFirstOf([](int kind) { return kind == 1 || kind == 2; }, command)) {
                // Called through a copy, because the taker may replace or clear gModalTaker while
                // it is still running.
                auto taker = gModalTaker;
                taker(command.kind);
                if (queue.pending() > 0) wake();
                return;
            }
        }
        if (gHandlerDepth > 0) return;  // the handler's end wakes us again
        // With a slice of 5000 and a clock at 20000 the end is 25000: a step finishing at 24000
        // lets another start, and that one may overrun.
        const std::int64_t sliceEnd = gSliceMicros > 0 ? sliceNow() + gSliceMicros : 0;
        PrivateEvent next;
        // Nested, or nothing left: leaveNested or post wakes us again.
        while (queue.take(next)) {
            {
                // Its inner block ends the scope before the checks below, so they see the depth
                // without this step.
                HandlerScope scope;
                handler_(next);
            }
            // A step that left a modal taker or a handler running gives way as a single step would.
            if (gSliceMicros <= 0 || gModalTaker || gHandlerDepth > 0 || sliceNow() >= sliceEnd) break;
        }
        if (queue.pending() > 0) wake();
    }

private:
    PrivateEventHandler handler_;
    bool scheduled_ = false;
};

QPointer<Pump> gPump;

} // namespace

HandlerScope::HandlerScope() { ++gHandlerDepth; }

HandlerScope::~HandlerScope()
{
    // Only the drop from 1 to 0 wakes the pump; an inner scope ending leaves the outer handler
    // undisturbed.
    if (--gHandlerDepth == 0 && gPump && privateEvents().pending() > 0) gPump->wake();
}

int handlerDepth() { return gHandlerDepth; }

void setModalCommandTaker(std::function<void(int kind)> taker)
{
    gModalTaker = std::move(taker);
    // A command already queued may have been held back by a running handler, so the new taker
    // needs a fresh wake-up.
    if (gModalTaker && gPump && privateEvents().pending() > 0) gPump->wake();
}

void setPrivateEventSlice(std::int64_t microseconds) { gSliceMicros = microseconds > 0 ? microseconds : 0; }

void setPrivateEventSliceClockForTesting(std::function<std::int64_t()> clock) { gSliceClock = std::move(clock); }

void resetEventPumpRecords()
{
    gSliceMicros = 0;
    gSliceClock = {};
}

void installPrivateEventPump(PrivateEventHandler handler)
{
    removePrivateEventPump();
    gPump = new Pump(std::move(handler));
    // The application may delete the pump as its child; gPump then turns null, which is why its
    // users test it.
    gPump->setParent(QCoreApplication::instance());
    privateEvents().setWakeUp([] {
        if (gPump) gPump->wake();
    });
    // Events queued before installation had no pump to wake.
    if (privateEvents().pending() > 0) gPump->wake();
}

void removePrivateEventPump()
{
    privateEvents().setWakeUp({});
    delete gPump.data();
    gPump = nullptr;
}

} // namespace platform
