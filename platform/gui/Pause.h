// Letting the system run, pausing, and throwing away input the user gave too early.
#pragma once

#include <functional>

namespace platform {

// Lets the windows repaint and timers run once. Never delivers input or private events.
void pollEvents();

// pollEvents, then sleeps the time (whole milliseconds); no event is handled during the sleep. Does
// nothing while the skip test says so (a rollout runs, fast play is on).
void pauseSeconds(double seconds);
void setPauseSkipTest(std::function<bool()> skip);

// Drops every mouse click and key press that came before this moment and was not yet handled.
void flushInput();

void resetPauseRecords();

} // namespace platform
