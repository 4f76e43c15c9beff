#pragma once
#include <cstdint>
#include <functional>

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
};

}  // namespace engine
