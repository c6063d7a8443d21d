/*
 * Runs the Qt event loop for short moments, either keeping user input queued or discarding it, and
 * sleeps between steps. Without an application object no events are processed.
 */
#include "platform/gui/Pause.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <chrono>
#include <thread>

#include "platform/core/PrivateEvents.h"
#include "platform/gui/InputFilter.h"

namespace platform {

namespace {

std::function<bool()> gSkipPause;

} // namespace

void pollEvents()
{
    if (!QCoreApplication::instance()) return;
    NestedLoop nested;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void pauseSeconds(double seconds)
{
    // A skipped pause doesn't poll events either.
    if (gSkipPause && gSkipPause()) return;
    pollEvents();
    // Fractions are cut off: 0.25 becomes 250, 0.0004 becomes 0 and doesn't sleep.
    const auto milliseconds = static_cast<long long>(seconds * 1000.0);
    if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void setPauseSkipTest(std::function<bool()> skip) { gSkipPause = std::move(skip); }

void flushInput()
{
    if (!QCoreApplication::instance()) return;
    NestedLoop nested;
    // Must be on while the queue is emptied, and off again afterwards so later input gets through.
    setDroppingInput(true);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    setDroppingInput(false);
    raiseInputWatermark();
}

void resetPauseRecords() { gSkipPause = {}; }

} // namespace platform
