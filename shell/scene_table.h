#pragma once
// The closed table of scene names: "loadmainmenu", "mainmenu", "levelmenu1" to "levelmenu3",
// "loadlevel1" to "loadlevel75" and "Game1" to "Game75".
#include <memory>
#include <string_view>

#include "shell/scene_module.h"

namespace shell {

// A fresh instance of the module named `name`, not yet built; null for a name outside the
// table (or a level that has no layout).
std::unique_ptr<SceneModule> newSceneModule(std::string_view name);

}  // namespace shell
