/*
 * Builds the page in its constructor as children of the overlay's group, so the page lasts exactly
 * as long as the overlay member. The backdrop and the close mark are panels that differ in their
 * tap action, and both get their touch listener from one helper.
 */
#include "engine/ads/ad_screen.h"

#include <memory>
#include <utility>

#include "engine/ads/panel.h"
#include "engine/core/app.h"
#include "engine/display/display.h"
#include "engine/touch/touch.h"

namespace engine::ads {
namespace {

constexpr double closeSize = 36;
constexpr Color closeColor{30, 30, 30, 230};

// A touch listener that calls `action` when a touch that began on the object ends.
DisplayObject::TouchListener onTap(std::function<void()> action) {
    return [action = std::move(action)](const TouchEvent& event) {
        // A touch that slides off the object before it ends is no tap, and an empty action is
        // skipped.
        if (event.phase == TouchPhase::ended && event.target->contains(event.x, event.y) && action) {
            action();
        }
        return true;
    };
}

}  // namespace

AdScreen::AdScreen(const Look& look, std::function<void()> onClose, std::function<void()> onClick) {
    Display& d = display();
    Group& page = overlay_.group();
    page.setId(look.id);
    // The whole window, bands included.
    const double left = d.screenOriginX(), top = d.screenOriginY();
    // The origin is negative where bands show: at left = -20 the width is contentWidth + 40.
    const double width = Display::contentWidth - 2 * left, height = Display::contentHeight - 2 * top;
    Panel& backdrop = page.adopt(std::make_unique<Panel>(width, height, look.backdrop));
    backdrop.setPosition(Display::contentWidth / 2, Display::contentHeight / 2);
    backdrop.setTouchListener(onTap(std::move(onClick)));

    d.newText(&page, look.heading, "", 30).setPosition(Display::contentWidth / 2, 200);
    d.newText(&page, look.line, "", 16).setPosition(Display::contentWidth / 2, 250);

    Panel& close = page.adopt(std::make_unique<Panel>(closeSize, closeSize, closeColor));
    close.setId(look.id + "Close");
    // The mark's centre lies 36 / 2 + 8 = 26 units in from the content's right edge and from the
    // window's top.
    close.setPosition(Display::contentWidth - closeSize / 2 - 8, top + closeSize / 2 + 8);
    close.setTouchListener(onTap(std::move(onClose)));
    d.newText(&page, "X", "", 22).setPosition(close.x(), close.y());
}

}  // namespace engine::ads
