#include "engine/loop/transitions.h"

#include <vector>

#include "engine/display/display_object.h"

namespace engine {
namespace {

// Tick times are sums of thirds of a millisecond, rounded: a transition due to end on a tick
// must not be put off to the next by a rounding error.
constexpr double roundingMs = 1e-6;

}  // namespace

TransitionId Transitions::moveX(DisplayObject& object, double toX, double ms,
                                std::function<void(DisplayObject&)> onComplete) {
    TransitionId id = nextId_++;
    running_.emplace(id, Running{&object, object.x(), toX, now(), ms, std::move(onComplete)});
    return id;
}

void Transitions::cancel(TransitionId id) { running_.erase(id); }

bool Transitions::isRunning(TransitionId id) const { return running_.count(id) != 0; }

void Transitions::cancelAll() { running_.clear(); }

void Transitions::forgetObject(const DisplayObject& object) {
    std::erase_if(running_, [&](const auto& entry) { return entry.second.object == &object; });
}

void Transitions::advance(double nowMs) {
    lastAdvance_ = nowMs;
    // Those running now; one started by a callback moves from the next tick.
    std::vector<TransitionId> ids;
    ids.reserve(running_.size());
    for (const auto& entry : running_) ids.push_back(entry.first);
    for (TransitionId id : ids) {
        auto it = running_.find(id);
        if (it == running_.end()) continue;  // cancelled, or its object removed, meanwhile
        Running& t = it->second;
        const double elapsed = nowMs - t.startMs;
        if (elapsed + roundingMs < t.durationMs) {
            const double progress = elapsed / t.durationMs;
            t.object->setX(t.fromX + (t.toX - t.fromX) * progress);
            continue;
        }
        DisplayObject& object = *t.object;
        double toX = t.toX;
        std::function<void(DisplayObject&)> onComplete = std::move(t.onComplete);
        running_.erase(it);
        object.setX(toX);
        if (onComplete) onComplete(object);
    }
}

}  // namespace engine
