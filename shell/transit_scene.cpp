/*
 * Shows one picture and asks the director for the next scene when a timer fires. newScene() puts
 * the picture on the stage and starts the timer; clean() has to undo both, because the returned
 * view holds neither.
 */
#include "shell/transit_scene.h"

#include <utility>

#include "engine/core/app.h"
#include "engine/display/display.h"
#include "engine/system/console.h"
#include "shell/director.h"

namespace shell {

TransitScene::TransitScene(std::string picture, std::string nextScene, bool printsCleanUp)
    : picture_(std::move(picture)), nextScene_(std::move(nextScene)),
      printsCleanUp_(printsCleanUp) {}

engine::Group& TransitScene::newScene() {
    auto& display = engine::display();
    view_ = &display.newGroup();
    image_ = &display.newImage(nullptr, picture_, 360, 570);
    image_->setPosition(engine::Display::contentWidth / 2, engine::Display::contentHeight / 2);
    // The callback keeps its own copy of the name and reads nothing from this object.
    timer_ = engine::timers().after(delayMs, [next = nextScene_] { director->changeScene(next); });
    return *view_;
}

void TransitScene::clean() {
    if (printsCleanUp_) engine::print(cleanUpLine);
    if (timer_ != 0) {
        engine::timers().cancel(timer_);
        timer_ = 0;
    }
    if (image_ != nullptr) {
        image_->removeSelf();
        image_ = nullptr;
    }
}

}  // namespace shell
