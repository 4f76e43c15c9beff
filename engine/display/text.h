#pragma once
#include <memory>
#include <string>

#include "engine/display/display_object.h"

namespace engine {

class Texture;

// One line of text in a named font; its size is the rendered text's.
class Text : public DisplayObject {
public:
    Text(std::string text, std::string font, double size);
    ~Text() override;

    const std::string& text() const { return text_; }
    void setText(std::string text);
    void setColor(Color color);
    Color color() const { return color_; }
    // Embossed: a light copy one unit below and a dark one above, the text between.
    void setEmboss(bool emboss) { emboss_ = emboss; }
    void draw(Renderer& renderer) const override;

private:
    void layout();
    std::string text_, font_;
    double size_;
    // The text rendered at the content scale of the last draw, white (tinted when drawn).
    mutable std::shared_ptr<Texture> rendered_;
    mutable double renderedScale_ = 0;
    Color color_{255, 255, 255, 255};
    bool emboss_ = false;
};

}  // namespace engine
