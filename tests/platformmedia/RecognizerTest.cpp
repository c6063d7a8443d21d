#include <gtest/gtest.h>

#include <QProcess>

#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/core/PrivateEvents.h"
#include "platform/core/TextFile.h"
#include "platform/gui/EventPump.h"
#include "platform/media/AudioOutput.h"
#include "platform/media/MediaRecords.h"
#include "platform/media/RecognizerWords.h"
#include "platform/media/SpeechOutput.h"
#include "platform/media/SpeechRecognizer.h"
#include "platform/media/SpokenForm.h"
#include "tests/platformmedia/MediaTestSupport.h"
#include "tests/platformmedia/PulseServer.h"
#include "tests/support/TestDirs.h"

using namespace platform;
using bgtest::spinUntil;

namespace {

// Speech as a microphone hears it.
PcmAudio utterance(int voice, const std::string& text)
{
    PcmAudio said;
    EXPECT_EQ(synthesizeText(voice, text, said), kSpeechOk);
    return bgtest::withRoomNoise(said, 12345);
}

class RecognizerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!recognitionModelFilesPresent()) GTEST_SKIP() << "pocketsphinx-en-us is not installed";
        ASSERT_EQ(openRecognizer(), kRecognitionOk);
        setRecognitionHandler([this](std::string_view text) { heard.emplace_back(text); });
    }
    void TearDown() override { resetMediaRecords(); }

    LanguageModel modelOf(const std::vector<std::string>& phrases, const char* name = "test")
    {
        LanguageModel model = 0;
        EXPECT_EQ(newLanguageModel(name, model), kRecognitionOk);
        for (const std::string& p : phrases) EXPECT_EQ(addPhraseToModel(model, p), kRecognitionOk) << p;
        return model;
    }

    // Says the text and waits for the recognizer's answer.
    std::string hear(int voice, const std::string& text)
    {
        heard.clear();
        feedRecognizerAudio(utterance(voice, text));
        // Every utterance brings an answer (a phrase or the rejection), so waiting long costs nothing.
        spinUntil(10000, [this] { return !heard.empty(); });
        return heard.empty() ? std::string("<nothing>") : heard.front();
    }

    std::vector<std::string> heard;
};

} // namespace

TEST(SpokenForm, LowerCaseNoPunctuationDigitsAsWords)
{
    struct Case { const char* phrase; const char* spoken; };
    const Case cases[] = {
        {"Roll the dice", "roll the dice"},
        {"What can I say?", "what can i say"},
        {"  Take, back -- move! ", "take back move"},
        {"Don't double", "don't double"},
        {"'quoted'", "quoted"},
        {"A 7 point match", "a seven point match"},
        {"25", "twenty five"},
        {"13-point", "thirteen point"},
        {"100", "one hundred"},
        {"1999", "one thousand nine hundred ninety nine"},
        {"0", "zero"},
        {"007", "zero zero seven"},
        {"1.5 points", "one point five points"},
        {"12345678", "one two three four five six seven eight"},
        {"", ""},
        {"?!", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(spokenForm(c.phrase), c.spoken) << c.phrase;
    EXPECT_EQ(spokenWords("Roll the  dice"), (std::vector<std::string>{"roll", "the", "dice"}));
}

// Words the dictionary lacks are found, except the program's own additions and compounds of known words.
TEST(RecognizerWords, UnknownWordsAreFound)
{
    if (!recognitionModelFilesPresent()) GTEST_SKIP() << "pocketsphinx-en-us is not installed";
    std::unordered_map<std::string, std::string> dictionary;
    ASSERT_TRUE(loadPronouncingDictionary(recognizerDictionaryFile(), dictionary));
    PhoneLookup lookup = [&](const std::string& word) {
        auto it = dictionary.find(word);
        return it == dictionary.end() ? std::string() : it->second;
    };
    EXPECT_EQ(wordsWithoutPronunciation({"Frobnicate xyzzy", "takeback", "eightteen", "From the bar"}, lookup),
              (std::vector<std::string>{"frobnicate", "xyzzy"}));
}

TEST_F(RecognizerTest, ModelsAndTheirErrors)
{
    LanguageModel model = 0;
    EXPECT_EQ(setRecognizerModel(99), kRecognitionBadModel);
    EXPECT_EQ(addPhraseToModel(99, "roll"), kRecognitionBadModel);
    EXPECT_EQ(setModelRejection(99, kUsualRejection), kRecognitionBadModel);
    ASSERT_EQ(newLanguageModel("<roll set>", model), kRecognitionOk);
    EXPECT_EQ(setRecognizerModel(model), kRecognitionEmptyModel);
    EXPECT_EQ(addPhraseToModel(model, "Xyzzy plugh"), kRecognitionUnknownWords);
    EXPECT_EQ(addPhraseToModel(model, "..."), kRecognitionUnknownWords);
    EXPECT_EQ(addPhraseToModel(model, "eightteen"), kRecognitionOk) << "added to the dictionary";
    EXPECT_EQ(setRecognizerModel(model), kRecognitionOk);
    EXPECT_EQ(recognizerModel(), model);
    EXPECT_EQ(releaseLanguageModel(model), kRecognitionOk);
    EXPECT_EQ(recognizerModel(), 0);
    EXPECT_EQ(releaseLanguageModel(model), kRecognitionBadModel);
    closeRecognizer();
    EXPECT_FALSE(isRecognizerOpen());
    EXPECT_EQ(newLanguageModel("late", model), kRecognitionNotOpen);
    EXPECT_EQ(recognizerStartListening(), kRecognitionNotOpen);
}

// Quiet room noise, even on a fresh decoder, is no utterance.
TEST_F(RecognizerTest, SilenceGivesNoResult)
{
    ASSERT_EQ(setRecognizerModel(modelOf({"Roll the dice", "Done"})), kRecognitionOk);
    PcmAudio quiet = utterance(voiceIndexForName("Bruce"), "");
    feedRecognizerAudio(quiet);
    spinUntil(300, [] { return false; });
    EXPECT_TRUE(heard.empty()) << "silence was heard as " << heard.front();
}

// A microphone's own hiss is louder than digital quiet. It is no utterance on a fresh recognizer, nor after
// the program's own sound, and a phrase said soon after that sound is heard whole.
TEST_F(RecognizerTest, AMicrophonesHissIsNoUtteranceAfterItsOwnSound)
{
    ASSERT_EQ(setRecognizerModel(modelOf({"Undo roll", "twenty four", "Done"})), kRecognitionOk);
    const int voice = voiceIndexForName("Bruce");
    auto hiss = [](double seconds, std::uint32_t seed) {
        return bgtest::microphoneHiss(PcmAudio{16000, {}}, seconds, seed);
    };
    feedRecognizerAudio(hiss(3.0, 1));
    spinUntil(300, [] { return false; });
    EXPECT_TRUE(heard.empty()) << "the first hiss was heard as " << heard.front();
    heard.clear();
    PcmAudio said;
    ASSERT_EQ(synthesizeText(voice, "twenty four", said), kSpeechOk);
    said = resampleAudio(said, 16000);
    feedRecognizerAudio(bgtest::microphoneHiss(said, 1.0, 2));
    spinUntil(10000, [this] { return !heard.empty(); });
    EXPECT_EQ(heard, std::vector<std::string>{"twenty four"});

    for (double after : {3.0, 0.6}) {
        ASSERT_GT(startAudio(bgtest::tone(0.5), 0.1f), 0);
        feedRecognizerAudio(hiss(0.5, 3));
        stopAllAudio();
        ASSERT_FALSE(isOwnAudioSounding());
        heard.clear();
        PcmAudio next = hiss(after, 4);
        const PcmAudio spoken = bgtest::microphoneHiss(said, 1.0, 5);
        next.samples.insert(next.samples.end(), spoken.samples.begin(), spoken.samples.end());
        feedRecognizerAudio(next);
        spinUntil(10000, [this] { return !heard.empty(); });
        spinUntil(300, [] { return false; });
        EXPECT_EQ(heard, std::vector<std::string>{"twenty four"}) << after << " s after its own sound";
    }
}

// A phrase said after a long quiet, as at a turn thought over, comes back whole as itself.
TEST_F(RecognizerTest, APhraseAfterALongQuietIsHeardWhole)
{
    ASSERT_EQ(setRecognizerModel(modelOf({"Roll", "Double", "Info", "Close", "Quit"})), kRecognitionOk);
    PcmAudio said;
    ASSERT_EQ(synthesizeText(voiceIndexForName("Ralph"), "quit", said), kSpeechOk);
    said = resampleAudio(said, 16000);
    for (double quiet : {25.0, 29.0}) {
        heard.clear();
        feedRecognizerAudio(bgtest::microphoneHiss(said, quiet, 11));
        spinUntil(10000, [this] { return !heard.empty(); });
        spinUntil(300, [] { return false; });
        EXPECT_EQ(heard, std::vector<std::string>{"Quit"}) << "after " << quiet << " s of quiet";
    }
}

// Results wait while a pause or modal loop runs, or a handler that runs a loop of its own (a menu, a
// panel), and come in order afterwards, each as a handler of its own.
TEST_F(RecognizerTest, ResultsWaitForTheTopLevelLoop)
{
    ASSERT_EQ(setRecognizerModel(modelOf({"Roll the dice", "Done", "Undo"})), kRecognitionOk);
    int voice = voiceIndexForName("Bruce");
    std::vector<int> depths;
    setRecognitionHandler([&](std::string_view text) {
        heard.emplace_back(text);
        depths.push_back(handlerDepth());
    });
    {
        NestedLoop pause;
        feedRecognizerAudio(utterance(voice, "Roll the dice"));
        feedRecognizerAudio(utterance(voice, "Undo"));
        spinUntil(300, [] { return false; });
        EXPECT_TRUE(heard.empty()) << "delivered inside a nested loop";
        EXPECT_EQ(pendingRecognitionResults(), 2);
    }
    {
        HandlerScope hit;
        feedRecognizerAudio(utterance(voice, "Done"));
        spinUntil(300, [] { return false; });
        EXPECT_TRUE(heard.empty()) << "delivered inside another handler";
    }
    spinUntil(5000, [this] { return heard.size() == 3; });
    EXPECT_EQ(heard, (std::vector<std::string>{"Roll the dice", "Undo", "Done"}));
    EXPECT_EQ(depths, (std::vector<int>{1, 1, 1}));
}

// The model in force decides what can be heard: a phrase of another model, other speech and noise come back
// rejected, never as the nearest phrase.
TEST_F(RecognizerTest, SwitchingModelsBetweenUtterances)
{
    LanguageModel roll = modelOf({"Roll the dice", "Double"});
    LanguageModel answer = modelOf({"Yes", "No"});
    int voice = voiceIndexForName("Bruce");
    ASSERT_EQ(setRecognizerModel(roll), kRecognitionOk);
    EXPECT_EQ(hear(voice, "Double"), "Double");
    EXPECT_EQ(hear(voice, "Could you pass me the salt"), kRejectedUtterance);
    ASSERT_EQ(setRecognizerModel(answer), kRecognitionOk);
    EXPECT_EQ(hear(voice, "Double"), kRejectedUtterance);
    EXPECT_EQ(hear(voice, "No"), "No");
}

namespace {

// Writes audio into the virtual microphone at the pace a microphone would hear it, keeping the event loop
// running meanwhile.
bool sayIntoMicrophone(const PcmAudio& audio)
{
    PcmAudio heard = resampleAudio(audio, 16000);
    int fd = ::open(bgtest::microphoneFifo().c_str(), O_WRONLY | O_NONBLOCK);
    if (fd < 0) return false;
    const char* bytes = reinterpret_cast<const char*>(heard.samples.data());
    const std::size_t total = heard.samples.size() * 2;
    std::size_t at = 0;
    QElapsedTimer clock;
    clock.start();
    bool ok = spinUntil(static_cast<int>(heard.seconds() * 1000) + 3000, [&] {
        std::size_t due = std::min<std::size_t>(total, static_cast<std::size_t>(clock.elapsed()) * 32 + 3200);
        if (due > at) {
            ssize_t written = ::write(fd, bytes + at, due - at);
            if (written > 0) at += static_cast<std::size_t>(written);
        }
        return at == total;
    });
    ::close(fd);
    return ok;
}

class ListeningTest : public RecognizerTest {
protected:
    void SetUp() override
    {
        if (!bgtest::pulseServerRunning()) GTEST_SKIP() << bgtest::pulseServerProblem();
        RecognizerTest::SetUp();
    }
};

} // namespace

// The whole path: the default microphone at 16 kHz, the decoder's end of utterance, the posted result.
TEST_F(ListeningTest, HearsTheMicrophoneButNotItsOwnSounds)
{
    EXPECT_TRUE(speechRecognitionAvailable());
    ASSERT_EQ(setRecognizerModel(modelOf({"Roll the dice", "Done", "Double"})), kRecognitionOk);
    ASSERT_EQ(recognizerStartListening(), kRecognitionOk);
    EXPECT_TRUE(isRecognizerListening());
    EXPECT_EQ(recognizerStartListening(), kRecognitionAlreadyListening);
    int voice = voiceIndexForName("Bruce");

    ASSERT_TRUE(sayIntoMicrophone(utterance(voice, "Roll the dice")));
    spinUntil(15000, [this] { return !heard.empty(); });
    EXPECT_EQ(heard, std::vector<std::string>{"Roll the dice"});

    // While the program itself speaks, what the microphone hears is not taken for a command.
    heard.clear();
    SpeechChannel channel = 0;
    ASSERT_EQ(newSpeechChannel(voice, channel), kSpeechOk);
    // Longer than the microphone's words and the wait after them, however slow the machine.
    std::string doubles;
    for (int i = 0; i < 8; ++i) doubles += "Double, double, double. ";
    ASSERT_EQ(speakText(channel, doubles), kSpeechOk);
    ASSERT_TRUE(sayIntoMicrophone(utterance(voice, "Double")));
    spinUntil(2000, [] { return false; });  // what was captured is all handled before the speech stops
    EXPECT_TRUE(heard.empty()) << "heard its own speech as " << heard.front();
    ASSERT_EQ(stopSpeech(channel), kSpeechOk);
    EXPECT_TRUE(spinUntil(3000, [] { return !isOwnAudioSounding(); }));

    ASSERT_TRUE(sayIntoMicrophone(utterance(voice, "Roll the dice")));
    spinUntil(15000, [this] { return !heard.empty(); });
    EXPECT_EQ(heard, std::vector<std::string>{"Roll the dice"});

    EXPECT_EQ(recognizerStopListening(), kRecognitionOk);
    EXPECT_FALSE(isRecognizerListening());
    EXPECT_EQ(recognizerStopListening(), kRecognitionNotListening);
}

// Speech the user began while the program itself sounded is heard only from where the sound stopped: its end
// alone must not pass for a phrase ("dice" of "Roll the dice" for "Dice"). The next whole phrase is heard.
TEST_F(ListeningTest, SpeechBegunUnderItsOwnSoundIsRejected)
{
    ASSERT_EQ(setRecognizerModel(modelOf({"Roll the dice", "Dice", "Done"})), kRecognitionOk);
    const int voice = voiceIndexForName("Bruce");
    PcmAudio said;
    ASSERT_EQ(synthesizeText(voice, "Roll the dice", said), kSpeechOk);
    said = resampleAudio(said, 16000);
    const auto half = static_cast<std::ptrdiff_t>(said.samples.size() * 11 / 20);
    PcmAudio underIt = said, after = said;
    underIt.samples.assign(said.samples.begin(), said.samples.begin() + half);
    after.samples.assign(said.samples.begin() + half, said.samples.end());

    ASSERT_GT(startAudio(bgtest::tone(3.0), 0.1f), 0);
    ASSERT_TRUE(isOwnAudioSounding());
    feedRecognizerAudio(bgtest::withRoomNoise(underIt, 3));
    stopAllAudio();
    ASSERT_FALSE(isOwnAudioSounding());
    heard.clear();
    // The user's words go on at once, without the room's lead-in.
    PcmAudio tail = bgtest::withRoomNoise(after, 4);
    tail.samples.erase(tail.samples.begin(), tail.samples.begin() + tail.sampleRate / 2);
    feedRecognizerAudio(tail);
    spinUntil(10000, [this] { return !heard.empty(); });
    EXPECT_EQ(heard, std::vector<std::string>{std::string(kRejectedUtterance)});
    EXPECT_EQ(hear(voice, "Roll the dice"), "Roll the dice");
}

TEST(NoAudioDevice, RecognitionIsUnavailable)
{
    if (!bgtest::isProcessWithoutAudio()) {
        std::string output;
        int status = bgtest::runInProcessWithoutAudio("NoAudioDevice.RecognitionIsUnavailable", output);
        EXPECT_EQ(status, 0) << output;
        EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
        return;
    }
    EXPECT_FALSE(speechRecognitionAvailable());
    if (!recognitionModelFilesPresent()) return;
    ASSERT_EQ(openRecognizer(), kRecognitionOk);
    EXPECT_EQ(recognizerStartListening(), kRecognitionNoAudioInput);
    EXPECT_FALSE(isRecognizerListening());
    closeRecognizer();
}

// The build's phrase check fails on a word nobody can pronounce and names it.
TEST(PhraseCheck, FailsTheBuildOnUnknownWords)
{
    std::string tool = QCoreApplication::applicationDirPath().toStdString() + "/../resources/bg_phrase_check";
    if (!fileExists(tool)) GTEST_SKIP() << "phrase check not built at " << tool;
    std::string folder = bgtest::makeScratchFolder("phrase-check");
    std::string good = folder + "/English SR Good Set.txt", bad = folder + "/English SR Bad Set.txt";
    ASSERT_TRUE(writeFileAtomic(good, "Roll,Roll the dice\rDone\r,yes\rSet Info"));
    ASSERT_TRUE(writeFileAtomic(bad, "Roll,roll the dice\nMove,move to row eightteen\nOops,frobnicate the xyzzy\n"));
    auto run = [&](const std::string& file, std::string& output) {
        QProcess check;
        check.setProcessChannelMode(QProcess::MergedChannels);
        check.start(QString::fromStdString(tool), {QString::fromStdString(recognizerDictionaryFile()),
                                                   QString::fromStdString(folder + "/stamp"),
                                                   QString::fromStdString(file)});
        check.waitForFinished(30000);
        output = check.readAll().toStdString();
        return check.exitCode();
    };
    std::string output;
    EXPECT_EQ(run(good, output), 0) << output;
    EXPECT_EQ(run(bad, output), 1);
    EXPECT_NE(output.find("\"frobnicate\""), std::string::npos) << output;
    EXPECT_NE(output.find("\"xyzzy\""), std::string::npos) << output;
    EXPECT_EQ(output.find("eightteen"), std::string::npos) << "the row name is one of the added words";
}
