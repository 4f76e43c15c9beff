#pragma once
#include <memory>
#include <string>

#include "engine/display/display_object.h"

namespace engine {

class Texture;

// A picture from the asset folder, drawn at the size asked for whatever the file's own size.
class Image : public DisplayObject {
public:
    Image(std::shared_ptr<Texture> texture, double width, double height);
    const std::string& file() const;
    void draw(Renderer& renderer) const override;

private:
    std::shared_ptr<Texture> texture_;
};

}  // namespace engine
