/*
 * Stamps each event with the current game's generation, or with 0 when it belongs to no game, and
 * compares the stamp on the way out. A new game therefore only advances a counter, and stale
 * events stay in the deque until take reaches them or clear empties it.
 */
#include "platform/core/PrivateEvents.h"

namespace platform {

void PrivateEventQueue::post(int kind, bool forCurrentGame)
{
    events_.push_back({kind, forCurrentGame ? generation_ : 0u});
    if (wake_) wake_();
}

bool PrivateEventQueue::take(PrivateEvent& event)
{
    if (nesting_ > 0) return false;
    while (!events_.empty()) {
        PrivateEvent next = events_.front();
        events_.pop_front();
        if (next.generation != 0 && next.generation != generation_) continue;
        event = next;
        return true;
    }
    return false;
}

bool PrivateEventQueue::takeFirstOf(const std::function<bool(int kind)>& test, PrivateEvent& event)
{
    for (auto it = events_.begin(); it != events_.end(); ++it) {
        if (it->generation != 0 && it->generation != generation_) continue;
        if (!test(it->kind)) continue;
        event = *it;
        events_.erase(it);
        return true;
    }
    return false;
}

// Stale events are counted too.
std::size_t PrivateEventQueue::pending() const { return events_.size(); }

void PrivateEventQueue::clear() { events_.clear(); }

void PrivateEventQueue::beginNewGeneration()
{
    ++generation_;
    // 0 marks events of no game, so a wrapped counter skips it.
    if (generation_ == 0) generation_ = 1;
}

bool PrivateEventQueue::holdsStepOfThisGame() const
{
    for (const PrivateEvent& e : events_)
        if (e.generation == generation_) return true;
    return false;
}

void PrivateEventQueue::leaveNested()
{
    if (nesting_ > 0) --nesting_;
    // take refuses while nested, so events held back until now need a fresh wake-up.
    if (nesting_ == 0 && !events_.empty() && wake_) wake_();
}

PrivateEventQueue& privateEvents()
{
    static PrivateEventQueue queue;
    return queue;
}

} // namespace platform
