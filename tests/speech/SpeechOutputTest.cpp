/*
 * Checks speech output: how a voice is chosen and listed, how errors are shown, how long one text
 * waits for another, and how a dice roll is put into words. The synthesizer is a fake with its own
 * clock, which moves only when the waiting code polls for events, so waits of many seconds take no
 * real time. The dice tests do without a synthesizer and look at the text and spoken flag given to
 * the status message hook.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/GameRecord.h"
#include "model/GameState.h"
#include "model/Players.h"
#include "model/MessageTable.h"
#include "model/ProgramConstants.h"
#include "model/RunFlags.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "platform/gui/Menus.h"
#include "speech/SpeakDice.h"
#include "speech/SpeechCode.h"
#include "speech/SynthesizerCalls.h"
#include "tests/support/Reset.h"

namespace {

// A synthesizer with named voices whose speech lasts as long as the test says, on a clock the test moves.
struct FakeSynth {
    // Voices are numbered from 1 for the callers, so voice 1 is voices[0].
    std::vector<std::string> voices;
    std::vector<std::string> spoken;
    std::vector<int> describeFails;     // voice numbers whose description fails
    int speechMs = 0;                   // how long each text takes to say
    std::int64_t now = 0;
    // The synthesizer counts as busy while now is below this; setting it to 0 silences it at once.
    std::int64_t speakingUntil = 0;
    int speakStatus = 0;
    // Channels open at the moment, raised on creation and lowered on disposal, so a leftover
    // channel shows as a count above 1.
    int channels = 0;
    int stops = 0;

    void install()
    {
        speech::SynthesizerCalls& c = speech::synthesizerCalls();
        c.status = [] { return 0; };
        c.countVoices = [this](int& n) {
            n = static_cast<int>(voices.size());
            return 0;
        };
        c.voiceDescription = [this](int index, platform::VoiceDescription& v) {
            // A voice listed as failing gives the same -244 as a number outside 1 to the number of
            // voices, so a caller cannot tell the two apart by status.
            for (int f : describeFails)
                if (f == index) return -244;
            if (index < 1 || index > static_cast<int>(voices.size())) return -244;
            v.name = voices[static_cast<std::size_t>(index - 1)];
            return 0;
        };
        c.newChannel = [this](int voice, platform::SpeechChannel& ch) {
            // The channel number carries the voice: voice 3 gives 103. Voice 0 gives no channel
            // and status -50, and is not counted.
            ch = voice > 0 ? 100 + voice : 0;
            if (ch) ++channels;
            return ch ? 0 : -50;
        };
        c.disposeChannel = [this](platform::SpeechChannel) {
            --channels;
            return 0;
        };
        c.speak = [this](platform::SpeechChannel ch, std::string_view text) {
            if (ch == 0) return -50;
            // A refused text is neither recorded nor timed.
            if (speakStatus != 0) return speakStatus;
            spoken.emplace_back(text);
            // An empty text ends the speech immediately instead of lasting speechMs.
            speakingUntil = text.empty() ? now : now + speechMs;
            return 0;
        };
        c.stop = [this](platform::SpeechChannel) {
            // Counted whether or not anything was being said, so the tests can tell exactly how
            // often a stop was asked for.
            ++stops;
            speakingUntil = now;
            return 0;
        };
        c.busy = [this] { return now < speakingUntil ? 1 : 0; };
        // The only place where time passes, in steps of 250 ms. A wait for 3000 ms therefore takes
        // 12 polls, and a loop that did not poll would never end.
        c.pollEvents = [this] { now += 250; };
        c.milliseconds = [this] { return now; };
    }
};

// Starts with speech on and no voices; a test names its voices before it calls initSpeech.
struct SpeechOutput : ::testing::Test {
    FakeSynth synth;
    std::vector<std::string> alerts;
    void SetUp() override
    {
        // Resetting comes first, because it would undo the tables, messages and settings prepared
        // after it.
        bgtest::resetAllRecords();
        initConstantTables();
        loadMessagesAndDefaultNames();
        synth.install();
        services::hooks().showInformationMessage = [this](std::string_view t) { alerts.emplace_back(t); };
        gSoundSpeech.speech = kTrue;
        // Keeps a newly chosen voice from greeting, so that spoken holds only what a test says.
        gStartingUp = kTrue;
    }
};

TEST_F(SpeechOutput, TheSavedVoiceElseAKnownOneElseTheFirst)
{
    struct Case {
        std::vector<std::string> voices;
        const char* saved;
        int index;
        const char* name;
        bool speechOn;
    };
    const std::vector<Case> cases = {
        {{"Alex", "Fred", "Zoe"}, "Zoe", 3, "Zoe", true},
        {{"Alex", "Fred", "Ralph"}, "Gone", 3, "Ralph", true},      // Ralph is tried before Fred
        {{"Alex", "Kathy", "kathy"}, "", 3, "kathy", true},         // case counts
        {{"Alex", "Kathy"}, "Gone", 1, "Alex", false},               // none known: off, voice 1 all the same
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        // The rows share one fixture, so the speech records are cleared to keep the voice of one
        // row from deciding the next.
        resetSpeechOutputRecords();
        synth.voices = c.voices;
        // Switched on anew for each row, so that the check below shows whether initSpeech itself
        // turned it off.
        gSoundSpeech.speech = kTrue;
        gSoundSpeech.voiceName = c.saved;
        initSpeech();
        EXPECT_EQ(gSoundSpeech.voiceMenuItem, c.index);
        EXPECT_EQ(gSoundSpeech.voiceName.view(), c.name);
        EXPECT_EQ(gSoundSpeech.speech, toFlag(c.speechOn));
        // Even the row that ends with speech off has a channel, 101, for the first voice.
        EXPECT_EQ(gSpeechChannel, 100 + c.index);
    }
    EXPECT_TRUE(synth.spoken.empty()) << "no greeting during start-up";
}

TEST_F(SpeechOutput, TheVoicesMenuListsEveryVoiceAfreshWithTheChosenOneChecked)
{
    ASSERT_TRUE(platform::createMenu(gVoicesMenu, "Speech"));
    synth.voices = {"Alex", "Fred", "Zoe"};
    gSoundSpeech.voiceName = "Fred";
    initSpeech();
    // The second call must rebuild the menu rather than add to it: three items are expected, not
    // six. It must also give up the first channel before or after opening its own, leaving one.
    initSpeech();
    ASSERT_EQ(platform::countMenuItems(gVoicesMenu), 3);
    EXPECT_EQ(platform::menuItemText(gVoicesMenu, 3), "Zoe");
    EXPECT_TRUE(platform::isMenuItemChecked(gVoicesMenu, 2));
    EXPECT_FALSE(platform::isMenuItemChecked(gVoicesMenu, 1));
    EXPECT_EQ(synth.channels, 1) << "one channel, for the chosen voice";
}

TEST_F(SpeechOutput, NoSynthesizerSwitchesSpeechOff)
{
    // Only the status call is replaced; the rest of the fake stays in place.
    speech::synthesizerCalls().status = [] { return -240; };
    EXPECT_EQ(isSpeechSynthesisAvailable(), -240);
    initSpeech();
    EXPECT_EQ(gSpeechAvailable, kFalse);
    EXPECT_EQ(gSoundSpeech.speech, kFalse);
}

// A voice that cannot be described marks the build 999; the search for a missing name still stops at
// the last voice the system has.
TEST_F(SpeechOutput, AnUndescribedVoiceDoesNotRunTheSearchPastTheLastVoice)
{
    synth.voices = {"Alex", "Bad", "Fred"};
    synth.describeFails = {2};
    // Voice 2 fails, yet voice 3 must still be found below, so a failure may not end the listing
    // or the search early.
    EXPECT_EQ(buildVoiceMenu(), 999);
    // 999 is passed on as if it were the number of voices. With three voices the search has to end
    // after the third and return 0 for not found.
    EXPECT_EQ(findVoiceByName("Nobody", 999), 0);
    EXPECT_EQ(findVoiceByName("Fred", 999), 3);
    ASSERT_FALSE(alerts.empty());
    // The escaped bytes are the UTF-8 form of a curly apostrophe.
    EXPECT_EQ(alerts.front(), "Can\xE2\x80\x99t get voice description. [-244]");
}

TEST_F(SpeechOutput, ANewVoiceGreetsOutsideStartUp)
{
    synth.voices = {"Alex", "Fred"};
    // Outside start-up the choice of a voice is announced.
    gStartingUp = kFalse;
    selectVoice(2);
    // Makes sure the greeting text is loaded; with an empty one the next comparison would prove
    // little.
    ASSERT_FALSE(messageText(156).empty());
    // Two texts are spoken: the greeting with the voice's name, then a single space.
    EXPECT_EQ(synth.spoken, (std::vector<std::string>{std::string(messageText(156)) + " Fred.", " "}));
    EXPECT_EQ(gSoundSpeech.voiceName.view(), "Fred");
    EXPECT_EQ(synth.channels, 1);
}

TEST_F(SpeechOutput, ErrorAlertShowsKindAndStatus)
{
    reportSpeechError(5, -50);
    // A status that is not negative has a space where the minus sign would stand, hence "[ 12]". A
    // kind outside the known ones, such as 42, becomes "Unknown error."
    reportSpeechError(1, 12);
    reportSpeechError(42, 0);
    EXPECT_EQ(alerts, (std::vector<std::string>{"Can\xE2\x80\x99t create speech channel. [-50]",
                                                "Unable to speak string. [ 12]", "Unknown error. [ 0]"}));
}

TEST_F(SpeechOutput, AnotherTextWaitsForTheFirstUpToEightSeconds)
{
    synth.voices = {"Alex"};
    initSpeech();
    synth.speechMs = 3000;
    speakString("one");
    // The first text lasts until 3000 ms, so the second call has to poll until then before it
    // speaks.
    speakString("two");
    EXPECT_EQ(synth.spoken, (std::vector<std::string>{"one", "two"}));
    EXPECT_GE(synth.now, 3000) << "the second text waited";
    EXPECT_TRUE(alerts.empty());

    // Speech that never ends is stopped after 8 whole seconds, with a note naming the text.
    synth.speechMs = 60000;
    speakString("stuck");
    // Taken after "stuck" has begun, so the time that call spent waiting for "two" is not counted.
    const std::int64_t start = synth.now;
    speakString("next");
    EXPECT_EQ(synth.stops, 1);
    EXPECT_GE(synth.now - start, 8000);
    // The upper bound leaves room for counting in whole seconds and for the 250 ms steps of the
    // clock.
    EXPECT_LT(synth.now - start, 10000);
    ASSERT_EQ(alerts.size(), 1u);
    // Only this part of the alert is looked for; it has to name the text that would not finish,
    // not the one waiting.
    EXPECT_NE(alerts[0].find("Speech is having a problem finishing saying:\r\r'stuck'\r\r"), std::string::npos);
}

TEST_F(SpeechOutput, WaitingIsAskedForAndNotWithAManInHand)
{
    synth.voices = {"Alex"};
    initSpeech();
    synth.speechMs = 60000;
    // Asks for a wait after the text itself, in addition to the wait for an earlier one.
    gWaitForSpeech = kTrue;
    gMenInHand = 1;
    speakString("held");
    // The clock still stands at 0, which means that not a single poll was made.
    EXPECT_EQ(synth.now, 0) << "returned at once";
    EXPECT_EQ(gWaitForSpeech, kTrue) << "the request stays for the next text";

    gMenInHand = 0;
    synth.speechMs = 2000;
    // "held" would otherwise be busy until 60000 ms and its wait would be mixed into the
    // measurement.
    synth.speakingUntil = 0;
    speakString("wait");
    EXPECT_GE(synth.now, 2000);
    // Once the wait has been carried out the request is used up, so the next text needs a new one.
    EXPECT_EQ(gWaitForSpeech, kFalse);

    // The wait after a text gives up after 7 whole seconds.
    synth.speechMs = 60000;
    synth.speakingUntil = 0;
    gWaitForSpeech = kTrue;
    const std::int64_t start = synth.now;
    speakString("long");
    // The text would last 60 seconds, so the time limit and not the end of the speech finishes
    // this wait, and one stop is counted.
    EXPECT_GE(synth.now - start, 7000);
    EXPECT_LT(synth.now - start, 8000);
    EXPECT_EQ(synth.stops, 1);
}

TEST_F(SpeechOutput, ARefusedTextSwitchesSpeechOff)
{
    synth.voices = {"Alex"};
    initSpeech();
    // Set after initSpeech, so only the text below meets the refusal.
    synth.speakStatus = -242;
    speakString("anything");
    EXPECT_EQ(gSoundSpeech.speech, kFalse);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0], "Unable to speak string. [-242]");

    // After an earlier alert of another kind, the refusal still names itself and its own status.
    gSoundSpeech.speech = kTrue;
    reportSpeechError(3, -244);
    synth.speakStatus = -245;
    speakString("anything");
    EXPECT_EQ(gSoundSpeech.speech, kFalse);
    // Three alerts by now: the first refusal, the one reported by hand and the second refusal.
    ASSERT_EQ(alerts.size(), 3u);
    EXPECT_NE(alerts[1], alerts[2]);
    EXPECT_EQ(alerts[2], "Unable to speak string. [-245]");
}

// Side 0 is the human Ann and side 1 the computer Robot. Speech and spoken dice are on, but
// speakRolls is left for the tests to set for the side that moves.
struct DiceSentence : ::testing::Test {
    std::vector<std::pair<std::string, bool>> shown;
    void SetUp() override
    {
        bgtest::resetAllRecords();
        services::hooks().showStatusMessage = [this](std::string_view t, bool s) { shown.emplace_back(t, s); };
        gSoundSpeech.speech = kTrue;
        gSoundSpeech.speakDice = kTrue;
        gPlayers[0].kind = 0;
        gPlayers[0].name = "Ann";
        gPlayers[1].kind = 1;
        gPlayers[1].name = "Robot";
    }
};

TEST_F(DiceSentence, SentencesByPlayerFormAndRoll)
{
    struct Case {
        int side;
        bool shortForm, opening;
        int first, second;
        const char* sentence;
        // Rows that leave this out play against the computer.
        int kindOfSide1 = players::_computer;
    };
    // first and second are dice 0 and 1, not winner and loser. With side 1 opening on 1 and 5, its
    // own die is the 5 and side 0's is the 1. The short form has no effect on an opening sentence,
    // while a double keeps its own wording even with the opening flag set.
    const std::vector<Case> cases = {
        {0, false, false, 5, 3, "You rolled a 5 and a 3"},
        {0, true, false, 5, 3, " 5 and 3"},
        {0, false, false, 4, 4, "You rolled double 4s"},
        {0, true, false, 4, 4, "Double 4s"},
        {1, false, false, 6, 1, "Robot rolled a 6 and a 1"},
        {1, false, false, 2, 2, "Robot rolled double 2s"},
        {1, true, true, 3, 3, "Double 3s"},
        {0, false, true, 6, 2, "You won the first roll with a 6, Robot had a 2"},
        {0, true, true, 6, 2, "You won the first roll with a 6, Robot had a 2"},
        {1, false, true, 1, 5, "Robot won the first roll with a 5, you have a 1"},
        // Two humans: the second one's opening die is die 1, and the first one's name goes with die 0.
        {1, false, true, 2, 5, "You won the first roll with a 5, Ann had a 2", players::_human},
        {1, true, true, 2, 5, "You won the first roll with a 5, Ann had a 2", players::_human},
        {0, false, true, 4, 1, "You won the first roll with a 4, Robot had a 1", players::_human},
        {1, false, false, 6, 1, "You rolled a 6 and a 1", players::_human},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence);
        gPlayers[1].kind = static_cast<std::int16_t>(c.kindOfSide1);
        gGame.sideToMove = static_cast<std::int16_t>(c.side);
        gGame.openingRollPending = toFlag(c.opening);
        gPlayers[c.side].speakRolls = kTrue;
        gPlayers[c.side].shortDiceMessage = toFlag(c.shortForm);
        gDice[0].value = static_cast<std::int16_t>(c.first);
        gDice[1].value = static_cast<std::int16_t>(c.second);
        // Cleared for each row, so the flag checked at the end can only come from this call.
        gWaitForSpeech = kFalse;
        shown.clear();
        speakDice();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].first, c.sentence);
        EXPECT_TRUE(shown[0].second);
        // The flag follows the kind of the side that moves: set for the computer, left off for a
        // human.
        EXPECT_EQ(gWaitForSpeech, toFlag(gPlayers[c.side].kind == players::_computer))
            << "the computer's move waits for its sentence";
    }
}

TEST_F(DiceSentence, NothingWithoutTheSwitchesAndLongNamesAreCut)
{
    gDice[0].value = 5;
    gDice[1].value = 3;
    gPlayers[0].speakRolls = kTrue;
    // Turns off one switch at a time: speech in pass 0, speakDice in pass 1, speakRolls in pass 2.
    // Each alone must be enough for silence.
    for (int off = 0; off < 3; ++off) {
        gSoundSpeech.speech = toFlag(off != 0);
        gSoundSpeech.speakDice = toFlag(off != 1);
        gPlayers[0].speakRolls = toFlag(off != 2);
        speakDice();
    }
    EXPECT_TRUE(shown.empty());

    // The last pass left these two on, but they are set again so that the second half does not
    // depend on the loop.
    gSoundSpeech.speech = kTrue;
    gSoundSpeech.speakDice = kTrue;
    gGame.sideToMove = 1;
    gPlayers[1].speakRolls = kTrue;
    // Forty plain letters and ten accented ones: 50 characters, but 60 bytes in UTF-8.
    gPlayers[1].name = std::string(40, 'R') + "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9";
    // The limit is 63 characters, so 13 are left after the name, and " rolled a 5 and a 3" stops
    // after the "a" of "and".
    EXPECT_EQ(diceSentence(), gPlayers[1].name.str() + " rolled a 5 a");
    // In bytes that makes 40 + 20 + 13 = 73. A cut at 63 bytes would have left only three
    // characters after the name.
    EXPECT_EQ(diceSentence().size(), 40u + 20u + 13u) << "63 characters, the accented ones whole";
}

} // namespace
