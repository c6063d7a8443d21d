/*
 * Feeds recognized text straight to handleSpokenCommand, with no sound involved, and checks what
 * follows: recorded actions, posted button codes, status lines and the two echo controls of the
 * speech feedback window. What a phrase does depends on shared state that a test sets before
 * speaking, namely activeWindow, gGame, the offered buttons and the match flags. The actions and
 * statusLines lists grow from phrase to phrase, so a test clears them before comparing a later
 * step alone. posted() hands over only the codes posted since its last call, and the successive
 * comparisons rely on that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/MatchState.h"
#include "model/Settings.h"
#include "tests/speech/SpeechFixture.h"
// After the board records: Qt's keywords would clash with their field names.
#include "platform/gui/Controls.h"
#include "platform/gui/Keys.h"
#include "platform/gui/Windows.h"

#include <QTest>

#include <algorithm>
#include <functional>

namespace {

using namespace speech;

struct SpokenCommands : speechtest::ListeningBoard {
    void SetUp() override
    {
        // The base is set up first, so nothing it does can overwrite the side chosen below. Side 0
        // is the human; with side 1 to move most tests here would see their phrases dropped.
        ListeningBoard::SetUp();
        gGame.sideToMove = 0;
    }
    // Takes the command's name and says the wording that the phrase set gives for it. Tests that
    // need exact words, known or unknown, call handleSpokenCommand themselves.
    void say(int set, std::string_view command) { handleSpokenCommand(phraseFor(set, command)); }
    // Control 7 shows the last echoed phrase, while control 6 below shows the move being put
    // together.
    static std::string echoed() { return platform::getControlText(_speechFeedbackWindow, 7); }
    static std::string moveEcho() { return platform::getControlText(_speechFeedbackWindow, 6); }
};

TEST_F(SpokenCommands, ComputersTurnIgnoresPhrasesUnlessItAsksSomething)
{
    // With the computer to move and no question open, the phrase is dropped before it is stored or
    // echoed. The echo control therefore still has its starting text "Command - ", which differs
    // from the "Command-" that precedes an echoed phrase.
    gGame.sideToMove = 1;
    say(phrase::_infoSet, "Pip Count");
    EXPECT_TRUE(actions.empty());
    EXPECT_TRUE(gLastSpokenCommand.empty());
    EXPECT_EQ(echoed(), "Command - ");

    gGame.engineDoubles = -1;  // the computer has doubled and the human must answer
    say(phrase::_infoSet, "Pip Count");
    // The double is withdrawn while side 1 stays to move, so the next two phrases can get through
    // only because a window with a question is active.
    gGame.engineDoubles = 0;
    activeWindow = _endGameWindow;
    say(phrase::_endGameSet, "Replay same");
    activeWindow = _newerVersionWindow;
    say(phrase::_newerVersionSet, "Continue");
    // Pip Count was said twice but is listed once, which shows that the first saying was not kept
    // for later.
    EXPECT_EQ(actions, (std::vector<std::string>{"pip count"}));
    EXPECT_EQ(posted(), (std::vector<int>{_replaySame, _okBtn}));
}

TEST_F(SpokenCommands, EveryHeardPhraseIsEchoedExceptWhatCanISay)
{
    // Only the first 31 characters of a phrase are used.
    const std::string heard = "gibberish that matches nothing at all";
    // The phrase has 37 characters. The cut at 31 falls just after "nothing", so the expected echo
    // and the stored command both end in a space.
    handleSpokenCommand(heard);
    EXPECT_EQ(echoed(), "Command-" + heard.substr(0, 31));
    say(phrase::_common5Set, "What can I say");
    EXPECT_EQ(echoed(), "Command-" + heard.substr(0, 31)) << "not echoed";
    EXPECT_EQ(gLastSpokenCommand.view(), heard.substr(0, 31)) << "not stored";
    EXPECT_EQ(activeWindow, _whatCanISayWindow);
}

TEST_F(SpokenCommands, TheWhatCanISayWindowClosesOnAnyPhraseButRejectedOnes)
{
    say(phrase::_common5Set, "What can I say");
    ASSERT_EQ(activeWindow, _whatCanISayWindow);
    handleSpokenCommand("???");
    EXPECT_EQ(activeWindow, _whatCanISayWindow);
    EXPECT_EQ(echoed(), "Command-???");

    say(phrase::_infoSet, "Close");
    EXPECT_EQ(activeWindow, _boardWindow);
    EXPECT_FALSE(platform::windowExists(_whatCanISayWindow));
    // The list was not cleared after the opening phrase, so this also shows that opening the
    // window records no action.
    EXPECT_TRUE(actions == std::vector<std::string>{"close 232"}) << "Close only closes it";

    say(phrase::_common5Set, "What can I say");
    actions.clear();
    say(phrase::_infoSet, "Rolls left");
    // A phrase other than Close first closes the window and then acts as usual, so the order of
    // the two entries matters.
    EXPECT_EQ(actions, (std::vector<std::string>{"close 232", "rolls left"}));
    EXPECT_EQ(previousWindow, _boardWindow);
}

TEST_F(SpokenCommands, RollOnlyWhileTheDiceAreNotShowing)
{
    // Roll needs both its button and hidden dice. The second half leaves the button in place and
    // changes only the dice flag, so the refusal there comes from the dice.
    buttons = {_rollButton};
    say(phrase::_rollSet, "Roll");
    EXPECT_EQ(actions, (std::vector<std::string>{"roll"}));
    EXPECT_EQ(moveEcho(), "Move from row");

    gGame.diceShowing = kTrue;
    statusLines.clear();
    actions.clear();
    say(phrase::_rollSet, "Roll");
    EXPECT_TRUE(actions.empty());
    EXPECT_EQ(statusLines.back(), (speechtest::Status{"Not a valid command", false}));
}

TEST_F(SpokenCommands, MoveWordsNeedTheDiceAndNoRollButton)
{
    // Two men of side 0 stand on row 13 and the dice are 5 and 3, so "thirteen" would be a
    // playable row. What keeps it from being taken below is the Roll button first and the hidden
    // dice afterwards.
    position({{13, 0, 2}});
    roll(5, 3);
    buttons = {_rollButton};
    gGame.diceShowing = kTrue;
    handleSpokenCommand("thirteen");
    EXPECT_EQ(gSpokenMove.fromRow, 0) << "with Roll offered a row name is no move";
    EXPECT_EQ(echoed(), "Command-thirteen");

    buttons.clear();
    gGame.diceShowing = kFalse;
    statusLines.clear();
    for (const std::string& word : {std::string("thirteen"), phraseFor(phrase::_moveSet, "Bar")}) {
        handleSpokenCommand(word);
        EXPECT_EQ(statusLines.back(), (speechtest::Status{"Not a valid move", false})) << word;
    }
    EXPECT_EQ(gSpokenMove.fromRow, 0);
}

TEST_F(SpokenCommands, DialogAnswersArePostedAsTheirButtons)
{
    // posts lists the codes expected from one saying of the command in that window; an empty list
    // means that nothing is posted.
    struct Case {
        int window;
        int set;
        const char* command;
        std::vector<int> posts;
    };
    // The active window decides what a word means: Decline posts the cancel button at once in the
    // two concession windows, but nothing on its first hearing in window 234. The lengths "2" and
    // "11" post the same code, so the code alone does not tell the length. The last case shows
    // that a dialog word said on the board posts nothing.
    const std::vector<Case> cases = {
        {249, phrase::_simpleDialogSet, "Yes", {_okBtn}},
        {249, phrase::_simpleDialogSet, "Continue", {_okBtn}},
        {245, phrase::_simpleDialogSet, "OK", {_okBtn}},
        {249, phrase::_simpleDialogSet, "No", {_cancelBtn}},
        {234, phrase::_common6Set, "Accept", {_okBtn}},
        {234, phrase::_common6Set, "Decline", {}},  // it asks to hear it again
        {_concedeWindow, phrase::_common6Set, "Decline", {_cancelBtn}},
        {_concessionOfferWindow, phrase::_common6Set, "Accept", {_okBtn}},
        {_concessionOfferWindow, phrase::_common6Set, "Decline", {_cancelBtn}},
        {234, phrase::_beaverSet, "Beaver", {}},
        {_newMatchWindow, phrase::_matchPlaySet, "Continue", {_okBtn}},
        {_newMatchWindow, phrase::_matchPlaySet, "Cancel", {_cancelBtn}},
        {_newMatchWindow, phrase::_matchPlaySet, "Crawford Rule", {_crawfordRuleCmd}},
        {_newMatchWindow, phrase::_matchPlaySet, "2", {_matchLengthSpoken}},
        {_newMatchWindow, phrase::_matchPlaySet, "11", {_matchLengthSpoken}},
        {_newerVersionWindow, phrase::_newerVersionSet, "Continue", {_okBtn}},
        {_newerVersionWindow, phrase::_newerVersionSet, "Go to Games Website", {_goToGamesWebsite}},
        {_newerVersionWindow, phrase::_newerVersionSet, "Do not show again", {_doNotShowAgain}},
        {_endGameWindow, phrase::_endGameSet, "New game", {_okBtn}},
        {_endGameWindow, phrase::_endGameSet, "Yes", {_okBtn}},
        {_endGameWindow, phrase::_endGameSet, "Quit", {}},  // it asks to hear it again
        {_endGameWindow, phrase::_endGameSet, "Continue Game", {_continueGame}},
        {_endGameWindow, phrase::_endGameSet, "Replay same", {_replaySame}},
        {_endGameWindow, phrase::_endGameSet, "Replay opponents", {_replayOpponents}},
        {_endGameWindow, phrase::_endGameSet, "Match Stats", {_matchStats}},
        {_endGameWindow, phrase::_endGameSet, "Start A New Match", {}},  // the match is not over
        {_endGameWindow, phrase::_endGameSet, "End Match Play", {}},     // not in match play
        {_suggestionsWindow, phrase::_suggestionsSet, "Move 2", {_pickMove2}},
        {_concedeSelectionWindow, phrase::_concedeMultipleSet, "triple", {_concedeTriple}},
        {_suggestionsWindow, phrase::_simpleDialogSet, "Continue", {_okBtn}},
        {_boardWindow, phrase::_simpleDialogSet, "Yes", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.window) + " " + c.command);
        activeWindow = c.window;
        say(c.set, c.command);
        EXPECT_EQ(posted(), c.posts);
        // The echo is checked for the cases that post nothing as well, since a phrase is shown
        // even when it has no effect.
        EXPECT_EQ(echoed(), "Command-" + phraseFor(c.set, c.command));
    }
    // The two phrases that posted nothing in the table work once the match is over and match play
    // is on. Start A New Match acts at once, but End Match Play needs its second hearing, so three
    // sayings give two codes.
    activeWindow = _endGameWindow;
    gMatchOver = kTrue;
    gPlayType = play::_matchPlay;
    say(phrase::_endGameSet, "Start A New Match");
    say(phrase::_endGameSet, "End Match Play");
    say(phrase::_endGameSet, "End Match Play");
    EXPECT_EQ(posted(), (std::vector<int>{_startNewMatch, _endMatchPlay}));
}

// One hearing of a phrase that quits, ends the match or passes a double only asks for it again; the same
// phrase next, in the same window and within ten seconds, acts.
TEST_F(SpokenCommands, QuittingEndingTheMatchAndPassingADoubleActOnTheSecondHearing)
{
    // Without match play, End Match Play would post nothing however often it was said.
    gPlayType = play::_matchPlay;
    struct Case {
        int window, set;
        const char* command;
        int posts;
        const char* prompt;
    };
    const Case cases[] = {
        {_boardWindow, phrase::_common2Set, "Quit program", _quitProgram, "Say \"^\" again to quit."},
        {_endGameWindow, phrase::_endGameSet, "Quit", _cancelBtn, "Say \"^\" again to quit."},
        {_endGameWindow, phrase::_endGameSet, "End Match Play", _endMatchPlay, "Say \"^\" again to end the match."},
        {_cubeDoubleWindow, phrase::_common6Set, "Decline", _cancelBtn, "Say \"^\" again to pass the double."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        activeWindow = c.window;
        statusLines.clear();
        say(c.set, c.command);
        EXPECT_TRUE(posted().empty());
        std::string prompt = c.prompt;
        // The ^ in the expected prompt is replaced by the wording from the phrase set, so the user
        // is told the very words to repeat.
        prompt.replace(prompt.find('^'), 1, phraseFor(c.set, c.command));
        EXPECT_EQ(statusLines, (std::vector<speechtest::Status>{{prompt, true}}));
        say(c.set, c.command);
        EXPECT_EQ(posted(), (std::vector<int>{c.posts}));
        // Acting uses up the confirmation. Otherwise each further hearing within the ten seconds
        // would act again.
        say(c.set, c.command);
        EXPECT_TRUE(posted().empty()) << "a third hearing asks again";
        // The third hearing has opened a new question, so the records are reset before the next
        // case begins.
        resetSpokenCommandRecords();
    }
}

// Anything between the two hearings cancels: another phrase (which acts as usual), a rejected utterance,
// the time running out, a click, a key, or another window.
TEST_F(SpokenCommands, TheSecondHearingIsCancelledByAnythingBetween)
{
    // The click and the key press below are sent to a Qt widget, so the filter has to be in place
    // before them for the speech code to learn of them.
    platform::installKeyFilter();
    QWidget* window = platform::windowContent(_speechFeedbackWindow);
    ASSERT_NE(window, nullptr);
    // The third step moves the time of the first hearing back by one millisecond more than the
    // limit, so the test need not wait. The last step returns to the board before the second
    // hearing; the window is then the same again, and what cancels is what happened in between.
    const std::function<void()> between[] = {
        [this] { say(phrase::_infoSet, "Pip Count"); },
        [] { handleSpokenCommand("???"); },
        [] { gSpokenConfirmation.heardAt -= kSpokenConfirmationMs + 1; },
        [window] { QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(5, 5)); },
        [window] { QTest::keyClick(window, Qt::Key_A); },
        [this] {
            activeWindow = _endGameWindow;
            say(phrase::_endGameSet, "Replay same");
            activeWindow = _boardWindow;
        },
    };
    int n = 0;
    for (const auto& step : between) {
        SCOPED_TRACE(n++);
        say(phrase::_common2Set, "Quit program");
        step();
        // Only the second hearing is to be judged, so the first prompt and whatever the step
        // itself recorded are removed.
        actions.clear();
        statusLines.clear();
        say(phrase::_common2Set, "Quit program");
        // A step may have posted a code of its own, as Replay same does, so the test counts the
        // quit codes instead of expecting an empty list.
        const std::vector<int> kinds = posted();
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), _quitProgram), 0);
        ASSERT_EQ(statusLines.size(), 1u) << "it asks again";
        resetSpokenCommandRecords();
    }
}

// Beaver in the cube dialog is its button while the dialog shows it, and an echo without it.
TEST_F(SpokenCommands, BeaverIsTheButtonOnlyWhereTheDialogShowsIt)
{
    // The window and its button are really created here, because the answer to Beaver depends on
    // the state of control 16 and not only on activeWindow.
    ASSERT_TRUE(platform::createWindow(_cubeDoubleWindow, platform::WindowClass::movableModal, "double", {300, 150}));
    ASSERT_TRUE(platform::createPushButton(_cubeDoubleWindow, 16, QRect(10, 10, 80, 20), "Beaver"));
    gGame.engineDoubles = -1;
    gGame.sideToMove = 1;  // the computer doubled: its side is to move while the human answers
    activeWindow = _cubeDoubleWindow;
    say(phrase::_beaverSet, "Beaver");
    EXPECT_EQ(posted(), (std::vector<int>{_beaverBtn}));
    EXPECT_EQ(echoed(), "Command-" + phraseFor(phrase::_beaverSet, "Beaver"));
    // The button still exists but is hidden, so it is being visible that counts, not being there.
    platform::hideControl(_cubeDoubleWindow, 16);
    say(phrase::_beaverSet, "Beaver");
    EXPECT_TRUE(posted().empty());
    EXPECT_EQ(echoed(), "Command-" + phraseFor(phrase::_beaverSet, "Beaver"));
    for (int window : {_concedeWindow, _concessionOfferWindow}) {
        activeWindow = window;
        say(phrase::_beaverSet, "Beaver");
        EXPECT_TRUE(posted().empty()) << window;
    }
    platform::closeWindow(_cubeDoubleWindow);
}

TEST_F(SpokenCommands, SpokenMatchLengthsOutsideTwoToElevenPostNothing)
{
    activeWindow = _newMatchWindow;
    // 1 and 12 lie just outside the range. The row of nines is too large for a 64-bit integer, so
    // reading it must not wrap round to a valid length. "seven" has no digits to read.
    for (const char* text : {"1", "12", "0", "99999999999999999999", "seven"}) {
        handleSpokenCommand(text);
        EXPECT_TRUE(posted().empty()) << text;
    }
    // A number with words after it is accepted, and the whole phrase is stored, not just the 7.
    handleSpokenCommand("7 points");
    EXPECT_EQ(posted(), (std::vector<int>{_matchLengthSpoken}));
    EXPECT_EQ(gLastSpokenCommand.view(), "7 points");
}

TEST_F(SpokenCommands, BoardCommandsActOnlyWhenTheirButtonIsOffered)
{
    // buttons and dice are the state set up before the phrase, and actions is the full list
    // expected from it.
    struct Case {
        std::set<int> buttons;
        bool dice;
        int set;
        const char* command;
        std::vector<std::string> actions;
    };
    // Several commands appear both with and without what they need: Done without its button does
    // nothing, Undo roll also needs the dice showing, and Pass Cube needs them hidden. Make best
    // move records two actions, the play and then a question with message 236.
    const std::vector<Case> cases = {
        {{_doneButton}, true, phrase::_common3Set, "Done", {"done"}},
        {{_doneButton}, true, phrase::_common3Set, "Continue", {"done"}},
        {{}, true, phrase::_common3Set, "Done", {}},
        {{_takeBackMoveButton}, true, phrase::_common4Set, "Take back move", {"take back move 0"}},
        {{_undoRollButton}, true, phrase::_moveSet, "Undo roll", {"undo roll"}},
        {{_undoRollButton}, false, phrase::_moveSet, "Undo roll", {}},
        {{_suggestionsButton}, true, phrase::_moveSet, "Suggestions", {"suggestions"}},
        {{_passCubeButton}, false, phrase::_rollSet, "Pass Cube", {"pass cube"}},
        {{_passCubeButton}, true, phrase::_rollSet, "Pass Cube", {}},
        {{_takeBackCubeButton}, false, phrase::_rollSet, "Take back cube", {"take back cube"}},
        {{}, false, phrase::_common2Set, "Concede game", {"concede"}},
        {{}, false, phrase::_rollSet, "Take back turn", {"take back turn 0"}},
        {{}, false, phrase::_infoSet, "Cube advice", {"cube advice 0"}},
        {{}, false, phrase::_infoSet, "Status", {"status"}},
        {{}, false, phrase::_infoSet, "Info", {"drawer"}},
        {{}, false, phrase::_rollSet, "Instant Replay", {"instant replay"}},
        {{_suggestionsButton}, true, phrase::_moveSet, "Make best move",
         {"play ranked 0", "question 1 " + std::string(messageText(236))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        buttons = c.buttons;
        gGame.diceShowing = toFlag(c.dice);
        actions.clear();
        say(c.set, c.command);
        EXPECT_EQ(actions, c.actions);
    }
    // The button and dice of the last case still stand. Only the ranked move is gone, and the
    // question now carries message 21.
    rankedMoveExists = false;
    actions.clear();
    say(phrase::_moveSet, "Make best move");
    EXPECT_EQ(actions.back(), "question 1 " + std::string(messageText(21)));

    // Away from the board Cube advice still works but is recorded with -1 instead of 0, while
    // Concede game is dropped.
    activeWindow = 234;
    actions.clear();
    say(phrase::_infoSet, "Cube advice");
    say(phrase::_common2Set, "Concede game");
    EXPECT_EQ(actions, (std::vector<std::string>{"cube advice -1"})) << "conceding is for the board only";

    statusLines.clear();
    say(phrase::_common2Set, "Thank you");
    EXPECT_EQ(statusLines.back(), (speechtest::Status{"You are welcome", true}));
}

TEST_F(SpokenCommands, QuitProgramQuitsFromTheBoardOnlyAndIsNeverEchoed)
{
    // Gives the echo a known text, which any echo of the quit phrase would replace.
    handleSpokenCommand("first");
    activeWindow = 249;
    say(phrase::_common2Set, "Quit program");
    EXPECT_TRUE(posted().empty());
    activeWindow = _boardWindow;
    say(phrase::_common2Set, "Quit program");
    say(phrase::_common2Set, "Quit program");
    EXPECT_EQ(posted(), (std::vector<int>{_quitProgram}));
    EXPECT_EQ(echoed(), "Command-first");
}

TEST_F(SpokenCommands, OnePhraseForTwoSuggestionsPostsBoth)
{
    PhraseSetRec& set = gPhraseSets[phrase::_suggestionsSet];
    // The shared set is emptied first, so that no shipped entries remain behind the three read
    // here.
    set = {};
    set.count = readPhraseSetText("Move 1,Top two\nMove 2,Top two\nMove 3,Third", set);
    activeWindow = _suggestionsWindow;
    handleSpokenCommand("Top two");
    // Both entries with the wording "Top two" are posted, in the order of the set; the search does
    // not stop at the first match.
    EXPECT_EQ(posted(), (std::vector<int>{_pickMove1, _pickMove2}));
}

TEST(CommandMatches, ComparesBothStringsExactlyWithinTheCount)
{
    // A local set is used, so the shared phrase sets play no part here.
    PhraseSetRec set;
    set.count = readPhraseSetText("Roll,Roll\nDone,Done\nLast,Last", set);
    EXPECT_TRUE(commandMatches("Roll", "Roll", set, set.count));
    EXPECT_FALSE(commandMatches("Roll", "roll", set, set.count));
    EXPECT_FALSE(commandMatches("Done", "Roll", set, set.count));
    EXPECT_FALSE(commandMatches("Last", "Last", set, 2)) << "entries past the count are not looked at";
    EXPECT_TRUE(commandMatches("Last", "Last", set, 0)) << "an unknown count looks at all fourteen";
    EXPECT_FALSE(commandMatches("Other", "Other", set, 0)) << "empty entries match nothing that is not empty";
}

} // namespace
