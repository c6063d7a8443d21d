/*
 * Keeps a map from playback id to the Qt sink, buffer and sample bytes that one sound needs while
 * it plays. No timer runs here: a playback is found finished by comparing the clock with its start
 * and length, and is released when startAudio or isOwnAudioSounding sweeps the map or
 * isAudioPlaying asks about it. Each release also updates the time of the last sound, from which
 * the tail after playback is measured.
 */
#include "platform/media/AudioOutput.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QMediaDevices>

#include <algorithm>
#include <map>
#include <memory>

#include "platform/core/Clock.h"

namespace platform {

namespace {

// How long after its nominal end a playback still counts as sounding to the microphone gate.
constexpr std::int64_t kTailMilliseconds = 250;

struct Playback {
    std::unique_ptr<QAudioSink> sink;
    std::unique_ptr<QBuffer> buffer;
    QByteArray bytes;
    std::int64_t startedAt = 0;
    std::int64_t lengthMs = 0;
};

std::map<int, Playback>& playbacks()
{
    static std::map<int, Playback> all;
    return all;
}

// Starts at 1 because 0 is startAudio's answer for nothing started.
int gNextPlayback = 1;
// When the last released playback stopped sounding (its end, or the moment it was cut off).
std::int64_t gLastSoundedAt = -1;

// A sink that has run dry still counts until the sound's length is over; only a stopped sink ends
// it sooner.
bool stillPlaying(const Playback& p)
{
    if (!p.sink || p.sink->state() == QAudio::StoppedState) return false;
    return elapsedMilliseconds() - p.startedAt < p.lengthMs;
}

void release(std::map<int, Playback>::iterator it)
{
    Playback& p = it->second;
    // Takes the earlier of now and the nominal end: a 1000 ms sound started at 5000 and swept at
    // 6400 ended at 6000, one cut off at 5300 ended then. The max keeps an older end from pulling
    // the mark back.
    gLastSoundedAt = std::max(gLastSoundedAt, std::min(elapsedMilliseconds(), p.startedAt + p.lengthMs));
    if (p.sink) {
        p.sink->reset();
        // Must come before the erase: the struct destroys its members in reverse order, so the
        // buffer would go before the sink that reads from it.
        p.sink->stop();
    }
    playbacks().erase(it);
}

// Finished playbacks give their sink back to the system.
void sweep()
{
    auto& all = playbacks();
    for (auto it = all.begin(); it != all.end();) {
        if (stillPlaying(it->second)) {
            ++it;
        } else {
            auto done = it++;
            release(done);
        }
    }
}

} // namespace

bool audioOutputAvailable()
{
    if (!QCoreApplication::instance()) return false;
    return !QMediaDevices::defaultAudioOutput().isNull();
}

int startAudio(const PcmAudio& audio, float volume)
{
    sweep();
    if (audio.samples.empty() || audio.sampleRate <= 0 || !audioOutputAvailable()) return 0;
    QAudioDevice device = QMediaDevices::defaultAudioOutput();
    QAudioFormat format;
    format.setSampleRate(audio.sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) return 0;

    Playback p;
    p.bytes = QByteArray(reinterpret_cast<const char*>(audio.samples.data()),
                         static_cast<qsizetype>(audio.samples.size() * sizeof(std::int16_t)));
    p.buffer = std::make_unique<QBuffer>();
    p.buffer->setData(p.bytes);
    p.buffer->open(QIODevice::ReadOnly);
    p.sink = std::make_unique<QAudioSink>(device, format);
    p.sink->setVolume(std::clamp(volume, 0.0f, 1.0f));
    p.lengthMs = static_cast<std::int64_t>(audio.seconds() * 1000.0 + 0.5);
    p.startedAt = elapsedMilliseconds();
    p.sink->start(p.buffer.get());
    if (p.sink->state() == QAudio::StoppedState) return 0;  // the device refused the stream

    int id = gNextPlayback++;
    // Moving the record leaves the QBuffer at its heap address, so the running sink's pointer to
    // it stays valid.
    playbacks().emplace(id, std::move(p));
    return id;
}

void stopAudio(int playback)
{
    auto it = playbacks().find(playback);
    if (it != playbacks().end()) release(it);
}

bool isAudioPlaying(int playback)
{
    auto it = playbacks().find(playback);
    if (it == playbacks().end()) return false;
    if (stillPlaying(it->second)) return true;
    release(it);
    return false;
}

void setAudioVolume(int playback, float volume)
{
    auto it = playbacks().find(playback);
    if (it != playbacks().end() && it->second.sink) it->second.sink->setVolume(std::clamp(volume, 0.0f, 1.0f));
}

bool isOwnAudioSounding()
{
    sweep();
    if (!playbacks().empty()) return true;
    return gLastSoundedAt >= 0 && elapsedMilliseconds() < gLastSoundedAt + kTailMilliseconds;
}

void stopAllAudio()
{
    auto& all = playbacks();
    while (!all.empty()) release(all.begin());
    // Comes last because each release sets the mark, which would keep isOwnAudioSounding true for
    // up to 250 ms more.
    gLastSoundedAt = -1;
}

} // namespace platform
