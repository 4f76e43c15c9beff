#pragma once
// The contract of every screen. The director makes a fresh instance on every visit, calls
// newScene() once (the screen's `new()`), and clean() once before it removes the view.
namespace engine {
class Group;
}

namespace shell {

class SceneModule {
public:
    virtual ~SceneModule() = default;
    // Builds the screen; returns its view, one group the director removes with its children.
    virtual engine::Group& newScene() = 0;
    // Releases what newScene() started and the view does not hold.
    virtual void clean() = 0;
};

}  // namespace shell
