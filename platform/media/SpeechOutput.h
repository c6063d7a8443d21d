// Speech output over espeak-ng: the voices, speech channels that speak a text asynchronously through the
// program's audio output, a busy state and a stop. Failures come back as status numbers (0 success).
// Text is always read as plain text, never as markup or phoneme codes.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/ShortString.h"
#include "platform/media/PcmAudio.h"

namespace platform {

// The status numbers the speech calls return.
enum SpeechStatus : int {
    kSpeechOk = 0,
    kSpeechBadParameter = -50,     // an unknown channel, for example
    kSpeechNoSynthesizer = -240,   // the synthesizer or its data is missing
    kSpeechSynthesizerFailed = -242,
    kSpeechVoiceNotFound = -244,
};

struct VoiceDescription {
    Str63 name;             // as the voices menu shows it and the preferences keep it
    std::string group;      // the language it speaks ("English", "French", ...), for grouping the menu
    std::string language;   // the synthesizer's language code ("en-us", "fr-fr", ...)
    std::string engineName; // what the synthesizer is told to select ("en-us+m3", "gmw/de", ...)
    int gender = 0;         // 0 unknown, 1 male, 2 female
};

// 0 when speech synthesis is present and ready, else kSpeechNoSynthesizer.
int speechSynthesisStatus();

// The voices, numbered from 1. The four voices the preferences have always named ("Bruce", "Ralph",
// "Fred", "kathy") come first, as English voices of the synthesizer; then the voices of the interface
// languages (English, French, German, Italian, Dutch, Spanish), then every other language by name.
int countVoices(int& count);
int getVoiceDescription(int index, VoiceDescription& voice);
// The index of the voice with exactly this name (case-sensitive), 0 when none.
int voiceIndexForName(std::string_view name);
// The first voice that speaks the language ("fr" matches "fr-fr"), 0 when none.
int voiceIndexForLanguage(std::string_view language);

// A channel speaks with one voice; 0 is no channel.
using SpeechChannel = int;
int newSpeechChannel(int voiceIndex, SpeechChannel& channel);
int disposeSpeechChannel(SpeechChannel channel);
// Starts speaking and returns at once; a text already being spoken on the channel is cut off. An empty
// text only stops the channel. With no audio device the text is accepted and nothing is heard.
int speakText(SpeechChannel channel, std::string_view text);
int stopSpeech(SpeechChannel channel);
bool isChannelSpeaking(SpeechChannel channel);
// The number of channels speaking now.
int speechBusy();

// The audio a voice makes of a text, in memory (22050 Hz).
int synthesizeText(int voiceIndex, std::string_view text, PcmAudio& audio);

// Disposes every channel.
void resetSpeechOutput();

} // namespace platform
