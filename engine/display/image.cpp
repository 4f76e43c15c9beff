/*
 * A picture node that shares ownership of its texture and leaves drawing to the renderer.
 */
#include "engine/display/image.h"

#include "engine/display/renderer.h"
#include "engine/display/texture.h"

namespace engine {

Image::Image(std::shared_ptr<Texture> texture, double width, double height)
    : DisplayObject(width, height), texture_(std::move(texture)) {}

const std::string& Image::file() const {
    // Static, so the returned reference stays valid without a texture.
    static const std::string none;
    return texture_ ? texture_->file() : none;
}

void Image::draw(Renderer& renderer) const { renderer.drawPicture(texture_.get(), *this); }

}  // namespace engine
