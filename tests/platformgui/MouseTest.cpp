#include <QLineEdit>
#include <QMouseEvent>

#include "platform/gui/Controls.h"
#include "platform/gui/Mouse.h"
#include "platform/gui/Windows.h"
#include "tests/platformgui/GuiTestSupport.h"

using namespace platform;

namespace {

using MouseTest = guitest::GuiTest;

QMouseEvent* mouseEvent(QEvent::Type type, QWidget* widget, QPoint local, Qt::MouseButtons buttons)
{
    return new QMouseEvent(type, local, widget->mapToGlobal(local), Qt::LeftButton, buttons, Qt::NoModifier);
}

TEST_F(MouseTest, ADragFollowsTheMouseUntilTheButtonComesUpAndNothingElseIsDispatched)
{
    createWindow(1, WindowClass::document, "Board", QSize(300, 200));
    createEditField(1, 15, QRect(200, 170, 90, 24), "");
    selectWindow(1);
    QWidget* content = windowContent(1);
    int moved = 0, released = 0;
    std::vector<QPoint> path;
    bool endedByRelease = false;
    windowHandlers(1).mouseMoved = [&](const MouseInfo&) { ++moved; };
    windowHandlers(1).mouseUp = [&](const MouseInfo&) { ++released; };
    windowHandlers(1).mouseDown = [&](const MouseInfo&) {
        setCurrentOutputWindow(1);
        controlWidget(1, 15)->setFocus();
        QCoreApplication::postEvent(content, mouseEvent(QEvent::MouseMove, content, QPoint(60, 70), Qt::LeftButton));
        QCoreApplication::postEvent(controlWidget(1, 15), new QKeyEvent(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, "q"));
        QCoreApplication::postEvent(content, mouseEvent(QEvent::MouseButtonRelease, content, QPoint(80, 90), Qt::NoButton));
        for (int k = 0; k < 100; ++k) {
            if (!stillDown()) {
                endedByRelease = true;
                break;
            }
            path.push_back(mouseLocation());
        }
    };
    QTest::mousePress(content, Qt::LeftButton, Qt::NoModifier, QPoint(40, 50));
    EXPECT_TRUE(endedByRelease);
    EXPECT_EQ(mouseLocation(1), QPoint(80, 90));
    EXPECT_FALSE(isMouseButtonDown());
    EXPECT_EQ(moved, 0);
    EXPECT_EQ(released, 0);
    EXPECT_EQ(static_cast<QLineEdit*>(controlWidget(1, 15))->text(), "");
    guitest::settle();
    QTest::mouseMove(content, QPoint(10, 10));
    EXPECT_EQ(mouseLocation(1), QPoint(10, 10));
}

} // namespace
