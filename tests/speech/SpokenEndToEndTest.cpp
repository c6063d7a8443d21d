// One spoken command from synthesised speech through the real recognizer to the game action.
#include <gtest/gtest.h>

#include "tests/speech/SpeechFixture.h"
// After the board records: Qt's keywords would clash with their field names.
#include "platform/media/SpeechOutput.h"
#include "platform/media/SpeechRecognizer.h"
#include "tests/platformmedia/MediaTestSupport.h"

namespace {

struct SpokenEndToEnd : speechtest::SpeechBoard {
    void SetUp() override
    {
        SpeechBoard::SetUp();
        speech::usePlatformRecognizer();
        if (!platform::recognitionModelFilesPresent()) GTEST_SKIP() << "pocketsphinx-en-us is not installed";
    }
};

platform::PcmAudio withRoomNoise(const platform::PcmAudio& said)
{
    platform::PcmAudio out;
    out.sampleRate = said.sampleRate;
    std::uint32_t noise = 777;
    auto hiss = [&] {
        noise = noise * 1664525u + 1013904223u;
        return static_cast<std::int16_t>(static_cast<int>(noise >> 24) / 16 - 8);
    };
    for (int i = 0; i < said.sampleRate / 2; ++i) out.samples.push_back(hiss());
    for (std::int16_t s : said.samples) out.samples.push_back(static_cast<std::int16_t>(s + hiss()));
    for (int i = 0; i < said.sampleRate; ++i) out.samples.push_back(hiss());
    return out;
}

// Every shipped phrase goes into the real recognizer's models, and a spoken one reaches its action.
TEST_F(SpokenEndToEnd, ShippedModelsAcceptEveryPhraseAndASpokenCommandActs)
{
    ASSERT_EQ(openSpeechRecognizer(), 0);
    EXPECT_EQ(gSpeechErrorCode, 0) << gSpeechErrorText.view();
    installRecognitionHandler();
    platform::PcmAudio said;
    ASSERT_EQ(platform::synthesizeText(1, phraseFor(phrase::_infoSet, "Pip Count"), said), platform::kSpeechOk);
    platform::feedRecognizerAudio(withRoomNoise(said));
    bgtest::spinUntil(5000, [this] { return !actions.empty(); });
    EXPECT_EQ(actions, (std::vector<std::string>{"pip count"}));
    closeSpeechRecognition();
}

} // namespace
