#include "engine/loop/timers.h"

#include <vector>

namespace engine {
namespace {

// Tick times are sums of thirds of a millisecond, rounded: a timer due on a tick must not be
// put off to the next by a rounding error, however many ticks ago it was set.
constexpr double roundingMs = 1e-6;

}  // namespace

TimerId Timers::after(double ms, std::function<void()> callback) {
    TimerId id = nextId_++;
    double due = now() + ms;
    queue_.emplace(due, id);
    pending_.emplace(id, std::make_pair(due, std::move(callback)));
    return id;
}

void Timers::cancel(TimerId id) {
    auto it = pending_.find(id);
    if (it == pending_.end()) return;
    queue_.erase({it->second.first, id});
    pending_.erase(it);
}

bool Timers::isPending(TimerId id) const { return pending_.count(id) != 0; }

void Timers::cancelAll() {
    queue_.clear();
    pending_.clear();
}

void Timers::runDue(double nowMs) {
    lastRun_ = nowMs;
    // The timers due now, as they stand before any fires: one made by a callback waits for
    // the next tick even when it is already due.
    const TimerId firstNew = nextId_;
    std::vector<TimerId> due;
    for (const auto& [dueMs, id] : queue_) {
        if (dueMs > nowMs + roundingMs) break;
        if (id < firstNew) due.push_back(id);
    }
    for (TimerId id : due) {
        auto it = pending_.find(id);
        if (it == pending_.end()) continue;  // cancelled by an earlier callback
        std::function<void()> callback = std::move(it->second.second);
        queue_.erase({it->second.first, id});
        pending_.erase(it);
        if (callback) callback();
    }
}

}  // namespace engine
