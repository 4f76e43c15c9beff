#include "engine/physics/body_drag_handler.h"

#include "engine/core/app.h"
#include "engine/display/display_object.h"
#include "engine/physics/physics.h"

namespace engine {

// Stateless: the joint lives with the body, so a piece removed mid-drag takes its joint along.
bool BodyDragHandler::operator()(const TouchEvent& event) const {
    Body* body = event.target ? event.target->body() : nullptr;
    if (!body) return false;
    switch (event.phase) {
        case TouchPhase::began: physics().beginDrag(*body, event.x, event.y, event.finger); break;
        case TouchPhase::moved: physics().moveDrag(*body, event.x, event.y, event.finger); break;
        case TouchPhase::ended:
        case TouchPhase::cancelled: physics().endDrag(*body, event.finger); break;
    }
    return true;  // keeps the focus for the rest of the touch
}

}  // namespace engine
