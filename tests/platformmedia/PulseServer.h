// A private PulseAudio server for the media tests: a null sink to play into and a pipe source that stands
// in for the microphone. It starts before the first test, so Qt's audio connects to it; tests that need
// it skip, saying why, only when the machine has no PulseAudio.
#pragma once

#include <string>

namespace bgtest {

bool pulseServerRunning();
// Why no server runs (for GTEST_SKIP).
std::string pulseServerProblem();
// The FIFO behind the virtual microphone: 16-bit little-endian mono at 16 kHz.
std::string microphoneFifo();

// Runs this test binary again with `filter` in a fresh process whose audio connects to nothing, and
// returns its exit status and output.
int runInProcessWithoutAudio(const std::string& filter, std::string& output);
// True inside such a child.
bool isProcessWithoutAudio();

} // namespace bgtest
