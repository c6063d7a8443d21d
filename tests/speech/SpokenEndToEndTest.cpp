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

// Every shipped phrase goes into the real recognizer's models, and a spoken one reaches its action.
TEST_F(SpokenEndToEnd, ShippedModelsAcceptEveryPhraseAndASpokenCommandActs)
{
    ASSERT_EQ(openSpeechRecognizer(), 0);
    EXPECT_EQ(gSpeechErrorCode, 0) << gSpeechErrorText.view();
    installRecognitionHandler();
    platform::PcmAudio said;
    ASSERT_EQ(platform::synthesizeText(1, phraseFor(phrase::_infoSet, "Pip Count"), said), platform::kSpeechOk);
    platform::feedRecognizerAudio(bgtest::withRoomNoise(said, 777));
    bgtest::spinUntil(5000, [this] { return !actions.empty(); });
    EXPECT_EQ(actions, (std::vector<std::string>{"pip count"}));
    closeSpeechRecognition();
}

} // namespace
