// The real recognizer with the models the program builds from its shipped phrase sets: every phrase said in
// the four voices of the preferences comes back as itself, and stray speech and room noise do not come
// back as a phrase that quits or ends a match. Each model is a test of its own, so they run side by side.
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "tests/speech/SpeechFixture.h"
// After the board records: Qt's keywords would clash with their field names.
#include "platform/media/SpeechOutput.h"
#include "platform/media/SpeechRecognizer.h"
#include "tests/platformmedia/MediaTestSupport.h"

namespace {

const char* const kVoices[] = {"Bruce", "Ralph", "Fred", "kathy"};

struct ShippedModels : speechtest::SpeechBoard, ::testing::WithParamInterface<int> {
    std::map<speech::ModelRef, std::vector<std::string>> added;
    std::vector<std::string> heard;

    void SetUp() override
    {
        SpeechBoard::SetUp();
        speech::usePlatformRecognizer();
        if (!platform::recognitionModelFilesPresent()) GTEST_SKIP() << "pocketsphinx-en-us is not installed";
        // What the builder adds is what is said, so the test follows the phrase sets as they change.
        auto add = speech::recognizerCalls().addPhrase;
        speech::recognizerCalls().addPhrase = [this, add](speech::ModelRef model, std::string_view phrase, double w) {
            added[model].emplace_back(phrase);
            return add(model, phrase, w);
        };
        ASSERT_EQ(openSpeechRecognizer(), 0);
        platform::setRecognitionHandler([this](std::string_view text) { heard.emplace_back(text); });
        ASSERT_EQ(platform::setRecognizerModel(gLanguageModels[GetParam()]), platform::kRecognitionOk);
    }
    void TearDown() override { closeSpeechRecognition(); }

    // What the recognizer makes of the sound; "" when it heard no utterance in it.
    std::string hear(const platform::PcmAudio& sound)
    {
        heard.clear();
        platform::feedRecognizerAudio(sound);
        if (platform::pendingRecognitionResults() == 0) return {};
        bgtest::spinUntil(10000, [this] { return !heard.empty(); });
        return heard.empty() ? std::string() : heard.front();
    }
    static platform::PcmAudio said(int voice, const std::string& text)
    {
        platform::PcmAudio speech;
        EXPECT_EQ(platform::synthesizeText(platform::voiceIndexForName(kVoices[voice]), text, speech),
                  platform::kSpeechOk);
        return bgtest::withRoomNoise(speech, 4242 + static_cast<std::uint32_t>(voice));
    }
    static std::string modelName(int slot)
    {
        const char* const names[] = {"roll", "done", "move", "suggest", "simple dialog", "complex dialog",
                                     "end game", "concede multiple", "match play", "newer version"};
        return names[slot];
    }
};

using PhraseAccuracy = ShippedModels;

TEST_P(PhraseAccuracy, EveryPhraseInTheFourVoicesComesBackAsItself)
{
    const std::vector<std::string>& phrases = added[gLanguageModels[GetParam()]];
    ASSERT_FALSE(phrases.empty());
    int right = 0, tried = 0;
    std::string misses;
    for (int voice = 0; voice < 4; ++voice)
        for (const std::string& phrase : phrases) {
            const std::string got = hear(said(voice, phrase));
            ++tried;
            if (got == phrase) ++right;
            else misses += "  " + std::string(kVoices[voice]) + " \"" + phrase + "\" heard as \"" + got + "\"\n";
        }
    const double accuracy = 100.0 * right / tried;
    std::cout << modelName(GetParam()) << " model: " << right << " of " << tried << " (" << accuracy << "%)\n"
              << misses;
    RecordProperty("accuracy_percent", std::to_string(accuracy));
    EXPECT_GE(accuracy, 97.0) << misses;
}

INSTANTIATE_TEST_SUITE_P(ShippedModels, PhraseAccuracy, ::testing::Range(0, 10),
                         [](const auto& info) { return "slot" + std::to_string(info.param); });

using StraySound = ShippedModels;

// Remarks to someone else in the room, a radio, and the room's own noises.
TEST_P(StraySound, IsRejectedAndNeverQuits)
{
    const std::vector<std::string> remarks = {
        "Could you pass me the salt", "I think it is going to rain", "What time is it", "Where are my keys",
        "The weather is nice today",  "Turn the music down",         "Hello there",     "See you tomorrow",
        "That was close",             "Let me think",                "Really",          "Sorry",
        "Good morning",               "I need a coffee",             "Dinner is ready", "Nice move",
        "Come on",                    "Wait a minute",               "Who is winning",  "Let us play another",
    };
    std::vector<std::pair<std::string, platform::PcmAudio>> sounds;
    for (int voice = 0; voice < 4; ++voice)
        for (const std::string& remark : remarks) sounds.emplace_back(kVoices[voice] + (": " + remark), said(voice, remark));
    const std::size_t firstNoise = sounds.size();
    using bgtest::Noise;
    for (auto [kind, name] : {std::pair{Noise::hiss, "hiss"}, std::pair{Noise::rumble, "rumble"},
                              std::pair{Noise::cough, "cough"}})
        for (double seconds : {0.3, 0.9})
            sounds.emplace_back(std::string(name) + (seconds < 0.5 ? " short" : " long"),
                                bgtest::withRoomNoise(bgtest::noiseBurst(kind, seconds, 99), 7));
    sounds.emplace_back("two coughs", bgtest::withRoomNoise(bgtest::noiseBurst(Noise::cough, 0.7, 5, 2), 7));

    const std::vector<std::string> endings = {phraseFor(phrase::_common2Set, "Quit program"),
                                              phraseFor(phrase::_endGameSet, "Quit"),
                                              phraseFor(phrase::_endGameSet, "End Match Play")};
    int rejected = 0;
    std::string taken;
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        const auto& [name, sound] = sounds[i];
        const std::string got = hear(sound);
        const bool refused = got.empty() || got == platform::kRejectedUtterance;
        if (refused) ++rejected;
        else taken += "  " + name + " heard as \"" + got + "\"\n";
        // A cough while a man is to be moved must not pick a row.
        if (GetParam() == srmodel::_moveModel && i >= firstNoise) {
            EXPECT_TRUE(refused) << name << " heard as " << got;
        }
        EXPECT_EQ(std::find(endings.begin(), endings.end(), got), endings.end()) << name << " heard as " << got;
    }
    const double share = 100.0 * rejected / static_cast<double>(sounds.size());
    std::cout << modelName(GetParam()) << " model: " << rejected << " of " << sounds.size() << " stray sounds rejected ("
              << share << "%)\n"
              << taken;
    RecordProperty("rejected_percent", std::to_string(share));
    EXPECT_GT(share, 50.0) << taken;
}

// The board's three models, and the end-of-game window's, which holds "Quit" and "End match play".
INSTANTIATE_TEST_SUITE_P(BoardAndEndGame, StraySound,
                         ::testing::Values(srmodel::_rollModel, srmodel::_doneModel, srmodel::_moveModel,
                                           srmodel::_complexDialogModel, srmodel::_endGameModel),
                         [](const auto& info) { return "slot" + std::to_string(info.param); });

} // namespace
