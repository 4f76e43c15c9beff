#include "engine/touch/touch.h"

#include <utility>

#include "engine/core/app.h"
#include "engine/display/display.h"

namespace engine {

void Touch::queue(TouchPhase phase, double contentX, double contentY, std::int64_t finger) {
    queue_.push_back({phase, contentX, contentY, finger});
}

void Touch::deliverQueued() {
    std::vector<Queued> events = std::move(queue_);  // a listener may queue more: next tick
    queue_.clear();
    for (const Queued& e : events) {
        if (e.phase == TouchPhase::began) {
            focus_.erase(e.finger);  // a began without an end before it starts afresh
            DisplayObject* target = App::current().display().hitTest(e.x, e.y);
            if (!target) continue;
            focus_[e.finger] = {target, e.x, e.y};
            target->dispatchTouch({e.phase, e.x, e.y, e.x, e.y, e.finger, target});
            continue;
        }
        auto it = focus_.find(e.finger);
        if (it == focus_.end()) continue;  // nothing took this finger, or its object went
        Focus focus = it->second;
        if (e.phase != TouchPhase::moved) focus_.erase(it);
        focus.target->dispatchTouch({e.phase, e.x, e.y, focus.xStart, focus.yStart, e.finger, focus.target});
    }
}

void Touch::forgetObject(const DisplayObject& object) {
    std::erase_if(focus_, [&](const auto& entry) { return entry.second.target == &object; });
}

}  // namespace engine
