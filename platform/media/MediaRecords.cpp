/*
 * Resets the named sounds, speech output and recognizer in turn, then stops whatever playback is
 * left in AudioOutput.
 */
#include "platform/media/MediaRecords.h"

#include "platform/media/AudioOutput.h"
#include "platform/media/NamedSounds.h"
#include "platform/media/SpeechOutput.h"
#include "platform/media/SpeechRecognizer.h"

namespace platform {

void resetMediaRecords()
{
    resetNamedSounds();
    resetSpeechOutput();
    closeRecognizer();
    setRecognitionHandler({});
    stopAllAudio();
}

} // namespace platform
