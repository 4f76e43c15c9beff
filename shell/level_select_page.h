#pragma once
// A level-select page: 25 crate buttons in a 5 x 5 grid, the locked ones under a lock, and a
// row of navigation buttons. Three instances ("levelmenu1" to "levelmenu3") differ only in
// their Settings.
#include <string>
#include <vector>

#include "shell/scene_module.h"

namespace shell {

class LevelSelectPage : public SceneModule {
public:
    struct NavButton {
        std::string id;
        std::string label;
        double dx;           // x from the middle of the content width
        std::string target;  // scene it opens
    };
    struct Settings {
        std::string sceneName;
        int firstLevel;
        bool showsBanner;
        std::vector<NavButton> navButtons;  // creation order, left to right
    };

    static constexpr int levelsPerPage = 25;
    static constexpr int columns = 5;
    static constexpr double levelButtonSize = 40;
    static constexpr double gridStep = 50;   // between columns and between rows
    static constexpr double gridTop = 50;    // y of the first row
    static constexpr double navY = 350;

    explicit LevelSelectPage(const Settings& settings) : settings_(settings) {}

    engine::Group& newScene() override;
    void clean() override;

private:
    void build();
    void addLevelButton(int level);
    void addNavButton(const NavButton& nav);

    const Settings& settings_;
    engine::Group* view_ = nullptr;
};

}  // namespace shell
