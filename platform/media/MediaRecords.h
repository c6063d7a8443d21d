// Puts the media runtime back to its start-up state: no sound playing or loaded, no speech, no recognizer.
#pragma once

namespace platform {
void resetMediaRecords();
}
