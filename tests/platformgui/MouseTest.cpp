/*
 * Sends a press, a move and a release to the board's content and checks that each reaches its
 * window handler. Every handler writes down the event's own position beside what mouseLocation and
 * isMouseButtonDown answer at that moment, so one list of strings shows both.
 */
#include <QMouseEvent>

#include <memory>
#include <string>
#include <vector>

#include "platform/gui/Mouse.h"
#include "platform/gui/Windows.h"
#include "tests/platformgui/GuiTestSupport.h"

using namespace platform;

namespace {

using MouseTest = guitest::GuiTest;

// Sending is synchronous and leaves ownership with the sender, so the event can be freed on
// return.
void sendTo(QWidget* widget, std::unique_ptr<QMouseEvent> event) { QCoreApplication::sendEvent(widget, event.get()); }

// A mouse event of the primary button, as the window system would deliver it.
std::unique_ptr<QMouseEvent> mouseEvent(QEvent::Type type, QWidget* widget, QPoint local, Qt::MouseButtons buttons)
{
    // `buttons` is the state after the event: the left button for the press and the move, none for
    // the release.
    return std::make_unique<QMouseEvent>(type, local, widget->mapToGlobal(local), Qt::LeftButton, buttons,
                                         Qt::NoModifier);
}

// The board's drag reads the mouse from what the press, move and release events left behind.
TEST_F(MouseTest, PressMoveAndReleaseReachTheirHandlersWithTheMouseWhereTheyLeftIt)
{
    createWindow(1, WindowClass::document, "Board", QSize(300, 200));
    selectWindow(1);
    QWidget* content = windowContent(1);
    std::vector<std::string> seen;
    // The questions are asked inside the handler, so the shared mouse state has to be brought up
    // to date before the handler is called.
    auto note = [&](const char* what, const MouseInfo& info) {
        const QPoint at = mouseLocation(1);
        seen.push_back(std::string(what) + " " + std::to_string(info.where.x()) + "," + std::to_string(info.where.y()) +
                       " at " + std::to_string(at.x()) + "," + std::to_string(at.y()) +
                       (isMouseButtonDown() ? " down" : " up"));
    };
    windowHandlers(1).mouseDown = [&](const MouseInfo& info) { note("press", info); };
    windowHandlers(1).mouseMoved = [&](const MouseInfo& info) { note("move", info); };
    windowHandlers(1).mouseUp = [&](const MouseInfo& info) { note("release", info); };
    sendTo(content, mouseEvent(QEvent::MouseButtonPress, content, QPoint(40, 50), Qt::LeftButton));
    sendTo(content, mouseEvent(QEvent::MouseMove, content, QPoint(60, 70), Qt::LeftButton));
    sendTo(content, mouseEvent(QEvent::MouseButtonRelease, content, QPoint(80, 90), Qt::NoButton));
    EXPECT_EQ(seen, (std::vector<std::string>{"press 40,50 at 40,50 down", "move 60,70 at 60,70 down",
                                              "release 80,90 at 80,90 up"}));
}

} // namespace
