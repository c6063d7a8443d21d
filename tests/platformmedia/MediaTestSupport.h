// Small helpers shared by the media tests.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <cmath>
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

} // namespace bgtest
