#include "engine/touch/touch.h"

#include <algorithm>
#include <utility>

#include "engine/core/app.h"
#include "engine/display/display.h"
#include "engine/display/group.h"

namespace engine {
namespace {

// What the hit test asks of an object, asked again while it holds a touch: it and every
// group above it shown and active (the stage itself is not asked, as the hit test does not).
bool touchable(const DisplayObject& object) {
    for (const DisplayObject* o = &object; o->parent(); o = o->parent()) {
        if (!o->isVisible() || !o->isActive()) return false;
    }
    return true;
}

}  // namespace

void Touch::queue(TouchPhase phase, double contentX, double contentY, std::int64_t finger) {
    queue_.push_back({phase, contentX, contentY, finger});
}

void Touch::deliverQueued() {
    std::vector<Queued> events = std::move(queue_);  // a listener may queue more: next tick
    queue_.clear();
    cancelUntouchable();  // hidden or deactivated since the last events, by a timer say
    for (const Queued& e : events) {
        deliver(e);
        cancelUntouchable();
    }
}

void Touch::deliver(const Queued& e) {
    auto it = focus_.find(e.finger);
    if (e.phase == TouchPhase::began) {
        // A finger that comes down again without having lifted: its earlier touch is over.
        if (it != focus_.end()) cancel(it);
        DisplayObject* target = App::current().display().hitTest(e.x, e.y);
        if (!target) return;
        focus_[e.finger] = {target, e.x, e.y, e.x, e.y};
        target->dispatchTouch({e.phase, e.x, e.y, e.x, e.y, e.finger, target});
        return;
    }
    if (it == focus_.end()) return;  // nothing took this finger, or its touch is over
    Focus focus = it->second;
    if (e.phase == TouchPhase::moved) {
        it->second.x = e.x;
        it->second.y = e.y;
    } else {
        focus_.erase(it);
    }
    focus.target->dispatchTouch({e.phase, e.x, e.y, focus.xStart, focus.yStart, e.finger, focus.target});
}

// Where the finger was last: whatever made the cancel is no part of that touch.
void Touch::cancel(std::map<std::int64_t, Focus>::iterator it) {
    const std::int64_t finger = it->first;
    const Focus focus = it->second;
    focus_.erase(it);
    focus.target->dispatchTouch(
        {TouchPhase::cancelled, focus.x, focus.y, focus.xStart, focus.yStart, finger, focus.target});
}

// One at a time: a listener may remove the next object due for a cancel.
void Touch::cancelUntouchable() {
    for (;;) {
        auto it = std::find_if(focus_.begin(), focus_.end(),
                               [](const auto& entry) { return !touchable(*entry.second.target); });
        if (it == focus_.end()) return;
        cancel(it);
    }
}

void Touch::forgetObject(const DisplayObject& object) {
    std::erase_if(focus_, [&](const auto& entry) { return entry.second.target == &object; });
}

}  // namespace engine
