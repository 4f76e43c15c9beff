#pragma once
// The main menu: Play, the sound switch and More, over "mainmenu.png". Reads the progress
// file into CURRENT_LEVEL on every build.
#include "shell/scene_module.h"

namespace engine {
class ImageButton;
}

namespace shell {

class MainMenu : public SceneModule {
public:
    static constexpr double buttonSize = 70;
    static constexpr double rowY = 400;  // the lower part of the screen, under the title

    engine::Group& newScene() override;
    void clean() override;

private:
    void build();
    void soundToggle(double volume);  // the switch's start state
    void enableSound();
    void disableSound();
    void moreGamesChain();

    engine::Group* view_ = nullptr;
    engine::ImageButton* enableVolume_ = nullptr;   // shown while the sound is off
    engine::ImageButton* disableVolume_ = nullptr;  // shown while the sound is on
};

}  // namespace shell
