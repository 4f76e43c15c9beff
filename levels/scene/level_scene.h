#pragma once
// The one scene every level is played in, built from the level's layout: the fixed parts, the
// pieces and the target, the per-frame win and loss check, the pause menu, the end screen and
// the saving of progress. One instance per visit; the director calls newScene() once and
// clean() once before it removes the view, and then drops the instance.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/loop/frame_listeners.h"
#include "engine/loop/timers.h"
#include "engine/loop/transitions.h"
#include "levels/level_layout.h"
#include "shell/scene_module.h"

namespace engine {
class DisplayObject;
class FrameAnimation;
class Group;
class Image;
class Sound;
class Text;
class WidgetButton;
struct CollisionEvent;
struct WidgetButtonEvent;
}  // namespace engine

namespace shell {
class MyAds;
}

namespace levels {

class LevelScene : public shell::SceneModule {
public:
    explicit LevelScene(const LevelLayout& layout);  // the layout outlives the scene
    ~LevelScene() override;

    engine::Group& newScene() override;  // the scene's new(): builds it, returns sceneGroup
    void clean() override;

private:
    void init();
    void buildLevel();
    void makePiece(const LayoutBody& entry);
    void makeTarget(const LayoutBody& entry);
    double placedX(const LayoutBody& entry) const;
    double placedY(const LayoutBody& entry) const;
    engine::DisplayObject& madeBody(std::string_view id) const;

    void startGame();
    void pauseGame();
    void checkFrame();
    bool restTest(int targetY, int restY) const;

    void onPlatformCollision(const engine::CollisionEvent& event);
    void onGroundCollision(const engine::CollisionEvent& event);
    void onTargetCollision(const engine::CollisionEvent& event);
    void destroyPiece(engine::DisplayObject& body);
    void resetFrames(engine::FrameAnimation& body);

    bool onButton(const engine::WidgetButtonEvent& event);
    engine::WidgetButton& slideButton(std::string id, std::string label, double left);
    engine::TransitionId slide(engine::WidgetButton& button, double centreX);
    engine::TransitionId slideOut(engine::WidgetButton*& handle, double centreX);
    void showPlayButton();
    void showRestartMenuButtons();
    void showNextButton();
    void endLevel(std::string_view result);
    void saveProgress();
    void saveFile(const std::string& name, int level);

    // Wraps a timer or transition callback so that it does nothing once the scene is cleaned
    // or gone: a frame reset or a slide whose handle was replaced can outlive the scene.
    template <class F>
    auto whileAlive(F callback);

    const LevelLayout& layout;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    shell::MyAds* ads = nullptr;

    engine::Group* sceneGroup = nullptr;
    int adPick = 0;
    std::shared_ptr<engine::Sound> sndFizzle, sndExplode;

    engine::WidgetButton* pauseBtn = nullptr;
    engine::WidgetButton* playBtn = nullptr;
    engine::WidgetButton* restartBtn = nullptr;
    engine::WidgetButton* menuBtn = nullptr;
    engine::WidgetButton* nextBtn = nullptr;

    std::string levelName, nextLevelName;

    engine::Image* background = nullptr;
    engine::Image* ground = nullptr;
    engine::Text* levelLabel = nullptr;
    engine::Image* spark = nullptr;
    engine::FrameAnimation* goalPlatform = nullptr;
    engine::FrameAnimation* target = nullptr;
    engine::Image* endImage = nullptr;
    // The bodies made so far, for the placement rules of the build; read only while building.
    std::vector<engine::DisplayObject*> made;

    std::vector<bool> dragOn;
    bool finished = false;

    engine::FrameListenerId frameListener = 0;
    engine::TimerId tReset = 0, tEnd = 0, tSpark = 0;
    engine::TransitionId trPlay = 0, trMenu = 0, trRestart = 0, trNext = 0;
};

}  // namespace levels
