// The queue of the program's private command events.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>

namespace platform {

struct PrivateEvent {
    int kind = 0;
    // The game the event was posted for; 0 for events that hold whatever game is running (quit, dialogs).
    std::uint32_t generation = 0;
};

// A FIFO of private command events. Events posted for a game that has since been replaced are dropped
// when they come up. Delivery belongs to the top-level event loop only: while a pause, an animation or a
// modal window runs (`nestingDepth() > 0`) nothing is taken.
class PrivateEventQueue {
public:
    void post(int kind, bool forCurrentGame = true);
    // The next event that is still wanted; false when none is (or while nested).
    bool take(PrivateEvent& event);
    // The first wanted event whose kind passes the test, even while nested (an application-modal loop
    // takes its OK and Cancel this way); stale events met on the way are left for take to drop.
    bool takeFirstOf(const std::function<bool(int kind)>& test, PrivateEvent& event);
    std::size_t pending() const;
    void clear();

    // A new game: events posted for earlier games become stale.
    void beginNewGeneration();
    // True while a step posted for the game now running waits in the queue.
    bool holdsStepOfThisGame() const;
    std::uint32_t generation() const { return generation_; }

    void enterNested() { ++nesting_; }
    void leaveNested();
    int nestingDepth() const { return nesting_; }

    // Called after each post and when the last nested loop ends; the Qt side uses it to wake the loop.
    void setWakeUp(std::function<void()> wake) { wake_ = std::move(wake); }

private:
    std::deque<PrivateEvent> events_;
    std::uint32_t generation_ = 1;
    int nesting_ = 0;
    std::function<void()> wake_;
};

// The program's one queue.
PrivateEventQueue& privateEvents();

// Marks a nested loop (a pause, an animation, a modal window) for its lifetime.
class NestedLoop {
public:
    NestedLoop() { privateEvents().enterNested(); }
    ~NestedLoop() { privateEvents().leaveNested(); }
    NestedLoop(const NestedLoop&) = delete;
    NestedLoop& operator=(const NestedLoop&) = delete;
};

} // namespace platform
