/*
 * Builds a level through the real scene, writes each entry's live position and size as a line of
 * text, and takes the scene down again.
 */
#include "levels/scene/layout_listing.h"

#include <cmath>
#include <cstdio>

#include "engine/display/group.h"
#include "levels/level_layout.h"
#include "levels/scene/level_scene.h"

namespace levels {

std::optional<std::vector<std::string>> layoutListing(int levelNumber) {
    const LevelLayout* layout = layoutFor(levelNumber);
    if (!layout) return std::nullopt;
    LevelScene scene(*layout);
    engine::Group& view = scene.newScene();
    std::vector<std::string> lines;
    for (const LayoutBody& entry : layout->bodies) {
        const engine::DisplayObject* body = view.findById(std::string(entry.id));
        if (!body) continue;
        char line[256];
        std::snprintf(line, sizeof line, "%s\t%.2f\t%.2f\t%ld\t%.2f\t%.2f", body->id().c_str(),
                      body->x(), body->y(), std::lround(body->rotation()), body->width(),
                      body->height());
        lines.emplace_back(line);
    }
    // Stops the frame check and the timers before the view is removed, because they use objects
    // inside it.
    scene.clean();
    view.removeSelf();
    return lines;
}

}  // namespace levels
