/*
 * Runs real modal loops and ends them from within. Because runModalDialog blocks until its dialog
 * is done, a test first schedules clicks, keys or private events with later(), then makes the call
 * and checks the result, 255 for OK and 0 for Cancel. Private events that reach the pump rather
 * than the loop are noted in `delivered`.
 */
#include <QTimer>

#include "platform/core/PrivateEvents.h"
#include "platform/gui/Controls.h"
#include "platform/gui/EventPump.h"
#include "platform/gui/ModalDialog.h"
#include "platform/gui/Windows.h"
#include "tests/platformgui/GuiTestSupport.h"

using namespace platform;

namespace {

class ModalDialogTest : public guitest::GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        installPrivateEventPump([this](const PrivateEvent& event) { delivered.push_back(event.kind); });
        createWindow(1, WindowClass::document, "Board", QSize(300, 200));
        selectWindow(1);
    }
    void TearDown() override
    {
        // The pump's handler writes to `delivered` through this fixture, so it has to go before
        // the fixture does.
        removePrivateEventPump();
        GuiTest::TearDown();
    }

    // Buttons are numbered from 1 and stand 40 pixels apart, so button 3 starts at x = 90. Edit
    // field 20 is there to receive the keys.
    void buildWindow(int number, int buttons)
    {
        createWindow(number, WindowClass::applicationModal, "Information", QSize(380, 200));
        for (int id = 1; id <= buttons; ++id)
            createPushButton(number, id, QRect(10 + 40 * (id - 1), 160, 36, 24), std::to_string(id));
        createEditField(number, 20, QRect(10, 10, 200, 24), "");
    }

    // Runs `action` once the loop is running.
    static void later(std::function<void()> action) { QTimer::singleShot(10, std::move(action)); }

    std::vector<int> delivered;
};

TEST_F(ModalDialogTest, ButtonsOneAndTwoEndWithOkAndCancel)
{
    buildWindow(500, 2);
    later([] { QTest::mouseClick(controlWidget(500, 1), Qt::LeftButton); });
    EXPECT_EQ(runModalDialog(500), 255);
    later([] { QTest::mouseClick(controlWidget(500, 2), Qt::LeftButton); });
    EXPECT_EQ(runModalDialog(500), 0);
    EXPECT_EQ(modalDialogWindow(), 0);
}

TEST_F(ModalDialogTest, ReturnAndEnterEndWithOkEscapeCancels)
{
    buildWindow(500, 2);
    struct Case {
        Qt::Key key;
        std::uint8_t result;
    };
    for (Case c : {Case{Qt::Key_Return, 255}, Case{Qt::Key_Enter, 255}, Case{Qt::Key_Escape, 0}}) {
        later([c] { QTest::keyClick(controlWidget(500, 20), c.key); });
        EXPECT_EQ(runModalDialog(500), c.result) << c.key;
    }
}

TEST_F(ModalDialogTest, EscapeWithoutACancelButtonEndsNothing)
{
    buildWindow(500, 1);
    later([] {
        QTest::keyClick(controlWidget(500, 20), Qt::Key_Escape);
        // The loop is still running after Escape, so the click that follows is needed to end it;
        // without that the test would hang.
        EXPECT_EQ(modalDialogWindow(), 500);
        QTest::mouseClick(controlWidget(500, 1), Qt::LeftButton);
    });
    EXPECT_EQ(runModalDialog(500), 255);
}

TEST_F(ModalDialogTest, ButtonsThreeToEightGiveCommandsOneToSix)
{
    buildWindow(250, 8);
    int first = 0;
    std::vector<int> commands;
    ModalCallbacks callbacks;
    // Commands are the button number less 2, so buttons 5 and 8 give 3 and 6. The first command
    // keeps the loop running and the second ends it with OK.
    callbacks.command = [&](int command) {
        commands.push_back(command);
        if (first == 0) {
            first = command;
            return ModalStep::keepRunning;
        }
        return ModalStep::endOk;
    };
    // The dice entry: Return does nothing there.
    callbacks.key = [](const KeyPress& key) { return key.character == 13 || key.character == 3; };
    // If the key callback did not take Return, the loop would end with OK before either click and
    // no command would be recorded.
    later([] {
        QTest::keyClick(controlWidget(250, 20), Qt::Key_Return);
        QTest::mouseClick(controlWidget(250, 5), Qt::LeftButton);
        QTest::mouseClick(controlWidget(250, 8), Qt::LeftButton);
    });
    EXPECT_EQ(runModalDialog(250, callbacks), 255);
    EXPECT_EQ(commands, (std::vector<int>{3, 6}));
}

TEST_F(ModalDialogTest, PrivateOkAndCancelGoToTheLoopAndOtherKindsWait)
{
    buildWindow(500, 2);
    // Kind 100 is posted first, yet the loop acts on kind 1 and leaves 100 for the pump to deliver
    // once the loop has ended.
    later([] {
        privateEvents().post(100, false);
        privateEvents().post(1, false);
    });
    EXPECT_EQ(runModalDialog(500), 255);
    EXPECT_TRUE(delivered.empty()) << "a turn step ran inside the modal loop";
    guitest::settleUntil([this] { return !delivered.empty(); });
    EXPECT_EQ(delivered, (std::vector<int>{100}));

    later([] { privateEvents().post(2, false); });
    EXPECT_EQ(runModalDialog(500), 0);
}

TEST_F(ModalDialogTest, NestedLoopsEndInnermostFirst)
{
    buildWindow(500, 2);
    buildWindow(253, 2);
    // 99 is neither possible result, so the check at the end proves that the inner loop returned
    // one.
    std::uint8_t inner = 99;
    // This action runs inside the loop of 500 and starts a second loop there. The click it
    // schedules first fires within that inner loop.
    later([&] {
        later([] { QTest::mouseClick(controlWidget(253, 2), Qt::LeftButton); });
        inner = runModalDialog(253);
        EXPECT_EQ(modalDialogWindow(), 500);
        closeWindow(253);  // as every caller does; until then it keeps the window under it blocked
        QTest::mouseClick(controlWidget(500, 1), Qt::LeftButton);
    });
    EXPECT_EQ(runModalDialog(500), 255);
    EXPECT_EQ(inner, 0);
}

TEST_F(ModalDialogTest, ClosingTheWindowEndsTheLoop)
{
    buildWindow(500, 2);
    later([] { closeWindow(500); });
    EXPECT_EQ(runModalDialog(500), 0);
    EXPECT_EQ(runModalDialog(501), 0);  // missing window
}

} // namespace
