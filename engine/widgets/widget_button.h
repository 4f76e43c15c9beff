#pragma once
// The engine's button widget: default and pressed pictures, a label that is drawn in
// `labelColor` and in `labelColorOver` while pressed, enable/disable. Its handler gets the
// touch phases: "began" on it, "moved" while held, "ended" when the touch ends over the
// button, "cancelled" when it ends elsewhere or is cancelled (the button disabled or hidden
// while held, say). The handler may remove the button (a scene change); the button touches
// nothing after it.
#include <functional>
#include <string>

#include "engine/touch/touch.h"
#include "engine/widgets/button_face.h"

namespace engine {

class WidgetButton;

struct WidgetButtonEvent {
    TouchPhase phase;
    WidgetButton& target;
};

struct WidgetButtonOptions {
    std::string id{};
    std::string defaultFile{}, overFile{};
    double width = 0, height = 0;
    double left = 0, top = 0;  // the left and top edges where it is made
    std::string label{};
    std::string font{};          // empty: the engine's default font
    double fontSize = 14;
    Color labelColor{255, 255, 255, 255};
    Color labelColorOver{0, 0, 0, 255};
    std::function<bool(const WidgetButtonEvent&)> onEvent{};
};

class WidgetButton : public ButtonFace {
public:
    // Makes the button inside `parent` (null: the stage); x and y name its centre.
    static WidgetButton& create(Group* parent, WidgetButtonOptions options);
    explicit WidgetButton(WidgetButtonOptions options);

    // A disabled button is inactive: it takes no touches; one it holds ends as cancelled.
    void setEnabled(bool enabled);
    bool isEnabled() const { return isActive(); }

private:
    bool onTouch(const TouchEvent& event);
    std::function<bool(const WidgetButtonEvent&)> onEvent_;
};

}  // namespace engine
