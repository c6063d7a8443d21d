// Short named sounds of the application, loaded from "<resources>/sounds/<name>.wav" and kept for the
// whole run. A name that has no readable file yields no sound (0): starting it does nothing.
#pragma once

#include <string_view>

namespace platform {

// A loaded named sound; 0 is no sound.
using SoundRef = int;

// Looks the name up (exactly, case-sensitively), loading the file the first time.
SoundRef findNamedSound(std::string_view name);
// Starts the sound from its beginning, cutting off its previous playing. False when nothing plays
// (no sound, or no audio device: sound is then simply off).
bool startSound(SoundRef sound);
void stopSound(SoundRef sound);
bool isSoundPlaying(SoundRef sound);
// Volume 0 to 1; it also applies to a playing that is under way.
void setNamedSoundVolume(SoundRef sound, float volume);
float namedSoundVolume(SoundRef sound);
// The length of the sound's recording in seconds (0 for no sound).
double namedSoundSeconds(SoundRef sound);

// The alert sound (the program's own, in place of the system's beep).
void playAlertSound();

// Stops every sound and forgets the loaded ones.
void resetNamedSounds();

} // namespace platform
