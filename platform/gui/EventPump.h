// Delivers the private command events to the program from the top-level Qt event loop.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/PrivateEvents.h"

namespace platform {

using PrivateEventHandler = std::function<void(const PrivateEvent&)>;

// Connects the program's queue to the running QCoreApplication. Each wake-up delivers one event (or a
// slice's worth, below), at low priority so that input already queued comes first, and the window can
// redraw between the steps of a turn. Nothing is delivered while a nested loop runs or while any program
// handler is still running; delivery resumes when the last one returns.
void installPrivateEventPump(PrivateEventHandler handler);
void removePrivateEventPump();

// Program handlers running now (a private event, a control hit, a key, a menu command, a mouse-down).
int handlerDepth();

// Marks a program handler for its lifetime.
class HandlerScope {
public:
    HandlerScope();
    ~HandlerScope();
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;
};

// While an application-modal loop runs, the OK and Cancel kinds (1 and 2) go to its taker, even inside
// a handler; every other kind waits for the outermost loop. An empty taker removes it.
void setModalCommandTaker(std::function<void(int kind)> taker);

// Steps that show nothing between them (a rollout whose games are not drawn) may run several to a
// wake-up: each wake-up goes on taking steps until `microseconds` have passed, then lets input, timers
// and repaints in. The rules above hold between any two steps. 0, as at start-up, runs one step per
// wake-up, so that the window redraws between the steps of a turn.
void setPrivateEventSlice(std::int64_t microseconds);
// The slice's clock in microseconds; empty for the monotonic clock.
void setPrivateEventSliceClockForTesting(std::function<std::int64_t()> clock);
void resetEventPumpRecords();

} // namespace platform
