#pragma once
#include <cstdint>
#include <functional>

namespace engine {

using FrameListenerId = std::uint64_t;  // 0 is "none"

// Listeners called once per tick, after timers and transitions, in the order they were added.
// Adding or removing during a call takes effect from the next tick.
class FrameListeners {
public:
    FrameListenerId add(std::function<void()> listener);
    void remove(FrameListenerId id);
    void clear();
    void runAll();  // called by the tick
};

}  // namespace engine
