/*
 * Reduces a touch to two events, a press and a release over the button. The shared face works out
 * the outcome of each touch event, and onTouch() passes on just those two.
 */
#include "engine/widgets/image_button.h"

#include <memory>

#include "engine/core/app.h"
#include "engine/display/display.h"

namespace engine {

namespace {

// The one label colour fills both colour fields, so the label looks the same while pressed.
ButtonLook lookOf(const ImageButtonOptions& o) {
    return {o.defaultFile, o.overFile, o.width, o.height, o.label, o.font, o.fontSize,
            o.labelColor, o.labelColor, o.emboss};
}

}  // namespace

ImageButton& ImageButton::create(Group* parent, ImageButtonOptions options) {
    Group& into = parent ? *parent : display().stage();
    return into.adopt(std::make_unique<ImageButton>(std::move(options)));
}

// lookOf() reads the options before anything is moved out of them, since the base is built first.
ImageButton::ImageButton(ImageButtonOptions options)
    : ButtonFace(lookOf(options)), onEvent_(std::move(options.onEvent)) {
    setId(std::move(options.id));
    setTouchListener([this](const TouchEvent& e) { return onTouch(e); });
}

bool ImageButton::onTouch(const TouchEvent& event) {
    Outcome outcome = follow(event);
    if (outcome != Outcome::began && outcome != Outcome::releasedOver) return true;
    // A copy: the handler may remove this button, and its handler with it.
    auto handler = onEvent_;
    if (handler)
        handler({outcome == Outcome::began ? ImageButtonPhase::press : ImageButtonPhase::release, *this});
    // The handler's own result is dropped; the touch counts as handled either way.
    return true;
}

}  // namespace engine
