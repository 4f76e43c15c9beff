#pragma once
// The shell's ready-made button: idle and pressed pictures at a given size, a text label,
// an id. Its handler gets "press" when a touch begins on it and "release" when that touch
// ends over it (a touch that ends elsewhere ends with no release). An inactive or hidden
// button takes no touches, and one held when it is made so gets no release; the top-most of
// two overlapping buttons takes the touch.
// The handler may remove the button (a scene change); the button touches nothing after it.
#include <functional>
#include <string>

#include "engine/widgets/button_face.h"

namespace engine {

class ImageButton;

enum class ImageButtonPhase { press, release };

struct ImageButtonEvent {
    ImageButtonPhase phase;
    ImageButton& target;
};

struct ImageButtonOptions {
    std::string id{};
    std::string defaultFile{}, overFile{};
    double width = 0, height = 0;
    std::string label{};
    std::string font{};  // empty: the engine's default font
    double fontSize = 14;
    Color labelColor{255, 255, 255, 255};
    bool emboss = false;
    std::function<bool(const ImageButtonEvent&)> onEvent{};
};

class ImageButton : public ButtonFace {
public:
    // Makes the button inside `parent` (null: the stage), centred at (0, 0).
    static ImageButton& create(Group* parent, ImageButtonOptions options);
    explicit ImageButton(ImageButtonOptions options);

private:
    bool onTouch(const TouchEvent& event);
    std::function<bool(const ImageButtonEvent&)> onEvent_;
};

}  // namespace engine
