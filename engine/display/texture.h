#pragma once
// A picture loaded once per resolved file and shared by every object that shows it.
// Display::texture makes them; the last owner's release frees the pixels.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

struct SDL_Texture;

namespace engine {

struct TextureRegistry;

class Texture {
public:
    // Takes ownership of `sdl` (null: the file is missing). `width`/`height` are the picture's
    // own size in content units (an "@2x" file counts half its pixels).
    Texture(std::shared_ptr<TextureRegistry> registry, SDL_Texture* sdl, std::string file,
            std::filesystem::path path, double width, double height, bool counted);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& file() const { return file_; }             // as the game named it
    const std::filesystem::path& path() const { return path_; }   // the file read
    bool isMissing() const { return sdl_ == nullptr; }
    double width() const { return width_; }
    double height() const { return height_; }
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    std::size_t bytes() const { return static_cast<std::size_t>(pixelWidth_) * pixelHeight_ * 4; }
    SDL_Texture* sdl() const { return sdl_; }
    // Unique over the run: tells two textures apart even when one reuses the other's memory.
    std::uint64_t serial() const { return serial_; }

private:
    friend struct TextureRegistry;
    std::shared_ptr<TextureRegistry> registry_;
    SDL_Texture* sdl_;
    std::string file_;
    std::filesystem::path path_;
    double width_, height_;
    int pixelWidth_ = 0, pixelHeight_ = 0;
    std::uint64_t serial_;
    bool counted_;  // pictures count towards texture memory; rendered texts do not
};

}  // namespace engine
