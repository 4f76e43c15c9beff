/*
 * Measures a line of text for layout and draws it from a cached picture. Layout measures at scale
 * 1, while draw renders at the window's scale and stretches the result over the measured box.
 * Changing the text drops the picture and measures again; a new colour does neither.
 */
#include "engine/display/text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/app.h"
#include "engine/display/display_impl.h"
#include "engine/display/renderer.h"
#include "engine/display/texture.h"

namespace engine {
namespace {

constexpr Color embossLight{255, 255, 255, 180};  // the copy one unit below
constexpr Color embossDark{0, 0, 0, 180};         // the copy one unit above

// Rounds to whole pixels, at least 1: size 15 at scale 1.5 gives 22.5, so 23.
int pixelSize(double size, double scale) { return std::max(1, static_cast<int>(std::lround(size * scale))); }

Display::Impl* displayImpl() {
    App* app = App::currentOrNull();
    return app ? &app->display().impl() : nullptr;
}

}  // namespace

Text::Text(std::string text, std::string font, double size)
    : DisplayObject(0, 0), text_(std::move(text)), font_(std::move(font)), size_(size) {
    layout();
}

Text::~Text() = default;

void Text::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    rendered_.reset();
    layout();
}

void Text::setColor(Color color) { color_ = color; }

// The size is measured at scale 1, so that layout does not depend on the window.
void Text::layout() {
    int w = 0, h = 0;
    Display::Impl* display = displayImpl();
    TTF_Font* font = display ? display->font(font_, pixelSize(size_, 1)) : nullptr;
    if (font) {
        // Empty text has width 0 but still takes the font's line height.
        h = TTF_FontHeight(font);
        if (!text_.empty()) TTF_SizeUTF8(font, text_.c_str(), &w, &h);
        setSize(w, h);
    } else {
        // With no font the box is estimated from the byte count: 10 bytes at size 20 give 120 by
        // 24.
        setSize(0.6 * size_ * static_cast<double>(text_.size()), 1.2 * size_);
    }
}

void Text::draw(Renderer& renderer) const {
    if (!rendered_ || renderedScale_ != renderer.scale()) {
        Display::Impl* display = displayImpl();
        // A null result is not kept as final: the next draw tries again.
        rendered_ = display ? display->renderText(text_, font_, pixelSize(size_, renderer.scale())) : nullptr;
        renderedScale_ = renderer.scale();
    }
    if (!rendered_) return;
    double w = contentWidth(), h = contentHeight(), rotation = contentRotation();
    auto copyAt = [&](double offsetY, Color tint) {
        double x = 0, y = 0;
        localToContent(0, offsetY, x, y);
        renderer.drawTexture(*rendered_, x, y, w, h, rotation, tint);
    };
    // Both copies go first so that the text covers them.
    if (emboss_) {
        copyAt(1, embossLight);
        copyAt(-1, embossDark);
    }
    copyAt(0, color_);
}

}  // namespace engine
