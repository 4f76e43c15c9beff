#pragma once
#include <memory>

#include "shell/scene_module.h"

namespace levels {

// The level module "Game<n>" (n from 1 to 75): a fresh level scene built from level n's layout;
// null when level n has no layout.
std::unique_ptr<shell::SceneModule> newLevelModule(int levelNumber);

}  // namespace levels
