/*
 * Builds an idle picture, a pressed picture and a label as children of one group, and switches
 * between them as a touch goes on. Each event passes through follow(), which tests the finger's
 * position, sets the look and returns an outcome. The derived button turns that outcome into what
 * its handler hears.
 */
#include "engine/widgets/button_face.h"

#include "engine/core/app.h"
#include "engine/display/display.h"

namespace engine {

ButtonFace::ButtonFace(const ButtonLook& look)
    : labelColor_(look.labelColor), labelColorOver_(look.labelColorOver),
      width_(look.width), height_(look.height) {
    Display& d = display();
    idle_ = &d.newImage(this, look.defaultFile, look.width, look.height);
    pressed_ = &d.newImage(this, look.overFile, look.width, look.height);
    label_ = &d.newText(this, look.label, look.font, look.fontSize);
    label_->setEmboss(look.emboss);
    showPressed(false);
}

// The origin is the centre: a face of 100 by 40 spans -50, -20 to 50, 20.
DisplayObject::Bounds ButtonFace::localBounds() const {
    return {-width_ / 2, -height_ / 2, width_ / 2, height_ / 2};
}

// The pictures' box, not the children's: a wide label does not widen the touch area.
bool ButtonFace::contains(double contentX, double contentY) const {
    return DisplayObject::contains(contentX, contentY);
}

void ButtonFace::showPressed(bool pressed) {
    idle_->setVisible(!pressed);
    pressed_->setVisible(pressed);
    label_->setColor(pressed ? labelColorOver_ : labelColor_);
}

ButtonFace::Outcome ButtonFace::follow(const TouchEvent& event) {
    // Tested afresh for each event, because a held touch keeps coming here after the finger has
    // slid off.
    bool over = contains(event.x, event.y);
    switch (event.phase) {
    case TouchPhase::began:
        showPressed(true);
        return Outcome::began;
    case TouchPhase::moved:
        showPressed(over);
        return Outcome::moved;
    case TouchPhase::ended:
        showPressed(false);
        return over ? Outcome::releasedOver : Outcome::lost;
    case TouchPhase::cancelled:
        break;
    }
    // A cancelled touch counts as lost even with the finger over the face.
    showPressed(false);
    return Outcome::lost;
}

}  // namespace engine
