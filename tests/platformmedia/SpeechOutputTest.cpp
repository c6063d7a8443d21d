/*
 * Checks speech at three depths: the voice table, the samples that synthesizeText() returns, and
 * channels that play through an audio device. The first two need no audio server and run in
 * SpeechTest; playback runs in PulseSpeechTest, which is skipped where no server runs. Voices are
 * numbered from 1 and 0 means no such voice, so an index found by name or language can go straight
 * into synthesizeText() or newSpeechChannel(). The last test uses no fixture: it runs itself again
 * in a process without audio and resets the media records itself.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

#include <set>

#include "platform/core/Folders.h"
#include "platform/media/AudioOutput.h"
#include "platform/media/MediaRecords.h"
#include "platform/media/SpeechOutput.h"
#include "tests/platformmedia/MediaTestSupport.h"
#include "tests/platformmedia/PulseServer.h"
#include "tests/support/TestDirs.h"

using namespace platform;
using bgtest::spinUntil;

namespace {

class SpeechTest : public ::testing::Test {
protected:
    // A fatal failure here keeps googletest from running the test body, so each test can count on
    // a working synthesizer.
    void SetUp() override { ASSERT_EQ(speechSynthesisStatus(), kSpeechOk) << "espeak-ng did not start"; }
    void TearDown() override { resetMediaRecords(); }
};

class PulseSpeechTest : public SpeechTest {
protected:
    void SetUp() override
    {
        // A skip returns from SetUp at once and the body is not run. Asking for the server first
        // means that a machine without one reports a skip, whatever state the synthesizer is in.
        if (!bgtest::pulseServerRunning()) GTEST_SKIP() << bgtest::pulseServerProblem();
        SpeechTest::SetUp();
    }
};

// sox's measure of a WAV file: {length in seconds, RMS amplitude}.
bool soxStat(const std::string& path, double& seconds, double& rms, std::string& output)
{
    QProcess sox;
    // With -n sox writes no sound file, and its stat effect prints the figures to standard error,
    // which is why that stream is read below.
    sox.start("sox", {QString::fromStdString(path), "-n", "stat"});
    // This is false as well when sox could not be started, so a missing program ends here and not
    // in the parsing.
    if (!sox.waitForFinished(10000)) return false;
    output = sox.readAllStandardError().toStdString();
    // Takes the number after the first colon that follows the key; std::stod skips the padding and
    // stops at the end of the number, so "Length (seconds):   2.5" gives 2.5. A key that is not
    // found gives -1, which the return line turns into a failure.
    auto value = [&](const std::string& key) {
        std::size_t at = output.find(key);
        return at == std::string::npos ? -1.0 : std::stod(output.substr(output.find(':', at) + 1));
    };
    seconds = value("Length (seconds)");
    // The run of blanks belongs to the key: sox pads its labels into columns, and the search is
    // for the exact text.
    rms = value("RMS     amplitude");
    return seconds >= 0 && rms >= 0;
}

} // namespace

TEST_F(SpeechTest, VoiceListKnownNamesFirstThenInterfaceLanguages)
{
    int count = 0;
    ASSERT_EQ(countVoices(count), kSpeechOk);
    EXPECT_GT(count, 100);
    const char* known[] = {"Bruce", "Ralph", "Fred", "kathy"};
    // The array counts from 0 and the voices from 1: "Ralph", at i = 1, must be voice 2, both by
    // number and by name.
    for (int i = 0; i < 4; ++i) {
        VoiceDescription v;
        ASSERT_EQ(getVoiceDescription(i + 1, v), kSpeechOk);
        EXPECT_EQ(v.name.view(), known[i]);
        EXPECT_EQ(v.group, "English");
        EXPECT_EQ(voiceIndexForName(known[i]), i + 1);
    }
    EXPECT_EQ(voiceIndexForName("Kathy"), 0) << "names match case-sensitively";
    EXPECT_EQ(voiceIndexForName("Victoria"), 0);

    // Each interface language has voices, grouped together, in the order of the language menu.
    std::set<std::string> names;
    std::vector<std::string> groupOrder;
    for (int i = 1; i <= count; ++i) {
        VoiceDescription v;
        ASSERT_EQ(getVoiceDescription(i, v), kSpeechOk);
        EXPECT_FALSE(v.name.empty());
        // insert() reports false for a name already in the set. Names have to be unique because
        // voiceIndexForName() can give just one index for each.
        EXPECT_TRUE(names.insert(v.name.str()).second) << "two voices named " << v.name.view();
        // A group is added only when it differs from the one before it. Voices in the order
        // English, French, English would give three entries but a set of two, and the size
        // comparison below would fail.
        if (groupOrder.empty() || groupOrder.back() != v.group) groupOrder.push_back(v.group);
    }
    // Only the first six groups have a fixed order; groups after them are merely required not to
    // be split.
    std::vector<std::string> first(groupOrder.begin(), groupOrder.begin() + 6);
    EXPECT_EQ(first, (std::vector<std::string>{"English", "French", "German", "Italian", "Dutch", "Spanish"}));
    EXPECT_EQ(std::set<std::string>(groupOrder.begin(), groupOrder.end()).size(), groupOrder.size())
        << "a language's voices are split up";
    VoiceDescription none;
    // The valid numbers are 1 to count, so these two are the nearest ones outside at either end.
    EXPECT_EQ(getVoiceDescription(0, none), kSpeechVoiceNotFound);
    EXPECT_EQ(getVoiceDescription(count + 1, none), kSpeechVoiceNotFound);
}

// A sentence in each interface language, written to a WAV file and measured by sox: real speech.
TEST_F(SpeechTest, SpeaksEachInterfaceLanguage)
{
    if (QStandardPaths::findExecutable("sox").isEmpty()) GTEST_SKIP() << "sox is not installed";
    struct Case { const char* language; const char* sentence; };
    const Case cases[] = {
        {"en", "You rolled a six and a three."},
        {"fr", "Vous avez obtenu un six et un trois."},
        {"de", "Sie haben eine Sechs und eine Drei gewürfelt."},
        {"it", "Hai ottenuto un sei e un tre."},
        {"nl", "U hebt een zes en een drie gegooid."},
        {"es", "Has sacado un seis y un tres."},
    };
    std::string folder = bgtest::makeScratchFolder("speech-wav");
    for (const Case& c : cases) {
        int voice = voiceIndexForLanguage(c.language);
        ASSERT_NE(voice, 0) << c.language;
        PcmAudio audio;
        ASSERT_EQ(synthesizeText(voice, c.sentence, audio), kSpeechOk) << c.language;
        std::string path = joinPath(folder, std::string(c.language) + ".wav");
        // Going through a file lets an outside program judge both the samples and the header that
        // writeWavFile() puts before them.
        ASSERT_TRUE(writeWavFile(path, audio)) << path;
        double seconds = 0, rms = 0;
        std::string output;
        ASSERT_TRUE(soxStat(path, seconds, rms, output)) << output;
        EXPECT_GT(seconds, 1.0) << c.language << "\n" << output;
        // The length rules out a cut-off file and the level a silent one; either alone would let
        // the other pass.
        EXPECT_GT(rms, 0.03) << c.language << "\n" << output;
    }
}

TEST_F(SpeechTest, KnownVoicesAreDistinctEnglishVoices)
{
    std::vector<PcmAudio> said(4);
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(synthesizeText(i + 1, "Your move.", said[i]), kSpeechOk);
        EXPECT_GT(rmsLevel(said[i]), 0.02);
    }
    // Starting j at i + 1 compares each of the six pairs once. Equal samples would mean that two
    // names lead to the same voice.
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j) EXPECT_NE(said[i].samples, said[j].samples) << i + 1 << " and " << j + 1;
}

// Names and comments may hold anything: markup and phoneme brackets are read out as text.
TEST_F(SpeechTest, TextIsNeverMarkup)
{
    int voice = voiceIndexForName("Bruce");
    PcmAudio tags, phonemes, word;
    ASSERT_EQ(synthesizeText(voice, "<speak><break time=\"3s\"/></speak>", tags), kSpeechOk);
    EXPECT_GT(tags.seconds(), 1.0) << "the tags were obeyed, not read";
    // An obeyed three-second break could pass the length check too, but its silence would keep the
    // level below 0.03, so both checks are needed.
    EXPECT_GT(rmsLevel(tags), 0.03);
    ASSERT_EQ(synthesizeText(voice, "[[h@l'oU]]", phonemes), kSpeechOk);
    ASSERT_EQ(synthesizeText(voice, "hello", word), kSpeechOk);
    // Taken as phonemes, the brackets would last about as long as the word "hello". Read out sign
    // by sign they take clearly longer, hence the margin of 0.3 seconds.
    EXPECT_GT(phonemes.seconds(), word.seconds() + 0.3) << "the brackets were read as phonemes";
}

TEST_F(SpeechTest, ErrorsAreNumbers)
{
    // Starts as something other than 0, so that the 0 expected below proves the failed call
    // cleared it.
    SpeechChannel channel = 7;
    EXPECT_EQ(newSpeechChannel(0, channel), kSpeechVoiceNotFound);
    EXPECT_EQ(channel, 0);
    EXPECT_EQ(speakText(0, "hello"), kSpeechBadParameter);
    EXPECT_EQ(stopSpeech(12345), kSpeechBadParameter);
    EXPECT_EQ(disposeSpeechChannel(12345), kSpeechBadParameter);
    ASSERT_EQ(newSpeechChannel(1, channel), kSpeechOk);
    EXPECT_NE(channel, 0);
    EXPECT_EQ(disposeSpeechChannel(channel), kSpeechOk);
    EXPECT_EQ(speakText(channel, "hello"), kSpeechBadParameter) << "a disposed channel is gone";
}

TEST_F(PulseSpeechTest, SpeaksAsynchronouslyWithBusyAndStop)
{
    SpeechChannel channel = 0;
    ASSERT_EQ(newSpeechChannel(voiceIndexForName("kathy"), channel), kSpeechOk);
    ASSERT_EQ(speakText(channel, "Double sixes."), kSpeechOk);
    // Asked straight after speakText(), without waiting: the channel has to count as speaking by
    // the time the call returns.
    EXPECT_TRUE(isChannelSpeaking(channel));
    EXPECT_EQ(speechBusy(), 1);
    EXPECT_TRUE(isOwnAudioSounding());
    EXPECT_TRUE(spinUntil(5000, [] { return speechBusy() == 0; })) << "speech never ended";

    ASSERT_EQ(speakText(channel, "The computer offers to double the stakes of this game to four points."), kSpeechOk);
    ASSERT_EQ(speakText(channel, "Take."), kSpeechOk);  // cuts the first text off
    // Still 1 after two texts on one channel, as the second replaces the first and does not add to
    // the count.
    EXPECT_EQ(speechBusy(), 1);
    // The condition never comes true, so this is simply a wait of 100 ms that lets the speech get
    // under way before it is stopped.
    spinUntil(100, [] { return false; });
    EXPECT_EQ(stopSpeech(channel), kSpeechOk);
    // No waiting here either: stopSpeech() has to take effect before it returns.
    EXPECT_EQ(speechBusy(), 0);
    EXPECT_FALSE(isChannelSpeaking(channel));
}

TEST(NoAudioDevice, SpeechIsAcceptedAndSilent)
{
    // The first pass runs only this block, which starts the same test by name in a process without
    // audio and judges its result. That second process skips the block and does the real checks
    // below.
    if (!bgtest::isProcessWithoutAudio()) {
        std::string output;
        int status = bgtest::runInProcessWithoutAudio("NoAudioDevice.SpeechIsAcceptedAndSilent", output);
        EXPECT_EQ(status, 0) << output;
        // The exit status could also be 0 if the name matched no test, so the summary line must
        // show that one test ran.
        EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
        return;
    }
    SpeechChannel channel = 0;
    ASSERT_EQ(newSpeechChannel(voiceIndexForName("Bruce"), channel), kSpeechOk);
    EXPECT_EQ(speakText(channel, "Nobody hears this."), kSpeechOk);
    // Text is accepted without an error but must not count as speech under way, or a caller
    // waiting for the end of speech could wait in vain.
    EXPECT_EQ(speechBusy(), 0);
    EXPECT_FALSE(isChannelSpeaking(channel));
    resetMediaRecords();
}
