/*
 * Lists each texture in a shared registry for its whole life, counted ones adding to the byte
 * total. releaseAll destroys the SDL textures early, while the Texture objects live on.
 */
#include "engine/display/texture.h"

#include <SDL.h>

#include "engine/display/display_impl.h"

namespace engine {
namespace {

std::uint64_t nextSerial = 1;

}  // namespace

Texture::Texture(std::shared_ptr<TextureRegistry> registry, SDL_Texture* sdl, std::string file,
                 std::filesystem::path path, double width, double height, bool counted)
    : registry_(std::move(registry)), sdl_(sdl), file_(std::move(file)), path_(std::move(path)),
      width_(width), height_(height), serial_(nextSerial++), counted_(counted) {
    if (sdl_) SDL_QueryTexture(sdl_, nullptr, nullptr, &pixelWidth_, &pixelHeight_);
    registry_->live.insert(this);
    if (counted_) registry_->bytes += bytes();
}

Texture::~Texture() {
    // The stored pixel size survives releaseAll, so this subtracts exactly what was added.
    if (counted_) registry_->bytes -= bytes();
    registry_->live.erase(this);
    if (sdl_) SDL_DestroyTexture(sdl_);
}

void TextureRegistry::releaseAll() {
    for (Texture* texture : live) {
        if (texture->sdl_) SDL_DestroyTexture(texture->sdl_);
        // Null keeps the destructor from destroying it twice; isMissing now returns true.
        texture->sdl_ = nullptr;
    }
    renderer = nullptr;
}

}  // namespace engine
