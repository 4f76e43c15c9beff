#pragma once
// The splash and loading screens: one full-screen picture for a second, then the next scene.
// Takes no input.
#include <string>

#include "engine/loop/timers.h"
#include "shell/scene_module.h"

namespace engine {
class Image;
}

namespace shell {

class TransitScene : public SceneModule {
public:
    static constexpr double delayMs = 1000;
    static constexpr const char* cleanUpLine = "Loading screen clean-up called";

    TransitScene(std::string picture, std::string nextScene, bool printsCleanUp);

    engine::Group& newScene() override;
    void clean() override;

private:
    std::string picture_;
    std::string nextScene_;
    bool printsCleanUp_;
    engine::Group* view_ = nullptr;
    engine::Image* image_ = nullptr;  // on the stage, not in the view
    engine::TimerId timer_ = 0;
};

}  // namespace shell
