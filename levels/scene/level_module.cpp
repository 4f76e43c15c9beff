#include "levels/scene/level_module.h"

#include "engine/display/display.h"
#include "engine/core/app.h"

namespace levels {
namespace {

// Placeholder until the level scene exists: an empty view with the level's id.
class PlaceholderLevel : public shell::SceneModule {
public:
    engine::Group& newScene() override {
        auto& view = engine::display().newGroup();
        view.setId("game");
        return view;
    }
    void clean() override {}
};

}  // namespace

std::unique_ptr<shell::SceneModule> newLevelModule(int) {
    return std::make_unique<PlaceholderLevel>();
}

}  // namespace levels
