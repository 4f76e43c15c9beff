#pragma once
// The engine's button widget: default and pressed pictures, a label that is drawn in
// `labelColor` and in `labelColorOver` while pressed, enable/disable. Its handler gets the
// touch phases; "ended" only when the touch ends over the button.
#include <functional>
#include <string>

#include "engine/display/group.h"
#include "engine/touch/touch.h"

namespace engine {

class WidgetButton;
class Image;
class Text;

struct WidgetButtonEvent {
    TouchPhase phase;
    WidgetButton& target;
};

struct WidgetButtonOptions {
    std::string id;
    std::string defaultFile, overFile;
    double width = 0, height = 0;
    double left = 0, top = 0;  // the left and top edges where it is made
    std::string label;
    std::string font;          // empty: the engine's default font
    double fontSize = 14;
    Color labelColor{255, 255, 255, 255};
    Color labelColorOver{0, 0, 0, 255};
    std::function<bool(const WidgetButtonEvent&)> onEvent;
};

class WidgetButton : public Group {
public:
    static WidgetButton& create(Group* parent, WidgetButtonOptions options);
    explicit WidgetButton(WidgetButtonOptions options);

    // A disabled button takes no touches and sends no events.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

private:
    bool onTouch(const TouchEvent& event);
    WidgetButtonOptions options_;
    Image* idle_ = nullptr;
    Image* pressed_ = nullptr;
    Text* label_ = nullptr;
    bool enabled_ = true;
};

}  // namespace engine
