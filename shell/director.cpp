#include "shell/director.h"

#include <utility>

#include "engine/display/group.h"
#include "engine/system/console.h"
#include "engine/system/memory.h"
#include "shell/scene_table.h"

namespace shell {

Director* director = nullptr;
int CURRENT_LEVEL = 1;

void Director::changeScene(std::optional<std::string_view> name) {
    if (!name || *name == scene) return;
    // The name may live in what is about to go: a button's target, a timer's capture.
    const std::string next(*name);
    if (changing_) {
        engine::print("changeScene: \"" + next + "\" asked for while a scene is built or cleaned; ignored");
        return;
    }
    // Made before anything is cleaned, so that a refused name changes nothing.
    std::unique_ptr<SceneModule> module = newSceneModule(next);
    if (!module) {
        engine::print("changeScene: there is no scene \"" + next + "\"; staying in \"" + scene +
                      "\"");
        return;
    }

    changing_ = true;
    if (current_) current_->clean();
    if (view != nullptr) view->removeSelf();
    if (scene != "main" && current_) {
        current_.reset();
        view = nullptr;
        engine::collectGarbage();
    }

    engine::Group& built = module->newScene();
    changing_ = false;
    current_ = std::move(module);
    view = &built;
    scene = next;
}

}  // namespace shell
