#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <utility>

namespace engine {

// A handle names one timer; 0 is "none". Cancelling a fired, cancelled or unknown timer is a
// no-op, so a callback may cancel its own timer.
using TimerId = std::uint64_t;

class Timers {
public:
    // Fires once, on the first tick at or after now + ms. Timers due on the same tick fire in
    // the order of their due times, then of their creation.
    TimerId after(double ms, std::function<void()> callback);
    void cancel(TimerId id);
    bool isPending(TimerId id) const;
    void cancelAll();
    void runDue(double nowMs);  // called by the tick

    // The clock that `after` counts from (the App's tick time); unset: the last runDue time.
    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }

private:
    double now() const { return clock_ ? clock_() : lastRun_; }
    std::function<double()> clock_;
    double lastRun_ = 0;
    TimerId nextId_ = 1;
    std::set<std::pair<double, TimerId>> queue_;              // (due, id): firing order
    std::map<TimerId, std::pair<double, std::function<void()>>> pending_;  // id: (due, callback)
};

}  // namespace engine
