#include "engine/ads/panel.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/app.h"
#include "engine/display/display_impl.h"
#include "engine/display/renderer.h"

namespace engine::ads {

void Panel::draw(Renderer& renderer) const {
    const Display::Impl& look = display().impl();
    const double w = width() * look.scale, h = height() * look.scale;
    const double left = look.offsetX + contentCentreX() * look.scale - w / 2;
    const double top = look.offsetY + contentCentreY() * look.scale - h / 2;
    const SDL_Rect rect{static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)),
                        static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
    SDL_SetRenderDrawBlendMode(renderer.sdl(), SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer.sdl(), color_.r, color_.g, color_.b, color_.a);
    SDL_RenderFillRect(renderer.sdl(), &rect);
}

}  // namespace engine::ads
