#include "platform/gui/EventPump.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>

namespace platform {

namespace {

const QEvent::Type kWakeEvent = static_cast<QEvent::Type>(QEvent::User + 731);

int gHandlerDepth = 0;
std::function<void(int)> gModalTaker;

class Pump : public QObject {
public:
    explicit Pump(PrivateEventHandler handler) : handler_(std::move(handler)) {}

    void wake()
    {
        if (scheduled_) return;
        scheduled_ = true;
        QCoreApplication::postEvent(this, new QEvent(kWakeEvent), Qt::LowEventPriority);
    }

protected:
    void customEvent(QEvent* event) override
    {
        if (event->type() != kWakeEvent) return;
        scheduled_ = false;
        PrivateEventQueue& queue = privateEvents();
        if (gModalTaker) {
            PrivateEvent command;
            if (queue.takeFirstOf([](int kind) { return kind == 1 || kind == 2; }, command)) {
                auto taker = gModalTaker;
                taker(command.kind);
                if (queue.pending() > 0) wake();
                return;
            }
        }
        if (gHandlerDepth > 0) return;  // the handler's end wakes us again
        PrivateEvent next;
        if (!queue.take(next)) return;  // nested, or nothing left: leaveNested or post wakes us again
        {
            HandlerScope scope;
            handler_(next);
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
    if (--gHandlerDepth == 0 && gPump && privateEvents().pending() > 0) gPump->wake();
}

int handlerDepth() { return gHandlerDepth; }

void setModalCommandTaker(std::function<void(int kind)> taker)
{
    gModalTaker = std::move(taker);
    if (gModalTaker && gPump && privateEvents().pending() > 0) gPump->wake();
}

void installPrivateEventPump(PrivateEventHandler handler)
{
    removePrivateEventPump();
    gPump = new Pump(std::move(handler));
    gPump->setParent(QCoreApplication::instance());
    privateEvents().setWakeUp([] {
        if (gPump) gPump->wake();
    });
    if (privateEvents().pending() > 0) gPump->wake();
}

void removePrivateEventPump()
{
    privateEvents().setWakeUp({});
    delete gPump.data();
    gPump = nullptr;
}

} // namespace platform
