/*
 * Holds the caller in a nested event loop until a click in one window, its closing or a quit
 * request. A filter on the application sees events before their receivers, swallows user input and
 * lets the rest, such as painting and timers, go on. Whatever ends the wait calls the same end
 * method, which records the reason and quits the loop.
 */
#include "platform/gui/ClickWait.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QWidget>
#include <QWindow>

#include "platform/core/PrivateEvents.h"
#include "platform/gui/InputFilter.h"
#include "platform/gui/Windows.h"

namespace platform {

namespace {

int gWaitWindow = 0;

bool isUserInput(QEvent::Type type)
{
    // Shortcut and ShortcutOverride are listed beside the key events because a key can set off a
    // command through them without a KeyPress reaching a widget.
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease: return true;
    default: return false;
    }
}

class ClickWaiter : public QObject {
public:
    ClickWaiter(QWidget* frame, QEventLoop& loop) : frame_(frame), loop_(loop) {}

    void end(ClickWaitEnd how)
    {
        // The first reason stands: a click followed by the frame's destruction still reports
        // clicked.
        if (ended_) return;
        ended_ = true;
        how_ = how;
        loop_.quit();
    }
    bool ended() const { return ended_; }
    ClickWaitEnd how() const { return how_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        // A close can arrive at the widget or at its native window. Returning true keeps the
        // window open; closes of other windows pass through.
        if (type == QEvent::Close && (watched == frame_ || watched == frame_->windowHandle())) {
            end(ClickWaitEnd::closed);
            return true;
        }
        if (!isUserInput(type)) return false;
        // A quick second press arrives as a double click, so both count. Input outside the frame
        // is swallowed without ending the wait.
        if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) && inFrame(watched))
            end(ClickWaitEnd::clicked);
        return true;
    }

private:
    // The system's input reaches the frame's native window first, then the widget under the mouse.
    bool inFrame(QObject* watched) const
    {
        if (const auto* widget = qobject_cast<QWidget*>(watched)) return widget->window() == frame_;
        if (const auto* window = qobject_cast<QWindow*>(watched)) return window == frame_->windowHandle();
        return false;
    }

    QWidget* frame_;
    QEventLoop& loop_;
    bool ended_ = false;
    ClickWaitEnd how_ = ClickWaitEnd::quitAsked;
};

} // namespace

ClickWaitEnd waitForClickIn(int window)
{
    QWidget* frame = windowFrame(window);
    QCoreApplication* app = QCoreApplication::instance();
    if (!frame || !app) return ClickWaitEnd::noWindow;

    QEventLoop loop;
    ClickWaiter waiter(frame, loop);
    const QMetaObject::Connection gone =
        QObject::connect(frame, &QObject::destroyed, [&waiter] { waiter.end(ClickWaitEnd::closed); });
    app->installEventFilter(&waiter);
    setSystemQuitDiverter([&waiter] { waiter.end(ClickWaitEnd::quitAsked); });
    const int outer = gWaitWindow;
    gWaitWindow = window;
    {
        NestedLoop nested;
        // The application asked to leave its loops (QCoreApplication::exit) ends this one as well.
        loop.exec();
    }
    // The diverter, the filter and the connection all refer to the local waiter, so they must be
    // taken down before it goes out of scope.
    gWaitWindow = outer;
    setSystemQuitDiverter({});
    app->removeEventFilter(&waiter);
    QObject::disconnect(gone);
    // A loop that ended without a call to end was left through the application's exit, which
    // counts as a quit request.
    return waiter.ended() ? waiter.how() : ClickWaitEnd::quitAsked;
}

int clickWaitWindow() { return gWaitWindow; }

} // namespace platform
