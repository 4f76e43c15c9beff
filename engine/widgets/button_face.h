#pragma once
// What both button widgets are made of: an idle and a pressed picture at one size with a label
// centred over them, and the following of one touch with that look. The button's size and its
// touch area are the pictures', however wide the label.
#include <string>

#include "engine/display/group.h"
#include "engine/touch/touch.h"

namespace engine {

class Image;
class Text;

struct ButtonLook {
    std::string defaultFile, overFile;
    double width = 0, height = 0;
    std::string label, font;
    double fontSize = 14;
    Color labelColor, labelColorOver;
    bool emboss = false;
};

class ButtonFace : public Group {
public:
    bool contains(double contentX, double contentY) const override;
    Bounds localBounds() const override;

protected:
    explicit ButtonFace(const ButtonLook& look);

    // What a touch event amounts to for a button.
    enum class Outcome { began, moved, releasedOver, lost };
    // Shows the pressed look while the finger is over the button and the idle look after.
    Outcome follow(const TouchEvent& event);
    void showPressed(bool pressed);

private:
    Image* idle_ = nullptr;
    Image* pressed_ = nullptr;
    Text* label_ = nullptr;
    Color labelColor_, labelColorOver_;
    double width_, height_;
};

}  // namespace engine
