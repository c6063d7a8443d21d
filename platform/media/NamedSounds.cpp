/*
 * Holds the loaded sounds in a list whose positions give the references, and plays them through
 * AudioOutput. Each entry remembers its volume and the id of its latest playback, so starting a
 * sound again replaces its old playback. References stay valid while the list only grows; after
 * resetNamedSounds an old one finds nothing, or whatever was loaded in its place.
 */
#include "platform/media/NamedSounds.h"

#include <string>
#include <vector>

#include "platform/core/Folders.h"
#include "platform/core/Log.h"
#include "platform/media/AudioOutput.h"

namespace platform {

namespace {

struct NamedSound {
    std::string name;
    PcmAudio audio;
    float volume = 1.0f;
    int playback = 0;
};

// Sound n is entry n - 1; names that could not be loaded are not kept, so a later call tries again.
std::vector<NamedSound>& sounds()
{
    static std::vector<NamedSound> all;
    return all;
}

// The pointer goes into the vector, so loading another sound may leave it dangling: use it at
// once. References below 1 or past the end give null.
NamedSound* soundFor(SoundRef ref)
{
    if (ref < 1 || ref > static_cast<int>(sounds().size())) return nullptr;
    return &sounds()[static_cast<std::size_t>(ref - 1)];
}

// Limits a name to a single path component, so that the joined path stays in the sounds folder.
bool isSafeName(std::string_view name)
{
    return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name != "." && name != "..";
}

} // namespace

SoundRef findNamedSound(std::string_view name)
{
    auto& all = sounds();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].name == name) return static_cast<SoundRef>(i + 1);
    if (!isSafeName(name)) return 0;
    NamedSound sound;
    sound.name = std::string(name);
    std::string error;
    std::string path = joinPath(joinPath(resourcesFolder(), "sounds"), sound.name + ".wav");
    if (!readWavFile(path, sound.audio, error)) {
        devLog("sound " + sound.name + " not loaded: " + error);
        return 0;
    }
    all.push_back(std::move(sound));
    return static_cast<SoundRef>(all.size());
}

bool startSound(SoundRef ref)
{
    NamedSound* sound = soundFor(ref);
    if (!sound) return false;
    // Before the first start playback is 0, an id startAudio never hands out, so this does
    // nothing.
    stopAudio(sound->playback);
    sound->playback = startAudio(sound->audio, sound->volume);
    return sound->playback != 0;
}

void stopSound(SoundRef ref)
{
    if (NamedSound* sound = soundFor(ref)) {
        stopAudio(sound->playback);
        sound->playback = 0;
    }
}

bool isSoundPlaying(SoundRef ref)
{
    NamedSound* sound = soundFor(ref);
    return sound && sound->playback != 0 && isAudioPlaying(sound->playback);
}

void setNamedSoundVolume(SoundRef ref, float volume)
{
    if (NamedSound* sound = soundFor(ref)) {
        // Kept in the entry as well, so that the next start uses it.
        sound->volume = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
        setAudioVolume(sound->playback, sound->volume);
    }
}

float namedSoundVolume(SoundRef ref)
{
    NamedSound* sound = soundFor(ref);
    return sound ? sound->volume : 0.0f;
}

double namedSoundSeconds(SoundRef ref)
{
    NamedSound* sound = soundFor(ref);
    return sound ? sound->audio.seconds() : 0.0;
}

void playAlertSound() { startSound(findNamedSound("Alert")); }

void resetNamedSounds()
{
    // The playback ids are kept only in the entries, so the stops must come before the clear.
    for (NamedSound& sound : sounds()) stopAudio(sound.playback);
    sounds().clear();
}

} // namespace platform
