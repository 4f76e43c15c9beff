#pragma once
#include "engine/touch/touch.h"

namespace engine {

// A touch listener that drags the touched object's physics body with a mouse joint
// (max force 1000 x mass x 9.8; 5 Hz, damping ratio 0.7), released on ended or cancelled of
// the finger that holds it: the last to press the piece.
//   piece.setTouchListener(BodyDragHandler{});
struct BodyDragHandler {
    bool operator()(const TouchEvent& event) const;
};

}  // namespace engine
