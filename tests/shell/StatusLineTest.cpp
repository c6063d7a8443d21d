/*
 * Drives the status line and the modal windows through real platform controls and then reads back
 * what they show. Set-up builds a board window with the status field in it and turns sound on and
 * speech off, so a message test changes just the flags it is about. It then compares the field,
 * the stored text, the beep count and the spoken texts. A modal call does not return until its
 * window closes, so the dialog tests queue their clicks and keys first and copy what they want to
 * check while the window is still open.
 */
#include <QTimer>
#include <QTest>

#include "model/Dice.h"
#include "model/ProgramConstants.h"
#include "model/RunFlags.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Windows.h"
#include "shell/ShellRecords.h"
#include "shell/Startup.h"
#include "shell/StatusLine.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/TextFit.h"

namespace {

class StatusLineTest : public shelltest::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        platform::createWindow(1, platform::WindowClass::document, "Board", QSize(800, 600));
        // The field starts empty and has the number field() reads, so the text a test finds there
        // came from a status message.
        platform::createEditField(1, 15, QRect(8, 560, 500, 22), "");
        platform::selectWindow(1);
        gSoundSpeech.sound = kTrue;
        gSoundSpeech.beepSound = kTrue;
        gSoundSpeech.speech = kFalse;
    }
    std::string field() const { return platform::getControlText(1, 15); }

    // The timer fires only once an event loop runs, which here is the loop inside the modal call
    // that follows. Queue the action before that call: placed after it, the input would come too
    // late to close the window. Actions may capture the test's locals by reference because the
    // test is still inside the call when they run.
    static void later(std::function<void()> action) { QTimer::singleShot(20, std::move(action)); }
};

TEST_F(StatusLineTest, ShowsKeepsAndBeepsOnlyWhenAllowed)
{
    showStatusMessage("Your turn", false);
    EXPECT_EQ(field(), "Your turn");
    EXPECT_EQ(gStatusText.view(), "Your turn");
    // This first message makes the one beep of the test. Later checks still expect 1, so they
    // prove that no further beep was added.
    EXPECT_EQ(beeps, 1);

    // An empty text never beeps; start-up does not beep either.
    showStatusMessage("", false);
    EXPECT_EQ(beeps, 1);
    gStartingUp = kTrue;
    showStatusMessage("Loading", false);
    EXPECT_EQ(field(), "Loading");
    EXPECT_EQ(beeps, 1);
    gStartingUp = kFalse;

    // General sound stays on here, so the beep setting alone is enough to silence a message.
    gSoundSpeech.beepSound = kFalse;
    showStatusMessage("quiet", false);
    EXPECT_EQ(beeps, 1);
}

TEST_F(StatusLineTest, SpeechSpeaksWhenAskedAndNeverBeeps)
{
    gSoundSpeech.speech = kTrue;
    // Start-up silences beeps but not speech: "Welcome" is still expected among the spoken texts.
    // The second argument asks for speech, so "silent" reaches the field without being spoken.
    gStartingUp = kTrue;
    showStatusMessage("Welcome", true);
    showStatusMessage("silent", false);
    EXPECT_EQ(spoken, std::vector<std::string>{"Welcome"});
    EXPECT_EQ(field(), "silent");
    EXPECT_EQ(beeps, 0);
}

TEST_F(StatusLineTest, RolloutChangesNothing)
{
    showStatusMessage("before", false);
    gRolloutRunning = kTrue;
    gSoundSpeech.speech = kTrue;
    showStatusMessage("during", true);
    EXPECT_EQ(field(), "before");
    EXPECT_EQ(gStatusText.view(), "before");
    EXPECT_TRUE(spoken.empty());
    // The one beep belongs to "before", sent ahead of the rollout flag. "during" adds neither a
    // beep nor speech, although speech is on and asked for.
    EXPECT_EQ(beeps, 1);
}

TEST_F(StatusLineTest, LongTextIsCutTo63Characters)
{
    const std::string seventy(70, 'x');
    showStatusMessage(seventy, false);
    EXPECT_EQ(field(), std::string(63, 'x'));
}

TEST_F(StatusLineTest, TextSizeFollowsTheBoardWidth)
{
    struct Case {
        int width;
        const char* board;
        int size;
    };
    // At width 756 the size is 12, and at 788 it is 13. The gold board gives 15 at the same 756,
    // but only with its exact spelling: a lower-case first letter falls back to 12.
    for (Case c : {Case{756, "builtInLargeBoard", 12}, Case{788, "builtInLargeBoard", 13},
                   Case{756, "Lumo's gold board", 15}, Case{756, "lumo's gold board", 12}})
        EXPECT_EQ(statusTextSizeFor(c.width, c.board), c.size) << c.width << " " << c.board;
}

TEST_F(StatusLineTest, DiceEntryWindowTakesTwoDiceAndIgnoresReturn)
{
    platform::createWindow(250, platform::WindowClass::applicationModal, "Dice", QSize(300, 120));
    // The buttons stand 35 pixels apart and are 30 wide, which leaves gaps of 5. Button 5, for
    // example, starts at 5 + 35 * 4 = 145.
    for (int id = 1; id <= 8; ++id)
        platform::createPushButton(250, id, QRect(5 + 35 * (id - 1), 60, 30, 24), std::to_string(id));
    gActiveDialog = 250;
    // Zero marks a die not yet entered, which the check between the two clicks relies on.
    gManualDice.fill(0);
    platform::selectWindow(250);
    bool stillRunningAfterFirst = false;
    later([&] {
        // Return must neither close the window nor enter a die. If it did, the first die below
        // would not be 3 or the window would be gone too early.
        QTest::keyClick(platform::controlWidget(250, 1), Qt::Key_Return);
        QTest::mouseClick(platform::controlWidget(250, 5), Qt::LeftButton);   // die 3
        // Both clicks fit a die value of button number minus 2: 5 gives 3 and 8 gives 6. The state
        // is taken between them because the second die ends the dialog.
        stillRunningAfterFirst = platform::windowExists(250) && gManualDice[1] == 0;
        QTest::mouseClick(platform::controlWidget(250, 8), Qt::LeftButton);   // die 6
    });
    EXPECT_TRUE(runModalDialog());
    EXPECT_TRUE(stillRunningAfterFirst);
    EXPECT_EQ(gManualDice[0], 3);
    EXPECT_EQ(gManualDice[1], 6);
}

TEST_F(StatusLineTest, EscapeCancelsAWindowWithASecondButton)
{
    platform::createWindow(255, platform::WindowClass::applicationModal, "Comment", QSize(300, 120));
    platform::createPushButton(255, 1, QRect(10, 80, 60, 24), "OK");
    platform::createPushButton(255, 2, QRect(80, 80, 60, 24), "Cancel");
    platform::selectWindow(255);
    // The key goes to the OK button, yet the result is false, so Escape acts for the whole window
    // and not for the focused button.
    later([] { QTest::keyClick(platform::controlWidget(255, 1), Qt::Key_Escape); });
    EXPECT_FALSE(runModalDialog());
    // The first run ended without destroying the window, so the same one can be run again and
    // confirmed with Enter.
    later([] { QTest::keyClick(platform::controlWidget(255, 1), Qt::Key_Enter); });
    EXPECT_TRUE(runModalDialog());
}

TEST_F(StatusLineTest, InformationWindowCentresOnTheBoardAndBringsADialogBack)
{
    QRect shown;
    std::string text;
    // The information window is gone when the call returns, so its place and text are copied
    // before the click on OK.
    later([&] {
        shown = platform::windowContentRect(500);
        text = platform::getControlText(500, 4);
        QTest::mouseClick(platform::controlWidget(500, 1), Qt::LeftButton);
    });
    showInformationMessage("The file could not be read.");
    EXPECT_EQ(text, "The file could not be read.");
    const QRect board = platform::windowContentRect(1);
    // Centred over the board's content (the window system may shift a frame by a pixel or two).
    EXPECT_NEAR(shown.center().x(), board.center().x(), 3);
    EXPECT_NEAR(shown.center().y(), board.center().y(), 3);
    EXPECT_EQ(shown.size(), QSize(380, 200));
    EXPECT_FALSE(platform::windowExists(500));

    // Over a dialog it is not placed on the board, and the dialog comes back to the front.
    platform::createWindow(230, platform::WindowClass::movableModal, "Dialog", QSize(200, 100));
    platform::selectWindow(230);
    // Return confirms this window, unlike the dice entry window.
    later([] { QTest::keyClick(platform::controlWidget(500, 1), Qt::Key_Return); });
    showInformationMessage("second");
    EXPECT_EQ(platform::frontWindow(), 230);
}

// A notice of several paragraphs, such as a spoken sentence that did not finish, is shown whole: the
// window grows for its lines and keeps OK under them.
TEST_F(StatusLineTest, InformationWindowGrowsForEveryLineOfALongText)
{
    // Each round adds 21 characters, so the loop stops after 12 rounds with 252.
    std::string spoken;
    while (spoken.size() < 240) spoken += "the computer doubles ";
    const std::string text = "Speech is having a problem finishing saying:\r\r'" + spoken +
                             "'\r\rIf this keeps happening, please tell us at someone@example.org.";
    std::vector<textfit::Problem> problems;
    QRect window, ok, body;
    later([&] {
        problems = textfit::checkWindow(500);
        window = platform::windowContentRect(500);
        ok = platform::controlRect(500, 1);
        body = platform::controlRect(500, 4);
        QTest::mouseClick(platform::controlWidget(500, 1), Qt::LeftButton);
    });
    showInformationMessage(text);
    EXPECT_TRUE(problems.empty()) << textfit::describe(problems);
    // A short message gets a window 200 high, so anything above that is growth. The width stays
    // fixed at 380.
    EXPECT_GT(window.height(), 200);
    EXPECT_EQ(window.width(), 380);
    EXPECT_LE(body.bottom(), ok.top());
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. OK keeps a margin of 9
    // pixels to the window's lower edge however tall the window becomes.
    EXPECT_EQ(ok.bottom() + 1, window.height() - 9);
}

TEST_F(StatusLineTest, LongTextWindowsOpenAndClose)
{
    later([] { QTest::mouseClick(platform::controlWidget(253, 1), Qt::LeftButton); });
    largeMessageNotice(400, 300, "A long notice");
    EXPECT_FALSE(platform::windowExists(253));
    EXPECT_EQ(gPreviousDialog, 0);
    EXPECT_TRUE(called("disableMenus"));
    EXPECT_TRUE(called("enableMenus"));

    // Unlike the notice above, this call returns with its window still open, so no click is
    // queued. The board, window 1, is remembered as the previous dialog.
    largeMessageDone("Title", "Body text");
    EXPECT_TRUE(platform::windowExists(259));
    EXPECT_EQ(gActiveDialog, 259);
    EXPECT_EQ(gPreviousDialog, 1);
    EXPECT_EQ(platform::getControlTitle(259, 1), "done");
    EXPECT_EQ(platform::getControlText(259, 40), "Body text");
    EXPECT_EQ(platform::windowTitle(259), "Title");
}

} // namespace
