/*
 * Builds a page of level crates on a fixed grid and turns presses into scene changes. newScene()
 * makes the group, puts up a banner if the settings ask for one, and has build() fill the group. A
 * crate opens its level only once CURRENT_LEVEL has reached it, while a navigation button opens
 * its target whatever the progress. Both go through openScene(), and clean() gives the banner
 * back.
 */
#include "shell/level_select_page.h"

#include <string>

#include "engine/core/app.h"
#include "engine/display/display.h"
#include "engine/system/console.h"
#include "engine/widgets/image_button.h"
#include "shell/director.h"
#include "shell/my_ads.h"
#include "shell/print_memory.h"

namespace shell {
namespace {

constexpr const char* font = "ArmorPiercing";

// A page's press: the scene change runs to its end (this page is gone) before the line, so
// only copies and globals are used here. No press sound: the game defines none.
void openScene(const std::string& scene) {
    // A scene that sets CURRENT_LEVEL while it is built does so inside this call, so the line
    // below prints the new value.
    director->changeScene(scene);
    engine::print("CURRENT_LEVEL" + std::to_string(CURRENT_LEVEL));
}

}  // namespace

engine::Group& LevelSelectPage::newScene() {
    view_ = &engine::display().newGroup();
    printMemory();
    // The banner is not given view_, so it is not left to the removal of the group: clean()
    // releases it.
    if (settings_.showsBanner) {
        MyAds& ads = myAds();
        ads.bannernet_banner();
        if (ads.banner != nullptr) ads.banner->show();
    }
    engine::print("CURRENT_LEVEL on Level Screen: " + std::to_string(CURRENT_LEVEL));
    build();
    return *view_;
}

void LevelSelectPage::build() {
    auto& display = engine::display();
    const double cw = display.contentWidth;
    display.newImage(view_, "bg1.png", 360, 570).setPosition(cw / 2, display.contentHeight / 2);
    display.newText(view_, "Level Select", font, 20).setPosition(cw / 2, display.screenOriginY() + 25);
    for (int level = settings_.firstLevel; level < settings_.firstLevel + levelsPerPage; ++level) {
        addLevelButton(level);
    }
    for (const NavButton& nav : settings_.navButtons) addNavButton(nav);
}

void LevelSelectPage::addLevelButton(int level) {
    auto& display = engine::display();
    const int i = level - settings_.firstLevel;
    // The five columns run from -100 to +100 around the middle. With firstLevel 26, level 38 has i
    // = 12, so column 2 and row 2: x is the exact middle and y is 50 + 100 = 150.
    const double x = display.contentWidth / 2 - 100 + gridStep * (i % columns);
    const double y = gridTop + gridStep * (i / columns);
    engine::ImageButton& button = engine::ImageButton::create(
        view_, {.id = "Level" + std::to_string(level) + "Button",
                .defaultFile = "crate1.png", .overFile = "crate2.png",
                .width = levelButtonSize, .height = levelButtonSize,
                .label = std::to_string(level), .font = font, .fontSize = 20, .emboss = true,
                .onEvent = [level](const engine::ImageButtonEvent& event) {
                    // Progress is compared at the moment of release, not when the page was built.
                    if (event.phase == engine::ImageButtonPhase::release && CURRENT_LEVEL >= level) {
                        openScene("loadlevel" + std::to_string(level));
                    }
                    return true;
                }});
    button.setPosition(x, y);
    // Level 1 is always open.
    if (level != 1 && CURRENT_LEVEL < level) {
        button.setActive(false);
        // Added to the group after the crate, so the lock is drawn over it.
        display.newImage(view_, "LevelBtnLock.png", levelButtonSize, levelButtonSize)
            .setPosition(x, y);
    }
}

void LevelSelectPage::addNavButton(const NavButton& nav) {
    auto& display = engine::display();
    engine::ImageButton& button = engine::ImageButton::create(
        view_, {.id = nav.id, .defaultFile = "playbtn.png", .overFile = "playbtn-over.png",
                .width = 50, .height = 30, .label = nav.label, .font = font, .fontSize = 14,
                .emboss = true,
                .onEvent = [target = nav.target](const engine::ImageButtonEvent& event) {
                    // The handler keeps its own copy of the target, and changeScene() copies the
                    // name again before the old view goes.
                    if (event.phase == engine::ImageButtonPhase::release) openScene(target);
                    return true;
                }});
    button.setPosition(display.contentWidth / 2 + nav.dx, navY);
}

void LevelSelectPage::clean() { myAds().releaseBanner(); }

}  // namespace shell
