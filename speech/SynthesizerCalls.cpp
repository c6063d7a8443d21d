/*
 * Keeps a single table of callables, filled at first with lambdas that forward to the platform's
 * speech, event and clock functions. Callers receive the table by reference, so an entry replaced
 * through that reference is what later callers get, until the table is filled again.
 */
#include "speech/SynthesizerCalls.h"

#include "platform/core/Clock.h"
#include "platform/gui/Pause.h"

namespace speech {

namespace {
SynthesizerCalls platformCalls()
{
    SynthesizerCalls c;
    c.status = [] { return platform::speechSynthesisStatus(); };
    c.countVoices = [](int& count) { return platform::countVoices(count); };
    c.voiceDescription = [](int index, platform::VoiceDescription& voice) {
        return platform::getVoiceDescription(index, voice);
    };
    c.newChannel = [](int voice, platform::SpeechChannel& channel) { return platform::newSpeechChannel(voice, channel); };
    c.disposeChannel = [](platform::SpeechChannel channel) { return platform::disposeSpeechChannel(channel); };
    c.speak = [](platform::SpeechChannel channel, std::string_view text) { return platform::speakText(channel, text); };
    c.stop = [](platform::SpeechChannel channel) { return platform::stopSpeech(channel); };
    c.busy = [] { return platform::speechBusy(); };
    c.pollEvents = [] { platform::pollEvents(); };
    c.milliseconds = [] { return platform::elapsedMilliseconds(); };
    return c;
}
} // namespace

SynthesizerCalls& synthesizerCalls()
{
    static SynthesizerCalls calls = platformCalls();
    return calls;
}

// Assigns over the same static object, so references already taken from synthesizerCalls stay
// valid and the entries are all replaced together.
void usePlatformSynthesizer() { synthesizerCalls() = platformCalls(); }

} // namespace speech
