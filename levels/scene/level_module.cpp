/*
 * Looks up a level's layout and wraps it in a new scene that the caller owns.
 */
#include "levels/scene/level_module.h"

#include "levels/scene/level_scene.h"

namespace levels {

std::unique_ptr<shell::SceneModule> newLevelModule(int levelNumber) {
    const LevelLayout* layout = layoutFor(levelNumber);
    if (!layout) return nullptr;
    return std::make_unique<LevelScene>(*layout);
}

}  // namespace levels
