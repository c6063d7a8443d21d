// Spoken commands in the running program: each phrase reaches the program as the recognizer delivers it,
// and the windows it acts on are the real ones, answered by the user's own keys and clicks in between.
#include "dialogs/DialogFrame.h"
#include "model/MatchState.h"
#include "model/Players.h"
#include "model/Settings.h"
#include "speech/SpeechRecognition.h"
#include "speech/SpokenMoves.h"
#include "tests/speech/SpeechFixture.h"

// After the game headers: Qt's keyword macros would clash with their field names.
#include "tests/support/ProgramFixture.h"

#include <QTabBar>

namespace bgtest {
namespace {

constexpr int kFeedbackWindow = 7;
constexpr int kEndGameWindow = 227;
constexpr int kWhatCanISayWindow = 232;
constexpr int kDoubleWindow = 234;
constexpr int kMatchStatsWindow = 224;
constexpr int kTwoHumansWindow = 247;
constexpr int kGameMenu = 3;

std::string phraseOf(int set, std::string_view command) { return speechtest::SpeechBoard::phraseFor(set, command); }

class SpokenProgramTest : public ProgramTest {
protected:
    speechtest::FakeRecognizer recognizer;

    void startListening(std::vector<std::string> preferences)
    {
        preferences.push_back("PLAYERNAME0  Wilhelmina");
        preferences.push_back("SPEECHRECOGNITION  -1");
        leavePreferences(preferences);
        recognizer.install();
        startProgram();
        ASSERT_EQ(platform::frontWindow(), 1);
        ASSERT_TRUE(recognizer.listening);
    }
    // The phrase as the recognizer hands it over, then the steps it started.
    void say(const std::string& phrase)
    {
        ASSERT_TRUE(recognizer.handler);
        recognizer.handler(phrase);
        settle();
    }
    bool inForce(int slot) const { return recognizer.inForce == gLanguageModels[slot]; }
    // The computer, far ahead in the race, starts its turn and doubles the user.
    void computerDoubles()
    {
        playOnFrom({{1, 24, 2}, {1, 23, 2}, {1, 22, 2}, {0, 12, 3}, {0, 11, 3}, {0, 10, 2}, {0, 9, 2}}, 1);
        postPrivateEvent(100);
        settle();
        ASSERT_EQ(platform::frontWindow(), kDoubleWindow) << "the computer doubles";
    }
};

// Spoken commands switched on in the Preferences where they cannot be had: the note says what is missing,
// the recognizer or only a microphone, and the setting goes off.
TEST_F(SpokenProgramTest, SwitchedOnWithoutARecognizerOrAMicrophoneTheNoteSaysWhichIsMissing)
{
    struct Case {
        bool installed;
        const char* note;
    };
    for (const Case& c : {Case{false, "Speech Recognition is not installed on this machine"},
                          Case{true, "Speech Recognition needs a microphone, and none was found on this machine"}}) {
        SCOPED_TRACE(c.note);
        restart();
        informationShown.clear();
        leavePreferences({"PLAYERNAME0  Wilhelmina", "SOUND  0", "SPEECH  0"});
        recognizer.available = false;
        recognizer.installed = c.installed;
        recognizer.install();
        startProgram();
        chooseMenuItem(2, 3);
        ASSERT_EQ(platform::frontWindow(), dlg::_preferencesWindow);
        auto* tabs = qobject_cast<QTabBar*>(platform::controlWidget(dlg::_preferencesWindow, 3));
        ASSERT_NE(tabs, nullptr);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
        clickControl(dlg::_preferencesWindow, 37);
        clickControl(dlg::_preferencesWindow, 1);
        EXPECT_EQ(informationShown, std::vector<std::string>{c.note});
        EXPECT_EQ(gSoundSpeech.speechRecognition, kFalse);
        EXPECT_FALSE(recognizer.listening);
    }
}

// The computer doubles with beavers allowed: "Beaver" answers as the dialog's Beaver button does.
TEST_F(SpokenProgramTest, BeaverAnswersTheDoubleAsItsButton)
{
    startListening({"CUBEUSED  -1", "BEAVERSALLOWED  -1"});
    ASSERT_NO_FATAL_FAILURE(computerDoubles());
    ASSERT_TRUE(platform::isControlShown(kDoubleWindow, 16));
    EXPECT_TRUE(inForce(srmodel::_complexDialogModel));
    const std::string beaver = phraseOf(phrase::_beaverSet, "Beaver");
    recognizer.handler(beaver);
    EXPECT_EQ(platform::getControlText(kFeedbackWindow, 7), "Command-" + beaver);
    keepPicture(kFeedbackWindow, "spoken-beaver-feedback");
    settle();
    EXPECT_FALSE(platform::windowExists(kDoubleWindow));
    EXPECT_EQ(gCube.value, 4) << "doubled and beavered";
}

// The computer doubles; the user's spoken answers reach the real cube dialog. One "Decline" only asks for it
// again, as speech the recognizer does not know is often heard as "Decline"; said again next it passes the
// double. "Accept" takes at once, also while a "Decline" waits, and so does a click on the Decline button.
TEST_F(SpokenProgramTest, ASpokenDeclineToADoublePassesItOnlyWhenHeardTwice)
{
    enum Outcome { taken, passed };
    struct Case {
        const char* then;  // said after the first "Decline", or "click" on the dialog's Decline button
        Outcome outcome;
    };
    for (const Case& c : {Case{"Decline", passed}, Case{"Accept", taken}, Case{"click", passed}}) {
        SCOPED_TRACE(c.then);
        restart();
        startListening({"CUBEUSED  -1"});
        ASSERT_NO_FATAL_FAILURE(computerDoubles());
        const std::string decline = phraseOf(phrase::_common6Set, "Decline");
        say(decline);
        EXPECT_EQ(platform::frontWindow(), kDoubleWindow) << "one hearing does not pass";
        EXPECT_FALSE(isSet(gGame.doubleDropped));
        EXPECT_EQ(statusLine(), "Say \"" + decline + "\" again to pass the double.");
        keepPicture(1, "say-decline-again");

        if (std::string_view(c.then) == "click") clickControl(kDoubleWindow, 2);
        else say(phraseOf(phrase::_common6Set, c.then));
        settle();
        EXPECT_FALSE(platform::windowExists(kDoubleWindow));
        EXPECT_EQ(isSet(gGame.doubleDropped), c.outcome == passed);
        EXPECT_EQ(isSet(gGame.gameOver), c.outcome == passed);
        if (c.outcome == taken) {
            EXPECT_EQ(gCube.value, 2);
            EXPECT_EQ(gCube.owner, 0) << "the user owns the cube";
        }
    }
}

// After the match statistics opened from the end-of-game window close, by OK or by Escape, the end-of-game
// commands are heard again; the spoken "Quit" there asks to be said again before it quits.
TEST_F(SpokenProgramTest, EndOfGameCommandsAreHeardAgainAfterTheMatchStatistics)
{
    startListening({});
    gPlayType = play::_matchPlay;
    gMatchLength = 5;
    playOnFrom({{1, 24, 2}}, 1);
    postPrivateEvent(107);
    settle();
    ASSERT_EQ(platform::frontWindow(), kEndGameWindow);
    for (const bool byEscape : {false, true}) {
        SCOPED_TRACE(byEscape ? "Escape" : "OK");
        say(phraseOf(phrase::_endGameSet, "Match Stats"));
        ASSERT_EQ(platform::frontWindow(), kMatchStatsWindow);
        EXPECT_FALSE(inForce(srmodel::_endGameModel));
        if (byEscape) QTest::keyClick(platform::windowContent(kMatchStatsWindow), Qt::Key_Escape);
        else clickControl(kMatchStatsWindow, 1);
        settle();
        EXPECT_EQ(platform::frontWindow(), kEndGameWindow);
        EXPECT_TRUE(inForce(srmodel::_endGameModel));
    }
    keepPicture(kEndGameWindow, "end-of-game-after-match-stats");
    say(phraseOf(phrase::_endGameSet, "Quit"));
    EXPECT_EQ(platform::frontWindow(), kEndGameWindow) << "one hearing does not quit";
    EXPECT_EQ(statusLine(), "Say \"" + phraseOf(phrase::_endGameSet, "Quit") + "\" again to quit.");
    keepPicture(1, "say-quit-again");
    say(phraseOf(phrase::_endGameSet, "New game"));
    EXPECT_FALSE(platform::windowExists(kEndGameWindow)) << "another phrase acts as usual";
}

// "What can I say" over the board: the list opens at the left edge of the board's content, 22 pixels below
// its top, and answers the user's keys as the dialogs do: Escape leaves it open, Return closes it.
TEST_F(SpokenProgramTest, WhatCanISayOpensOverTheBoardAndReturnClosesIt)
{
    startListening({"CUBEUSED  0"});
    playOnFrom({{0, 13, 2}, {1, 12, 2}}, 0);
    ASSERT_TRUE(platform::isControlShown(1, 3)) << "Roll is offered";
    say(phraseOf(phrase::_common5Set, "What can I say"));
    ASSERT_EQ(platform::frontWindow(), kWhatCanISayWindow);
    EXPECT_EQ(platform::getControlText(kWhatCanISayWindow, 4), phraseOf(phrase::_rollSet, "Roll"));
    const QRect board = platform::windowContentRect(1);
    const QRect list = platform::windowContentRect(kWhatCanISayWindow);
    EXPECT_EQ(list.topLeft(), board.topLeft() + QPoint(0, 22));
    EXPECT_EQ(list.width(), 130);

    pressKey(Qt::Key_Escape);
    EXPECT_EQ(platform::frontWindow(), kWhatCanISayWindow) << "Escape leaves the list open";
    pressKey(Qt::Key_Return);
    EXPECT_FALSE(platform::windowExists(kWhatCanISayWindow));
    EXPECT_EQ(platform::frontWindow(), 1);
    EXPECT_TRUE(inForce(srmodel::_rollModel));
}

// Two humans: the second one, with a man on its bar, is offered its own bar and can say it. The first human
// cannot move against the closed board, so the turn goes over and the board is turned for the second.
TEST_F(SpokenProgramTest, TheSecondHumanSaysItsOwnBar)
{
    startListening({"CUBEUSED  0"});
    chooseMenuItem(kGameMenu, 9);
    ASSERT_EQ(platform::frontWindow(), kTwoHumansWindow);
    typeInto(kTwoHumansWindow, 12, "Bartholomew");
    clickControl(kTwoHumansWindow, 1);
    ASSERT_TRUE(isSet(gGame.twoHumans));
    playOnFrom({{0, 25, 1}, {0, 6, 5}, {0, 8, 4}, {0, 13, 5}, {1, 0, 1}, {1, 19, 2}, {1, 20, 2}, {1, 21, 2},
                {1, 22, 2}, {1, 23, 2}, {1, 24, 2}, {1, 12, 2}},
               0);
    clickControl(1, 3);
    for (int k = 0; k < 3 && gGame.sideToMove == 0; ++k)
        if (platform::isControlShown(1, 14)) clickControl(1, 14);
    ASSERT_EQ(gGame.sideToMove, 1) << "the first human could not move";
    if (!isSet(gGame.diceShowing)) clickControl(1, 3);
    ASSERT_TRUE(isSet(gGame.diceShowing));
    ASSERT_EQ(gPoints[25].count, 1) << "the board is turned: the second human's man is on bar 25";
    say(phraseOf(phrase::_common5Set, "What can I say"));
    ASSERT_EQ(platform::frontWindow(), kWhatCanISayWindow);
    keepPicture(kWhatCanISayWindow, "second-human-what-can-i-say");
    say(phraseOf(phrase::_moveSet, "Bar"));
    EXPECT_EQ(gSpokenMove.fromRow, 25);
    EXPECT_EQ(platform::getControlText(kFeedbackWindow, 6), "Move from row BAR");
}

} // namespace
} // namespace bgtest
