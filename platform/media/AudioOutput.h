// The program's one audio output: sounds and speech play through the system's default output device.
// With no device (no PulseAudio or PipeWire) nothing plays and nothing reports playing, so no caller
// waits for an end that never comes.
#pragma once

#include "platform/media/PcmAudio.h"

namespace platform {

// True when the system offers a default output device (asked afresh each time: devices come and go).
bool audioOutputAvailable();

// Starts playing; returns the playback's id (> 0), or 0 when nothing was started (no device, no samples).
// The audio is copied. Volume is 0 to 1.
int startAudio(const PcmAudio& audio, float volume = 1.0f);
// Cuts the playback off; unknown or finished ids are ignored.
void stopAudio(int playback);
// True from the start until the audio's length has passed (or it was stopped, or the device failed).
bool isAudioPlaying(int playback);
void setAudioVolume(int playback, float volume);

// True while anything the program itself plays is still sounding, and for a short while after (the tail
// that is still in the device). Capture for speech recognition is paused meanwhile.
bool isOwnAudioSounding();

// Stops everything (tests, shut-down).
void stopAllAudio();

} // namespace platform
