#pragma once
// The display's engine side: the SDL renderer it draws with, the texture cache and the fonts.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/display/display.h"

namespace engine {

// Knows every live texture so that the renderer's end frees their pixels even while the game
// still holds one.
struct TextureRegistry {
    SDL_Renderer* renderer = nullptr;
    std::size_t bytes = 0;  // pictures only
    std::unordered_set<Texture*> live;
    void releaseAll();
};

// A picture read on a thread of its own; SDL's threads free what SDL keeps for them.
struct PictureDecode {
    std::string file;
    SDL_Surface* surface = nullptr;  // once the thread is waited for
    SDL_Thread* thread = nullptr;
    SDL_Surface* take();             // waits; the surface is the caller's
    ~PictureDecode() { SDL_FreeSurface(take()); }
};

struct Display::Impl {
    Impl();
    ~Impl();

    // Called by the App around the renderer's life. The stage must be empty before detach.
    void attach(SDL_Renderer* renderer, std::filesystem::path assetDir);
    void detach();

    std::shared_ptr<Texture> loadTexture(const std::string& file);
    // Starts decoding a picture on a thread, for a loadTexture of it at the current scale.
    void prefetch(const std::string& file);
    // The font a name stands for at a pixel size; null (reported once) when it can't be read.
    TTF_Font* font(const std::string& name, int pixelSize);
    std::filesystem::path fontPath(const std::string& name);
    // White text as a texture that does not count as texture memory; null for "" or on failure.
    std::shared_ptr<Texture> renderText(const std::string& text, const std::string& font,
                                        int pixelSize);
    void reportOnce(const std::string& what);

    std::unique_ptr<Group> stage;
    SDL_Renderer* renderer = nullptr;
    std::filesystem::path assetDir;
    int windowWidth = 320, windowHeight = 480;
    double scale = 1, offsetX = 0, offsetY = 0;  // window pixel = offset + content * scale
    std::shared_ptr<TextureRegistry> registry = std::make_shared<TextureRegistry>();
    std::unordered_map<std::string, std::weak_ptr<Texture>> textures;  // by the file read
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    std::set<std::string> reported;
    std::map<std::string, std::unique_ptr<PictureDecode>> decoding;  // by the file read

private:
    std::filesystem::path picturePath(const std::string& file, bool& retina) const;
};

}  // namespace engine
