/*
 * Puts a new group on the stage and has a frame listener insert it again whenever it is not the
 * last child. The listener is removed before the group it points to.
 */
#include "engine/ads/stage_overlay.h"

#include "engine/core/app.h"
#include "engine/display/display.h"

namespace engine::ads {

StageOverlay::StageOverlay() : group_(&display().newGroup()) {
    keepOnTop_ = frames().add([group = group_] {
        Group& stage = display().stage();
        if (&stage.child(stage.numChildren() - 1) != group) stage.insert(*group);
    });
}

StageOverlay::~StageOverlay() {
    if (App::currentOrNull() == nullptr) return;
    frames().remove(keepOnTop_);
    group_->removeSelf();
}

}  // namespace engine::ads
