// The offered double, the resignations and the question dialog with its answers.
#include "tests/dialogs/DialogFixture.h"

#include "dialogs/GameDialogs.h"
#include "dialogs/InfoDialogs.h"
#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/MatchState.h"
#include "model/Players.h"
#include "model/Settings.h"
#include "shell/MenuCommands.h"
#include "speech/SpeechRecognition.h"

namespace bgtest {
namespace {

// Opens the real doubling, resignation and question dialogs and answers them by button, key or
// spoken command. The game actions behind the answers are hooks that only record their names, so a
// test can compare which action followed and in what order without playing a game. The dialogs
// also read and write shared records such as gCube, gRules, gGame and the language model, so each
// SetUp calls DialogTest::SetUp first, which resets the records, and then fills in its own values.
class CubeDoubleTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        dialogs::Hooks& h = dialogs::hooks();
        h.humanTakesDouble = [this](int answer) { calls.push_back("take " + std::to_string(answer)); };
        h.humanDropsDouble = record("drop");
        h.showPipCount = record("pips");
        h.showRollsLeft = record("rolls");
        h.showCubeAdvice = [this](int kind) { calls.push_back("advice " + std::to_string(kind)); };
        // A value of 2 under a maximum of 64 leaves room for a beaver, so the rule flag alone
        // decides unless a test changes the cube.
        gCube.value = 2;
        gCube.maximum = 64;
        // Stands for the model in use before the dialog, to be found again in
        // gPreviousLanguageModel.
        gActiveLanguageModel = 41;
    }
};

TEST_F(CubeDoubleTest, BeaverButtonOnlyWhenAllowedAndBelowTheMaximum)
{
    struct Case { Flag beavers; int value; bool beaver; };
    // Allowed at 2 shows the button; forbidden at 2 hides it; allowed at 64 hides it too, since
    // the cube is already at its maximum.
    for (const Case c : {Case{kTrue, 2, true}, Case{kFalse, 2, false}, Case{kTrue, 64, false}}) {
        gRules.beaversAllowed = c.beavers;
        gCube.value = static_cast<std::int16_t>(c.value);
        cubeDoubleDialog(msg(14));
        constexpr int W = dlg::_cubeDoubleWindow;
        EXPECT_EQ(platform::controlExists(W, 16), c.beaver);
        const int width = platform::windowContentRect(W).width();
        // The question is never cut off: a window narrower than it grows to hold it with a margin.
        const int question = dlg::textWidthAt(msg(14), 14) + 4 + 40;
        if (c.beaver) {
            const QRect pass = platform::controlRect(W, 2), beaver = platform::controlRect(W, 16),
                        take = platform::controlRect(W, 1);
            // Three equal buttons and 80 pixels of spacing set the minimum width. With buttons 70
            // wide that is 80 + 210 = 290, while a question 300 wide needs 300 + 4 + 40 = 344 and
            // wins.
            EXPECT_EQ(width, std::max(80 + 3 * pass.width(), question));
            EXPECT_LT(pass.left(), beaver.left());
            EXPECT_LT(beaver.left(), take.left());
            EXPECT_EQ(pass.width(), take.width());
        } else {
            EXPECT_EQ(width, std::max(260, question));
        }
        EXPECT_EQ(text(W, 10), msg(14));
        platform::closeWindow(W);
        // closeWindow removes the window without the close step, so the active dialog is put back
        // by hand before the next case opens.
        gActiveDialog = 1;
    }
    gRules.beaversAllowed = kFalse;
    // Short enough that the 260 minimum decides the width, whatever the length of message 14.
    cubeDoubleDialog("Take?");
    EXPECT_EQ(platform::windowContentRect(dlg::_cubeDoubleWindow).width(), 260) << "a short question";
}

TEST_F(CubeDoubleTest, InformationButtonsLeaveItOpenAndTheAnswersClose)
{
    cubeDoubleDialog("double?");
    EXPECT_EQ(gActiveLanguageModel, gLanguageModels[srmodel::_complexDialogModel]);
    click(dlg::_cubeDoubleWindow, 12);
    click(dlg::_cubeDoubleWindow, 13);
    click(dlg::_cubeDoubleWindow, 14);
    EXPECT_EQ(front(), dlg::_cubeDoubleWindow);
    key(Qt::Key_Return);
    EXPECT_FALSE(platform::windowExists(dlg::_cubeDoubleWindow));
    // Buttons 12, 13 and 14 each report and leave the question open; only Return answers it, as a
    // take with 1.
    EXPECT_EQ(calls, (std::vector<std::string>{"pips", "rolls", "advice -1", "take 1"}));
    // Asking for information must not overwrite the saved model.
    EXPECT_EQ(gPreviousLanguageModel, 41);
}

TEST_F(CubeDoubleTest, EscapePassesAndBeaverTakesWithSixteen)
{
    gRules.beaversAllowed = kTrue;
    cubeDoubleDialog("double?");
    key(Qt::Key_Escape);
    cubeDoubleDialog("double?");
    click(dlg::_cubeDoubleWindow, 16);
    // A beaver goes through the same hook as a plain take; the number passed, 16 or 1, tells them
    // apart.
    EXPECT_EQ(calls, (std::vector<std::string>{"drop", "take 16"}));
}

// The spoken Beaver reaches the dialog as its own command: it is the button while the button is shown.
TEST_F(CubeDoubleTest, SpokenBeaverActsOnlyWhereTheButtonIsShown)
{
    gRules.beaversAllowed = kFalse;
    cubeDoubleDialog("double?");
    // Without the button the command must neither take nor drop, or a misheard word would decide
    // the double.
    command(dlg::_beaverBtn);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(platform::frontWindow(), dlg::_cubeDoubleWindow) << "the double still waits for its answer";
    key(Qt::Key_Escape);
    // Escape has just recorded a drop; clearing it lets the second half compare the whole list.
    calls.clear();

    gRules.beaversAllowed = kTrue;
    cubeDoubleDialog("double?");
    command(dlg::_beaverBtn);
    EXPECT_EQ(calls, (std::vector<std::string>{"take 16"}));
    EXPECT_FALSE(platform::windowExists(dlg::_cubeDoubleWindow));
}

class ConcessionTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        dialogs::Hooks& h = dialogs::hooks();
        h.concedeToComputer = record("concedeToComputer");
        h.sideToMoveConcedes = record("sideToMoveConcedes");
        h.computerRollsAndMoves = record("computerMoves");
        h.showPipCount = record("pips");
        // With the cube at 1 the points equal the kind of loss; tests that need a larger stake set
        // their own.
        gCube.value = 1;
    }
};

TEST_F(ConcessionTest, TextsCarryThePointsAndTheRightWordForOneOrMore)
{
    // The first argument picks the word, message 85, 86 or 87, and the points are the product of
    // both arguments: 2 x 2 = 4, 1 x 1 = 1, 3 x 2 = 6. A single point takes message 331 instead of
    // 89.
    EXPECT_EQ(dlg::concedeText(2, 2), msg(114) + " " + msg(86) + " " + msg(88) + " - 4 " + msg(89));
    EXPECT_EQ(dlg::concedeText(1, 1), msg(114) + " " + msg(85) + " " + msg(88) + " - 1 " + msg(331));
    EXPECT_EQ(dlg::concessionOfferText(3, 2), msg(202) + " " + msg(87) + " " + msg(330) + " - 6 " + msg(89) + "?");
}

TEST_F(ConcessionTest, ConfirmWindowShowsWhatTheComputerAcceptsAndReturnResigns)
{
    // Stands in for the computer's decision: the dialog reads the kind it will accept from
    // concessionKind.
    dialogs::hooks().answerConcession = [](int) { gGame.concessionKind = 2; };
    gCube.value = 2;
    concedeDialog();
    EXPECT_EQ(gGame.resultKind, 2);
    EXPECT_EQ(text(dlg::_concedeWindow, 11), dlg::concedeText(2, 2));
    click(dlg::_concedeWindow, 12);
    key(Qt::Key_Return);
    // Button 12 shows the pip count and leaves the window open, so Return can still resign
    // afterwards.
    EXPECT_EQ(calls, (std::vector<std::string>{"pips", "concedeToComputer"}));
}

TEST_F(ConcessionTest, WhenTheComputerAcceptsNothingItDeclinesAndOnlyCancelIsOffered)
{
    // Kind 0 means that no resignation is accepted. Multiplied by the cube it would read as 0
    // points, so a message of its own replaces the usual text.
    dialogs::hooks().answerConcession = [](int) { gGame.concessionKind = 0; };
    gCube.value = 4;
    gActiveLanguageModel = 31;
    concedeDialog();
    constexpr int W = dlg::_concedeWindow;
    EXPECT_EQ(text(W, 11), msg(128));
    EXPECT_EQ(text(W, 11).find(" 0 "), std::string::npos) << "no resignation for 0 points";
    EXPECT_FALSE(platform::controlExists(W, 1));
    ASSERT_TRUE(platform::controlExists(W, 2));
    EXPECT_EQ(title(W, 2), msg(54));
    // Return, the spoken OK included, cannot resign here: it cancels.
    key(Qt::Key_Return);
    EXPECT_FALSE(platform::windowExists(W));
    EXPECT_EQ(gActiveLanguageModel, 31);
    // Opened again so that the Cancel button is tried as well as the key; neither may record a
    // concession.
    concedeDialog();
    click(W, 2);
    EXPECT_FALSE(platform::windowExists(W));
    EXPECT_TRUE(calls.empty());
}

TEST_F(ConcessionTest, CancellingTheConfirmWindowPutsBackTheModel)
{
    gActiveLanguageModel = 31;
    concedeDialog();
    key(Qt::Key_Escape);
    EXPECT_FALSE(platform::windowExists(dlg::_concedeWindow));
    // Cancelling leaves the game as it was, so the model from before the window must return.
    EXPECT_EQ(gActiveLanguageModel, 31);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ConcessionTest, TwoHumansChooseHowMuchThenTheOtherIsAskedByName)
{
    gGame.twoHumans = kTrue;
    // Side 0 resigns, so the offer is put to player 1, whose name must appear in it.
    gGame.sideToMove = 0;
    gPlayers[1].name = "Bo";
    gActiveLanguageModel = 12;
    concedeSelectionDialog();
    EXPECT_EQ(gActiveLanguageModel, gLanguageModels[srmodel::_concedeMultipleModel]);
    // Neither key answers this window: Return does not pick a kind and Escape does not close it.
    key(Qt::Key_Return);
    key(Qt::Key_Escape);
    EXPECT_EQ(front(), dlg::_concedeSelectionWindow);
    click(dlg::_concedeSelectionWindow, 117);
    ASSERT_EQ(front(), dlg::_concessionOfferWindow);
    // Button 117 chooses kind 2, and the choice is stored before the second window opens.
    EXPECT_EQ(gGame.concessionKind, 2);
    EXPECT_EQ(text(dlg::_concessionOfferWindow, 15), "Bo");
    // The box that stops further offers belongs to the computer's offers, so it is missing between
    // two humans.
    EXPECT_FALSE(platform::controlExists(dlg::_concessionOfferWindow, 500));
    key(Qt::Key_Escape);
    // No computer move follows, and the model before the selection window comes back.
    EXPECT_TRUE(calls.empty());
    // Two windows have opened since 12 was set; the model must not come back as the selection
    // window's.
    EXPECT_EQ(gActiveLanguageModel, 12);
}

TEST_F(ConcessionTest, DecliningTheComputersOfferWithTheBoxTickedStopsFurtherOffers)
{
    for (bool ticked : {false, true}) {
        calls.clear();
        gGame.concessionOffersAllowed = kTrue;
        gGame.concessionKind = 1;
        displayConcedeDialog();
        ASSERT_TRUE(platform::controlExists(dlg::_concessionOfferWindow, 500));
        if (ticked) click(dlg::_concessionOfferWindow, 500);
        key(Qt::Key_Escape);
        // Declining alone leaves offers allowed; only the ticked box turns them off. In both cases
        // the computer then goes on with its move.
        EXPECT_EQ(gGame.concessionOffersAllowed, ticked ? kFalse : kTrue);
        EXPECT_EQ(calls, std::vector<std::string>{"computerMoves"});
    }
    // The ticked pass has left concessionOffersAllowed at kFalse, yet the dialog still opens: this
    // function does not consult the flag.
    displayConcedeDialog();
    key(Qt::Key_Return);
    // Only the last entry is compared because the list still holds the computer's move from the
    // loop.
    EXPECT_EQ(calls.back(), "sideToMoveConcedes");
}

class QuestionTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        dialogs::Hooks& h = dialogs::hooks();
        h.checkEndOfMove = [this](int) { calls.push_back("endOfMove"); };
        h.takeBackOneMove = [this] {
            calls.push_back("takeBack");
            // Lowers the count as well as recording, so that code which takes back moves until
            // none is left can reach its end.
            --gTurns[gGame.turnIndex].movesMade;
        };
        h.abandonGame = record("abandon");
        h.checkLatestVersion = [this](int) { calls.push_back("checkVersion"); };
        h.startNewGame = [this](bool) { calls.push_back("newGame"); };
        services::hooks().startNewSession = record("newSession");
        services::hooks().redrawBoard = record("redraw");
        gGame.turnIndex = 5;
    }
};

TEST_F(QuestionTest, WidthFollowsTheTextWithAMinimumAndBothKeysAnswer)
{
    // The try-anyway question of the update check: yes checks and tells how it went, no does nothing.
    std::vector<std::string> told;
    // Captures the local list by reference; the test reads it after each answer.
    menuActions().oneLineDialog = [&](std::string_view line, std::string_view) { told.emplace_back(line); };
    // A local port where no such file is expected, so the check ends quickly and without the
    // network.
    gVersionsFileUrl = "http://127.0.0.1:1/versions.txt";
    questionDialog("?", 4);
    EXPECT_EQ(platform::windowContentRect(dlg::_questionWindow).width(), 260);
    EXPECT_EQ(gActiveLanguageModel, gLanguageModels[srmodel::_simpleDialogModel]);
    key(Qt::Key_Return);
    EXPECT_EQ(told, std::vector<std::string>{std::string(dlg::msg(120))});
    questionDialog("?", 4);
    key(Qt::Key_Escape);
    EXPECT_EQ(told.size(), 1u);
    const std::string wide(60, 'W');
    questionDialog(wide, 4);
    // Sixty wide letters exceed the minimum, so the width is the text plus 40 pixels of margin
    // rather than 260.
    EXPECT_EQ(platform::windowContentRect(dlg::_questionWindow).width(), dlg::textWidthAt(wide, 13) + 40);
}

TEST_F(QuestionTest, NoToTheBestMoveTakesBackEveryManMovedAndLeavesTheDice)
{
    gTurns[5].movesMade = 3;
    questionDialog(msg(236), 1);
    key(Qt::Key_Escape);
    // Three men moved give three calls, one for each, and the dice stay on show so the turn can be
    // played again.
    EXPECT_EQ(calls, (std::vector<std::string>{"takeBack", "takeBack", "takeBack"}));
    EXPECT_EQ(gGame.diceShowing, kTrue);
    calls.clear();
    // The same question number with another message: No takes nothing back here, so the number
    // alone does not select the branch.
    questionDialog(msg(21), 1);
    key(Qt::Key_Escape);
    EXPECT_TRUE(calls.empty());
    questionDialog(msg(236), 1);
    key(Qt::Key_Return);
    EXPECT_EQ(calls, std::vector<std::string>{"endOfMove"});
}

TEST_F(QuestionTest, NewSessionAbandonsTheGameUnlessExempt)
{
    struct Case { Flag opening; int who; int turn; bool abandons; };
    // Turn 5 is abandoned when who is 1, unless the opening roll is pending. With who at 2 or 3,
    // turn 2 is exempt, but turn 3 with who at 2 is abandoned again.
    for (const Case c : {Case{kFalse, 1, 5, true}, Case{kTrue, 1, 5, false}, Case{kFalse, 2, 2, false},
                         Case{kFalse, 3, 2, false}, Case{kFalse, 2, 3, true}}) {
        calls.clear();
        gGame.openingRollPending = c.opening;
        gRules.whoRollsFirst = static_cast<std::int16_t>(c.who);
        gGame.turnIndex = static_cast<std::int16_t>(c.turn);
        questionDialog(msg(238), 2);
        key(Qt::Key_Return);
        std::vector<std::string> expected{"newSession", "redraw"};
        // The old game has to be abandoned before the new session starts, so its entry comes
        // first.
        if (c.abandons) expected.insert(expected.begin(), "abandon");
        EXPECT_EQ(calls, expected) << c.who << "/" << c.turn;
    }
    calls.clear();
    questionDialog(msg(238), 2);
    key(Qt::Key_Escape);
    // No keeps the session but still redraws the board.
    EXPECT_EQ(calls, std::vector<std::string>{"redraw"});
}

TEST_F(QuestionTest, ContinuingTheMatchWithoutASavedGameFallsBackToSingleGames)
{
    dialogs::hooks().pingHost = [this](std::string_view, int) {
        calls.push_back("ping");
        return true;
    };
    // Reports that the waiting time has not passed, so the update check depends on
    // gDontShowNewerVersion alone.
    dialogs::hooks().daysPassedSinceLastShown = [](int) { return false; };
    // 2 is match play. With no saved match to reload, the dialog must not leave this set, or
    // single games would be played as a match.
    gPlayType = 2;
    questionDialog(msg(293), 5);
    key(Qt::Key_Return);
    EXPECT_EQ(gPlayType, 1);
    EXPECT_EQ(informationTexts, std::vector<std::string>{msg(294)});
    // The failed reload still leaves a game on the board, then the update check follows.
    EXPECT_EQ(calls, (std::vector<std::string>{"newGame", "ping", "checkVersion"}));
    // Switched off and not 90 days on: no update check after the answer.
    calls.clear();
    gDontShowNewerVersion = kTrue;
    gPlayType = 2;
    questionDialog(msg(293), 5);
    // No leads to the same single game as the failed reload, but without its message.
    key(Qt::Key_Escape);
    EXPECT_EQ(gPlayType, 1);
    EXPECT_EQ(calls, std::vector<std::string>{"newGame"});
}

TEST_F(QuestionTest, TheQuestionDialogStacksOverAnotherDialogAndHandsItBack)
{
    oneLineDialog("under", "");
    questionDialog("?", 4);
    EXPECT_EQ(gPreviousDialog, dlg::_oneLineWindow);
    key(Qt::Key_Escape);
    EXPECT_EQ(front(), dlg::_oneLineWindow);
    EXPECT_EQ(gActiveDialog, dlg::_oneLineWindow);
    // The number outlives the dialog: closing does not clear it.
    EXPECT_EQ(gQuestionId, 4);
}

} // namespace
} // namespace bgtest
