// The one-line information dialog, the about box, the credits, the speech-off and swap-dice questions
// and the newer-version notice.
// Before the Qt headers: their keyword macros clash with the board records' field names.
#include "board/BoardCoordinates.h"

#include "tests/dialogs/DialogFixture.h"

#include "dialogs/InfoDialogs.h"
#include "model/GameState.h"
#include "model/Settings.h"
#include "platform/core/Clock.h"
#include "speech/SpeechRecognition.h"
#include "tests/support/TextFit.h"

#include <QLabel>

namespace bgtest {
namespace {

using InfoDialogsTest = DialogTest;

// Opens the dialog with one line and with two, then once more with a line too wide for the
// smallest window, and compares the window and its text field with the sizes each text must give.
TEST_F(InfoDialogsTest, OneLineDialogSizesToItsLines)
{
    struct Case { std::string line1, line2; int height, fieldHeight; };
    // One-letter lines leave the width at 100. The second line adds 40 to the window's height and
    // 41 to the field's, so 100 and 19 become 140 and 60.
    for (const Case& c : {Case{"a", "", 100, 19}, Case{"a", "b", 140, 60}}) {
        oneLineDialog(c.line1, c.line2);
        constexpr int W = dlg::_oneLineWindow;
        EXPECT_EQ(platform::windowTitle(W), "Information");
        EXPECT_EQ(platform::windowContentRect(W).size(), QSize(100, c.height));
        EXPECT_EQ(platform::controlRect(W, 3).height(), c.fieldHeight);
        // The two lines drawn apart, with the blank line between them.
        const std::string shown = text(W, 3);
        EXPECT_EQ(shown.find(c.line1), 0u) << shown;
        // With an empty second line the substring starts at the very end and is empty too, so it
        // is the second case that gives this check its meaning.
        EXPECT_EQ(shown.substr(shown.size() - c.line2.size()), c.line2) << shown;
        EXPECT_EQ(textfit::drawnLines(platform::controlWidget(W, 3)), c.line2.empty() ? 1 : 2);
        const auto* label = qobject_cast<QLabel*>(platform::controlWidget(W, 3));
        ASSERT_NE(label, nullptr);
        // The label keeps both line breaks even when the second line is empty. The text "a\n\n"
        // still counts as one drawn line above, and "a\n\nb" as two.
        EXPECT_EQ(label->text().toStdString(), c.line1 + "\n\n" + c.line2) << "as drawn";
        key(Qt::Key_Return);
        EXPECT_FALSE(platform::windowExists(W));
    }
    const std::string wide(80, 'M');
    oneLineDialog("x", wide);
    // The first line is a single letter, so the width has to come from the second: its measured
    // width plus 40, and no longer the 100 seen above.
    EXPECT_EQ(platform::windowContentRect(dlg::_oneLineWindow).width(), dlg::textWidthAt(wide, 14, 1) + 40);
}

TEST_F(InfoDialogsTest, AboutShowsTheBoardLinesOnlyForANamedBoard)
{
    // Has to run before the version text is asked for; the about box must then show the same text
    // in control 11.
    setProgramConstants();
    EXPECT_EQ(buildVersionString(), "Version 8.9.9");
    for (bool named : {false, true}) {
        gBoardInfoName = named ? "Oak" : "";
        gBoardInfoAuthor = named ? "Kim" : "";
        aboutDialog();
        constexpr int W = dlg::_aboutWindow;
        // The board's name and author make the box 50 taller, 238 instead of 188, and control 13
        // exists in that case alone.
        EXPECT_EQ(platform::windowContentRect(W).height(), named ? 238 : 188);
        EXPECT_EQ(platform::controlExists(W, 13), named);
        EXPECT_EQ(text(W, 11), "Version 8.9.9");
        if (named) {
            EXPECT_EQ(text(W, 13), msg(346) + "Oak");
        }
        // The support address follows the last line shown, 28 below.
        const int last = named ? 14 : 12;
        EXPECT_EQ(platform::controlRect(W, 15).top(), platform::controlRect(W, last).top() + 28);
        // Escape must leave the box open and in front. Return closes it, which also clears the
        // board so that the second pass can open the box again.
        key(Qt::Key_Escape);
        EXPECT_EQ(front(), W);
        key(Qt::Key_Return);
        EXPECT_FALSE(platform::windowExists(W));
    }
}

TEST_F(InfoDialogsTest, AboutAndCreditsOpenOnlyOverTheBareBoard)
{
    // Any open dialog is enough to hold the other two back; the one-line dialog plays that part
    // until Return closes it, after which the credits open.
    oneLineDialog("busy", "");
    aboutDialog();
    creditsDialog();
    EXPECT_FALSE(platform::windowExists(dlg::_aboutWindow));
    EXPECT_FALSE(platform::windowExists(dlg::_creditsWindow));
    key(Qt::Key_Return);
    creditsDialog();
    constexpr int W = dlg::_creditsWindow;
    EXPECT_EQ(text(W, 3), msg(207));
    EXPECT_EQ(text(W, 16), msg(370));
    EXPECT_EQ(platform::windowTitle(W), msg(206));
}

TEST_F(InfoDialogsTest, SpeechOffQuestion)
{
    // Escape means no and leaves speech on; Return means yes and turns it off. Either answer
    // closes the window, so the question is asked twice.
    gSoundSpeech.speech = kTrue;
    turnSpeechOffDialog();
    key(Qt::Key_Escape);
    EXPECT_EQ(gSoundSpeech.speech, kTrue);
    EXPECT_FALSE(platform::windowExists(dlg::_turnSpeechOffWindow));
    turnSpeechOffDialog();
    key(Qt::Key_Return);
    EXPECT_EQ(gSoundSpeech.speech, kFalse);
}

TEST_F(InfoDialogsTest, SwapDiceAnswersSetTheFlagAndPutTheModelBack)
{
    // The 23 stands for whatever model was in force before. The question puts the simple dialog
    // model in its place while it is open, and both answers must bring 23 back.
    gActiveLanguageModel = 23;
    askSwapDice();
    EXPECT_EQ(gActiveLanguageModel, gLanguageModels[srmodel::_simpleDialogModel]);
    key(Qt::Key_Return);
    EXPECT_EQ(gGame.swapOpeningDiceOnce, kTrue);
    EXPECT_EQ(gActiveLanguageModel, 23);
    askSwapDice();
    key(Qt::Key_Escape);
    // The flag was still set from the first answer, so this shows that Escape clears it and does
    // not merely leave it alone.
    EXPECT_EQ(gGame.swapOpeningDiceOnce, kFalse);
    EXPECT_EQ(gActiveLanguageModel, 23);
}

TEST_F(InfoDialogsTest, SplitTextLines)
{
    struct Case { std::string in, out; };
    // The input holds a backslash and the letter r as two characters, and the pair becomes one
    // carriage return: "one\\rtwo" has 8 characters going in and 7 coming out. Pairs at the start,
    // at the end and side by side count too, while a backslash before another letter stays.
    for (const Case& c : {Case{"one\\rtwo", "one\rtwo"}, Case{"plain", "plain"}, Case{"\\rx", "\rx"},
                          Case{"x\\r", "x\r"}, Case{"a\\r\\rb", "a\r\rb"}, Case{"back\\slash", "back\\slash"}})
        EXPECT_EQ(splitTextLines(c.in), c.out) << c.in;
}

// Replaces the steps the notice hands to the rest of the program with ones that write to calls, so
// that a test can check which of them ran and in what order.
class NewerVersionTest : public DialogTest {
protected:
    bool started = false;
    void SetUp() override
    {
        DialogTest::SetUp();
        dialogs::Hooks& h = dialogs::hooks();
        h.startFirstGame = record("firstGame");
        // The two hooks share started: the first OK sets it through setFirstGameStarted, and a
        // later notice then reads that the first game has already begun.
        h.firstGameStarted = [this] { return started; };
        h.setFirstGameStarted = [this] { started = true; };
        // The address goes into the list with the entry, so the home page set below must appear as
        // "web home".
        h.openWebPage = [this](std::string_view url) { calls.push_back("web " + std::string(url)); };
        h.selectSpeechModelForButtons = record("buttonsModel");
        gHomePageUrl = "home";
    }
};

TEST_F(NewerVersionTest, BodyStartsWithTheNoteOrMessage374)
{
    // Six characters follow the message: two carriage returns and the four letters of "news". The
    // rest of the body is left out here and compared in the next check.
    EXPECT_EQ(newerVersionBody("news").substr(0, msg(374).size() + 6), msg(374) + "\r\rnews");
    dialogs::hooks().latestVersionNote = [] { return std::string("note"); };
    // A note takes the place of message 374. The closing message 368 goes through splitTextLines,
    // so its written line breaks have become real ones.
    EXPECT_EQ(newerVersionBody("news"), "note\r\rnews\r\r" + splitTextLines(msg(368)));
}

TEST_F(NewerVersionTest, EscapeOnlyRecordsTheDateAndOkStartsTheFirstGameOnce)
{
    // Emptied first, so that today's date found below must have been stored by the notice, and
    // while its window was still open.
    gLastShownDate = "";
    newerVersionDialog("A newer version");
    EXPECT_EQ(platform::controlRect(dlg::_newerVersionWindow, 500).width(), 375);
    key(Qt::Key_Escape);
    EXPECT_EQ(front(), dlg::_newerVersionWindow);
    EXPECT_EQ(gLastShownDate.str(), platform::todayText());
    EXPECT_EQ(calls, std::vector<std::string>{"buttonsModel"});
    calls.clear();
    key(Qt::Key_Return);
    EXPECT_FALSE(platform::windowExists(dlg::_newerVersionWindow));
    EXPECT_EQ(gDontShowNewerVersion, kFalse);
    // The board's model comes back twice: from the close step, and from the notice's last step.
    EXPECT_EQ(calls, (std::vector<std::string>{"buttonsModel", "firstGame", "buttonsModel"}));
    calls.clear();
    newerVersionDialog("again");
    click(dlg::_newerVersionWindow, 126);
    // No "firstGame" this time, because started is true since the first OK.
    EXPECT_EQ(calls, (std::vector<std::string>{"buttonsModel", "web home", "buttonsModel"}));
}

TEST_F(NewerVersionTest, TheBoxBySpokenCommandOrClickDecidesWhetherTheNoticeComesBack)
{
    newerVersionDialog("x");
    // Each command or click turns the box over: two commands go from 0 to 1 and back to 0, and the
    // click then leaves it at 1, which the spoken OK stores as "do not show".
    command(dlg::_doNotShowAgain);
    command(dlg::_doNotShowAgain);
    EXPECT_EQ(value(dlg::_newerVersionWindow, 500), 0);
    click(dlg::_newerVersionWindow, 500);
    EXPECT_EQ(front(), dlg::_newerVersionWindow);
    command(dlg::_okBtn);
    EXPECT_EQ(gDontShowNewerVersion, kTrue);
}

} // namespace
} // namespace bgtest
