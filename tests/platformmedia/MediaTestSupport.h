// Small helpers shared by the media tests.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/media/PcmAudio.h"

namespace bgtest {

// Runs the event loop (the audio sinks are fed from it) until `done` says so or the time is up.
template <typename Done>
bool spinUntil(int milliseconds, Done done)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        if (done()) return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
    return done();
}

inline platform::PcmAudio tone(double seconds, int rate = 22050)
{
    platform::PcmAudio a;
    a.sampleRate = rate;
    a.samples.resize(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < a.samples.size(); ++i)
        a.samples[i] = static_cast<std::int16_t>(9000 * std::sin(i * 2.0 * 3.14159265 * 440.0 / rate));
    return a;
}

// The speech with quiet room noise around it, as a microphone hears it (never exact digital silence):
// half a second before, a second after. The seed picks the noise.
inline platform::PcmAudio withRoomNoise(const platform::PcmAudio& said, std::uint32_t seed)
{
    platform::PcmAudio out;
    out.sampleRate = said.sampleRate;
    std::uint32_t noise = seed;
    auto hiss = [&] {
        noise = noise * 1664525u + 1013904223u;
        return static_cast<std::int16_t>(static_cast<int>(noise >> 24) / 16 - 8);
    };
    for (int i = 0; i < said.sampleRate / 2; ++i) out.samples.push_back(hiss());
    for (std::int16_t s : said.samples) out.samples.push_back(static_cast<std::int16_t>(s + hiss()));
    for (int i = 0; i < said.sampleRate; ++i) out.samples.push_back(hiss());
    return out;
}

// The speech after `before` seconds of a real microphone's own hiss (about -50 dB, far above the quiet of
// withRoomNoise), with a second of it after; 16 kHz speech only.
inline platform::PcmAudio microphoneHiss(const platform::PcmAudio& said, double before, std::uint32_t seed)
{
    platform::PcmAudio out;
    out.sampleRate = 16000;
    std::uint32_t noise = seed;
    auto hiss = [&] {
        noise = noise * 1664525u + 1013904223u;
        return static_cast<std::int16_t>(static_cast<int>(noise >> 16) / 256 - 128);
    };
    for (int i = 0; i < static_cast<int>(before * 16000); ++i) out.samples.push_back(hiss());
    for (std::int16_t s : said.samples) out.samples.push_back(static_cast<std::int16_t>(s + hiss()));
    if (!said.samples.empty())
        for (int i = 0; i < 16000; ++i) out.samples.push_back(hiss());
    return out;
}

// Sounds of a room that are not speech, at 16 kHz: a burst of hiss, a low rumble, and coughs (a sharp
// onset that dies away, rough noise over a buzz), `count` of them a third of a second apart.
enum class Noise { hiss, rumble, cough };
inline platform::PcmAudio noiseBurst(Noise kind, double seconds, std::uint32_t seed, int count = 1)
{
    platform::PcmAudio out;
    out.sampleRate = 16000;
    std::uint32_t state = seed;
    auto white = [&] {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(static_cast<int>(state >> 16) - 32768) / 32768.0;
    };
    double low = 0, band = 0;
    const auto total = static_cast<std::size_t>(seconds * out.sampleRate);
    for (std::size_t i = 0; i < total; ++i) {
        const double t = static_cast<double>(i) / out.sampleRate;
        const double x = white();
        double v = 0;
        if (kind == Noise::hiss) {
            v = 0.25 * x;
        } else if (kind == Noise::rumble) {
            low += 0.05 * (x - low);
            v = 2.4 * low;
        } else {
            const double since = count > 1 ? std::fmod(t, 0.35) : t;
            const bool sounding = count <= 1 || t < 0.35 * count;
            const double envelope = !sounding ? 0 : since < 0.01 ? since / 0.01 : std::exp(-(since - 0.01) * 12);
            low += 0.3 * (x - low);
            band += 0.3 * (low - band);
            v = 0.8 * envelope * (3 * (low - band) + 0.3 * envelope * std::sin(2 * 3.14159265 * 180 * t));
        }
        out.samples.push_back(static_cast<std::int16_t>(std::clamp(v * 32767.0, -32767.0, 32767.0)));
    }
    return out;
}

} // namespace bgtest
