#include "platform/media/MediaRecords.h"

#include "platform/media/AudioOutput.h"
#include "platform/media/NamedSounds.h"
#include "platform/media/SpeechOutput.h"

namespace platform {

void resetMediaRecords()
{
    resetNamedSounds();
    resetSpeechOutput();
    stopAllAudio();
}

} // namespace platform
