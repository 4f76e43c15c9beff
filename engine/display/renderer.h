#pragma once
// What a display object draws with: content units in, letterboxed window pixels out.
// Drawing records a frame, a list of plain commands, rather than rasterising at once: the window
// compares it with the frame on screen and renders only when the two differ.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/display/display_object.h"

namespace engine {

class Texture;

struct DrawCommand {
    enum class Kind : std::uint8_t { texture, emptyBox, fill };
    Kind kind = Kind::texture;
    // texture: `picture` over `rect` turned by `angle` about its centre, tinted by `color`.
    SDL_Texture* picture = nullptr;
    std::uint64_t pictureSerial = 0;  // identifies the picture even if its pointer is reused
    SDL_FRect rect{};
    double angle = 0;
    // emptyBox: the closed outline through `outline`; fill: `fillRect`, blended.
    SDL_FPoint outline[5]{};
    SDL_Rect fillRect{};
    Color color{};

    bool operator==(const DrawCommand& other) const;
};

// One frame: the letterbox bands, then the commands in drawing order.
class DrawList {
public:
    void clear() { commands_.clear(); }
    void add(const DrawCommand& command) { commands_.push_back(command); }
    bool operator==(const DrawList& other) const { return commands_ == other.commands_; }
    void swap(DrawList& other) noexcept { commands_.swap(other.commands_); }
    // Clears the target to black and draws every command. The textures named must be alive.
    void play(SDL_Renderer* sdl) const;

private:
    std::vector<DrawCommand> commands_;
};

class Renderer {
public:
    Renderer(DrawList& frame, double scale, double offsetX, double offsetY)
        : frame_(frame), scale_(scale), offsetX_(offsetX), offsetY_(offsetY) {}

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
    DrawList& frame_;
    double scale_, offsetX_, offsetY_;  // window pixel = offset + content * scale
};

}  // namespace engine
