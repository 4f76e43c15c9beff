/*
 * Loads pictures and fonts, builds display objects into the stage's tree, and maps between window
 * pixels and content coordinates. setWindowSize fixes the scale and letterbox offsets; the scale
 * in turn decides which picture file is read, so it has to be set before pictures are loaded.
 * Pictures are shared by resolved path for as long as an object holds them, and one may be decoded
 * ahead on a thread. Touch lookup and lookup by id share one top-down walk of the tree.
 */
#include "engine/display/display.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <system_error>
#include <utility>

#include "engine/display/display_impl.h"
#include "engine/display/texture.h"

namespace engine {
namespace {

constexpr double retinaScale = 1.8;  // from this content scale on, "@2x" pictures are used
// The engine's own font: for texts made without a font name, and for a name whose file is
// not among the assets.
constexpr const char* engineFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The error_code form turns a path that can't be examined into a plain false; the lookups below
// then try their next candidate.
bool isFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// "x.png" -> "x@2x.png"
std::filesystem::path retinaPath(const std::filesystem::path& path) {
    std::filesystem::path result = path;
    result.replace_filename(path.stem().string() + "@2x" + path.extension().string());
    return result;
}

// The top-most object under the point (children above their group) that passes `accept`,
// skipping hidden subtrees and, when `needActive`, inactive ones.
template <class Accept>
DisplayObject* topMost(Group& group, bool needActive, Accept accept) {
    // From the last child, which lies on top, down to the first. Testing before decrementing lets
    // the unsigned index stop at 0 and skips an empty group.
    for (std::size_t i = group.numChildren(); i-- > 0;) {
        DisplayObject& child = group.child(i);
        if (!child.isVisible() || (needActive && !child.isActive())) continue;
        // When nothing inside matches, the walk goes on to test the group itself, so a group can
        // be found too.
        if (auto* inner = dynamic_cast<Group*>(&child))
            if (DisplayObject* found = topMost(*inner, needActive, accept)) return found;
        if (accept(child)) return &child;
    }
    return nullptr;
}

}  // namespace

Display::Impl::Impl() : stage(std::make_unique<Group>()) {}

Display::Impl::~Impl() { detach(); }

void Display::Impl::attach(SDL_Renderer* sdlRenderer, std::filesystem::path assets) {
    renderer = sdlRenderer;
    registry->renderer = sdlRenderer;
    assetDir = std::move(assets);
}

// Objects go first, as they hold textures. The texture map has only weak references, so clearing
// it frees nothing held elsewhere; the registry's releaseAll comes after it for that. Runs again
// from the destructor, when the containers are already empty.
void Display::Impl::detach() {
    stage->removeAll();
    decoding.clear();
    for (auto& [key, font] : fonts) TTF_CloseFont(font);
    fonts.clear();
    textures.clear();
    registry->releaseAll();
    renderer = nullptr;
}

void Display::Impl::reportOnce(const std::string& what) {
    if (reported.insert(what).second) std::fprintf(stderr, "display: %s\n", what.c_str());
}

// Sets `retina` only when the "@2x" file exists; at a high scale without one the plain picture is
// used. loadTexture needs the flag to halve the pixel size.
std::filesystem::path Display::Impl::picturePath(const std::string& file, bool& retina) const {
    std::filesystem::path path = assetDir / file;
    retina = false;
    if (scale >= retinaScale) {
        std::filesystem::path hd = retinaPath(path);
        if (isFile(hd)) path = std::move(hd), retina = true;
    }
    return path;
}

// Waits for the thread, so the surface is complete and needs no lock. The caller owns the result;
// a second call returns null.
SDL_Surface* PictureDecode::take() {
    if (thread) SDL_WaitThread(std::exchange(thread, nullptr), nullptr);
    return std::exchange(surface, nullptr);
}

void Display::Impl::prefetch(const std::string& file) {
    bool retina = false;
    std::string key = picturePath(file, retina).string();
    if (decoding.contains(key)) return;
    auto decode = std::make_unique<PictureDecode>();
    decode->file = key;
    // The thread keeps a bare pointer to the job. Moving the unique_ptr into the map below leaves
    // the job where it is, so the pointer stays good.
    decode->thread = SDL_CreateThread(
        [](void* job) {
            auto* d = static_cast<PictureDecode*>(job);
            d->surface = IMG_Load(d->file.c_str());
            return 0;
        },
        "picture", decode.get());
    if (decode->thread) decoding[key] = std::move(decode);  // else read when drawn, as usual
}

std::shared_ptr<Texture> Display::Impl::loadTexture(const std::string& file) {
    bool retina = false;
    std::filesystem::path path = picturePath(file, retina);
    std::string key = path.string();
    // A miss leaves an empty entry under the key, filled at the end. The reference is weak: once
    // the last holder lets go, the next request reads the file again.
    if (auto cached = textures[key].lock()) return cached;

    SDL_Surface* surface = nullptr;
    if (auto pending = decoding.find(key); pending != decoding.end()) {
        surface = pending->second->take();  // decoded while the window opened
        decoding.erase(pending);
    }
    // Without a renderer a decoded surface is of no use and is freed, and the file is not read at
    // all.
    if (!renderer) SDL_FreeSurface(std::exchange(surface, nullptr));
    else if (!surface) surface = IMG_Load(key.c_str());
    SDL_Texture* sdl = nullptr;
    double width = 0, height = 0;
    if (surface) {
        sdl = SDL_CreateTextureFromSurface(renderer, surface);
        // An "@2x" picture of 200x100 pixels counts as 100x50, so layout is the same with either
        // file.
        double density = retina ? 2 : 1;
        width = surface->w / density;
        height = surface->h / density;
        SDL_FreeSurface(surface);
    }
    if (!sdl) reportOnce("cannot load picture \"" + file + "\" (" + key + ")");
    else SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND), SDL_SetTextureScaleMode(sdl, SDL_ScaleModeLinear);
    // Made even when loading failed, with a null SDL texture and, if no surface was read, size
    // 0x0. Callers therefore need no null check.
    auto texture = std::make_shared<Texture>(registry, sdl, file, path, width, height, true);
    textures[key] = texture;
    return texture;
}

// Tries the name with ".ttf" in the asset folder, then the bare name there, then the name as a
// path of its own, then the engine's font. An empty path means that one is missing too.
std::filesystem::path Display::Impl::fontPath(const std::string& name) {
    if (name.empty()) return isFile(engineFont) ? engineFont : std::filesystem::path{};
    for (const std::filesystem::path& candidate :
         {assetDir / (name + ".ttf"), assetDir / name, std::filesystem::path(name)})
        if (isFile(candidate)) return candidate;
    if (!isFile(engineFont)) return {};
    reportOnce("font \"" + name + "\" is not in " + assetDir.string() + "; using " + engineFont);
    return engineFont;
}

TTF_Font* Display::Impl::font(const std::string& name, int pixelSize) {
    pixelSize = std::max(pixelSize, 1);
    auto key = std::make_pair(name, pixelSize);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    std::filesystem::path path = fontPath(name);
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.string().c_str(), pixelSize);
    if (!font) reportOnce("cannot load font \"" + name + "\"");
    // Null is stored as well, so a font that failed is not tried again until detach clears the
    // map. The key is the name asked for, not the file it led to.
    fonts[key] = font;
    return font;
}

// Unlike loadTexture this returns null when there is nothing to draw: no renderer, no font, empty
// text or a failed rendering. Results are not cached, so each call makes a new texture.
std::shared_ptr<Texture> Display::Impl::renderText(const std::string& text,
                                                   const std::string& fontName, int pixelSize) {
    TTF_Font* ttf = renderer ? font(fontName, pixelSize) : nullptr;
    if (!ttf || text.empty()) return nullptr;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(ttf, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr;
    SDL_Texture* sdl = SDL_CreateTextureFromSurface(renderer, surface);
    double w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (!sdl) return nullptr;
    SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(sdl, SDL_ScaleModeLinear);
    return std::make_shared<Texture>(registry, sdl, text, std::filesystem::path{}, w, h, false);
}

Display::Display() : impl_(std::make_unique<Impl>()) {}

Display::~Display() = default;

Group& Display::stage() { return *impl_->stage; }

// A null parent means the stage. The parent takes ownership, so the returned reference lasts no
// longer than the object stays alive there.
Group& Display::newGroup(Group* parent) {
    return (parent ? *parent : stage()).adopt(std::make_unique<Group>());
}

Image& Display::newImage(Group* parent, const std::string& file, double width, double height) {
    return (parent ? *parent : stage()).adopt(std::make_unique<Image>(texture(file), width, height));
}

Image& Display::newImage(Group* parent, const std::string& file) {
    std::shared_ptr<Texture> picture = texture(file);
    // Read before the pointer is moved into the new image; within one call the order of evaluation
    // would not be certain.
    double width = picture->width(), height = picture->height();
    return (parent ? *parent : stage()).adopt(std::make_unique<Image>(std::move(picture), width, height));
}

Text& Display::newText(Group* parent, const std::string& text, const std::string& font, double size) {
    return (parent ? *parent : stage()).adopt(std::make_unique<Text>(text, font, size));
}

std::shared_ptr<Texture> Display::texture(const std::string& file) { return impl_->loadTexture(file); }

// The smaller ratio fits all the content and the rest is split evenly into bars. A window twice as
// wide and three times as high as the content gets scale 2, offsetX 0 and an offsetY of half the
// content's height. Sides are at least 1, so toContentX and toContentY never divide by zero.
void Display::setWindowSize(int width, int height) {
    Impl& d = *impl_;
    d.windowWidth = std::max(width, 1);
    d.windowHeight = std::max(height, 1);
    d.scale = std::min(d.windowWidth / contentWidth, d.windowHeight / contentHeight);
    d.offsetX = (d.windowWidth - contentWidth * d.scale) / 2;
    d.offsetY = (d.windowHeight - contentHeight * d.scale) / 2;
}

int Display::windowWidth() const { return impl_->windowWidth; }
int Display::windowHeight() const { return impl_->windowHeight; }
double Display::contentScale() const { return impl_->scale; }
// The window's left edge in content units: 0, or negative when there are bars at the sides.
double Display::screenOriginX() const { return toContentX(0); }
double Display::screenOriginY() const { return toContentY(0); }
double Display::toContentX(double windowX) const { return (windowX - impl_->offsetX) / impl_->scale; }
double Display::toContentY(double windowY) const { return (windowY - impl_->offsetY) / impl_->scale; }

DisplayObject* Display::hitTest(double contentX, double contentY) {
    // An object without a touch listener does not block the ones beneath it.
    return topMost(stage(), true, [&](DisplayObject& o) {
        return o.hasTouchListener() && o.contains(contentX, contentY);
    });
}

DisplayObject* Display::findVisibleById(const std::string& id) {
    // Inactive objects count here. If several visible ones share the id, the top-most is returned.
    return topMost(stage(), false, [&](DisplayObject& o) { return o.id() == id; });
}

std::size_t Display::textureBytes() const { return impl_->registry->bytes; }

}  // namespace engine
