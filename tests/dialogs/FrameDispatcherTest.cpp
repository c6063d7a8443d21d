// The close step, the button animation flags, the check-box sync and the dispatcher's own branches.
#include "tests/dialogs/DialogFixture.h"

#include "dialogs/GameDialogs.h"
#include "dialogs/InfoDialogs.h"
#include "dialogs/ModalWindows.h"
#include "dialogs/PreferencesDialog.h"
#include "model/MatchPlay.h"
#include "model/MatchState.h"
#include "platform/core/Log.h"
#include "speech/SpeechRecognition.h"
#include "speech/SpokenCommands.h"
#include "speech/WhatCanISay.h"

namespace bgtest {
namespace {

using FrameTest = DialogTest;

// Sends commands, keys and clicks through the dispatcher and checks which window is left in front,
// what gActiveDialog and gPreviousDialog hold, and which hooks ran. Many tests create a bare
// window, select it and set gActiveDialog by hand, which isolates one dispatcher branch from the
// code that normally opens that dialog. The new-match tests open the real dialog instead and
// follow its fields into the match settings and the language model.
TEST_F(FrameTest, ClosingAStackedDialogKeepsMenusDisabledAndTheLastOneReEnablesThem)
{
    // Recorded to show when the board's model is chosen: not on the first close, once on the
    // second.
    dialogs::hooks().selectSpeechModelForButtons = record("boardModel");
    oneLineDialog("first", "");
    questionDialog("second?", 2);
    EXPECT_EQ(gActiveDialog, dlg::_questionWindow);
    // The covered window is remembered here, which is how the close step finds its way back to it.
    EXPECT_EQ(gPreviousDialog, dlg::_oneLineWindow);
    closeActiveDialog();
    // The covered one-line window is front again and holds the focus; the board is not front yet.
    EXPECT_EQ(front(), dlg::_oneLineWindow);
    EXPECT_EQ(gActiveDialog, dlg::_oneLineWindow);
    // The menus belong to the board, so they stay disabled while the one-line window is still
    // open: 0 after the first close, 1 after the second.
    EXPECT_EQ(menusEnabled, 0);
    EXPECT_TRUE(calls.empty());
    closeActiveDialog();
    EXPECT_EQ(gActiveDialog, dlg::_boardWindow);
    EXPECT_EQ(gPreviousDialog, 0);
    EXPECT_EQ(menusEnabled, 1);
    EXPECT_EQ(calls, std::vector<std::string>{"boardModel"});
    // When the front window and gActiveDialog agree, closing reports nothing; the next test forces
    // them apart.
    EXPECT_TRUE(informationTexts.empty());
}

TEST_F(FrameTest, CloseReportsAFrontWindowThatIsNotTheActiveDialogAndStillClosesIt)
{
    oneLineDialog("x", "");
    // Set to a number that is not the front window's. The close step goes by the window in front,
    // 240, so that one is closed and both numbers appear in the report.
    gActiveDialog = 229;
    closeActiveDialog();
    ASSERT_EQ(informationTexts.size(), 1u);
    EXPECT_EQ(informationTexts[0], "active window 240 gActiveDialog 229");
    EXPECT_FALSE(platform::windowExists(dlg::_oneLineWindow));
    EXPECT_EQ(gActiveDialog, dlg::_boardWindow);
}

TEST_F(FrameTest, CloseWithNoNumberedWindowInFrontFallsBackToTheBoard)
{
    // The board is closed as well, so no window is left to hand the focus to. gActiveDialog must
    // still leave the stale 240 and name the board.
    platform::closeAllWindows();
    gActiveDialog = 240;
    closeActiveDialog();
    EXPECT_EQ(gActiveDialog, dlg::_boardWindow);
}

TEST_F(FrameTest, FlashAnimatesOnlyALiveButtonAndReturnSendsOkEitherWay)
{
    oneLineDialog("line", "");
    gDialogButtonLive[1] = kFalse;  // Return still closes: only the animation depends on the flag
    // The handler calls flashDialogButton(1) and then posts OK, whatever the flag says; the checks
    // below are on the closing.
    key(Qt::Key_Return);
    EXPECT_FALSE(platform::windowExists(dlg::_oneLineWindow));
    EXPECT_EQ(gActiveDialog, dlg::_boardWindow);
}

TEST_F(FrameTest, SyncCheckBoxLeavesItsStateAndEnablesAnInactiveBoxUnchecked)
{
    platform::createWindow(dlg::_boardSetupWindow, platform::WindowClass::movableModal, "", QSize(200, 100));
    platform::createCheckBox(dlg::_boardSetupWindow, 10, QRect(5, 5, 100, 18), "a", 1);
    platform::createCheckBox(dlg::_boardSetupWindow, 11, QRect(5, 30, 100, 18), "b", 2);
    // syncCheckBoxValue takes only a control id, so the window has to be made current first.
    platform::setCurrentOutputWindow(dlg::_boardSetupWindow);
    syncCheckBoxValue(10);
    syncCheckBoxValue(11);
    EXPECT_EQ(value(dlg::_boardSetupWindow, 10), 1);
    EXPECT_EQ(value(dlg::_boardSetupWindow, 11), 0);
    // Box 10 still holds 1 when it is disabled. Syncing it now enables it and sets it to 0, so an
    // old tick does not come back with the box.
    platform::disableControl(dlg::_boardSetupWindow, 10);
    syncCheckBoxValue(10);
    EXPECT_TRUE(platform::isControlEnabled(dlg::_boardSetupWindow, 10));
    EXPECT_EQ(value(dlg::_boardSetupWindow, 10), 0);
}

TEST_F(FrameTest, EscapeInAWindowWithoutACancelBranchLeavesItOpenAndInFront)
{
    oneLineDialog("line", "");
    // Escape posts Cancel, which this window does not act on; neither the front window nor
    // gActiveDialog may change.
    key(Qt::Key_Escape);
    EXPECT_EQ(front(), dlg::_oneLineWindow);
    EXPECT_EQ(gActiveDialog, dlg::_oneLineWindow);
}

TEST_F(FrameTest, ButtonHelpWindowActsOnItsIdsAndBeepsOnOthers)
{
    dialogs::Hooks& h = dialogs::hooks();
    h.systemBeep = record("beep");
    h.toggleDirection = record("toggleDirection");
    h.buildDirectionSentence = [] { return std::string("sentence"); };
    h.openWebPage = [this](std::string_view url) { calls.push_back("web " + std::string(url)); };
    platform::createWindow(dlg::_buttonHelpWindow, platform::WindowClass::movableModal, "", QSize(300, 200));
    platform::createStaticText(dlg::_buttonHelpWindow, 100, QRect(5, 5, 200, 40), "");
    // Range 1 to 11, standing at 7: the value that command 8 must copy into gMoving.pieceSpeed.
    platform::createSlider(dlg::_buttonHelpWindow, 8, QRect(5, 60, 200, 20), 1, 11, 7);
    platform::selectWindow(dlg::_buttonHelpWindow);
    gActiveDialog = dlg::_buttonHelpWindow;
    gOtherBoardsUrl = "boards-page";
    command(2);   // Escape
    command(3);
    command(7);
    command(8);
    // Command 2 beeps, 3 toggles the direction and rewrites text 100, and 7 passes the stored page
    // to the hook. Command 8 only reads the slider, so it leaves no entry.
    EXPECT_EQ(calls, (std::vector<std::string>{"beep", "toggleDirection", "web boards-page"}));
    EXPECT_EQ(text(dlg::_buttonHelpWindow, 100), "sentence");
    EXPECT_EQ(gMoving.pieceSpeed, 7);
    EXPECT_EQ(front(), dlg::_buttonHelpWindow);
    command(1);
    EXPECT_FALSE(platform::windowExists(dlg::_buttonHelpWindow));
}

TEST_F(FrameTest, ButtonHelpSixClosesItAndOpensThePreferences)
{
    platform::createWindow(dlg::_buttonHelpWindow, platform::WindowClass::movableModal, "", QSize(300, 200));
    platform::selectWindow(dlg::_buttonHelpWindow);
    gActiveDialog = dlg::_buttonHelpWindow;
    // Closing makes the board active, so the preferences have to open after the close step;
    // otherwise gActiveDialog would not end on them.
    command(6);
    EXPECT_FALSE(platform::windowExists(dlg::_buttonHelpWindow));
    EXPECT_EQ(gActiveDialog, dlg::_preferencesWindow);
    EXPECT_EQ(front(), dlg::_preferencesWindow);
}

TEST_F(FrameTest, BoardSetupOkReadsClosesAndStartsWhileOtherIdsGoToTheDiceControls)
{
    dialogs::Hooks& h = dialogs::hooks();
    h.readSetupControls = record("read");
    // The hook looks at the front window while it runs, so its entry shows whether the setup
    // window had already closed.
    h.startFromSetup = [this] { calls.push_back(front() == dlg::_boardWindow ? "start over board" : "start"); };
    h.updateSetupDiceControls = [this](int id) { calls.push_back("dice " + std::to_string(id)); };
    platform::createWindow(dlg::_boardSetupWindow, platform::WindowClass::movableModal, "", QSize(200, 100));
    platform::createPushButton(dlg::_boardSetupWindow, 1, QRect(5, 5, 60, 20), "OK");
    platform::selectWindow(dlg::_boardSetupWindow);
    gActiveDialog = dlg::_boardSetupWindow;
    command(2);
    command(10);
    key(Qt::Key_Return);
    // Even 2, which is Cancel elsewhere, goes to the dice controls here. On OK the controls are
    // read while their window still exists, and the game starts only once the board is in front.
    EXPECT_EQ(calls, (std::vector<std::string>{"dice 2", "dice 10", "read", "start over board"}));
}

TEST_F(FrameTest, LongTextWindowReturnsToTheWindowItCovers)
{
    platform::createWindow(dlg::_rolloutSetupWindow, platform::WindowClass::movableModal, "", QSize(200, 100));
    platform::selectWindow(dlg::_rolloutSetupWindow);
    platform::createWindow(dlg::_largeMessageDoneWindow, platform::WindowClass::movableModal, "", QSize(200, 100));
    platform::selectWindow(dlg::_largeMessageDoneWindow);
    // Set by hand to the window underneath, since neither window was opened by its own dialog
    // function.
    gPreviousDialog = dlg::_rolloutSetupWindow;
    gActiveDialog = dlg::_largeMessageDoneWindow;
    command(2);
    EXPECT_TRUE(platform::windowExists(dlg::_largeMessageDoneWindow));
    command(1);
    EXPECT_FALSE(platform::windowExists(dlg::_largeMessageDoneWindow));
    EXPECT_EQ(front(), dlg::_rolloutSetupWindow);
    EXPECT_EQ(gActiveDialog, dlg::_rolloutSetupWindow);
    // This branch leaves 1 here, not the 0 that closeActiveDialog leaves after the last dialog.
    // The menus stay disabled because a dialog is still open.
    EXPECT_EQ(gPreviousDialog, 1);
    EXPECT_EQ(menusEnabled, 0);
}

TEST_F(FrameTest, HelpWindowEndsOnlyThroughItsCloseBox)
{
    dialogs::hooks().closeHelpWindow = record("closeHelp");
    platform::createWindow(dlg::_helpWindow, platform::WindowClass::document, "", QSize(200, 100));
    platform::selectWindow(dlg::_helpWindow);
    gActiveDialog = dlg::_helpWindow;
    command(1);
    command(2);
    EXPECT_TRUE(calls.empty());
    // command() sends only _dialogCommand, so the close box needs this direct call with its own
    // event.
    handleCEDialogEvents(dlg::_dialogWindowClosed, 0);
    EXPECT_EQ(calls, std::vector<std::string>{"closeHelp"});
}

TEST_F(FrameTest, WhatCanISayClosesOnOkAndPutsBackTheSavedPreviousWindow)
{
    platform::createWindow(dlg::_whatCanISayWindow, platform::WindowClass::movableModal, "", QSize(200, 100));
    platform::selectWindow(dlg::_whatCanISayWindow);
    gActiveDialog = dlg::_whatCanISayWindow;
    // Only the number is carried over; no window 227 has to exist. OK must copy it back into
    // gPreviousDialog.
    gSavedPreviousDialog = 227;
    command(2);
    EXPECT_TRUE(platform::windowExists(dlg::_whatCanISayWindow));
    command(1);
    EXPECT_FALSE(platform::windowExists(dlg::_whatCanISayWindow));
    EXPECT_EQ(gPreviousDialog, 227);
}

TEST_F(FrameTest, ToolWindowsGoToTheirBranchAndItsAnswerDecidesTheTail)
{
    std::vector<std::string> seen;
    // Captures the local list by reference, which holds because the hook is called only within
    // this test.
    dialogs::hooks().toolsDialogEvent = [&](int window, int event, int id) {
        seen.push_back(std::to_string(window) + "/" + std::to_string(event) + "/" + std::to_string(id));
        return false;
    };
    platform::createWindow(dlg::_endGameWindow, platform::WindowClass::movableModal, "", QSize(200, 100));
    platform::selectWindow(dlg::_endGameWindow);
    gActiveDialog = dlg::_endGameWindow;
    command(119);
    // Window, event and id in that order: the end-game window is 227, _dialogCommand is 23, and
    // 119 is the id sent.
    EXPECT_EQ(seen, std::vector<std::string>{"227/23/119"});
}

class NewMatchTest : public DialogTest {
protected:
    void open()
    {
        newMatchDialog();
        ASSERT_EQ(front(), dlg::_newMatchWindow);
    }
};

TEST_F(NewMatchTest, OpensWithItsDefaultsAndTheMatchModel)
{
    // An arbitrary number, easy to recognise: the dialog must save it in gPreviousLanguageModel
    // before it switches to the match model.
    gActiveLanguageModel = 77;
    open();
    EXPECT_EQ(text(dlg::_newMatchWindow, 125), "11");
    EXPECT_EQ(text(dlg::_newMatchWindow, 14), "0");
    EXPECT_EQ(text(dlg::_newMatchWindow, 16), "0");
    EXPECT_EQ(value(dlg::_newMatchWindow, 11), 1);
    EXPECT_EQ(title(dlg::_newMatchWindow, 1), msg(33));
    EXPECT_EQ(gPreviousLanguageModel, 77);
    EXPECT_EQ(gActiveLanguageModel, gLanguageModels[srmodel::_matchPlayModel]);
    EXPECT_EQ(menusDisabled, 1);
}

TEST_F(NewMatchTest, OkStartsTheMatchWithTheTypedValues)
{
    open();
    typeInto(dlg::_newMatchWindow, 125, "7");
    typeInto(dlg::_newMatchWindow, 14, "6");
    typeInto(dlg::_newMatchWindow, 16, "2");
    click(dlg::_newMatchWindow, 1);
    EXPECT_FALSE(platform::windowExists(dlg::_newMatchWindow));
    // 2 is match play; 1, as the refusal and cancel tests check, means no match was started.
    EXPECT_EQ(gPlayType, 2);
    EXPECT_EQ(gMatchLength, 7);
    // OK moves on to the roll model; only Cancel puts the earlier model back.
    EXPECT_EQ(gActiveLanguageModel, gLanguageModels[srmodel::_rollModel]);
}

TEST_F(NewMatchTest, RefusedValuesKeepTheDialogOpenAndStartNoMatch)
{
    open();
    typeInto(dlg::_newMatchWindow, 125, "5");
    // A 9 in this field does not fit a match length of 5, so OK is refused with one message and
    // the dialog stays open for correction.
    typeInto(dlg::_newMatchWindow, 14, "9");
    key(Qt::Key_Return);
    EXPECT_EQ(front(), dlg::_newMatchWindow);
    EXPECT_EQ(gPlayType, 1);
    EXPECT_EQ(informationTexts.size(), 1u);
}

TEST_F(NewMatchTest, CancelPutsBackThePreviousModelAndStartsNothing)
{
    gActiveLanguageModel = 55;
    open();
    key(Qt::Key_Escape);
    EXPECT_FALSE(platform::windowExists(dlg::_newMatchWindow));
    // The model saved on opening returns, so spoken commands work as they did before the dialog.
    EXPECT_EQ(gActiveLanguageModel, 55);
    EXPECT_EQ(gPlayType, 1);
}

TEST_F(NewMatchTest, SpokenCrawfordTogglesTheBoxAndSpokenLengthFillsTheField)
{
    open();
    command(dlg::_crawfordRuleCmd);
    EXPECT_EQ(value(dlg::_newMatchWindow, 11), 0);
    command(dlg::_crawfordRuleCmd);
    EXPECT_EQ(value(dlg::_newMatchWindow, 11), 1);
    gLastSpokenCommand = "7";
    command(dlg::_matchLengthSpoken);
    // A spoken length is padded to two characters, so 7 becomes a space and 7. A word that is not
    // a number counts as 0.
    EXPECT_EQ(text(dlg::_newMatchWindow, 125), " 7");
    gLastSpokenCommand = "seven";
    command(dlg::_matchLengthSpoken);
    EXPECT_EQ(text(dlg::_newMatchWindow, 125), " 0");
    gLastSpokenCommand = "7";
    command(dlg::_matchLengthSpoken);
    command(dlg::_okBtn);
    // The leading space does not disturb reading the field: OK still gives 7.
    EXPECT_EQ(gMatchLength, 7);
}

} // namespace
} // namespace bgtest

namespace bgtest {
namespace {

TEST_F(FrameTest, LongTextOverTheBareBoardHandsTheFocusBackToTheBoardNotToZero)
{
    platform::createWindow(dlg::_largeMessageDoneWindow, platform::WindowClass::movableModal, "", QSize(200, 100));
    platform::selectWindow(dlg::_largeMessageDoneWindow);
    gActiveDialog = dlg::_largeMessageDoneWindow;
    // Zero means that no dialog was covered. Handing it on as the active window would leave no
    // valid dialog number, so the branch must turn it into the board.
    gPreviousDialog = 0;
    command(1);
    EXPECT_EQ(gActiveDialog, dlg::_boardWindow);
    EXPECT_EQ(front(), dlg::_boardWindow);
}

} // namespace
} // namespace bgtest
