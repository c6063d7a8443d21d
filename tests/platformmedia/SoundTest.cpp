#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "platform/core/Folders.h"
#include "platform/core/TextFile.h"
#include "platform/media/AudioOutput.h"
#include "platform/media/NamedSounds.h"
#include "platform/media/PcmAudio.h"
#include "tests/platformmedia/MediaTestSupport.h"
#include "tests/platformmedia/PulseServer.h"
#include "tests/support/TestDirs.h"

using namespace platform;
using bgtest::spinUntil;
using bgtest::tone;

namespace {

class MediaTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        resetNamedSounds();
        stopAllAudio();
    }
};

class PulseTest : public MediaTest {
protected:
    void SetUp() override
    {
        if (!bgtest::pulseServerRunning()) GTEST_SKIP() << bgtest::pulseServerProblem();
        ASSERT_TRUE(audioOutputAvailable()) << "the private PulseAudio server offers no output";
    }
};

} // namespace

TEST(WavFile, RoundTripAndMixDown)
{
    PcmAudio a = tone(0.05, 16000);
    PcmAudio b;
    std::string error;
    ASSERT_TRUE(parseWav(encodeWav(a), b, error)) << error;
    EXPECT_EQ(b.sampleRate, 16000);
    EXPECT_EQ(b.samples, a.samples);

    // 16-bit stereo with an odd-sized chunk before the data: the padding byte must be skipped.
    std::string stereo = encodeWav(a);
    std::string fmt = stereo.substr(12, 24);
    fmt[10] = 2;                                   // two channels
    fmt[20] = 4;                                   // four bytes per frame
    std::string list = std::string("LIST\x03\0\0\0abc\0", 12);
    std::string data = std::string("data\x08\0\0\0", 8) + std::string("\x10\x00\x30\x00\xF0\xFF\x10\x00", 8);
    std::string wav = "RIFF" + std::string(4, '\0') + "WAVE" + fmt + list + data;
    ASSERT_TRUE(parseWav(wav, b, error)) << error;
    ASSERT_EQ(b.samples.size(), 2u);
    EXPECT_EQ(b.samples[0], 0x20);                 // (0x10 + 0x30) / 2
    EXPECT_EQ(b.samples[1], 0);                    // (-16 + 16) / 2
}

TEST(WavFile, RejectsDamagedFiles)
{
    std::string good = encodeWav(tone(0.01));
    std::string pcmFloat = good;
    pcmFloat[20] = 3;
    std::string tooManyChannels = good;
    tooManyChannels[22] = 6;
    std::string hugeChunk = good;
    hugeChunk[40] = '\xFF';
    hugeChunk[41] = '\xFF';
    hugeChunk[42] = '\xFF';
    hugeChunk[43] = '\x7F';
    struct Case { const char* what; std::string bytes; };
    const Case cases[] = {
        {"empty", ""},
        {"not RIFF", "RIFX" + good.substr(4)},
        {"header only", good.substr(0, 12)},
        {"cut in the format chunk", good.substr(0, 30)},
        {"float samples", pcmFloat},
        {"six channels", tooManyChannels},
        {"data size past the end", hugeChunk},
        {"no data chunk", good.substr(0, 36)},
        {"garbage", std::string(300, '\x5A')},
    };
    for (const Case& c : cases) {
        PcmAudio a = tone(0.01);
        std::string error;
        EXPECT_FALSE(parseWav(c.bytes, a, error)) << c.what;
        EXPECT_TRUE(a.samples.empty()) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(WavFile, ResampleKeepsLengthAndLevel)
{
    PcmAudio a = tone(1.0, 22050);
    PcmAudio b = resampleAudio(a, 16000);
    EXPECT_EQ(b.sampleRate, 16000);
    EXPECT_NEAR(b.seconds(), 1.0, 0.001);
    EXPECT_NEAR(rmsLevel(b), rmsLevel(a), 0.01);  // 440 Hz lies far below the new limit
}

// Every sound the game names is there, readable, short, and not silent unless it is meant to be.
TEST_F(MediaTest, GeneratedSoundsAreComplete)
{
    struct Case { const char* name; double longest; bool audible; };
    const Case cases[] = {
        {"Piece", 0.1, true},  {"Barpiece", 0.1, true},    {"Tray", 0.1, true},
        {"Dice", 1.5, true},   {"Dice2", 0.5, true},       {"simpleBeep2", 0.1, true},
        {"silent", 0.1, false}, {"Cube", 0.25, true},      {"Alert", 0.5, true},
    };
    for (const Case& c : cases) {
        SoundRef ref = findNamedSound(c.name);
        ASSERT_NE(ref, 0) << c.name;
        EXPECT_EQ(findNamedSound(c.name), ref) << "loaded once";
        EXPECT_GT(namedSoundSeconds(ref), 0.05) << c.name;
        EXPECT_LE(namedSoundSeconds(ref), c.longest + 1e-9) << c.name;
        PcmAudio audio;
        std::string error;
        ASSERT_TRUE(readWavFile(joinPath(joinPath(resourcesFolder(), "sounds"), std::string(c.name) + ".wav"),
                                audio, error)) << error;
        if (c.audible)
            EXPECT_GT(rmsLevel(audio), 0.02) << c.name;
        else
            EXPECT_EQ(rmsLevel(audio), 0.0) << c.name;
    }
    EXPECT_EQ(findNamedSound("piece"), 0) << "names are case-sensitive";
    EXPECT_EQ(findNamedSound("Nothing"), 0);
    EXPECT_EQ(findNamedSound("../sounds/Piece"), 0);
    EXPECT_FALSE(startSound(0));
    EXPECT_FALSE(isSoundPlaying(0));
}

// The generator is deterministic: the built files equal a second run of it.
TEST(SoundGenerator, WritesTheSameBytesEveryTime)
{
    std::string generator = QCoreApplication::applicationDirPath().toStdString() + "/../resources/bg_sound_generator";
    if (!fileExists(generator)) GTEST_SKIP() << "generator not found at " << generator;
    std::string out = bgtest::makeScratchFolder("sounds-again");
    ASSERT_EQ(std::system((generator + " " + out).c_str()), 0);
    for (const char* name : {"Piece", "Dice", "Alert"}) {
        std::string built, again;
        ASSERT_TRUE(readWholeFile(joinPath(joinPath(resourcesFolder(), "sounds"), std::string(name) + ".wav"), built));
        ASSERT_TRUE(readWholeFile(joinPath(out, std::string(name) + ".wav"), again));
        EXPECT_TRUE(built == again) << name;
    }
}

// With no audio device nothing plays and nothing claims to: a caller polling for the end never hangs.
TEST(NoAudioDevice, SoundIsSimplyOff)
{
    if (!bgtest::isProcessWithoutAudio()) {
        std::string output;
        int status = bgtest::runInProcessWithoutAudio("NoAudioDevice.SoundIsSimplyOff", output);
        EXPECT_EQ(status, 0) << output;
        EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
        // Qt's complaint about the missing server goes to the developer log, as in the program.
        for (const std::string& line : splitLines(output))
            EXPECT_TRUE(line.empty() || line[0] == '[' || line.rfind("Note: Google Test", 0) == 0) << line;
        return;
    }
    EXPECT_FALSE(audioOutputAvailable());
    SoundRef dice = findNamedSound("Dice");
    ASSERT_NE(dice, 0) << "sounds load without a device";
    EXPECT_FALSE(startSound(dice));
    EXPECT_FALSE(isSoundPlaying(dice));
    EXPECT_EQ(startAudio(tone(0.5)), 0);
    EXPECT_FALSE(isOwnAudioSounding());
    setNamedSoundVolume(dice, 0.3f);
    EXPECT_FLOAT_EQ(namedSoundVolume(dice), 0.3f);
    stopSound(dice);
    playAlertSound();
    resetNamedSounds();
}

TEST_F(PulseTest, SoundPlaysForItsLengthThenEnds)
{
    SoundRef dice = findNamedSound("Dice2");
    ASSERT_NE(dice, 0);
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(startSound(dice));
    EXPECT_TRUE(isSoundPlaying(dice));
    EXPECT_TRUE(isOwnAudioSounding());
    const double length = namedSoundSeconds(dice) * 1000;
    // The bounds leave a busy machine room; a playing that waits for a drain never comes within them.
    ASSERT_TRUE(spinUntil(static_cast<int>(length) + 4000, [&] { return !isSoundPlaying(dice); })) << "never ended";
    EXPECT_GE(timer.elapsed(), length - 50);
    ASSERT_TRUE(spinUntil(3000, [] { return !isOwnAudioSounding(); })) << "the tail never ended";
}

TEST_F(PulseTest, StopAndRestartCutOff)
{
    SoundRef dice = findNamedSound("Dice");
    SoundRef piece = findNamedSound("Piece");
    ASSERT_TRUE(startSound(dice));
    spinUntil(100, [] { return false; });
    stopSound(dice);
    EXPECT_FALSE(isSoundPlaying(dice));
    ASSERT_TRUE(startSound(piece));
    ASSERT_TRUE(startSound(piece));  // a restart replaces the playing, it does not add one
    EXPECT_TRUE(isSoundPlaying(piece));
    EXPECT_TRUE(spinUntil(4000, [&] { return !isSoundPlaying(piece); }));
}

// What is played really reaches the device: a recording of the null sink's monitor hears it. Each sound
// is measured over the stretch where the recording sounds, so the sink's latency and a busy machine
// cannot move it out of the window it is looked for in.
TEST_F(PulseTest, SoundReachesTheOutput)
{
    constexpr int kRate = 22050;
    QProcess recorder;
    recorder.start("parec", {"-d", "speakers.monitor", "--format=s16le", "--rate=22050", "--channels=1", "--raw", "--latency-msec=20"});
    ASSERT_TRUE(recorder.waitForStarted(3000)) << "parec (pulseaudio-utils) did not start";
    // parec takes a moment to connect: wait until the server lists its recording stream.
    bool connected = spinUntil(10000, [] {
        QProcess list;
        list.start("pactl", {"list", "short", "source-outputs"});
        list.waitForFinished(2000);
        return !list.readAllStandardOutput().trimmed().isEmpty();
    });
    ASSERT_TRUE(connected) << "parec never connected";

    std::vector<std::int16_t> heard;
    auto record = [&] {
        QByteArray bytes = recorder.readAllStandardOutput();
        auto* p = reinterpret_cast<const std::int16_t*>(bytes.constData());
        heard.insert(heard.end(), p, p + bytes.size() / 2);
    };
    auto sounding = [](std::int16_t v) { return v > 8 || v < -8; };
    auto levelOf = [&](std::size_t from, std::size_t to) {
        PcmAudio part;
        part.samples.assign(heard.begin() + static_cast<std::ptrdiff_t>(from), heard.begin() + static_cast<std::ptrdiff_t>(to));
        return rmsLevel(part);
    };
    // Records until a sound has come and gone (half a second of silence after it, longer than a stall of
    // a busy machine would leave inside it); its level.
    auto hearOneSound = [&](double& level) {
        const std::size_t from = heard.size();
        std::size_t first = 0, last = 0;
        bool ended = spinUntil(10000, [&] {
            record();
            auto begin = heard.begin() + static_cast<std::ptrdiff_t>(from);
            auto on = std::find_if(begin, heard.end(), sounding);
            if (on == heard.end()) return false;
            auto off = std::find_if(heard.rbegin(), std::make_reverse_iterator(on), sounding);
            first = static_cast<std::size_t>(on - heard.begin());
            last = heard.size() - static_cast<std::size_t>(off - heard.rbegin());
            return heard.size() - last > kRate / 2;
        });
        level = ended ? levelOf(first, last) : 0.0;
        return ended;
    };

    ASSERT_TRUE(spinUntil(10000, [&] { record(); return heard.size() >= kRate / 5; }))
        << "nothing was recorded: " << recorder.readAllStandardError().toStdString();
    EXPECT_LT(levelOf(0, heard.size()), 0.001) << "the sink sounded before anything played";

    SoundRef alert = findNamedSound("Alert");
    double loud = 0, soft = 0;
    ASSERT_TRUE(startSound(alert));
    ASSERT_TRUE(hearOneSound(loud)) << "the alert did not reach the sink";
    setNamedSoundVolume(alert, 0.1f);
    ASSERT_TRUE(startSound(alert));
    ASSERT_TRUE(hearOneSound(soft)) << "the soft alert did not reach the sink";
    recorder.kill();
    recorder.waitForFinished(2000);
    PcmAudio file;
    std::string error;
    ASSERT_TRUE(readWavFile(joinPath(joinPath(resourcesFolder(), "sounds"), "Alert.wav"), file, error)) << error;
    EXPECT_NEAR(loud, rmsLevel(file), rmsLevel(file) * 0.2) << "full volume changed the level";
    // The volume scales the level: a tenth.
    EXPECT_GT(soft, loud * 0.05);
    EXPECT_LT(soft, loud * 0.2) << "the volume was not applied";
}
