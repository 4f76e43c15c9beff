#pragma once
// The display: the stage, the letterboxed 320 x 480 content area, and the factories that
// make nodes. A factory's `parent` null means the stage (shown, outside any scene's view).
#include <filesystem>
#include <memory>
#include <string>

#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/display/text.h"

namespace engine {

class Texture;

class Display {
public:
    static constexpr double contentWidth = 320;
    static constexpr double contentHeight = 480;

    Display();
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    Group& stage();

    Group& newGroup(Group* parent = nullptr);
    // "x.png" is read as "x@2x.png" when the content scale is 1.8 or more and that file exists.
    // A missing file is reported on stderr once, naming it, and drawn as an empty box.
    Image& newImage(Group* parent, const std::string& file, double width, double height);
    Image& newImage(Group* parent, const std::string& file);  // at the picture's own size
    // `font` names a font file among the assets (".ttf" may be left off); empty, or a name with
    // no file (reported once), gives the engine's own bold font.
    Text& newText(Group* parent, const std::string& text, const std::string& font, double size);

    std::shared_ptr<Texture> texture(const std::string& file);

    // Letterbox: scale = min(w / 320, h / 480), content centred. The App calls it when the
    // window changes; a headless frame keeps the size the App was made with.
    void setWindowSize(int width, int height);
    int windowWidth() const;
    int windowHeight() const;
    double contentScale() const;
    // Content position of the window's top-left corner (below 0 where bands show).
    double screenOriginX() const;
    double screenOriginY() const;
    // Window pixels to content units and back.
    double toContentX(double windowX) const;
    double toContentY(double windowY) const;

    // The top-most visible, active object under a content point that has a touch listener.
    DisplayObject* hitTest(double contentX, double contentY);
    // The top-most visible object with this id, or null.
    DisplayObject* findVisibleById(const std::string& id);

    std::size_t textureBytes() const;  // bytes of the textures loaded

    // Engine side: the renderer, fonts and texture cache (engine/display/display_impl.h).
    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
