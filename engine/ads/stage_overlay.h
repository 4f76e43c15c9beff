#pragma once
// A group on the stage that stays above everything while it exists: what the game adds to the
// stage later is moved under it each tick, as a native advert view would sit over the game.
#include "engine/loop/frame_listeners.h"

namespace engine {
class Group;
}

namespace engine::ads {

class StageOverlay {
public:
    StageOverlay();
    // Removes the group. Does nothing once its engine has gone (the engine took it down).
    ~StageOverlay();
    StageOverlay(const StageOverlay&) = delete;
    StageOverlay& operator=(const StageOverlay&) = delete;

    Group& group() { return *group_; }

private:
    Group* group_;
    FrameListenerId keepOnTop_;
};

}  // namespace engine::ads
