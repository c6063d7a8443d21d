// Sampled sound in memory and its WAV file form: 16-bit signed mono, the one format of the program's audio.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/TextFile.h"

namespace platform {

struct PcmAudio {
    int sampleRate = 22050;
    std::vector<std::int16_t> samples;

    double seconds() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0; }
};

// Reads a RIFF WAV of 8- or 16-bit PCM, mono or stereo (stereo is mixed down). False with a reason for
// anything else, and for truncated or inconsistent files; `audio` is then left empty.
bool parseWav(std::string_view bytes, PcmAudio& audio, std::string& error);
bool readWavFile(const std::string& path, PcmAudio& audio, std::string& error);

std::string encodeWav(const PcmAudio& audio);
FileResult writeWavFile(const std::string& path, const PcmAudio& audio);

// The same sound at another sample rate (linear interpolation after a light low-pass when shrinking).
PcmAudio resampleAudio(const PcmAudio& audio, int sampleRate);

// Root-mean-square level, 0 (silence) to 1 (full scale).
double rmsLevel(const PcmAudio& audio);

} // namespace platform
