#pragma once
// What a display object draws with: content units in, letterboxed window pixels out.
#include "engine/display/display_object.h"

struct SDL_Renderer;

namespace engine {

class Texture;

class Renderer {
public:
    Renderer(SDL_Renderer* sdl, double scale, double offsetX, double offsetY)
        : sdl_(sdl), scale_(scale), offsetX_(offsetX), offsetY_(offsetY) {}

    // The picture over the object's unrotated bounds, turned with the object; a missing or
    // null texture draws an empty box there instead.
    void drawPicture(const Texture* texture, const DisplayObject& object) const;
    // A texture centred at a content point, at a size in content units, tinted by `tint`.
    void drawTexture(const Texture& texture, double centreX, double centreY, double width,
                     double height, double rotation, Color tint) const;
    void drawEmptyBox(double centreX, double centreY, double width, double height,
                      double rotation) const;
    // An upright rectangle centred at a content point, filled with `color` (blended by its alpha).
    void fillRect(double centreX, double centreY, double width, double height, Color color) const;

    double scale() const { return scale_; }  // window pixels per content unit

private:
    SDL_Renderer* sdl_;
    double scale_, offsetX_, offsetY_;  // window pixel = offset + content * scale
};

}  // namespace engine
