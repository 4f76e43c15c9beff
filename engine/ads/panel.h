#pragma once
// A filled rectangle: the stand-in adverts are drawn from these and texts, so they need no
// picture files of their own.
#include "engine/display/display_object.h"

namespace engine::ads {

class Panel : public DisplayObject {
public:
    Panel(double width, double height, Color color) : DisplayObject(width, height), color_(color) {}
    void draw(Renderer& renderer) const override;

private:
    Color color_;
};

}  // namespace engine::ads
