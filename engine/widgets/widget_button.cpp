/*
 * Reports the whole course of a touch to one handler, as touch phases. The phase comes from the
 * outcome that the shared face works out, not straight from the event. Disabling works through the
 * object's active flag, which the touch code checks as well.
 */
#include "engine/widgets/widget_button.h"

#include <memory>

#include "engine/core/app.h"
#include "engine/display/display.h"

namespace engine {

namespace {

ButtonLook lookOf(const WidgetButtonOptions& o) {
    return {o.defaultFile, o.overFile, o.width, o.height, o.label, o.font, o.fontSize,
            o.labelColor, o.labelColorOver, false};
}

}  // namespace

WidgetButton& WidgetButton::create(Group* parent, WidgetButtonOptions options) {
    Group& into = parent ? *parent : display().stage();
    return into.adopt(std::make_unique<WidgetButton>(std::move(options)));
}

WidgetButton::WidgetButton(WidgetButtonOptions options)
    : ButtonFace(lookOf(options)), onEvent_(std::move(options.onEvent)) {
    setId(std::move(options.id));
    // Turns the edges into a centre, as the face is laid out around its origin: left 10 and width
    // 100 give x 60.
    setPosition(options.left + options.width / 2, options.top + options.height / 2);
    setTouchListener([this](const TouchEvent& e) { return onTouch(e); });
}

void WidgetButton::setEnabled(bool enabled) {
    setActive(enabled);  // out of the hit test, so the touch finds what lies beneath
    // The idle look returns at once, without waiting for the cancel that the touch queue delivers.
    // Enabling leaves the look alone.
    if (!enabled) showPressed(false);
}

bool WidgetButton::onTouch(const TouchEvent& event) {
    Outcome outcome = follow(event);
    TouchPhase phase = TouchPhase::cancelled;
    switch (outcome) {
    case Outcome::began: phase = TouchPhase::began; break;
    case Outcome::moved: phase = TouchPhase::moved; break;
    // Reached only with the finger over the button; an "ended" event elsewhere arrives as `lost`
    // and is reported as cancelled.
    case Outcome::releasedOver: phase = TouchPhase::ended; break;
    case Outcome::lost: phase = TouchPhase::cancelled; break;
    }
    // A copy: the handler may remove this button, and its handler with it.
    auto handler = onEvent_;
    if (handler) handler({phase, *this});
    return true;
}

}  // namespace engine
