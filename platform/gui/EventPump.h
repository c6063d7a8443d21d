// Delivers the private command events to the program from the top-level Qt event loop.
#pragma once

#include <functional>

#include "platform/core/PrivateEvents.h"

namespace platform {

using PrivateEventHandler = std::function<void(const PrivateEvent&)>;

// Connects the program's queue to the running QCoreApplication. Each wake-up delivers one event, so the
// window can redraw and input can come in between the steps of a turn. Nothing is delivered while a
// nested loop runs; the queue wakes the pump again when the last one ends.
void installPrivateEventPump(PrivateEventHandler handler);
void removePrivateEventPump();

} // namespace platform
