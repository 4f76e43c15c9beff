#include "engine/loop/frame_listeners.h"

#include <algorithm>

namespace engine {

FrameListenerId FrameListeners::add(std::function<void()> listener) {
    FrameListenerId id = nextId_++;
    listeners_.push_back({id, std::make_shared<std::function<void()>>(std::move(listener))});
    return id;
}

void FrameListeners::remove(FrameListenerId id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

void FrameListeners::clear() { listeners_.clear(); }

void FrameListeners::runAll() {
    // A copy: one added meanwhile waits for the next tick; the shared function outlives a
    // listener that removes itself mid-call.
    std::vector<Entry> snapshot = listeners_;
    for (const Entry& entry : snapshot) {
        bool stillListed = std::any_of(listeners_.begin(), listeners_.end(),
                                       [&](const Entry& e) { return e.id == entry.id; });
        if (stillListed) (*entry.listener)();
    }
}

}  // namespace engine
