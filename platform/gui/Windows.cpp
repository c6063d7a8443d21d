#include "platform/gui/Windows.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QEvent>
#include <QEventLoop>
#include <QMargins>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <thread>

#include "platform/core/PrivateEvents.h"
#include "platform/gui/Drawing.h"
#include "platform/gui/EventPump.h"
#include "platform/gui/ImageCursorQt.h"
#include "platform/gui/Keys.h"
#include "platform/gui/WindowsInternal.h"

namespace platform {

namespace {

struct WindowRecord;

int buttonNumber(Qt::MouseButton button)
{
    switch (button) {
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 3;
    default: return 1;
    }
}

MouseInfo mouseInfo(const QMouseEvent* event)
{
    MouseInfo info;
    info.where = event->position().toPoint();
    info.button = buttonNumber(event->button());
    info.modifiers = modifierFlagsOf(event->modifiers());
    return info;
}

class ContentWidget : public QWidget {
public:
    ContentWidget(WindowRecord* record, QWidget* parent) : QWidget(parent), record_(record)
    {
        setMouseTracking(true);
        setAttribute(Qt::WA_Hover, false);
    }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    WindowRecord* record_;
};

class FrameWidget : public QWidget {
public:
    FrameWidget(WindowRecord* record, Qt::WindowFlags flags, QWidget* parent = nullptr)
        : QWidget(parent, flags), record_(record)
    {
    }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    WindowRecord* record_;
};

struct WindowRecord {
    int number = 0;
    WindowClass kind = WindowClass::document;
    FrameWidget* frame = nullptr;
    ContentWidget* content = nullptr;
    WindowHandlers handlers;
    bool closing = false;
    int host = 0;  // a panel: the window it lies in
    // Where the content was asked to go before the window manager framed the window: placed again by
    // its real frame once that is known.
    std::optional<QPoint> placeUntilFramed;
    // The place last asked for and where the content went: they differ when the window was moved in to
    // stay on the screen, and the asked place holds until the window is moved by someone else.
    std::optional<QPoint> askedPlace;
    QPoint placedAt;
};

std::map<int, std::unique_ptr<WindowRecord>> gWindows;
std::vector<QPointer<QWidget>> gStack;  // front first: our numbered frames and unnumbered top-levels
int gCurrentOutput = 0;

WindowRecord* findRecord(int number)
{
    auto it = gWindows.find(number);
    return it == gWindows.end() ? nullptr : it->second.get();
}

void ContentWidget::paintEvent(QPaintEvent* event)
{
    if (!record_->handlers.paint) return;
    QPainter painter(this);
    record_->handlers.paint(painter, event->rect());
}

void ContentWidget::mousePressEvent(QMouseEvent* event)
{
    if (!record_->handlers.mouseDown) return QWidget::mousePressEvent(event);
    HandlerScope scope;
    auto handler = record_->handlers.mouseDown;
    handler(mouseInfo(event));
}

void ContentWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!record_->handlers.mouseDown) return QWidget::mouseDoubleClickEvent(event);
    HandlerScope scope;
    MouseInfo info = mouseInfo(event);
    info.clickCount = 2;
    auto handler = record_->handlers.mouseDown;
    handler(info);
}

void ContentWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (!record_->handlers.mouseUp) return QWidget::mouseReleaseEvent(event);
    HandlerScope scope;
    auto handler = record_->handlers.mouseUp;
    handler(mouseInfo(event));
}

void ContentWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!record_->handlers.mouseMoved) return QWidget::mouseMoveEvent(event);
    HandlerScope scope;
    auto handler = record_->handlers.mouseMoved;
    handler(mouseInfo(event));
}

void ContentWidget::enterEvent(QEnterEvent*)
{
    if (auto handler = record_->handlers.mouseEntered) {
        HandlerScope scope;
        handler();
    }
}

void ContentWidget::leaveEvent(QEvent*)
{
    if (auto handler = record_->handlers.mouseExited) {
        HandlerScope scope;
        handler();
    }
}

void placeContent(WindowRecord* record, QPoint contentTopLeft);
bool hasTitleBar(const WindowRecord* record);
QPoint placeToKeep(const WindowRecord* record);
QPoint contentTopLeftNow(const WindowRecord* record);

bool FrameWidget::event(QEvent* event)
{
    // A window that grows where it stands (the board with its drawer) is kept on the screen as well, and
    // shrunk again it goes back to where it stood before, unless it was moved meanwhile.
    if (event->type() == QEvent::Resize && !record_->placeUntilFramed && isVisible() && hasTitleBar(record_)) {
        const auto* resize = static_cast<QResizeEvent*>(event);
        const bool grows =
            resize->size().width() > resize->oldSize().width() || resize->size().height() > resize->oldSize().height();
        if (grows || placeToKeep(record_) != contentTopLeftNow(record_)) placeContent(record_, placeToKeep(record_));
    }
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Paint:
    case QEvent::WindowActivate:
        if (record_->placeUntilFramed && isVisible() && !record_->closing) {
            placeContent(record_, *record_->placeUntilFramed);
            // A window manager frames a window before it is first drawn: unframed then, it stays so.
            if (event->type() == QEvent::Paint) record_->placeUntilFramed.reset();
        }
        break;
    default:
        break;
    }
    const bool moved = event->type() == QEvent::Move || event->type() == QEvent::Resize;
    const bool handled = QWidget::event(event);
    // A copy, as for the other handlers: the handler may set the window's handlers again while it runs.
    if (moved)
        if (auto handler = record_->handlers.frameChanged) handler();
    return handled;
}

void FrameWidget::closeEvent(QCloseEvent* event)
{
    if (record_->closing) return event->accept();
    event->ignore();
    if (auto handler = record_->handlers.closeBox) {
        HandlerScope scope;
        handler();
    }
}

void FrameWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange) {
        auto handler = isActiveWindow() ? record_->handlers.activated : record_->handlers.deactivated;
        if (handler) {
            HandlerScope scope;
            handler();
        }
    }
    QWidget::changeEvent(event);
}

bool countsAsTopLevel(const QWidget* widget)
{
    if (!widget->isWindow()) return false;
    Qt::WindowType type = widget->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool || type == Qt::SplashScreen;
}

void bringToFront(QWidget* widget)
{
    gStack.erase(std::remove_if(gStack.begin(), gStack.end(),
                                [widget](const QPointer<QWidget>& w) { return w.isNull() || w == widget; }),
                 gStack.end());
    gStack.insert(gStack.begin(), widget);
}

void forget(QWidget* widget)
{
    gStack.erase(std::remove_if(gStack.begin(), gStack.end(),
                                [widget](const QPointer<QWidget>& w) { return w.isNull() || w == widget; }),
                 gStack.end());
}

// Follows the top-level widgets the program did not number (file panels, message boxes) and the user's
// clicks that bring a window forward.
class StackWatcher : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::Show:
            if (countsAsTopLevel(widget) && windowNumberOf(widget) == 0) bringToFront(widget);
            break;
        case QEvent::Hide:
            if (countsAsTopLevel(widget)) forget(widget);
            break;
        case QEvent::WindowActivate:
            if (countsAsTopLevel(widget) && widget->isVisible()) bringToFront(widget);
            break;
        case QEvent::Destroy:
            forget(widget);
            break;
        default:
            break;
        }
        return false;
    }
};

QPointer<StackWatcher> gWatcher;
std::function<void(bool)> gActivationHandler;

void installWatcher()
{
    if (gWatcher || !qApp) return;
    // Controls measure and show their texts in the system font at 12 pixels, as the dialogs are laid out.
    QApplication::setFont(fontFor(fontnum::system, 12));
    gWatcher = new StackWatcher;
    gWatcher->setParent(qApp);
    qApp->installEventFilter(gWatcher);
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, gWatcher, [](Qt::ApplicationState state) {
        auto handler = gActivationHandler;
        if (!handler) return;
        HandlerScope scope;
        if (state == Qt::ApplicationActive) handler(true);
        else if (state == Qt::ApplicationInactive) handler(false);
    });
    installKeyFilter();
}

Qt::WindowFlags flagsFor(WindowClass kind)
{
    switch (kind) {
    case WindowClass::movableModal:
    case WindowClass::applicationModal: return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    case WindowClass::floating: return Qt::Tool;
    case WindowClass::borderless: return Qt::Window | Qt::FramelessWindowHint;
    case WindowClass::overBoard: return Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus;
    case WindowClass::panel: return Qt::Widget;
    case WindowClass::document: break;
    }
    return Qt::Window;
}

bool neverFront(const WindowRecord* record)
{
    return record->number == windownum::drawer || record->number == windownum::speechFeedback ||
           record->kind == WindowClass::floating || record->kind == WindowClass::panel ||
           record->kind == WindowClass::overBoard;
}

bool isPanel(const WindowRecord* record) { return record->kind == WindowClass::panel; }

// A panel goes under the content of the board window, in its frame's own column: the frame keeps the
// size of what it holds, so it grows by the panel's height while the panel shows.
std::function<bool(int)> gCreationRefusal;

bool makePanel(WindowRecord* record, QSize contentSize)
{
    WindowRecord* board = findRecord(windownum::board);
    if (!board || record->number == windownum::board) return false;
    record->host = windownum::board;
    record->frame = new FrameWidget(record, Qt::Widget, board->frame);
    record->frame->setProperty("bgWindowNumber", record->number);
    auto* layout = new QVBoxLayout(record->frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    record->content = new ContentWidget(record, record->frame);
    record->content->setFixedSize(contentSize);
    layout->addWidget(record->content);
    record->frame->hide();
    static_cast<QVBoxLayout*>(board->frame->layout())->addWidget(record->frame);
    return true;
}

QPoint placedTopLeft(const WindowPlacement& placement, QSize size)
{
    switch (placement.kind) {
    case WindowPlacement::Kind::atScreenPoint: return placement.point;
    case WindowPlacement::Kind::relativeToBoard:
        if (WindowRecord* board = findRecord(windownum::board))
            return board->content->mapToGlobal(QPoint(0, 0)) + placement.point;
        break;
    case WindowPlacement::Kind::centredOnScreen: break;
    }
    QRect area = mainScreenAvailableRect();
    return QPoint(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2);
}

// What the window manager draws around our windows (title bar, borders); none without one.
QMargins gKnownDecoration;

bool hasTitleBar(const WindowRecord* record)
{
    return record->kind != WindowClass::borderless && record->kind != WindowClass::panel &&
           record->kind != WindowClass::overBoard;
}

// The window's decoration once it is framed; until then, the one an earlier window of ours was given.
QMargins decorationOf(const WindowRecord* record, bool& known)
{
    const QRect outer = record->frame->frameGeometry(), inner = record->frame->geometry();
    const QMargins own(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                       outer.bottom() - inner.bottom());
    known = !own.isNull();
    if (known) gKnownDecoration = own;
    return known ? own : gKnownDecoration;
}

QPoint contentTopLeftNow(const WindowRecord* record)
{
    return record->frame->geometry().topLeft() + record->content->mapTo(record->frame, QPoint(0, 0));
}

// The place asked for while the window stands where it was then put; once moved by the user (or the
// window manager), where it stands.
QPoint placeToKeep(const WindowRecord* record)
{
    const QPoint now = contentTopLeftNow(record);
    return record->askedPlace && now == record->placedAt ? *record->askedPlace : now;
}

// The free area of the screen the window is on, by its middle; the main screen's when it is on none.
QRect screenAreaFor(const QRect& outer)
{
    QScreen* screen = QGuiApplication::screenAt(outer.center());
    return screen ? screen->availableGeometry() : mainScreenAvailableRect();
}

// Puts the content's top-left at the point, unless that takes the frame out of the screen's available
// area: then the window moves just far enough in, and where it is too large its title bar wins, so that
// it can always be taken and moved. A place from a larger screen or an older build stays usable.
void placeContent(WindowRecord* record, QPoint contentTopLeft)
{
    QRect placed(contentTopLeft - record->content->mapTo(record->frame, QPoint(0, 0)), record->frame->size());
    bool framed = false;
    const QMargins decoration = decorationOf(record, framed);
    QRect outer = placed.marginsAdded(decoration);
    const QRect area = screenAreaFor(outer);
    if (outer.right() > area.right()) outer.moveRight(area.right());
    if (outer.bottom() > area.bottom()) outer.moveBottom(area.bottom());
    if (outer.left() < area.left()) outer.moveLeft(area.left());
    if (outer.top() < area.top()) outer.moveTop(area.top());
    placed = outer.marginsRemoved(decoration);
    if (framed) record->placeUntilFramed.reset();
    else record->placeUntilFramed = contentTopLeft;
    if (record->frame->geometry() != placed) record->frame->setGeometry(placed);
    record->askedPlace = contentTopLeft;
    record->placedAt = contentTopLeftNow(record);
}

} // namespace

bool createWindow(int number, WindowClass kind, std::string_view title, QSize contentSize,
                  WindowPlacement placement)
{
    if (number <= 0 || findRecord(number)) return false;
    if (gCreationRefusal && gCreationRefusal(number)) return false;
    installWatcher();
    setCursorSink([](const QCursor& cursor) { setProgramCursor(cursor); });
    auto record = std::make_unique<WindowRecord>();
    record->number = number;
    record->kind = kind;
    if (kind == WindowClass::panel) {
        if (!makePanel(record.get(), contentSize)) return false;
        gWindows[number] = std::move(record);
        return true;
    }
    record->frame = new FrameWidget(record.get(), flagsFor(kind));
    record->frame->setAttribute(Qt::WA_DeleteOnClose, false);
    record->frame->setProperty("bgWindowNumber", number);
    auto* layout = new QVBoxLayout(record->frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    record->content = new ContentWidget(record.get(), record->frame);
    record->content->setFixedSize(contentSize);
    layout->addWidget(record->content);
    record->frame->setWindowTitle(QString::fromUtf8(title.data(), static_cast<int>(title.size())));
    if (kind == WindowClass::movableModal || kind == WindowClass::applicationModal)
        record->frame->setWindowModality(Qt::ApplicationModal);
    if (kind == WindowClass::overBoard) {
        record->frame->setAttribute(Qt::WA_ShowWithoutActivating);
        // Owned by the board window, it stays above it however a window manager stacks the board.
        if (WindowRecord* board = findRecord(windownum::board)) {
            board->frame->winId();
            record->frame->winId();
            if (QWindow* own = record->frame->windowHandle()) own->setTransientParent(board->frame->windowHandle());
        }
    }
    // The content goes to the point: setGeometry places the client area, move would place the frame.
    record->frame->adjustSize();
    const QPoint contentTopLeft = placedTopLeft(placement, contentSize);
    if (hasTitleBar(record.get())) placeContent(record.get(), contentTopLeft);
    else record->frame->setGeometry(QRect(contentTopLeft, record->frame->size()));
    gWindows[number] = std::move(record);
    return true;
}

void closeWindow(int number)
{
    auto it = gWindows.find(number);
    if (it == gWindows.end()) return;
    // The panels inside the window go with it.
    std::vector<int> panels;
    for (auto& entry : gWindows)
        if (entry.second->host == number) panels.push_back(entry.first);
    for (int panel : panels) closeWindow(panel);
    it = gWindows.find(number);
    std::unique_ptr<WindowRecord> record = std::move(it->second);
    gWindows.erase(it);
    forget(record->frame);
    if (gCurrentOutput == number) gCurrentOutput = 0;
    record->closing = true;
    record->frame->hide();
    delete record->frame;
}

void closeAllWindows()
{
    std::vector<int> numbers;
    for (auto& entry : gWindows) numbers.push_back(entry.first);
    for (int n : numbers) closeWindow(n);
    gStack.clear();
    gCurrentOutput = 0;
    gActivationHandler = {};
    gCreationRefusal = {};
}

void setWindowCreationRefusal(std::function<bool(int number)> refuse) { gCreationRefusal = std::move(refuse); }

bool windowExists(int number) { return findRecord(number) != nullptr; }

WindowClass windowClass(int number)
{
    WindowRecord* record = findRecord(number);
    return record ? record->kind : WindowClass::document;
}

void showWindow(int number)
{
    WindowRecord* record = findRecord(number);
    if (!record) return;
    record->frame->show();
    if (!isPanel(record)) bringToFront(record->frame);
}

void showWindowDrawn(int number)
{
    showWindow(number);
    WindowRecord* record = findRecord(number);
    if (!record) return;
    const auto exposed = [record] {
        const QWindow* handle = record->frame->windowHandle();
        return handle && handle->isExposed();
    };
    // The window system maps the window in its own time; nothing of the program's own runs meanwhile.
    NestedLoop nested;
    QElapsedTimer waited;
    waited.start();
    while (!exposed() && waited.elapsed() < 1000) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (!exposed()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    record->frame->repaint();
}

void hideWindow(int number)
{
    WindowRecord* record = findRecord(number);
    if (!record) return;
    record->frame->hide();
    if (!isPanel(record)) forget(record->frame);
}

void showWindowFullScreen(int number)
{
    WindowRecord* record = findRecord(number);
    if (!record) return;
    record->placeUntilFramed.reset();
    record->content->setFixedSize(mainScreenRect().size());
    record->frame->setGeometry(mainScreenRect());  // not every platform moves a window it makes full screen
    record->frame->showFullScreen();
    bringToFront(record->frame);
}

QRect mainScreenRect()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 800, 600);
}

QRect mainScreenAvailableRect()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
}

bool isWindowVisible(int number)
{
    WindowRecord* record = findRecord(number);
    if (!record) return false;
    // A panel counts as shown when it would show with its window.
    if (isPanel(record)) return !record->frame->isHidden();
    return record->frame->isVisible();
}

void selectWindow(int number)
{
    WindowRecord* record = findRecord(number);
    if (!record) return;
    if (isPanel(record)) {
        record->frame->show();
        gCurrentOutput = number;
        return;
    }
    record->frame->show();
    record->frame->raise();
    record->frame->activateWindow();
    bringToFront(record->frame);
    gCurrentOutput = number;
    // Without a window manager nothing keeps the strips over the board once it is raised.
    if (number == windownum::board)
        for (auto& entry : gWindows)
            if (entry.second->kind == WindowClass::overBoard && entry.second->frame->isVisible())
                entry.second->frame->raise();
}

void setCurrentOutputWindow(int number) { gCurrentOutput = findRecord(number) ? number : 0; }

int currentOutputWindow() { return gCurrentOutput; }

std::vector<int> windowNumbers()
{
    std::vector<int> numbers;
    for (auto& entry : gWindows) numbers.push_back(entry.first);
    return numbers;
}

std::vector<int> windowStack()
{
    std::vector<int> numbers;
    for (const QPointer<QWidget>& widget : gStack) {
        if (widget.isNull() || !widget->isVisible()) continue;
        int number = windowNumberOf(widget);
        if (number != 0) {
            WindowRecord* record = findRecord(number);
            if (!record || neverFront(record)) continue;
        } else if (widget->windowType() == Qt::Tool) {
            continue;
        }
        numbers.push_back(number);
    }
    return numbers;
}

int frontWindow()
{
    std::vector<int> stack = windowStack();
    return stack.empty() ? 0 : stack.front();
}

void setWindowTitle(int number, std::string_view title)
{
    if (WindowRecord* record = findRecord(number))
        record->frame->setWindowTitle(QString::fromUtf8(title.data(), static_cast<int>(title.size())));
}

std::string windowTitle(int number)
{
    WindowRecord* record = findRecord(number);
    return record ? record->frame->windowTitle().toStdString() : std::string();
}

QRect windowContentRect(int number)
{
    WindowRecord* record = findRecord(number);
    if (!record) return {};
    return QRect(record->content->mapToGlobal(QPoint(0, 0)), record->content->size());
}

QRect windowFrameRect(int number)
{
    WindowRecord* record = findRecord(number);
    if (!record) return {};
    if (isPanel(record)) return windowContentRect(number);
    bool framed = false;
    return record->frame->geometry().marginsAdded(decorationOf(record, framed));
}

Box windowContentBox(int number)
{
    const QRect r = windowContentRect(number);
    return Box(r.x(), r.y(), r.width(), r.height());
}

QRect windowContentRectToKeep(int number)
{
    WindowRecord* record = findRecord(number);
    if (!record) return {};
    if (isPanel(record)) return windowContentRect(number);
    return QRect(placeToKeep(record), record->content->size());
}

void moveWindowContent(int number, QPoint screenTopLeft)
{
    WindowRecord* record = findRecord(number);
    // A panel stays where its window holds it.
    if (!record || isPanel(record)) return;
    if (hasTitleBar(record)) placeContent(record, screenTopLeft);
    else record->frame->setGeometry(QRect(screenTopLeft - record->content->mapTo(record->frame, QPoint(0, 0)),
                                          record->frame->size()));
}

void resizeWindowContent(int number, QSize size)
{
    if (WindowRecord* record = findRecord(number)) record->content->setFixedSize(size);
}

void setApplicationActivationHandler(std::function<void(bool active)> handler)
{
    installWatcher();
    gActivationHandler = std::move(handler);
}

WindowHandlers& windowHandlers(int number)
{
    static WindowHandlers none;
    WindowRecord* record = findRecord(number);
    if (!record) {
        none = {};
        return none;
    }
    return record->handlers;
}

QWidget* windowContent(int number)
{
    WindowRecord* record = findRecord(number);
    return record ? record->content : nullptr;
}

QWidget* windowFrame(int number)
{
    WindowRecord* record = findRecord(number);
    return record ? record->frame : nullptr;
}

void setWindowOpacity(int number, double opacity)
{
    if (QWidget* frame = windowFrame(number)) frame->setWindowOpacity(opacity);
}

int windowNumberOf(const QWidget* widget)
{
    if (!widget) return 0;
    const QWidget* top = widget->window();
    QVariant number = top->property("bgWindowNumber");
    if (!number.isValid()) return 0;
    int n = number.toInt();
    WindowRecord* record = findRecord(n);
    return record && record->frame == top ? n : 0;
}

void setWindowMenuBar(int number, QWidget* menuBar)
{
    WindowRecord* record = findRecord(number);
    if (!record) return;
    auto* layout = static_cast<QVBoxLayout*>(record->frame->layout());
    layout->setMenuBar(menuBar);
}

} // namespace platform
