#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

using FrameListenerId = std::uint64_t;  // 0 is "none"

// Listeners called once per tick, after timers and transitions, in the order they were added.
// A listener added during a call runs from the next tick; a removed one is not called again,
// not even later in the same tick (its owner may be gone).
class FrameListeners {
public:
    FrameListenerId add(std::function<void()> listener);
    void remove(FrameListenerId id);
    void clear();
    void runAll();  // called by the tick

private:
    struct Entry {
        FrameListenerId id;
        std::shared_ptr<std::function<void()>> listener;
    };
    FrameListenerId nextId_ = 1;
    std::vector<Entry> listeners_;
};

}  // namespace engine
