/*
 * Builds the opening menu and handles its presses: going to the first level page, switching the
 * sound, and showing more games. newScene() readies the adverts and the saved progress, then
 * build() makes the buttons and soundToggle() sets the switch to match the volume. The switch is
 * two buttons on one spot, and each press changes the engine's volume and swaps which of them is
 * shown.
 */
#include "shell/main_menu.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/ads/banner_net_client.h"
#include "engine/ads/inter_client.h"
#include "engine/audio/audio.h"
#include "engine/core/app.h"
#include "engine/display/display.h"
#include "engine/system/console.h"
#include "engine/widgets/image_button.h"
#include "shell/director.h"
#include "shell/my_ads.h"
#include "shell/number_text.h"
#include "shell/print_memory.h"
#include "shell/progress_file.h"

namespace shell {
namespace {

constexpr const char* font = "ArmorPiercing";

// A handler that acts on release only.
std::function<bool(const engine::ImageButtonEvent&)> onRelease(std::function<void()> action) {
    // The action is moved into the returned handler, which owns it from then on. Phases other than
    // release run nothing but are still answered with true.
    return [action = std::move(action)](const engine::ImageButtonEvent& event) {
        if (event.phase == engine::ImageButtonPhase::release) action();
        return true;
    };
}

// Visibility and activity change together because the two halves of the sound switch share one
// position, and the hidden half must not compete for the press.
void setShown(engine::ImageButton& button, bool shown) {
    button.setVisible(shown);
    button.setActive(shown);
}

}  // namespace

engine::Group& MainMenu::newScene() {
    view_ = &engine::display().newGroup();
    MyAds& ads = myAds();  // made by the first build of a run
    ads.video_init();
    const double volume = engine::audio().volume();
    engine::print("Volume: " + numberText(volume));
    printMemory();
    // Progress is read before any button exists, so a press on Play finds CURRENT_LEVEL already
    // loaded.
    loadProgress();
    build();
    // Has to follow build(), which sets the two button pointers used here.
    soundToggle(volume);
    return *view_;
}

void MainMenu::build() {
    auto& display = engine::display();
    const double cx = engine::Display::contentWidth / 2;
    display.newImage(view_, "mainmenu.png", 360, 570).setPosition(cx, engine::Display::contentHeight / 2);

    // Returns the button so that the two switch halves can be kept for later swapping. Handlers
    // that capture this rely on the director removing the view before it drops the menu object.
    auto button = [this](const char* id, const char* label, double labelSize, const char* idle,
                         const char* pressed, double x, std::function<void()> action) {
        engine::ImageButton& made = engine::ImageButton::create(
            view_, {.id = id, .defaultFile = idle, .overFile = pressed, .width = buttonSize,
                    .height = buttonSize, .label = label, .font = font, .fontSize = labelSize,
                    .onEvent = onRelease(std::move(action))});
        made.setPosition(x, rowY);
        return &made;
    };
    // Side by side, edge to edge: Play, the sound switch, More.
    button("PlayButton", "Play", 22, "playbtn.png", "playbtn-over.png", cx - buttonSize,
           [] { director->changeScene("levelmenu1"); });
    button("MoreGamesButton", "More", 22, "playbtn.png", "playbtn-over.png", cx + buttonSize,
           [this] { moreGamesChain(); });
    enableVolume_ = button("enableVolume", "", 16, "soundbtn-off.png", "soundbtn-off.png", cx,
                           [this] { enableSound(); });
    disableVolume_ = button("disableVolume", "", 16, "soundbtn.png", "soundbtn.png", cx,
                            [this] { disableSound(); });
}

// Only the exact values 0 and 1 are matched, the same two the switch sets. At 0.5 neither branch
// runs; a press on the upper button then calls disableSound(), which leaves just one half showing.
void MainMenu::soundToggle(double volume) {
    // Between 0 and 1 both stay as made, the sound-on button on top.
    if (volume == 0) {
        setShown(*enableVolume_, true);
        setShown(*disableVolume_, false);
    } else if (volume == 1) {
        setShown(*disableVolume_, true);
        setShown(*enableVolume_, false);
    }
}

void MainMenu::enableSound() {
    engine::audio().setVolume(1);
    setShown(*enableVolume_, false);
    setShown(*disableVolume_, true);
    // The volume is read back from the engine, so the line reports what it holds and not what was
    // asked for.
    engine::print("Volume enabled: " + numberText(engine::audio().volume()));
}

void MainMenu::disableSound() {
    engine::audio().setVolume(0);
    setShown(*enableVolume_, true);
    setShown(*disableVolume_, false);
    engine::print("Volume disabled: " + numberText(engine::audio().volume()));
}

// Prefers the page already cached, and falls back to the other network's link so that the press
// still has something to open.
void MainMenu::moreGamesChain() {
    MyAds& ads = myAds();
    if (ads.inter.hasCachedMoreApps()) {
        ads.inter_show_more_ad();
    } else {
        ads.BannerNet.openAdLink();
    }
}

// build() puts up no banner, so this acts only when one is still held from elsewhere.
void MainMenu::clean() { myAds().releaseBanner(); }

}  // namespace shell
