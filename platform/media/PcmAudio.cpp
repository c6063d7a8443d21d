/*
 * Converts between WAV bytes and mono 16-bit samples, and resamples and measures such audio.
 * Reading goes from readWavFile to parseWav, which walks the chunks, remembers the format and
 * mixes the first data chunk down to one channel; writing goes from writeWavFile through
 * encodeWav. A failed read leaves the sample list empty and a reason in the error string.
 */
#include "platform/media/PcmAudio.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// The caller must make sure that count bytes exist at this position. The lowest byte comes first:
// 44 AC 00 00 in hexadecimal gives 0xAC44, or 44100.
std::uint32_t readLE(std::string_view bytes, std::size_t at, int count)
{
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

void putLE(std::string& bytes, std::uint32_t value, int count)
{
    for (int i = 0; i < count; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

bool fail(std::string& error, const char* why, PcmAudio& audio)
{
    error = why;
    audio.samples.clear();
    return false;
}

} // namespace

bool parseWav(std::string_view bytes, PcmAudio& audio, std::string& error)
{
    audio.samples.clear();
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        return fail(error, "not a RIFF WAVE file", audio);
    int channels = 0, bits = 0;
    std::uint32_t rate = 0;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        std::string_view id = bytes.substr(at, 4);
        std::uint32_t size = readLE(bytes, at + 4, 4);
        at += 8;
        // Compares with the bytes that remain instead of adding to the position, so a huge size
        // can't overflow the sum. The loop condition guarantees that the subtraction doesn't go
        // below zero.
        if (size > bytes.size() - at) return fail(error, "chunk runs past the end of the file", audio);
        if (id == "fmt ") {
            if (size < 16) return fail(error, "format chunk too short", audio);
            std::uint32_t tag = readLE(bytes, at, 2);
            channels = static_cast<int>(readLE(bytes, at + 2, 2));
            rate = readLE(bytes, at + 4, 4);
            bits = static_cast<int>(readLE(bytes, at + 14, 2));
            if (tag != 1) return fail(error, "not PCM", audio);
            if (channels < 1 || channels > 2) return fail(error, "only mono and stereo are read", audio);
            if (bits != 8 && bits != 16) return fail(error, "only 8- and 16-bit samples are read", audio);
            if (rate < 1000 || rate > 192000) return fail(error, "implausible sample rate", audio);
            haveFormat = true;
        } else if (id == "data") {
            // Without a format the frame size below would be 0 and the division by it would fail.
            if (!haveFormat) return fail(error, "data before format", audio);
            std::size_t frameBytes = static_cast<std::size_t>(channels) * (bits / 8);
            // A partial frame at the end is dropped: 10 bytes of 16-bit stereo, at 4 bytes a
            // frame, give 2 frames.
            std::size_t frames = size / frameBytes;
            audio.sampleRate = static_cast<int>(rate);
            audio.samples.resize(frames);
            for (std::size_t f = 0; f < frames; ++f) {
                int sum = 0;
                for (int c = 0; c < channels; ++c) {
                    std::size_t p = at + f * frameBytes + static_cast<std::size_t>(c) * (bits / 8);
                    if (bits == 16)
                        sum += static_cast<std::int16_t>(readLE(bytes, p, 2));
                    else
                        sum += (static_cast<int>(static_cast<unsigned char>(bytes[p])) - 128) * 256;
                }
                // The sum is an int, so two loud channels don't overflow before the average: 30000
                // and 20000 give 25000.
                audio.samples[f] = static_cast<std::int16_t>(sum / channels);
            }
            return true;
        }
        at += size + (size & 1);  // chunks are padded to an even length
    }
    return fail(error, haveFormat ? "no data chunk" : "no format chunk", audio);
}

bool readWavFile(const std::string& path, PcmAudio& audio, std::string& error)
{
    std::string bytes;
    FileResult read = readWholeFile(path, bytes, 64u << 20);
    if (!read) {
        // parseWav isn't reached on this path, so earlier samples must be cleared here.
        audio.samples.clear();
        error = read.message;
        return false;
    }
    return parseWav(bytes, audio, error);
}

std::string encodeWav(const PcmAudio& audio)
{
    std::string bytes = "RIFF";
    auto dataBytes = static_cast<std::uint32_t>(audio.samples.size() * 2);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36. The data is always even in length, so no padding byte is
    // needed.
    putLE(bytes, 36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    putLE(bytes, 16, 4);
    putLE(bytes, 1, 2);
    putLE(bytes, 1, 2);
    putLE(bytes, static_cast<std::uint32_t>(audio.sampleRate), 4);
    // Bytes per second: one channel of 2-byte samples.
    putLE(bytes, static_cast<std::uint32_t>(audio.sampleRate) * 2, 4);
    putLE(bytes, 2, 2);
    putLE(bytes, 16, 2);
    bytes += "data";
    putLE(bytes, dataBytes, 4);
    for (std::int16_t v : audio.samples) putLE(bytes, static_cast<std::uint16_t>(v), 2);
    return bytes;
}

FileResult writeWavFile(const std::string& path, const PcmAudio& audio)
{
    return writeFileAtomic(path, encodeWav(audio));
}

// Reads the source at evenly spaced positions and interpolates linearly between neighbouring
// samples, after smoothing it when the rate goes down. Empty input or a rate that isn't positive
// gives no samples, but the result still carries the requested rate.
PcmAudio resampleAudio(const PcmAudio& audio, int sampleRate)
{
    PcmAudio out;
    out.sampleRate = sampleRate;
    if (audio.samples.empty() || audio.sampleRate <= 0 || sampleRate <= 0) return out;
    if (audio.sampleRate == sampleRate) return audio;
    std::vector<double> source(audio.samples.begin(), audio.samples.end());
    if (sampleRate < audio.sampleRate) {
        // Two passes of a one-pole low-pass, forwards and backwards, keep aliasing down without a delay.
        const double cutoff = 0.45 * sampleRate;
        // The share of each new sample that the filter takes in: from 48000 to 16000 the cutoff is
        // 7200 and a is about 0.61.
        const double a = 1.0 - std::exp(-2.0 * 3.14159265358979323846 * cutoff / audio.sampleRate);
        // Starting from the first sample instead of 0 avoids a false ramp at the beginning; the
        // backward pass does the same from the end.
        double y = source.front();
        for (double& v : source) v = y += a * (v - y);
        y = source.back();
        for (auto it = source.rbegin(); it != source.rend(); ++it) *it = y += a * (*it - y);
    }
    const double step = static_cast<double>(audio.sampleRate) / sampleRate;
    // Keeps the last position within the source: 5 samples from 48000 to 16000 have step 3 and
    // give 2 samples, at 0 and 3. The source isn't empty here, so size minus 1 can't wrap.
    const auto count = static_cast<std::size_t>(std::floor((source.size() - 1) / step)) + 1;
    out.samples.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        double position = i * step;
        auto k = static_cast<std::size_t>(position);
        double fraction = position - k;
        // The last sample has no neighbour and stands in for it.
        double next = k + 1 < source.size() ? source[k + 1] : source[k];
        double v = source[k] + (next - source[k]) * fraction;
        out.samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(v, -32768.0, 32767.0)));
    }
    return out;
}

double rmsLevel(const PcmAudio& audio)
{
    if (audio.samples.empty()) return 0.0;
    double sum = 0.0;
    for (std::int16_t v : audio.samples) sum += static_cast<double>(v) * v;
    // Scaled so that full level is 1: a constant 16384 gives 0.5.
    return std::sqrt(sum / audio.samples.size()) / 32768.0;
}

} // namespace platform
