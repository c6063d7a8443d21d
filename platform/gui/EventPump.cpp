#include "platform/gui/EventPump.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>

namespace platform {

namespace {

const QEvent::Type kWakeEvent = static_cast<QEvent::Type>(QEvent::User + 731);

class Pump : public QObject {
public:
    explicit Pump(PrivateEventHandler handler) : handler_(std::move(handler)) {}

    void wake()
    {
        if (scheduled_) return;
        scheduled_ = true;
        QCoreApplication::postEvent(this, new QEvent(kWakeEvent));
    }

protected:
    void customEvent(QEvent* event) override
    {
        if (event->type() != kWakeEvent) return;
        scheduled_ = false;
        PrivateEventQueue& queue = privateEvents();
        PrivateEvent next;
        if (!queue.take(next)) return;  // nested, or nothing left: leaveNested or post wakes us again
        handler_(next);
        if (queue.pending() > 0) wake();
    }

private:
    PrivateEventHandler handler_;
    bool scheduled_ = false;
};

QPointer<Pump> gPump;

} // namespace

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
