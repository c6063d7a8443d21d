/*
 * Runs the speech recognition code against a recognizer that records what it is told. Opening
 * builds the language models from gPhraseSets and puts their ids in gLanguageModels; switching
 * recognition on then starts the listening. The checks compare two views of the same state: the
 * program's own globals, such as gActiveLanguageModel and gListenBalance, and what reached the
 * recognizer, such as inForce and listening. A change to a phrase set has to come before the
 * opening, and a status the recognizer should answer with has to be set before the call that meets
 * it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "board/BoardImageSet.h"
#include "model/RunFlags.h"
#include "model/Settings.h"
#include "tests/speech/SpeechFixture.h"
// After the board records: Qt's keywords would clash with their field names.
#include "platform/gui/Controls.h"
#include "platform/gui/Windows.h"

namespace {

using speechtest::Status;

// Builds the expected phrase lists from gPhraseSets at the moment of the call, so they follow the
// sets as loaded or as a test has rewritten them. Entries are numbered from 1.
struct Recognition : speechtest::SpeechBoard {
    // Takes whole sets, entries 1 to count, in the order the kinds are given.
    std::vector<std::string> sets(std::initializer_list<int> kinds)
    {
        std::vector<std::string> out;
        for (int kind : kinds)
            for (int n = 1; n <= gPhraseSets[kind].count; ++n) out.push_back(gPhraseSets[kind].entries[n].phrase.str());
        return out;
    }
    // Takes a prefix of one set, for the models that hold only its first phrases. n is not
    // compared with the set's count, so it must not go past the entries that are filled.
    std::vector<std::string> first(int kind, int n)
    {
        std::vector<std::string> out;
        for (int k = 1; k <= n; ++k) out.push_back(gPhraseSets[kind].entries[k].phrase.str());
        return out;
    }
    // Keeps the order of the parts and any duplicates, since the lists are compared element by
    // element with what the recognizer was given.
    static std::vector<std::string> join(std::vector<std::vector<std::string>> parts)
    {
        std::vector<std::string> out;
        for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
        return out;
    }
};

TEST_F(Recognition, ModelsHoldTheirSetsPhrasesInOrder)
{
    ASSERT_EQ(openSpeechRecognizer(), 0);
    std::vector<std::string> rows;
    // The 25 row names lead the move model, ahead of its own commands.
    for (int r = 1; r <= 25; ++r) rows.push_back(gRowNames[r].str());
    // The numbers say how many phrases of a shared set a model is expected to hold: six of Info,
    // three of Common 2, and so on. A phrase added to a shared set beyond that prefix leaves these
    // expectations as they are.
    const auto info = first(phrase::_infoSet, 6), c2 = first(phrase::_common2Set, 3),
               c3 = first(phrase::_common3Set, 2), c4 = first(phrase::_common4Set, 1),
               c5 = first(phrase::_common5Set, 1), c6 = first(phrase::_common6Set, 2),
               beaver = first(phrase::_beaverSet, 1);
    using namespace srmodel;
    EXPECT_EQ(recognizer.phrasesOf(_rollModel), join({sets({phrase::_rollSet}), info, c2, c5}));
    EXPECT_EQ(recognizer.phrasesOf(_moveModel), join({rows, sets({phrase::_moveSet}), c4, info, c2, c5}));
    // The done model has no set of its own and consists of shared phrases alone.
    EXPECT_EQ(recognizer.phrasesOf(_doneModel), join({info, c2, c3, c4, c5}));
    EXPECT_EQ(recognizer.phrasesOf(_suggestModel), join({first(phrase::_suggestionsSet, 3), info, c3, c5}));
    // The simple dialog model is the opposite case: four phrases of its own and nothing shared.
    EXPECT_EQ(recognizer.phrasesOf(_simpleDialogModel), first(phrase::_simpleDialogSet, 4));
    EXPECT_EQ(recognizer.phrasesOf(_complexDialogModel), join({info, beaver, c6}));
    EXPECT_EQ(recognizer.phrasesOf(_endGameModel), join({first(phrase::_endGameSet, 9), c5}));
    EXPECT_EQ(recognizer.phrasesOf(_concedeMultipleModel), join({first(phrase::_concedeMultipleSet, 3), info, c5}));
    EXPECT_EQ(recognizer.phrasesOf(_matchPlayModel), join({first(phrase::_matchPlaySet, 13), c5}));
    EXPECT_EQ(recognizer.phrasesOf(_newerVersionModel), join({first(phrase::_newerVersionSet, 3), c5}));
    EXPECT_EQ(recognizer.models[gLanguageModels[_endGameModel]].name, "<endGame set>");
    // Opening already chooses the roll model, both in the program's record and in the recognizer,
    // before recognition is switched on.
    EXPECT_EQ(gActiveLanguageModel, gLanguageModels[_rollModel]);
    EXPECT_EQ(recognizer.inForce, gLanguageModels[_rollModel]);
}

// The phrases that quit, end a match or drop a double must be heard more clearly than the rest, wherever
// their sets are added; the end-of-game window rejects stray speech more readily than the board.
TEST_F(Recognition, PhrasesThatEndThingsNeedAClearHearing)
{
    ASSERT_EQ(openSpeechRecognizer(), 0);
    // The sets are searched by command, because the words to be said can differ from the command
    // they stand for.
    const std::set<std::string> ending = {phraseFor(phrase::_common2Set, "Quit program"),
                                          phraseFor(phrase::_endGameSet, "Quit"),
                                          phraseFor(phrase::_endGameSet, "End Match Play"),
                                          phraseFor(phrase::_common6Set, "Decline")};
    const std::string accept = phraseFor(phrase::_common6Set, "Accept");
    // Slots 0 to 9 are walked so that a phrase is judged in whichever model it turns up.
    for (int slot = 0; slot <= 9; ++slot) {
        const auto& model = recognizer.models[gLanguageModels[slot]];
        for (std::size_t n = 0; n < model.phrases.size(); ++n) {
            const std::string& said = model.phrases[n];
            const double weight = model.weights[n];
            // There are three bands: at most 0.001 for the ending phrases, strictly between 0.001
            // and 1 for Accept, and exactly 1.0 for the rest. A phrase is sorted by its words
            // alone, so the same words in another set fall in the same band.
            if (ending.count(said)) EXPECT_LE(weight, 1e-3) << said;
            else if (said == accept) EXPECT_TRUE(weight > 1e-3 && weight < 1) << weight;
            else EXPECT_EQ(weight, 1.0) << said;
        }
    }
    // The slot is turned into a model id first. An id the recognizer does not hold would yield a
    // fresh model with rejection 0, which the first check below would catch.
    const auto rejection = [this](int slot) { return recognizer.models[gLanguageModels[slot]].rejection; };
    EXPECT_GT(rejection(srmodel::_rollModel), 0);
    EXPECT_GT(rejection(srmodel::_endGameModel), rejection(srmodel::_rollModel));
}

TEST_F(Recognition, IncludeLinesNameSharedSetsOnlyAfterTheCount)
{
    // Three commands and an include line: the six Info phrases follow.
    PhraseSetRec& roll = gPhraseSets[phrase::_rollSet];
    // The set is emptied first so that no entry of the shipped text stays behind the new ones. It
    // has to happen before the opening, which copies the phrases into the models.
    roll = {};
    // A line gives the command, a comma and the words to say, so "Pass Cube,Double" puts "Double"
    // in the model. The last line is not a command: it brings in the Info phrases.
    roll.count = readPhraseSetText("Roll,Roll\nPass Cube,Double\nInstant Replay,Replay\nSet Info", roll);
    // An include line misplaced among the commands is a phrase of its own.
    PhraseSetRec& move = gPhraseSets[phrase::_moveSet];
    move = {};
    // A line without a comma is its own phrase, as "Beaver" shows, and "set Info" is treated the
    // same way. Only "Set Common 5" at the end works as an include, adding one phrase.
    move.count = readPhraseSetText("Bar,Bar\nBeaver\nTray,Tray\nset Info\nSet Common 5", move);
    ASSERT_EQ(openSpeechRecognizer(), 0);
    EXPECT_EQ(recognizer.phrasesOf(srmodel::_rollModel),
              join({{"Roll", "Double", "Replay"}, first(phrase::_infoSet, 6)}));
    const auto& moves = recognizer.phrasesOf(srmodel::_moveModel);
    // Skips the 25 row names. The list must hold at least that many phrases for the iterator to be
    // valid.
    const std::vector<std::string> tail(moves.begin() + 25, moves.end());
    EXPECT_EQ(tail, join({{"Bar", "Beaver", "Tray", "set Info"}, first(phrase::_common5Set, 1)}));
}

TEST_F(Recognition, ListeningKeepsItsBalance)
{
    // Off: nothing is done either way.
    EXPECT_EQ(startListening(), 99);
    EXPECT_EQ(stopListening(), 99);

    ASSERT_EQ(openSpeechRecognizer(), 0);
    // Switching on starts the listening itself, which is why the balance is 1 without a call to
    // startListening.
    ASSERT_EQ(speechRecognitionOn(), 0);
    EXPECT_TRUE(recognizer.listening);
    EXPECT_EQ(gListenBalance, 1);
    // A start that is refused with 99 must not count, or a single stop would no longer bring the
    // balance back to 0.
    EXPECT_EQ(startListening(), 99);
    EXPECT_EQ(gListenBalance, 1);
    EXPECT_EQ(stopListening(), 0);
    EXPECT_EQ(stopListening(), 99);
    EXPECT_EQ(gListenBalance, 0);
    EXPECT_FALSE(recognizer.listening);
    EXPECT_EQ(statusLines.front(), (Status{"Started Listening", true}));
    // Stopping leaves the feedback window open; closing recognition is what removes it.
    EXPECT_TRUE(platform::windowExists(speech::_speechFeedbackWindow));

    // An unbalanced count is reported with the balance, its sign right after the text.
    gListening = kTrue;
    stopListening();
    EXPECT_EQ(statusLines.back(), (Status{" start/stop listen count mismatch-1", true}));
}

TEST_F(Recognition, AFailedStartTurnsCommandsOffAndIsShownWhenClosing)
{
    ASSERT_EQ(openSpeechRecognizer(), 0);
    ASSERT_EQ(speechRecognitionOn(), 0);
    // Switched on again while the recognizer listens: nothing to start, so commands end up off.
    EXPECT_EQ(speechRecognitionOn(), 99);
    // The 99 from the second start is treated like any failed start, so the active flag goes off
    // even though the first start had succeeded.
    EXPECT_EQ(gSpeechRecognitionActive, kFalse);
    EXPECT_EQ(gSpeechErrorText.view(), "couldn't start listening");
    // Cleared so that the last line can only come from the closing.
    statusLines.clear();
    closeSpeechRecognition();
    ASSERT_FALSE(statusLines.empty());
    // The closing line joins the status and the recorded error text with a hyphen: 99, then
    // "couldn't start listening".
    EXPECT_EQ(statusLines.back(), (Status{"Speech Recognition is off: error 99-couldn't start listening", true}));
    EXPECT_FALSE(recognizer.open);
    // The recognizer numbers its models from 1, so 0 in a slot means that it holds no model.
    EXPECT_EQ(gLanguageModels[0], 0);
}

TEST_F(Recognition, ARecognizerThatRefusesToListenCanBeStartedLater)
{
    ASSERT_EQ(openSpeechRecognizer(), 0);
    recognizer.startStatus = -5105;
    EXPECT_EQ(speechRecognitionOn(), -5105);
    // A refusal must leave the flag off and the balance at 0. Otherwise the next attempt would
    // look like a second start and get 99.
    EXPECT_EQ(gListening, kFalse);
    EXPECT_EQ(gListenBalance, 0);
    recognizer.startStatus = 0;
    EXPECT_EQ(speechRecognitionOn(), 0);
    EXPECT_TRUE(recognizer.listening);
}

TEST_F(Recognition, ClosingSaysWhatHappenedUnlessQuitting)
{
    ASSERT_EQ(openSpeechRecognizer(), 0);
    ASSERT_EQ(speechRecognitionOn(), 0);
    statusLines.clear();
    closeSpeechRecognition();
    // The whole list is compared, so closing while listening gives these two lines, in this order,
    // and no others.
    EXPECT_EQ(statusLines, (std::vector<Status>{{"Stopped Listening", true}, {"Speech Recognition is off", true}}));
    EXPECT_FALSE(platform::windowExists(speech::_speechFeedbackWindow));

    ASSERT_EQ(openSpeechRecognizer(), 0);
    // Set after the opening, so that the failure is met while closing. The recognizer is open but
    // not listening here.
    recognizer.releaseStatus = -5102;
    statusLines.clear();
    closeSpeechRecognition();
    EXPECT_EQ(statusLines.back(), (Status{"Had trouble stopping Speech Recognition", true}));

    recognizer.releaseStatus = 0;
    ASSERT_EQ(openSpeechRecognizer(), 0);
    ASSERT_EQ(speechRecognitionOn(), 0);
    // Recognition is listening again at this point, so without the quitting hook the two lines
    // seen above would be written.
    speech::hooks().quitting = [] { return true; };
    statusLines.clear();
    closeSpeechRecognition();
    EXPECT_TRUE(statusLines.empty());
}

TEST_F(Recognition, WindowsInstallTheirModelOnlyWhileCommandsAreOn)
{
    ASSERT_EQ(openSpeechRecognizer(), 0);
    // While commands are off only the program's record changes; the recognizer keeps the roll
    // model it got on opening.
    installLanguageModelSlot(srmodel::_endGameModel);
    EXPECT_EQ(gActiveLanguageModel, gLanguageModels[srmodel::_endGameModel]);
    EXPECT_EQ(recognizer.inForce, gLanguageModels[srmodel::_rollModel]);
    ASSERT_EQ(speechRecognitionOn(), 0);
    installLanguageModelSlot(srmodel::_matchPlayModel);
    EXPECT_EQ(recognizer.inForce, gLanguageModels[srmodel::_matchPlayModel]);
    // A slot outside the table is ignored and the model in force stays.
    installLanguageModelSlot(42);
    EXPECT_EQ(recognizer.inForce, gLanguageModels[srmodel::_matchPlayModel]);
}

TEST_F(Recognition, ResultsReachTheDispatcherOnlyWithoutFailure)
{
    installRecognitionHandler();
    // Stops the test here if no handler was set, since calling an empty std::function throws.
    ASSERT_TRUE(recognizer.handler);
    recognizer.handler(phraseFor(phrase::_infoSet, "Pip Count"));
    EXPECT_EQ(actions, (std::vector<std::string>{"pip count"}));
    // A non-zero status is handed back unchanged and the phrase is dropped, so the list of actions
    // stays at one entry.
    EXPECT_EQ(handleRecognitionDone(-1, phraseFor(phrase::_infoSet, "Pip Count")), -1);
    EXPECT_EQ(actions.size(), 1u);
    // A rejected utterance is passed on like any text.
    recognizer.handler("???");
    EXPECT_EQ(gLastSpokenCommand.view(), "???");
}

TEST_F(Recognition, UnavailableRecognitionIsRecorded)
{
    recognizer.available = false;
    // The answer is a flag; the reason is left in gSpeechErrorText for whoever reports it.
    EXPECT_EQ(isSpeechRecognitionAvailable(), kFalse);
    EXPECT_EQ(gSpeechErrorText.view(), "SR not available");
}

} // namespace

namespace {

TEST_F(Recognition, SettingDecidesWhetherRecognitionStartsAndFailuresSwitchItOff)
{
    gSoundSpeech.speechRecognition = kFalse;
    startSpeechRecognitionAtStartup();
    EXPECT_TRUE(recognizer.handler) << "the handler is installed either way";
    EXPECT_FALSE(recognizer.open);

    gSoundSpeech.speechRecognition = kTrue;
    startSpeechRecognitionAtStartup();
    EXPECT_EQ(gSpeechRecognitionActive, kTrue);
    // The toggle flips the active flag, off and then on again, without touching the setting.
    toggleSpeechRecognition();
    EXPECT_EQ(gSpeechRecognitionActive, kFalse);
    toggleSpeechRecognition();
    EXPECT_EQ(gSpeechRecognitionActive, kTrue);
    gSoundSpeech.speechRecognition = kFalse;
    speechRecognitionSettingChanged();
    EXPECT_FALSE(recognizer.open);
    toggleSpeechRecognition();
    EXPECT_EQ(gSpeechRecognitionActive, kFalse) << "the key does nothing while the setting is off";

    // No microphone: the setting goes off again, and the recognizer is closed.
    recognizer.startStatus = -5105;
    gSoundSpeech.speechRecognition = kTrue;
    startSpeechRecognitionAtStartup();
    // The failed start writes back to the setting itself, so the next start-up would not try
    // again.
    EXPECT_EQ(gSoundSpeech.speechRecognition, kFalse);
    EXPECT_FALSE(recognizer.open);

    std::vector<std::string> notes;
    services::hooks().showInformationMessage = [&](std::string_view t) { notes.emplace_back(t); };
    // installed is still false in the fake, which selects the "not installed" wording rather than
    // one about a microphone.
    recognizer.available = false;
    gSoundSpeech.speechRecognition = kTrue;
    speechRecognitionSettingChanged();
    EXPECT_EQ(gSoundSpeech.speechRecognition, kFalse);
    EXPECT_EQ(notes, (std::vector<std::string>{"Speech Recognition is not installed on this machine"}));
}

TEST_F(Recognition, DialogsPutTheModelTheyCoveredBack)
{
    ASSERT_EQ(openSpeechRecognizer(), 0);
    ASSERT_EQ(speechRecognitionOn(), 0);
    // A model other than the roll model is put in first, so that restoring the covered model can
    // be told apart from falling back to the one chosen on opening.
    installLanguageModelSlot(srmodel::_moveModel);
    installDialogLanguageModel(srmodel::_simpleDialogModel);
    EXPECT_EQ(recognizer.inForce, gLanguageModels[srmodel::_simpleDialogModel]);
    restorePreviousLanguageModel();
    EXPECT_EQ(gActiveLanguageModel, gLanguageModels[srmodel::_moveModel]);
    EXPECT_EQ(recognizer.inForce, gLanguageModels[srmodel::_moveModel]);
}

TEST_F(Recognition, FeedbackWindowSitsCentredOverTheBoardPicture)
{
    // The picture is 650 wide and 425 high. A 150 by 25 window centred on it starts at (650 - 150)
    // / 2 = 250 across and (425 - 25) / 2 = 200 down, the offset expected below.
    gBoardImageRect = BoardRect{0, 0, 425, 650};
    // The board window has to exist before the feedback window opens, because the position is
    // taken from its content. Placing it away from the origin shows that the offset is added to
    // it.
    ASSERT_TRUE(platform::createWindow(speech::_boardWindow, platform::WindowClass::document, "", QSize(650, 425),
                                       platform::WindowPlacement::at(QPoint(40, 60))));
    platform::showWindow(speech::_boardWindow);
    openSpeechFeedbackWindow();
    ASSERT_TRUE(platform::windowExists(speech::_speechFeedbackWindow));
    EXPECT_EQ(platform::windowContentRect(speech::_speechFeedbackWindow).topLeft(),
              platform::windowContentRect(speech::_boardWindow).topLeft() + QPoint(250, 200));
    EXPECT_EQ(platform::windowContentRect(speech::_speechFeedbackWindow).size(), QSize(150, 25));
    EXPECT_EQ(platform::getControlText(speech::_speechFeedbackWindow, 3), std::string(45, '_'));
    EXPECT_EQ(platform::getControlText(speech::_speechFeedbackWindow, 7), "Command - ");
    EXPECT_EQ(platform::getControlText(speech::_speechFeedbackWindow, 6), "");
}

} // namespace
