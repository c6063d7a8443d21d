/*
 * Drives the numbered windows through real Qt widgets and reads their order, geometry and events
 * back through the same interface. A window is created hidden under its number, then shown or
 * selected, and only then takes part in the stacking order. Many tests begin with openBoard(),
 * which leaves the board, window 1, in front. Moves, resizes and activation may take effect only
 * after events have run, so the tests wait for them with settleUntil before they check what
 * follows.
 */
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QWidget>

#include <string>
#include <vector>

#include "platform/gui/Controls.h"
#include "platform/gui/MenuFile.h"
#include "platform/gui/Menus.h"
#include "platform/gui/Windows.h"
#include "tests/platformgui/GuiTestSupport.h"

using namespace platform;

namespace {

class WindowsTest : public guitest::GuiTest {
protected:
    // A failed ASSERT in here leaves only this helper, not the test that called it; the test goes
    // on without a board.
    void openBoard()
    {
        ASSERT_TRUE(createWindow(windownum::board, WindowClass::document, "Board", QSize(400, 300),
                                 WindowPlacement::at(QPoint(20, 30))));
        // Creating leaves the window hidden; selecting shows it and brings it to the front.
        selectWindow(windownum::board);
    }
};

TEST_F(WindowsTest, CreateRefusesTakenAndNonPositiveNumbers)
{
    EXPECT_TRUE(createWindow(222, WindowClass::movableModal, "A", QSize(100, 100)));
    EXPECT_FALSE(createWindow(222, WindowClass::document, "B", QSize(100, 100)));
    EXPECT_FALSE(createWindow(0, WindowClass::document, "C", QSize(100, 100)));
    EXPECT_FALSE(createWindow(-4, WindowClass::document, "D", QSize(100, 100)));
    // The refused second create with number 222 left the first window's title alone.
    EXPECT_EQ(windowTitle(222), "A");
    EXPECT_FALSE(isWindowVisible(222));  // windows start hidden
}

TEST_F(WindowsTest, StackedDialogsComeAndGoFromTheFront)
{
    openBoard();
    EXPECT_EQ(frontWindow(), 1);
    createWindow(227, WindowClass::movableModal, "End of game", QSize(300, 200));
    selectWindow(227);
    EXPECT_EQ(frontWindow(), 227);
    createWindow(224, WindowClass::movableModal, "Statistics", QSize(300, 200));
    selectWindow(224);
    // The stack lists windows from front to back.
    EXPECT_EQ(windowStack(), (std::vector<int>{224, 227, 1}));

    closeWindow(224);
    EXPECT_EQ(frontWindow(), 227);
    // A hidden window still exists but drops out of the order, so the board is front; showing it
    // again puts it back on top.
    hideWindow(227);
    EXPECT_EQ(frontWindow(), 1);
    showWindow(227);
    EXPECT_EQ(frontWindow(), 227);
}

TEST_F(WindowsTest, DrawerSpeechFeedbackAndFloatingWindowsNeverCountAsFront)
{
    openBoard();
    // These two are created as plain documents, so it is their numbers that keep them from
    // counting as front.
    for (int number : {windownum::drawer, windownum::speechFeedback}) {
        createWindow(number, WindowClass::document, "side", QSize(100, 50));
        selectWindow(number);
        EXPECT_EQ(frontWindow(), 1) << "window " << number;
    }
    // Here it is the class that decides: 300 is an ordinary number, and a floating window is
    // passed over even when selected.
    createWindow(300, WindowClass::floating, "tool", QSize(100, 50));
    selectWindow(300);
    EXPECT_EQ(frontWindow(), 1);
}

// The drawer is a panel of the board window: under the board's content while shown, the window taller by
// its height, and wherever the window goes; hidden, the window is as before.
TEST_F(WindowsTest, APanelHangsUnderTheBoardContentAndGoesWithTheWindow)
{
    EXPECT_FALSE(createWindow(windownum::drawer, WindowClass::panel, "", QSize(400, 60))) << "no board window yet";
    openBoard();
    // The height is taken before the panel exists, whatever the frame holds besides the content,
    // so that the checks can compare with exactly 60 more and with the same height again.
    const int bare = windowFrame(1)->height();
    ASSERT_TRUE(createWindow(windownum::drawer, WindowClass::panel, "", QSize(400, 60)));
    // This control serves the last check, that closing the board also removes what the panel
    // holds.
    createPushButton(windownum::drawer, 22, QRect(300, 10, 80, 20), "Close");
    EXPECT_FALSE(isWindowVisible(windownum::drawer));
    showWindow(windownum::drawer);
    EXPECT_TRUE(isWindowVisible(windownum::drawer));
    ASSERT_TRUE(guitest::settleUntil([&] { return windowFrame(1)->height() == bare + 60; }));
    const QRect board = windowContentRect(1);
    // The frame grows by the panel's height while the board's own content keeps its size.
    EXPECT_EQ(board.size(), QSize(400, 300));
    // QRect::bottom() is the last row inside the rectangle, so the panel starts one row further
    // down: a content 300 high from y = 90 ends at 389 and the panel begins at 390.
    EXPECT_EQ(windowContentRect(windownum::drawer), QRect(board.left(), board.bottom() + 1, 400, 60));
    EXPECT_EQ(frontWindow(), 1);
    EXPECT_EQ(windowStack(), (std::vector<int>{1}));

    moveWindowContent(1, QPoint(120, 90));
    ASSERT_TRUE(guitest::settleUntil([] { return windowContentRect(1).topLeft() == QPoint(120, 90); }));
    EXPECT_EQ(windowContentRect(windownum::drawer).topLeft(), QPoint(120, 390));
    // Moving the panel itself does nothing: it stays where the window holds it.
    moveWindowContent(windownum::drawer, QPoint(0, 0));
    EXPECT_EQ(windowContentRect(windownum::drawer).topLeft(), QPoint(120, 390));

    hideWindow(windownum::drawer);
    EXPECT_TRUE(guitest::settleUntil([&] { return windowFrame(1)->height() == bare; }));
    EXPECT_EQ(windowContentRect(1).size(), QSize(400, 300));
    // The panel and its controls go with the window.
    closeWindow(1);
    EXPECT_FALSE(windowExists(windownum::drawer));
    EXPECT_FALSE(controlExists(windownum::drawer, 22));
}

TEST_F(WindowsTest, AnUnnumberedWindowInFrontReadsAsZero)
{
    openBoard();
    // A plain widget made outside the numbered windows. While it is on top the answer is 0, not
    // the number of the board behind it.
    QWidget panel;
    panel.resize(100, 100);
    panel.show();
    EXPECT_EQ(frontWindow(), 0);
    panel.hide();
    EXPECT_EQ(frontWindow(), 1);
}

TEST_F(WindowsTest, CurrentOutputWindowChangesWithoutRaising)
{
    openBoard();
    createWindow(222, WindowClass::movableModal, "Preferences", QSize(300, 200));
    selectWindow(222);
    // Output goes to the board while the dialog stays in front: the two are tracked apart.
    setCurrentOutputWindow(1);
    EXPECT_EQ(currentOutputWindow(), 1);
    EXPECT_EQ(frontWindow(), 222);
    // Closing the window that receives output leaves 0, so no number of a closed window remains as
    // the target.
    closeWindow(1);
    EXPECT_EQ(currentOutputWindow(), 0);
    setCurrentOutputWindow(77);  // missing
    EXPECT_EQ(currentOutputWindow(), 0);
}

TEST_F(WindowsTest, MovableModalBlocksTheOtherWindowsButNotItself)
{
    openBoard();
    int boardHits = 0, dialogHits = 0;
    createPushButton(1, 3, QRect(10, 10, 80, 24), "Roll");
    setControlHandler(1, 3, [&] { ++boardHits; });
    // The dialog exists from here on but is still hidden, and the next click on the board counts:
    // the block begins when the dialog is shown, not when it is created.
    createWindow(222, WindowClass::movableModal, "Preferences", QSize(300, 200));
    createPushButton(222, 1, QRect(10, 10, 80, 24), "OK");
    setControlHandler(222, 1, [&] { ++dialogHits; });

    QTest::mouseClick(controlWidget(1, 3), Qt::LeftButton);
    EXPECT_EQ(boardHits, 1);
    selectWindow(222);
    QTest::mouseClick(controlWidget(1, 3), Qt::LeftButton);
    QTest::mouseClick(controlWidget(222, 1), Qt::LeftButton);
    EXPECT_EQ(boardHits, 1) << "the board took a click under a movable-modal dialog";
    EXPECT_EQ(dialogHits, 1);
    closeWindow(222);
    // With the dialog closed the board takes clicks again, which makes its second hit.
    QTest::mouseClick(controlWidget(1, 3), Qt::LeftButton);
    EXPECT_EQ(boardHits, 2);
}

TEST_F(WindowsTest, PlacementCentresOnTheScreenOrFollowsTheBoard)
{
    openBoard();
    // With no placement given, the window is centred on the main screen's available area.
    createWindow(500, WindowClass::movableModal, "Information", QSize(380, 200));
    showWindow(500);
    QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QRect content = windowContentRect(500);
    // Two pixels of tolerance cover rounding: the centre of an even width falls between two
    // pixels.
    EXPECT_NEAR(content.center().x(), area.center().x(), 2);
    EXPECT_NEAR(content.center().y(), area.center().y(), 2);

    createWindow(6, WindowClass::document, "Drawer", QSize(400, 80), WindowPlacement::fromBoard(QPoint(0, 300)));
    showWindow(6);
    // The offset counts from the top left of the board's content, not of its frame: from (20, 30)
    // the new content is asked for at (20, 330).
    EXPECT_EQ(windowContentRect(6).topLeft(), windowContentRect(1).topLeft() + QPoint(0, 300));
}

// The drawer opening near the screen's lower edge lifts the window just enough; closed again, the window
// goes back, and the place to save stays the one asked for until the user moves the window.
TEST_F(WindowsTest, AWindowLiftedByItsDrawerGoesBackAndKeepsTheUsersPlace)
{
    const QRect area = mainScreenAvailableRect();
    // The content, 300 high, ends 80 rows above the area's lower edge. A drawer of 120 therefore
    // lacks 40 rows, and the window must rise by at least that much.
    const QPoint asked(area.left() + 100, area.bottom() - 380);
    ASSERT_TRUE(createWindow(windownum::board, WindowClass::document, "Board", QSize(400, 300), WindowPlacement::at(asked)));
    selectWindow(windownum::board);
    QWidget* frame = windowFrame(windownum::board);
    ASSERT_TRUE(guitest::settleUntil([&] { return windowContentRect(1).topLeft() == asked; }));
    ASSERT_TRUE(createWindow(windownum::drawer, WindowClass::panel, "", QSize(400, 120)));
    // The height is part of the condition because the window fits the area before it has grown
    // too; without it the wait could end at once.
    const auto lifted = [&] { return frame->height() >= 300 + 120 && area.contains(frame->frameGeometry()); };

    showWindow(windownum::drawer);
    ASSERT_TRUE(guitest::settleUntil(lifted));
    EXPECT_EQ(windowContentRect(1).left(), asked.x());
    // The rectangle to save has neither the lift nor the drawer's 120 rows in it.
    EXPECT_EQ(windowContentRectToKeep(1), QRect(asked, QSize(400, 300)));
    hideWindow(windownum::drawer);
    EXPECT_TRUE(guitest::settleUntil([&] { return windowContentRect(1).topLeft() == asked; }));

    // A menu bar arriving while the window is lifted forgets nothing either.
    showWindow(windownum::drawer);
    ASSERT_TRUE(guitest::settleUntil(lifted));
    MenuResource resource;
    std::string error;
    ASSERT_TRUE(loadMenuResource("MenuBarEnglish", resource, error)) << error;
    // The menus are installed before the bar is built from the same resource, and the bar is
    // attached last.
    installMenus(resource);
    ASSERT_TRUE(createMenuBar(resource, "MenuBarEnglish"));
    attachMenuBar("MenuBarEnglish", windownum::board);
    // Waiting for the bar as well makes sure the position is checked after the bar has arrived,
    // not before.
    ASSERT_TRUE(guitest::settleUntil([&] { return lifted() && frame->findChild<QMenuBar*>(); }));
    EXPECT_EQ(windowContentRectToKeep(1).topLeft(), asked);

    // Moved by the user, the window keeps the new place: that is the one to save and to go back to.
    hideWindow(windownum::drawer);
    ASSERT_TRUE(guitest::settleUntil([&] { return windowContentRect(1).topLeft() == asked; }));
    // Moves the frame directly, past the window functions, as a drag by the user would.
    frame->move(frame->pos() + QPoint(30, -40));
    ASSERT_TRUE(guitest::settleUntil([&] { return windowContentRect(1).topLeft() == asked + QPoint(30, -40); }));
    EXPECT_EQ(windowContentRectToKeep(1).topLeft(), asked + QPoint(30, -40));
    showWindow(windownum::drawer);
    ASSERT_TRUE(guitest::settleUntil(lifted));
    hideWindow(windownum::drawer);
    EXPECT_TRUE(guitest::settleUntil([&] { return windowContentRect(1).topLeft() == asked + QPoint(30, -40); }));
}

// With two screens (run with a second one configured, see tests/CMakeLists.txt) a window is kept on the
// screen it stands on, not pulled onto the main one; a place on neither comes onto the main screen.
TEST_F(WindowsTest, OnTwoScreensAWindowStaysOnTheScreenItIsOn)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() < 2) GTEST_SKIP() << "needs a second screen";
    QScreen* second = screens[0] == QGuiApplication::primaryScreen() ? screens[1] : screens[0];
    const QRect other = second->availableGeometry();
    const QPoint asked = other.topLeft() + QPoint(200, 100);
    ASSERT_TRUE(createWindow(windownum::board, WindowClass::document, "Board", QSize(400, 300), WindowPlacement::at(asked)));
    selectWindow(windownum::board);
    EXPECT_TRUE(guitest::settleUntil([&] { return windowContentRect(1).topLeft() == asked; }));
    // Grown past that screen's lower edge, it moves up on it.
    resizeWindowContent(windownum::board, QSize(400, other.height() - 60));
    QWidget* frame = windowFrame(windownum::board);
    EXPECT_TRUE(guitest::settleUntil([&] { return frame->height() >= other.height() - 60 && other.contains(frame->frameGeometry()); }));
    EXPECT_EQ(windowContentRect(1).left(), asked.x());
    // A dialog placed from the board opens by it.
    createWindow(500, WindowClass::movableModal, "Information", QSize(300, 150), WindowPlacement::fromBoard(QPoint(40, 40)));
    showWindow(500);
    // The board's present place is read on each try, since growing has moved it up from where it
    // was asked for.
    EXPECT_TRUE(guitest::settleUntil([&] { return windowContentRect(500).topLeft() == windowContentRect(1).topLeft() + QPoint(40, 40); }));

    // The union of the screens' rectangles; a point 100 beyond its lower right corner lies on none
    // of them.
    QRect everywhere;
    for (QScreen* screen : screens) everywhere |= screen->geometry();
    createWindow(501, WindowClass::document, "Far", QSize(300, 150), WindowPlacement::at(everywhere.bottomRight() + QPoint(100, 100)));
    showWindow(501);
    EXPECT_TRUE(guitest::settleUntil([&] { return mainScreenAvailableRect().contains(windowFrame(501)->frameGeometry()); }));
}

TEST_F(WindowsTest, TheBackdropCoversTheScreen)
{
    openBoard();
    // The tiny size is there to show that the full-screen call sets the real one.
    createWindow(windownum::backdrop, WindowClass::borderless, "", QSize(10, 10));
    showWindowFullScreen(windownum::backdrop);
    selectWindow(windownum::board);
    EXPECT_EQ(windowContentRect(windownum::backdrop), mainScreenRect());
    // Unlike a panel, the backdrop, number 9, does count in the stack, here behind the board.
    EXPECT_EQ(windowStack(), (std::vector<int>{1, 9}));
}

TEST_F(WindowsTest, TheCloseBoxAsksTheHandlerAndClosesNothingByItself)
{
    openBoard();
    int asked = 0;
    windowHandlers(1).closeBox = [&] { ++asked; };
    // close() sends the same close event as the title bar's button. The handler is called once and
    // the window stays.
    windowFrame(1)->close();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(isWindowVisible(1));
    // With an empty handler the event is still refused: the window stays visible.
    windowHandlers(1).closeBox = {};
    windowFrame(1)->close();
    EXPECT_TRUE(isWindowVisible(1));
}

TEST_F(WindowsTest, ActivationIsReportedToTheWindow)
{
    std::vector<std::string> seen;
    // Created here without openBoard(), which would select the window before the handlers are in
    // place and lose the first activation.
    createWindow(1, WindowClass::document, "Board", QSize(200, 100));
    windowHandlers(1).activated = [&] { seen.push_back("board on"); };
    windowHandlers(1).deactivated = [&] { seen.push_back("board off"); };
    selectWindow(1);
    // The first report must arrive before the dialog opens, or the board might be covered before
    // it was ever active.
    ASSERT_TRUE(guitest::settleUntil([&] { return seen.size() == 1; }));
    createWindow(222, WindowClass::movableModal, "Dialog", QSize(100, 100));
    selectWindow(222);
    ASSERT_TRUE(guitest::settleUntil([&] { return seen.size() == 2; }));
    EXPECT_EQ(seen, (std::vector<std::string>{"board on", "board off"}));
}

TEST_F(WindowsTest, MouseDownReportsContentPointButtonAndModifiers)
{
    openBoard();
    std::vector<MouseInfo> downs;
    windowHandlers(1).mouseDown = [&](const MouseInfo& info) { downs.push_back(info); };
    QWidget* content = windowContent(1);
    QTest::mouseClick(content, Qt::LeftButton, Qt::NoModifier, QPoint(40, 50));
    QTest::mouseClick(content, Qt::RightButton, Qt::NoModifier, QPoint(41, 51));
    QTest::mouseClick(content, Qt::LeftButton, Qt::MetaModifier, QPoint(42, 52));
    // An assertion, because the lines below index the vector.
    ASSERT_EQ(downs.size(), 3u);
    EXPECT_EQ(downs[0].where, QPoint(40, 50));
    EXPECT_EQ(downs[0].button, 1);
    EXPECT_EQ(downs[1].button, 2);
    EXPECT_EQ(downs[2].modifiers, 0x1000u);  // Meta is the program's Control
}

} // namespace
