/*
 * An event filter on the application sees input before its receiver does. It records mouse and
 * modifier state, discards input that is flushed, late or blocked by a modal window, and offers
 * key presses to the innermost interceptor and then to the application's handler. Modifier queries
 * join the start-up switches with either the system's answer or the tracked state. All of this
 * lives in file-level variables without locks, so it belongs to the GUI thread.
 */
#include "platform/gui/Keys.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include <cstring>
#include <vector>

#include "platform/gui/EventPump.h"
#include "platform/gui/InputFilter.h"
#include "platform/gui/Windows.h"

namespace platform {

std::int8_t gContextClickHeld = 0;

namespace {

std::uint32_t gStartupModifiers = 0;
std::uint32_t gTrackedModifiers = 0;
KeyHandler gApplicationKeyHandler;
// Used as a stack: the last element belongs to the innermost loop.
std::vector<KeyHandler> gInterceptors;

bool gDroppingInput = false;
QPoint gMousePosition;
bool gMouseDown = false;
unsigned gMousePresses = 0;
unsigned gKeyPresses = 0;
// The newest stamp rises with events that get past the checks; the watermark is a copy of it taken
// at a flush. A watermark of 0 drops nothing.
quint64 gNewestInputStamp = 0;
quint64 gInputWatermark = 0;

// With the watermark at 100000, a stamp of 99990 is 10 behind and is dropped as late; a stamp of
// 500 is 99500 behind, beyond the window, and passes as coming from a restarted clock.
constexpr quint64 kLateInputWindow = 60000;  // milliseconds

// Kept only to compare addresses and never followed, since the event may be gone by the next call.
// The target is a QPointer, so it turns null when its widget is destroyed.
const QEvent* gLastKeyEvent = nullptr;
QPointer<QWidget> gLastKeyTarget;

bool isInputEvent(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::MouseMove:
        return true;
    default:
        return false;
    }
}

std::uint32_t modifierKeyBit(int key)
{
    switch (key) {
    case Qt::Key_Control: return modkey::command;
    case Qt::Key_Shift: return modkey::shift;
    case Qt::Key_Alt: return modkey::option;
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R: return modkey::control;
    default: return 0;
    }
}

bool canAskTheSystem()
{
    const QString name = QGuiApplication::platformName();
    return name != "offscreen" && name != "minimal";
}

void trackModifiers(QEvent* event)
{
    auto* input = static_cast<QInputEvent*>(event);
    // The event's flags may not yet show the change made by the modifier key itself, so a press
    // sets its bit by hand and a release clears it. If Shift is released while the flags still
    // hold 0x200, the result is 0.
    gTrackedModifiers = modifierFlagsOf(input->modifiers());
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        std::uint32_t bit = modifierKeyBit(key->key());
        if (event->type() == QEvent::KeyPress) gTrackedModifiers |= bit;
        else gTrackedModifiers &= ~bit;
    }
}

void trackMouse(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        gMousePosition = mouse->globalPosition().toPoint();
        gMouseDown = (mouse->buttons() & Qt::LeftButton) != 0;
        // A release names the left button too, but gMouseDown is already false by then, so it is
        // not counted. The second press of a double click arrives as MouseButtonDblClick and is.
        if (event->type() != QEvent::MouseMove && mouse->button() == Qt::LeftButton && gMouseDown) ++gMousePresses;
        break;
    }
    default:
        break;
    }
}

// Qt keeps the system's input away from windows under a modal one; this keeps out what is sent to a
// widget directly as well.
bool blockedByModalWindow(QWidget* widget)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return false;
    QWidget* window = widget->window();
    if (window == modal || modal->isAncestorOf(widget)) return false;
    // Menus and drop-down lists are top-level windows of their own, so the comparison above would
    // shut them out while a modal window is up.
    Qt::WindowType type = window->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip) return false;
    return true;
}

// Qt sends a key the widget ignores on to its parents, through this filter again each time.
bool alreadySeen(QEvent* event, QWidget* widget)
{
    // When a line edit ignores a key, its parent gets the same event: the address matches and the
    // parent is an ancestor of the last target, so it counts as seen. A new event that reuses the
    // address for the same widget does not, because widget equals the last target.
    bool seen = event == gLastKeyEvent && gLastKeyTarget && widget != gLastKeyTarget &&
                widget->isAncestorOf(gLastKeyTarget);
    gLastKeyEvent = event;
    gLastKeyTarget = widget;
    return seen;
}

bool routeKey(QKeyEvent* event, QWidget* widget)
{
    if (windowNumberOf(widget) == 0) return false;  // file panels and popups keep their own keys
    KeyPress press;
    press.character = keyCharacter(*event);
    // Arrows and bare modifiers stop here and go on to the widget.
    if (press.character == 0) return false;
    // The front window, which need not be the one that holds the widget.
    press.window = frontWindow();
    press.text = event->text().toStdString();
    press.modifiers = modifierFlagsOf(event->modifiers());
    press.autoRepeat = event->isAutoRepeat();
    HandlerScope scope;
    for (auto it = gInterceptors.rbegin(); it != gInterceptors.rend(); ++it) {
        // A copy, because the interceptor may pop itself from the vector while it runs. If it
        // declines the key, outer interceptors are skipped and the application's handler is asked
        // next.
        KeyHandler interceptor = *it;
        if (interceptor(press)) return true;
        break;  // only the innermost loop looks at keys
    }
    if (gApplicationKeyHandler) {
        KeyHandler handler = gApplicationKeyHandler;
        if (handler(press)) return true;
    }
    return false;
}

// Returning true from eventFilter ends the delivery of the event; false lets it go on. The order
// of the checks matters, since each one decides which records an event still updates.
class InputFilter : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!isInputEvent(event->type())) return false;
        auto* input = static_cast<QInputEvent*>(event);
        // Runs ahead of the checks that discard, so position and button state stay current even
        // while input is thrown away.
        trackMouse(event);  // the system's events come to the window first, widgets get copies
        if (gDroppingInput) return true;
        // An event without a time carries 0 and is never judged late.
        quint64 stamp = input->timestamp();
        // A stamp far below the mark means the clock started again (X wraps its clock), not a late event.
        if (stamp != 0 && stamp <= gInputWatermark && gInputWatermark - stamp < kLateInputWindow) return true;
        if (stamp > gNewestInputStamp) gNewestInputStamp = stamp;
        // Windows get the event before their widgets; stopping here for them keeps a key from
        // being routed twice.
        if (!watched->isWidgetType()) return false;
        if (blockedByModalWindow(static_cast<QWidget*>(watched))) return true;
        trackModifiers(event);
        if (event->type() != QEvent::KeyPress) return false;
        auto* widget = static_cast<QWidget*>(watched);
        // The handlers already had this key and declined it, so it just passes on to the parent.
        if (alreadySeen(event, widget)) return false;
        if (!static_cast<QKeyEvent*>(event)->isAutoRepeat()) ++gKeyPresses;
        return routeKey(static_cast<QKeyEvent*>(event), widget);
    }
};

// The application owns the filter and deletes it; the pointer then turns null, and
// installKeyFilter can serve a new application.
QPointer<InputFilter> gFilter;

} // namespace

std::uint32_t modifierFlagsOf(Qt::KeyboardModifiers modifiers)
{
    std::uint32_t flags = 0;
    if (modifiers & Qt::ControlModifier) flags |= modkey::command;
    if (modifiers & Qt::ShiftModifier) flags |= modkey::shift;
    if (modifiers & Qt::AltModifier) flags |= modkey::option;
    if (modifiers & Qt::MetaModifier) flags |= modkey::control;
    return flags;
}

std::uint32_t modifierFlagsNow()
{
    std::uint32_t flags = gStartupModifiers;
    // Before the application object exists only the start-up switches count.
    if (qApp) flags |= canAskTheSystem() ? modifierFlagsOf(QGuiApplication::queryKeyboardModifiers())
                                         : gTrackedModifiers;
    return flags;
}

int isModifierKeyDown(int key)
{
    std::uint32_t bit = 0;
    switch (key) {
    case 8: bit = modkey::command; break;
    case 9: bit = modkey::shift; break;
    case 11: bit = modkey::option; break;
    case 12: bit = modkey::control; break;
    default: return 0;
    }
    // A context click reads as Control even when no key is down.
    if (key == 12 && gContextClickHeld != 0) return -1;
    return (modifierFlagsNow() & bit) ? -1 : 0;
}

void readStartupModifierSwitches(int argc, char** argv)
{
    // Starts at 1 to skip the program name. Switches add up: --hold-command with --hold-shift
    // gives 0x300. Other arguments are passed over.
    for (int k = 1; k < argc; ++k) {
        const char* arg = argv[k];
        if (std::strcmp(arg, "--hold-command") == 0) gStartupModifiers |= modkey::command;
        else if (std::strcmp(arg, "--hold-shift") == 0) gStartupModifiers |= modkey::shift;
        else if (std::strcmp(arg, "--hold-option") == 0) gStartupModifiers |= modkey::option;
        else if (std::strcmp(arg, "--hold-control") == 0) gStartupModifiers |= modkey::control;
    }
}

void clearStartupModifiers() { gStartupModifiers = 0; }

// Special keys are matched by key code first, because most of their values lie below 32 and the
// text path at the end would turn them into 0. Letters with Ctrl are worked out from the key:
// Ctrl+Shift+C gives 'A' + 2 = 67, which is 'C'.
int keyCharacter(const QKeyEvent& event)
{
    const int key = event.key();
    switch (key) {
    case Qt::Key_Return: return keychar::returnKey;
    case Qt::Key_Enter: return keychar::enter;
    case Qt::Key_Escape: return keychar::escape;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Delete: return 127;
    default: break;
    }
    // With Ctrl held the text is a control character; the program wants the letter.
    if ((event.modifiers() & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
        return ((event.modifiers() & Qt::ShiftModifier) ? 'A' : 'a') + (key - Qt::Key_A);
    // Converted to UCS-4 so that a character outside the 16-bit range stays one code point. Only
    // the first one is used.
    const QList<uint> points = event.text().toUcs4();
    if (points.isEmpty() || points.front() < 32) return 0;
    return static_cast<int>(points.front());
}

void setApplicationKeyHandler(KeyHandler handler) { gApplicationKeyHandler = std::move(handler); }

// Each push needs its own pop in reverse order, since popKeyInterceptor removes whatever is last.
void pushKeyInterceptor(KeyHandler interceptor) { gInterceptors.push_back(std::move(interceptor)); }

void popKeyInterceptor()
{
    if (!gInterceptors.empty()) gInterceptors.pop_back();
}

void installKeyFilter()
{
    // Repeated calls add no second filter. A call before the application exists does nothing and
    // has to be made again later.
    if (gFilter || !qApp) return;
    gFilter = new InputFilter;
    gFilter->setParent(qApp);
    qApp->installEventFilter(gFilter);
}

void setDroppingInput(bool dropping) { gDroppingInput = dropping; }

// If the newest stamp is 5000, events stamped 5000 or shortly before are dropped from now on and
// 5001 passes.
void raiseInputWatermark() { gInputWatermark = gNewestInputStamp; }

QPoint trackedMousePosition() { return gMousePosition; }

bool trackedMouseButtonDown() { return gMouseDown; }
unsigned trackedMousePresses() { return gMousePresses; }
unsigned trackedKeyPresses() { return gKeyPresses; }

// The last mouse position is kept.
void resetKeyRecords()
{
    gContextClickHeld = 0;
    gStartupModifiers = 0;
    gTrackedModifiers = 0;
    gApplicationKeyHandler = {};
    gInterceptors.clear();
    gDroppingInput = false;
    gInputWatermark = 0;
    gNewestInputStamp = 0;
    gMouseDown = false;
    gMousePresses = 0;
    gKeyPresses = 0;
}

} // namespace platform
