/*
 * Turns drawing requests in content units into commands in window pixels, then plays a list of
 * them on the SDL renderer. The drawing methods only add to the frame; SDL draws nothing until
 * play() runs, in the order the commands were added. Commands can be compared by value, which
 * tells whether two would draw the same thing.
 */
#include "engine/display/renderer.h"

#include <array>
#include <cmath>

#include "engine/display/texture.h"
#include "engine/display/transform.h"

namespace engine {
namespace {

bool sameRect(const SDL_FRect& a, const SDL_FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool sameColor(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

}  // namespace

// Compares just the fields its kind draws with. Floats must match exactly.
bool DrawCommand::operator==(const DrawCommand& other) const {
    if (kind != other.kind) return false;
    switch (kind) {
        case Kind::texture:
            // The serial is compared instead of the pointer, because a new texture can get the
            // address of a freed one.
            return pictureSerial == other.pictureSerial && sameRect(rect, other.rect) &&
                   angle == other.angle && sameColor(color, other.color);
        case Kind::emptyBox:
            // An empty box has a fixed colour, so its points are enough.
            for (std::size_t i = 0; i < std::size(outline); ++i)
                if (outline[i].x != other.outline[i].x || outline[i].y != other.outline[i].y) return false;
            return true;
        case Kind::fill:
            return SDL_RectEquals(&fillRect, &other.fillRect) && sameColor(color, other.color);
    }
    return false;
}

void DrawList::play(SDL_Renderer* sdl) const {
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);  // the letterbox bands
    SDL_RenderClear(sdl);
    for (const DrawCommand& c : commands_) {
        switch (c.kind) {
            case DrawCommand::Kind::texture:
                // SDL keeps these settings on the texture, which several commands may share, so
                // they are set again for each one.
                SDL_SetTextureColorMod(c.picture, c.color.r, c.color.g, c.color.b);
                SDL_SetTextureAlphaMod(c.picture, c.color.a);
                // With a null centre SDL turns the picture about the middle of its rectangle,
                // which is why commands hold the unrotated rectangle.
                if (c.angle == 0)
                    SDL_RenderCopyF(sdl, c.picture, nullptr, &c.rect);
                else
                    SDL_RenderCopyExF(sdl, c.picture, nullptr, &c.rect, c.angle, nullptr, SDL_FLIP_NONE);
                break;
            case DrawCommand::Kind::emptyBox:
                // Blend mode and colour persist on the renderer, so each kind that uses them sets
                // its own.
                SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(sdl, 128, 128, 128, 255);
                SDL_RenderDrawLinesF(sdl, c.outline, static_cast<int>(std::size(c.outline)));
                break;
            case DrawCommand::Kind::fill:
                SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(sdl, c.color.r, c.color.g, c.color.b, c.color.a);
                SDL_RenderFillRect(sdl, &c.fillRect);
                break;
        }
    }
}

// Takes size, centre and rotation separately because the turn is applied about the centre. A null
// or missing texture becomes an outline; the default white tint leaves the picture's colours as
// they are.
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
    DrawCommand c;
    c.kind = DrawCommand::Kind::texture;
    c.picture = texture.sdl();
    c.pictureSerial = texture.serial();
    // With scale 2 and offsets (80, 0), an 80 x 10 picture centred at (160, 240) gets the
    // rectangle 320, 470, 160, 20.
    c.rect = {static_cast<float>(offsetX_ + (centreX - width / 2) * scale_),
              static_cast<float>(offsetY_ + (centreY - height / 2) * scale_),
              static_cast<float>(width * scale_), static_cast<float>(height * scale_)};
    // The angle may arrive as a sum over several ancestors. It is normalised before being stored,
    // since play() uses the plain copy when it is exactly 0.
    c.angle = normalisedDegrees(rotation);
    c.color = tint;
    frame_.add(c);
}

void Renderer::drawEmptyBox(double centreX, double centreY, double width, double height,
                            double rotation) const {
    Turn turn = Turn::degrees(rotation);
    // The fifth point repeats the first to close the outline.
    const std::array<std::array<double, 2>, 5> corners{
        {{-width / 2, -height / 2}, {width / 2, -height / 2}, {width / 2, height / 2},
         {-width / 2, height / 2}, {-width / 2, -height / 2}}};
    DrawCommand c;
    c.kind = DrawCommand::Kind::emptyBox;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        double x = centreX + turn.cos * corners[i][0] - turn.sin * corners[i][1];
        double y = centreY + turn.sin * corners[i][0] + turn.cos * corners[i][1];
        c.outline[i] = {static_cast<float>(offsetX_ + x * scale_), static_cast<float>(offsetY_ + y * scale_)};
    }
    frame_.add(c);
}

void Renderer::fillRect(double centreX, double centreY, double width, double height,
                        Color color) const {
    // Whole pixels, so that its edges are crisp.
    const double w = width * scale_, h = height * scale_;
    const double left = offsetX_ + centreX * scale_ - w / 2, top = offsetY_ + centreY * scale_ - h / 2;
    DrawCommand c;
    c.kind = DrawCommand::Kind::fill;
    // Position and size are rounded separately. At scale 1.5 and offset 0, a width of 5 centred at
    // 10 starts at 11.25 and spans 7.5, giving 11 and 8.
    c.fillRect = {static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)),
                  static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
    c.color = color;
    frame_.add(c);
}

}  // namespace engine
