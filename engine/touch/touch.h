#pragma once
#include <cstdint>
#include <map>
#include <vector>

namespace engine {

class DisplayObject;

enum class TouchPhase { began, moved, ended, cancelled };

struct TouchEvent {
    TouchPhase phase;
    double x, y;            // content units
    double xStart, yStart;  // where this touch began
    std::int64_t finger;    // the mouse is finger 0
    DisplayObject* target;  // the object the touch is delivered to
};

// Turns finger events into touches: "began" goes to the top-most visible, active object under
// the finger that has a listener; that object keeps the focus until the touch ends or is
// cancelled, or until it is removed (it then gets nothing more). An object hidden or made
// inactive (itself or a group above it) while it holds a touch gets "cancelled" at once and
// nothing more of that touch; so does the object of a finger that comes down again.
class Touch {
public:
    // Queue an event; delivered at the start of the next tick, in order.
    void queue(TouchPhase phase, double contentX, double contentY, std::int64_t finger = 0);
    void deliverQueued();  // called by the tick
    void forgetObject(const DisplayObject& object);

private:
    struct Queued {
        TouchPhase phase;
        double x, y;
        std::int64_t finger;
    };
    struct Focus {
        DisplayObject* target;
        double xStart, yStart;
        double x, y;  // where the finger was last
    };
    void deliver(const Queued& event);
    void cancel(std::map<std::int64_t, Focus>::iterator focus);
    void cancelUntouchable();
    std::vector<Queued> queue_;
    std::map<std::int64_t, Focus> focus_;  // finger: the object that took its "began"
};

}  // namespace engine
