#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <cstdlib>

#include "platform/gui/Controls.h"
#include "platform/gui/Drawing.h"
#include "platform/gui/MenuFile.h"
#include "platform/gui/Menus.h"
#include "platform/gui/Windows.h"
#include "tests/platformgui/GuiTestSupport.h"

using namespace platform;

namespace {

using ScreenTest = guitest::GuiTest;

// On a real X server (run the tests under xvfb-run with QT_QPA_PLATFORM=xcb): the board with its menu
// bar and a dialog over it, as a person sees them. BG_SHOT_DIR keeps a picture of the screen.
TEST_F(ScreenTest, BoardAndDialogAppearOnTheScreen)
{
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
    MenuResource resource;
    std::string error;
    ASSERT_TRUE(loadMenuResource("MenuBarEnglish", resource, error)) << error;
    installMenus(resource);
    createMenuBar(resource, "MenuBarEnglish");

    createWindow(1, WindowClass::document, "Tavrenix Backgammon", QSize(640, 420), WindowPlacement::at(QPoint(20, 20)));
    attachMenuBar("MenuBarEnglish", 1);
    windowHandlers(1).paint = [](QPainter& painter, const QRect&) {
        painter.fillRect(QRect(0, 0, 640, 420), QColor(30, 110, 60));
        painter.setPen(Qt::white);
        painter.setFont(fontFor(fontnum::geneva, 16, fontstyle::bold));
        painter.drawText(QPoint(20, 400), "Board window 1");
    };
    createStaticText(1, 15, QRect(20, 360, 400, 20), "Your turn: roll the dice.", {fontnum::system, 14});
    selectWindow(1);

    createWindow(222, WindowClass::movableModal, "Preferences", QSize(360, 230), WindowPlacement::fromBoard(QPoint(140, 60)));
    createTabControl(222, 3, QRect(10, 10, 340, 28), {"Rules", "Moving", "Sound"});
    createCheckBox(222, 10, QRect(20, 50, 200, 24), "Use the doubling cube", 1);
    createCheckBox(222, 11, QRect(20, 76, 200, 24), "Jacoby rule", 2);
    createMenu(15, "Skill");
    appendMenuItems(15, "Beginner;Novice;Intermediate;Advanced;Expert");
    createPopup(222, 60, QRect(20, 106, 160, 26), 15, 3);
    createRadioGroup(222, 17, QRect(200, 50, 150, 80));
    addRadioButton(222, 17, 18, QRect(200, 50, 150, 24), "Normal roll");
    addRadioButton(222, 17, 19, QRect(200, 76, 150, 24), "Winner starts");
    setControlValue(222, 17, 2);
    createEditField(222, 5, QRect(20, 142, 320, 26), "Zoë & <b>Ada</b>");
    createPushButton(222, 2, QRect(170, 190, 80, 28), "Cancel");
    createPushButton(222, 1, QRect(260, 190, 80, 28), "OK");
    setDefaultButton(222, 1);
    selectWindow(222);
    EXPECT_EQ(frontWindow(), 222);

    // The X server maps and paints in its own time, slower on a busy machine: look until the board shows.
    const QRect board = windowContentRect(1);
    QImage screen;
    guitest::settleUntil([&] {
        screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        return !screen.isNull() && screen.pixelColor(board.left() + 5, board.bottom() - 40) == QColor(30, 110, 60);
    });
    guitest::settle(200);  // the dialog over it has painted too
    screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    ASSERT_FALSE(screen.isNull());
    EXPECT_EQ(screen.pixelColor(board.left() + 5, board.bottom() - 40), QColor(30, 110, 60));
    if (const char* folder = std::getenv("BG_SHOT_DIR")) {
        EXPECT_TRUE(saveImagePng(screen, std::string(folder) + "/screen.png"));
        if (const char* hold = std::getenv("BG_SHOT_HOLD_MS")) guitest::settle(std::atoi(hold));
    }
}

// The strip over the board (what spoken commands heard) stays in sight when the board is made the active
// window again, as it is at once after the strip opens, with or without a window manager.
TEST_F(ScreenTest, AStripOverTheBoardStaysOverItWhenTheBoardIsActivated)
{
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
    const QColor felt(30, 110, 60), strip(250, 250, 240);
    ASSERT_TRUE(createWindow(1, WindowClass::document, "Board", QSize(640, 420), WindowPlacement::at(QPoint(40, 60))));
    windowHandlers(1).paint = [felt](QPainter& painter, const QRect&) { painter.fillRect(QRect(0, 0, 640, 420), felt); };
    selectWindow(1);
    ASSERT_TRUE(createWindow(7, WindowClass::overBoard, "", QSize(150, 25), WindowPlacement::fromBoard(QPoint(245, 198))));
    windowHandlers(7).paint = [strip](QPainter& painter, const QRect&) { painter.fillRect(QRect(0, 0, 150, 25), strip); };
    showWindow(7);
    selectWindow(1);
    EXPECT_EQ(frontWindow(), 1);
    const QPoint inStrip = windowContentRect(7).center(), onFelt = windowContentRect(1).topLeft() + QPoint(20, 20);
    const auto shows = [&](const QImage& screen) {
        return !screen.isNull() && screen.pixelColor(onFelt) == felt && screen.pixelColor(inStrip) == strip;
    };
    QImage screen;
    guitest::settleUntil([&] {
        screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        return shows(screen);
    });
    guitest::settle(300);  // a window manager raising the board has done so
    screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    EXPECT_TRUE(shows(screen)) << "the strip is hidden under the board";
    if (const char* folder = std::getenv("BG_SHOT_DIR")) {
        const bool managed = std::getenv("BG_WINDOW_MANAGER") != nullptr;
        EXPECT_TRUE(saveImagePng(screen, std::string(folder) + (managed ? "/strip-managed.png" : "/strip.png")));
    }
}

// A window opened where its title bar would be above the screen (a place an older build saved, or one
// saved on a larger screen) comes in just far enough to be taken and moved; a place on the screen is
// kept exactly. BG_WINDOW_MANAGER says a window manager frames the windows, which it must have done.
TEST_F(ScreenTest, AWindowOpenedAtASavedPlaceKeepsItsFrameOnTheScreen)
{
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
    const bool managed = std::getenv("BG_WINDOW_MANAGER") != nullptr;
    const QRect area = mainScreenAvailableRect();
    const QSize size(500, 300);
    struct Case {
        QPoint asked;
        bool kept;
    };
    const Case cases[] = {{QPoint(area.left() + 100, area.top()), false},
                          {QPoint(area.left() + 100, area.top() + 3), false},
                          {QPoint(area.left() - 60, area.top() - 40), false},
                          {area.bottomRight() + QPoint(400, 300), false},
                          {area.topLeft() + QPoint(200, 300), true}};
    int number = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.asked.x() << "," << c.asked.y());
        ASSERT_TRUE(createWindow(number, WindowClass::document, "Saved place", size, WindowPlacement::at(c.asked)));
        showWindow(number);
        QWidget* frame = windowFrame(number);
        const auto framed = [&] { return frame->frameGeometry().top() < frame->geometry().top(); };
        guitest::settleUntil([&] { return (!managed || framed()) && area.contains(frame->frameGeometry()); });
        guitest::settle(100);  // nothing moves it again
        if (managed) {
            EXPECT_TRUE(framed()) << "the window manager gave the window no title bar";
        }
        EXPECT_TRUE(area.contains(frame->frameGeometry()));
        EXPECT_EQ(windowContentRect(number).size(), size);
        if (c.kept) {
            EXPECT_EQ(windowContentRect(number).topLeft(), c.asked);
        }
        ++number;
    }
    // Grown where it stands, past the screen's lower edge, the last one moves up to stay on the screen.
    QWidget* grown = windowFrame(number - 1);
    resizeWindowContent(number - 1, QSize(500, area.height() - 200));
    const int tall = area.height() - 200;
    guitest::settleUntil([&] { return grown->height() >= tall && area.contains(grown->frameGeometry()); });
    EXPECT_GE(grown->height(), tall);
    EXPECT_TRUE(area.contains(grown->frameGeometry()));
    EXPECT_EQ(windowContentRect(number - 1).size(), QSize(500, area.height() - 200));
    if (const char* folder = std::getenv("BG_SHOT_DIR")) {
        const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        EXPECT_TRUE(saveImagePng(screen, std::string(folder) + (managed ? "/saved-places-managed.png" : "/saved-places.png")));
    }
}

} // namespace
