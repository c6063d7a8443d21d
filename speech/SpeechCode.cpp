/*
 * Lists the system's voices, settles on one and speaks texts through a single channel. initSpeech
 * builds the menu and then chooses a voice; that choice runs through selectVoice and setVoice to
 * loadVoice, which saves the name, and ends with a fresh channel in gSpeechChannel. Voices are
 * numbered from 1, and gVoiceSpec carries the number from fetchVoice to the steps that describe
 * the voice or open a channel, so a fetch has to come first. speakString waits for earlier speech,
 * with a time limit, before it hands over the next text.
 */
#include "speech/SpeechCode.h"

#include <array>

#include "model/GameRecord.h"
#include "model/MessageTable.h"
#include "model/ProgramConstants.h"
#include "model/RunFlags.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "platform/core/NumberText.h"
#include "platform/gui/Menus.h"
#include "speech/SynthesizerCalls.h"

platform::SpeechChannel gSpeechChannel = 0;
Flag gSpeechAvailable = kFalse;
std::int16_t gVoicesMenu = speechout::_speechMenu;
int gVoiceSpec = 0;
platform::VoiceDescription gVoiceDescription;
platform::Str255 gLastSpokenText;
Flag gWaitForSpeech = kFalse;
platform::Str63 gSpeechAlertText;

using speech::synthesizerCalls;

namespace {

constexpr std::array<std::string_view, 4> kKnownVoices = {"Bruce", "Ralph", "Fred", "kathy"};

std::int16_t status16(int status) { return static_cast<std::int16_t>(status); }

int voicesPresent()
{
    int count = 0;
    // A failed count reads as no voices, which makes fetchVoice refuse every index.
    if (synthesizerCalls().countVoices(count) != 0) return 0;
    return count;
}

// GetIndVoice: the voice of that number, when the system has it.
int fetchVoice(int index)
{
    if (index < 1 || index > voicesPresent()) return platform::kSpeechVoiceNotFound;
    gVoiceSpec = index;
    return 0;
}

// Fractions are dropped at both ends, so a wait can fall short of its limit by up to a second:
// from 10.9 s with a limit of 8 it ends at 18.0 s, after 7.1 s.
std::int64_t wholeSeconds() { return synthesizerCalls().milliseconds() / 1000; }

void showUnfinishedSpeech()
{
    std::string text = "Speech is having a problem finishing saying:\r\r'" + gLastSpokenText.str() + "'\r\r";
    text += "If this keeps happening, please tell us at " + gSupportEmail.str() + ".";
    showInformationMessage(text);
}

// Waits while any channel speaks, at most `limit` whole seconds; then stops the channel and says so.
void waitForSpeech(int limit)
{
    const std::int64_t start = wholeSeconds();
    while (synthesizerCalls().busy() > 0) {
        synthesizerCalls().pollEvents();
        if (wholeSeconds() - start >= limit) {
            synthesizerCalls().stop(gSpeechChannel);
            showUnfinishedSpeech();
            break;
        }
    }
}

} // namespace

std::string_view speechErrorText(int kind)
{
    switch (kind) {
    case 1: return "Unable to speak string.";
    case 2: return "Error counting voices available.";
    case 3: return "Can\xE2\x80\x99t get individual voice.";
    case 4: return "Can\xE2\x80\x99t get voice description.";
    case 5: return "Can\xE2\x80\x99t create speech channel.";
    case 6: return "Problem trying to speak text.";
    case 7: return "Can\xE2\x80\x99t create channel pointer.";
    case 8: return "Can\xE2\x80\x99t create text buffer.";
    case 9: return "9";
    case 10: return "10";
    default: return "Unknown error.";
    }
}

std::int16_t reportSpeechError(int kind, int status)
{
    platform::Str63 text = speechErrorText(kind);
    text += " [";
    text += platform::numToString(status);
    text += "]";
    gSpeechAlertText = text;
    showInformationMessage(gSpeechAlertText.view());
    return 0;
}

std::int16_t isSpeechSynthesisAvailable()
{
    return synthesizerCalls().status() == 0 ? 0 : speechout::_synthesisMissing;
}

std::int16_t buildVoiceMenu()
{
    gSpeechAvailable = kFalse;
    if (isSpeechSynthesisAvailable() != 0) return 0;
    gSpeechAvailable = kTrue;
    // A channel left from an earlier build would outlive the one made here.
    disposeSpeechChannel();
    int count = 0;
    // This channel only proves that one can be made; it is disposed below, and setVoice opens the
    // one that speaks.
    if (fetchVoice(1) != 0 || synthesizerCalls().newChannel(gVoiceSpec, gSpeechChannel) != 0 ||
        synthesizerCalls().countVoices(count) != 0) {
        gSpeechAvailable = kFalse;
        return 0;
    }
    // Each build lists the voices afresh.
    if (platform::menuExists(gVoicesMenu)) platform::deleteMenuItems(gVoicesMenu);
    // A failing voice replaces the count with 0 or 999, and later good voices do not restore it.
    // The 999 may still be passed on as a count, since findVoiceByName lowers it to the voices
    // present: min(999, 4) is 4.
    int result = count;
    for (int n = 1; n <= count; ++n) {
        if (fetchVoice(n) != 0) {
            result = 0;
        } else if (readVoiceDescription() != 0) {
            result = speechout::_voiceNotDescribed;
        } else if (platform::menuExists(gVoicesMenu)) {
            platform::appendMenuItem(gVoicesMenu, gVoiceDescription.name.view());
        }
    }
    synthesizerCalls().disposeChannel(gSpeechChannel);
    gSpeechChannel = 0;
    return status16(result);
}

std::int16_t readVoiceDescription()
{
    return status16(synthesizerCalls().voiceDescription(gVoiceSpec, gVoiceDescription));
}

std::int16_t findVoiceByName(std::string_view name, int count)
{
    // The search never goes past the voices the system has, whatever count the caller passes.
    const int last = std::min(count, voicesPresent());
    int i = 1;
    bool matched = false;
    // The body runs before the test, so voice 1 is tried even when there are none, and the failure
    // is reported. An error on one voice does not end the search.
    do {
        matched = false;
        if (int status = fetchVoice(i); status != 0) reportSpeechError(3, status);
        else if (int s = readVoiceDescription(); s != 0) reportSpeechError(4, s);
        else matched = gVoiceDescription.name == name;
        ++i;
    } while (i <= last && !matched);
    // i has already moved past the match: a hit on voice 3 leaves i at 4 and returns 3.
    return matched ? status16(i - 1) : 0;
}

std::int16_t loadVoice(int index)
{
    if (int status = fetchVoice(index); status != 0) {
        reportSpeechError(3, status);
        return 0;
    }
    if (int status = readVoiceDescription(); status != 0) {
        reportSpeechError(4, status);
        return 0;
    }
    gSoundSpeech.voiceName = gVoiceDescription.name.view();
    return 0;
}

std::int16_t chooseDefaultVoice(int count)
{
    // The list order is the preference: an earlier name wins even when a later one has a lower
    // voice number.
    for (std::string_view name : kKnownVoices) {
        if (int index = findVoiceByName(name, count); index != 0) {
            loadVoice(index);
            return status16(index);
        }
    }
    gSoundSpeech.speech = kFalse;
    gSoundSpeech.voiceName.clear();
    return 0;
}

std::int16_t chooseVoice(int count)
{
    int index = 0;
    if (!gSoundSpeech.voiceName.empty()) index = findVoiceByName(gSoundSpeech.voiceName.view(), count);
    if (index == 0) index = chooseDefaultVoice(count);
    // chooseDefaultVoice has switched speech off by now; voice 1 is still selected, so the menu
    // has an item to mark.
    if (index == 0) index = 1;
    selectVoice(index);
    gSoundSpeech.voiceMenuItem = status16(index);
    return 0;
}

std::int16_t selectVoice(int index)
{
    setVoice(index);
    if (platform::menuExists(gVoicesMenu)) platform::checkMenuItemOnly(gVoicesMenu, index);
    return 0;
}

std::int16_t setVoice(int index)
{
    // The old channel goes first because newChannel writes its result over gSpeechChannel.
    // loadVoice comes before the new channel because it sets gVoiceSpec.
    disposeSpeechChannel();
    loadVoice(index);
    if (int status = synthesizerCalls().newChannel(gVoiceSpec, gSpeechChannel); status != 0) {
        gSpeechChannel = 0;
        reportSpeechError(5, status);
    }
    if (index > 0 && gStartingUp == kFalse) {
        gWaitForSpeech = kTrue;
        speakString(std::string(messageText(156)) + " " + gSoundSpeech.voiceName.str() + ".");
        speakString(" ");
    }
    return 0;
}

std::int16_t speakString(std::string_view text)
{
    platform::Str255 copy = text;
    // The wait comes before gLastSpokenText is replaced, so an alert on a timeout quotes the text
    // that did not finish, not the new one.
    waitForSpeech(8);
    gLastSpokenText = copy;
    if (int status = synthesizerCalls().speak(gSpeechChannel, gLastSpokenText.view()); status != 0) {
        // The alert names this refusal, never an earlier one about a voice or a channel.
        reportSpeechError(1, status);
        gSoundSpeech.speech = kFalse;
        return 0;
    }
    // While gMenInHand is above 0 the wait is skipped and the flag stays set, so the next accepted
    // text with none in hand waits instead.
    if (gMenInHand <= 0 && gWaitForSpeech == kTrue) {
        waitForSpeech(7);
        gWaitForSpeech = kFalse;
    }
    return 0;
}

std::int16_t stopSpeaking()
{
    // Goes straight to the synthesizer: speakString would first wait up to 8 seconds for the
    // speech that is to be cut short.
    synthesizerCalls().speak(gSpeechChannel, "");
    return 0;
}

std::int16_t initSpeech()
{
    const int count = buildVoiceMenu();
    if (gSpeechAvailable == kTrue && count != 0) chooseVoice(count);
    else gSoundSpeech.speech = kFalse;
    return 0;
}

void disposeSpeechChannel()
{
    if (gSpeechChannel != 0) synthesizerCalls().disposeChannel(gSpeechChannel);
    gSpeechChannel = 0;
}

void resetSpeechOutputRecords()
{
    // Only forgets the channel; disposeSpeechChannel must run first if one is open.
    gSpeechChannel = 0;
    gSpeechAvailable = kFalse;
    gVoicesMenu = speechout::_speechMenu;
    gVoiceSpec = 0;
    gVoiceDescription = {};
    gLastSpokenText.clear();
    gWaitForSpeech = kFalse;
    gSpeechAlertText.clear();
}
