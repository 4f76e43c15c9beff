#pragma once
#include <cstdint>
#include <functional>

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
};

}  // namespace engine
