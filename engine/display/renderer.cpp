#include "engine/display/renderer.h"

#include <SDL.h>

#include <array>
#include <cmath>

#include "engine/display/texture.h"
#include "engine/display/transform.h"

namespace engine {

void Renderer::drawPicture(const Texture* texture, const DisplayObject& object) const {
    double w = object.contentWidth(), h = object.contentHeight();
    double cx = object.contentCentreX(), cy = object.contentCentreY();
    double rotation = object.contentRotation();
    if (texture && !texture->isMissing())
        drawTexture(*texture, cx, cy, w, h, rotation, Color{});
    else
        drawEmptyBox(cx, cy, w, h, rotation);
}

void Renderer::drawTexture(const Texture& texture, double centreX, double centreY, double width,
                           double height, double rotation, Color tint) const {
    if (!texture.sdl() || tint.a == 0) return;
    SDL_SetTextureColorMod(texture.sdl(), tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture.sdl(), tint.a);
    SDL_FRect dst{static_cast<float>(offsetX_ + (centreX - width / 2) * scale_),
                  static_cast<float>(offsetY_ + (centreY - height / 2) * scale_),
                  static_cast<float>(width * scale_), static_cast<float>(height * scale_)};
    double angle = normalisedDegrees(rotation);
    if (angle == 0)
        SDL_RenderCopyF(sdl_, texture.sdl(), nullptr, &dst);
    else
        SDL_RenderCopyExF(sdl_, texture.sdl(), nullptr, &dst, angle, nullptr, SDL_FLIP_NONE);
}

void Renderer::drawEmptyBox(double centreX, double centreY, double width, double height,
                            double rotation) const {
    Turn turn = Turn::degrees(rotation);
    const std::array<std::array<double, 2>, 5> corners{
        {{-width / 2, -height / 2}, {width / 2, -height / 2}, {width / 2, height / 2},
         {-width / 2, height / 2}, {-width / 2, -height / 2}}};
    std::array<SDL_FPoint, 5> points{};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        double x = centreX + turn.cos * corners[i][0] - turn.sin * corners[i][1];
        double y = centreY + turn.sin * corners[i][0] + turn.cos * corners[i][1];
        points[i] = {static_cast<float>(offsetX_ + x * scale_), static_cast<float>(offsetY_ + y * scale_)};
    }
    SDL_SetRenderDrawColor(sdl_, 128, 128, 128, 255);
    SDL_RenderDrawLinesF(sdl_, points.data(), static_cast<int>(points.size()));
}

void Renderer::fillRect(double centreX, double centreY, double width, double height,
                        Color color) const {
    // Whole pixels, so that its edges are crisp.
    const double w = width * scale_, h = height * scale_;
    const double left = offsetX_ + centreX * scale_ - w / 2, top = offsetY_ + centreY * scale_ - h / 2;
    const SDL_Rect rect{static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)),
                        static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(sdl_, &rect);
}

}  // namespace engine
