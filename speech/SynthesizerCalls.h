// The synthesizer calls speech output makes, and the clock and event poll of its waits, in one table so
// that tests can stand in for a voice that never stops. They start as the platform's.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/media/SpeechOutput.h"

namespace speech {

struct SynthesizerCalls {
    std::function<int()> status;
    std::function<int(int& count)> countVoices;
    std::function<int(int index, platform::VoiceDescription& voice)> voiceDescription;
    std::function<int(int voiceIndex, platform::SpeechChannel& channel)> newChannel;
    std::function<int(platform::SpeechChannel channel)> disposeChannel;
    std::function<int(platform::SpeechChannel channel, std::string_view text)> speak;
    std::function<int(platform::SpeechChannel channel)> stop;
    std::function<int()> busy;
    std::function<void()> pollEvents;
    // Milliseconds of a monotonic clock.
    std::function<std::int64_t()> milliseconds;
};

SynthesizerCalls& synthesizerCalls();
void usePlatformSynthesizer();

} // namespace speech
