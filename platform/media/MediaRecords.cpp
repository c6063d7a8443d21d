#include "platform/media/MediaRecords.h"

#include "platform/media/AudioOutput.h"
#include "platform/media/NamedSounds.h"

namespace platform {

void resetMediaRecords()
{
    resetNamedSounds();
    stopAllAudio();
}

} // namespace platform
