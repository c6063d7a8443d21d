// Small helpers shared by the media tests.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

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

} // namespace bgtest
