#pragma once
#include <cstdint>
#include <functional>
#include <map>

namespace engine {

class DisplayObject;

using TransitionId = std::uint64_t;  // 0 is "none"

class Transitions {
public:
    // Moves the object's x linearly to `toX` over `ms`; `onComplete` runs once when it arrives.
    // A transition whose object is removed ends silently, without its callback.
    TransitionId moveX(DisplayObject& object, double toX, double ms,
                       std::function<void(DisplayObject&)> onComplete = {});
    void cancel(TransitionId id);  // no callback; unknown ids are ignored
    bool isRunning(TransitionId id) const;
    void cancelAll();
    void forgetObject(const DisplayObject& object);  // called when an object is destroyed
    void advance(double nowMs);                      // called by the tick

    // The clock a transition starts from (the App's tick time); unset: the last advance time.
    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }

private:
    struct Running {
        DisplayObject* object;
        double fromX, toX, startMs, durationMs;
        std::function<void(DisplayObject&)> onComplete;
    };
    double now() const { return clock_ ? clock_() : lastAdvance_; }
    std::function<double()> clock_;
    double lastAdvance_ = 0;
    TransitionId nextId_ = 1;
    std::map<TransitionId, Running> running_;  // in creation order
};

}  // namespace engine
