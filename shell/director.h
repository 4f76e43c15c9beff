#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "shell/scene_module.h"

namespace engine {
class Group;
}

namespace shell {

class Director {
public:
    std::string scene = "main";    // the current scene's name
    engine::Group* view = nullptr; // the group the current scene's newScene() returned (the
                                   // stage owns it; the director removes it at the next change)

    // Synchronous: when it returns, the old scene is cleaned and gone and the new one built.
    // A missing name or the current one changes nothing; so does a call from inside a scene's
    // newScene() or clean(), which is said on the console.
    void changeScene(std::optional<std::string_view> name);

private:
    std::unique_ptr<SceneModule> current_;
    bool changing_ = false;  // inside changeScene
};

// The only two globals of the game.
extern Director* director;
extern int CURRENT_LEVEL;

}  // namespace shell
