/*
 * Draws anti-aliased pictures into an array of float colours by evaluating distance functions
 * pixel by pixel, and writes the result as a PNG. fill and glow walk the pixels through eachPixel,
 * turn distance into coverage and hand it with a colour to blend; text ends in blend too, with
 * coverage taken from glyphs that SDL_ttf renders. Shapes and paints are closures over their own
 * numbers, so they combine freely and know nothing of a canvas. The origin and zoom that placed
 * changes are shared state read by fill, glow and text, while blend, pixel and sample work in raw
 * pixels. SDL_ttf must be running before text is drawn.
 */
#include "tools/assets/canvas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace {

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Plain square root: every shape measures per pixel, and std::hypot is several times slower.
float length(float x, float y) { return std::sqrt(x * x + y * y); }

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Takes ownership of `rendered` and returns a copy with bytes in R, G, B, A order, the layout
// blitAlpha indexes. A null argument is how a failed TTF render arrives, so it is reported here
// with SDL_ttf's message.
SurfacePtr rgbaSurface(SDL_Surface* rendered)
{
    if (!rendered)
        throw std::runtime_error(std::string("text could not be rendered: ") + TTF_GetError());
    SurfacePtr owned(rendered, SDL_FreeSurface);
    SurfacePtr converted(SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!converted)
        throw std::runtime_error(std::string("text surface could not be converted: ") + SDL_GetError());
    return converted;
}

} // namespace

Rgba hex(unsigned rgb, float alpha)
{
    // Takes 0xRRGGBB: 0xFF8000 gives r = 1, g = 128/255 = 0.502, b = 0. Bits above the low 24 are
    // masked away.
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

Rgba mix(Rgba from, Rgba to, float t)
{
    // t is not clamped, so values outside 0 to 1 extrapolate past the two colours; atStop passes a
    // t within the range.
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

Rgba withAlpha(Rgba c, float alpha) { return {c.r, c.g, c.b, alpha}; }

Rgba shade(Rgba c, float factor)
{
    // Clamping keeps brightened channels in range: 0.8 shaded by 1.5 gives 1, not 1.2. Alpha is
    // left as it was.
    return {clamp01(c.r * factor), clamp01(c.g * factor), clamp01(c.b * factor), c.a};
}

Typeface::Typeface(std::string path) : path_(std::move(path)) {}

Typeface::~Typeface()
{
    // The fonts must be closed before TTF_Quit, so a Typeface has to be destroyed before SDL_ttf
    // is shut down.
    for (auto& [size, font] : fonts_)
        TTF_CloseFont(font);
}

TTF_Font* Typeface::at(int pixelSize)
{
    // Each size is opened once and kept, which makes the shrinking loop in Canvas::text cheap to
    // repeat. The returned pointer stays owned by the Typeface, and callers share it, including
    // any setting they change on it.
    auto found = fonts_.find(pixelSize);
    if (found != fonts_.end())
        return found->second;
    TTF_Font* font = TTF_OpenFont(path_.c_str(), pixelSize);
    if (!font)
        throw std::runtime_error("cannot open font " + path_ + ": " + TTF_GetError());
    fonts_[pixelSize] = font;
    return font;
}

// The pixels start as zeroed colours, which is fully transparent. Casting the width first makes
// the whole product size_t arithmetic. The typeface is borrowed: it must outlive the canvas, and
// may be null if no text is drawn.
Canvas::Canvas(int width, int height, int scale, Typeface* typeface)
    : width_(width), height_(height), scale_(scale), typeface_(typeface),
      pixels_(static_cast<size_t>(width) * height * scale * scale)
{
}

template <typename Fn>
void Canvas::eachPixel(const Shape& shape, float reach, Fn&& fn)
{
    // Tiles whose centre lies farther outside the shape than the tile's half diagonal (with a
    // margin for distance functions a little steeper than true distance) are skipped whole.
    constexpr int kTile = 8;
    const float unit = 1.0f / static_cast<float>(scale_);
    // 8 * 0.7072 is the tile's diagonal in pixels with half of it being the true need, and 1.5
    // makes that one and a half diagonals' worth of slack over the half; the extra unit covers the
    // soft edge. At scale 2 and zoom 1 this is 4.243 + 0.5 = 4.743 units, plus `reach`. Dividing
    // by the zoom brings it into the shape's own units.
    const float skipBeyond = (1.5f * kTile * 0.7072f * unit + unit) / zoom_ + reach;
    // Turns a pixel position into the units of the current placed block: pixels to picture units,
    // then minus the origin, then divided by the zoom.
    auto local = [&](float p, float origin) { return (p * unit - origin) / zoom_; };
    for (int ty = 0; ty < pixelHeight(); ty += kTile) {
        for (int tx = 0; tx < pixelWidth(); tx += kTile) {
            float centre = shape(local(static_cast<float>(tx) + kTile / 2.0f, originX_),
                                 local(static_cast<float>(ty) + kTile / 2.0f, originY_));
            if (centre > skipBeyond)
                continue;
            // The min calls cut off the tiles at the right and bottom edges when the picture is
            // not a multiple of 8 pixels, so fn gets in-range pixels and blend needs no bounds
            // check.
            for (int py = ty; py < std::min(ty + kTile, pixelHeight()); ++py) {
                // Distances are measured at the pixel's centre, hence the 0.5.
                float y = local(static_cast<float>(py) + 0.5f, originY_);
                for (int px = tx; px < std::min(tx + kTile, pixelWidth()); ++px)
                    fn(px, py, local(static_cast<float>(px) + 0.5f, originX_), y);
            }
        }
    }
}

void Canvas::blend(int px, int py, Rgba color, float coverage)
{
    // Source-over blending on straight colours. Half-transparent white over opaque black: sa =
    // 0.5, keep = 0.5, outA = 1, so each channel becomes 0.5. Over an empty pixel keep is 0 and
    // the colour goes in unchanged.
    float sa = color.a * coverage;
    // Besides saving work, this keeps outA above zero for the divisions below when the destination
    // is still transparent.
    if (sa <= 0)
        return;
    Rgba& dst = pixels_[static_cast<size_t>(py) * pixelWidth() + px];
    float keep = dst.a * (1 - sa);
    float outA = sa + keep;
    dst.r = (color.r * sa + dst.r * keep) / outA;
    dst.g = (color.g * sa + dst.g * keep) / outA;
    dst.b = (color.b * sa + dst.b * keep) / outA;
    dst.a = outA;
}

void Canvas::fill(const Shape& shape, const Paint& paint)
{
    const float pixelsPerLocalUnit = zoom_ * static_cast<float>(scale_);
    eachPixel(shape, 0, [&](int px, int py, float x, float y) {
        // Coverage falls from 1 to 0 across one pixel centred on the outline. A centre exactly on
        // it gets 0.5; at scale 2, a centre 0.1 units outside gets 0.5 - 0.2 = 0.3. Multiplying by
        // pixels per unit keeps the edge one pixel wide at any scale or zoom.
        float coverage = clamp01(0.5f - shape(x, y) * pixelsPerLocalUnit);
        if (coverage > 0)
            blend(px, py, paint(x, y), coverage);
    });
}

void Canvas::fill(const Shape& shape, Rgba color) { fill(shape, solid(color)); }

void Canvas::glow(const Shape& shape, Rgba color, float radius)
{
    const float pixelsPerLocalUnit = zoom_ * static_cast<float>(scale_);
    eachPixel(shape, radius, [&](int px, int py, float x, float y) {
        float d = shape(x, y);
        float edge = clamp01(0.5f - d * pixelsPerLocalUnit);
        // Inside the shape the fade is 1. Outside it drops linearly to 0 at `radius` and is then
        // squared for a softer tail: halfway out gives 0.5 * 0.5 = 0.25. The max with `edge` keeps
        // the outline anti-aliased when the radius is very small.
        float fade = d > 0 ? clamp01(1 - d / radius) : 1.0f;
        blend(px, py, color, std::max(edge, fade * fade));
    });
}

void Canvas::blitAlpha(const void* surfacePtr, int left, int top, const Paint& paint)
{
    const auto* surface = static_cast<const SDL_Surface*>(surfacePtr);
    const float unit = 1.0f / static_cast<float>(scale_);
    for (int sy = 0; sy < surface->h; ++sy) {
        // left and top may be negative or run past the canvas, since text can overhang it, so rows
        // and columns outside are skipped here because blend indexes without checking.
        int py = top + sy;
        if (py < 0 || py >= pixelHeight())
            continue;
        // Rows are stepped by pitch, not by width * 4, because SDL may pad them.
        const auto* row = static_cast<const Uint8*>(surface->pixels) + static_cast<size_t>(sy) * surface->pitch;
        for (int sx = 0; sx < surface->w; ++sx) {
            int px = left + sx;
            if (px < 0 || px >= pixelWidth())
                continue;
            // The fourth byte is alpha, the glyph's coverage. The surface's own colours are
            // ignored.
            float coverage = static_cast<float>(row[sx * 4 + 3]) / 255.0f;
            if (coverage <= 0)
                continue;
            // The same mapping as in eachPixel, so a gradient paint lines up with shapes drawn in
            // the same placed block.
            float x = ((static_cast<float>(px) + 0.5f) * unit - originX_) / zoom_;
            float y = ((static_cast<float>(py) + 0.5f) * unit - originY_) / zoom_;
            blend(px, py, paint(x, y), coverage);
        }
    }
}

void Canvas::text(const std::string& text, float cx, float cy, TextStyle style, float maxWidth)
{
    if (!typeface_)
        throw std::runtime_error("text drawn on a canvas without a typeface");
    const float pixelsPerLocalUnit = zoom_ * static_cast<float>(scale_);
    // Fonts are opened in real pixels, so glyphs stay sharp at 2x: size 20 at scale 2 and zoom 1
    // opens the 40-pixel font.
    int pixelSize = static_cast<int>(std::lround(style.size * pixelsPerLocalUnit));
    TTF_Font* font = typeface_->at(pixelSize);
    if (maxWidth > 0) {
        // The outline adds its width on both sides, so it is taken off twice before the bare text
        // is measured. The loop steps down one pixel size at a time and stops at 4 even if the
        // text is still too wide. A maxWidth of 0 means no limit. Outline and shadow keep the
        // sizes given in the style.
        const float limit = (maxWidth - 2 * style.outline) * pixelsPerLocalUnit;
        int w = 0, h = 0;
        while (pixelSize > 4 && TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 && static_cast<float>(w) > limit)
            font = typeface_->at(--pixelSize);
    }
    const float centreX = (originX_ + cx * zoom_) * static_cast<float>(scale_);
    const float centreY = (originY_ + cy * zoom_) * static_cast<float>(scale_);
    const SDL_Color white{255, 255, 255, 255};
    auto draw = [&](int outlinePixels, float dx, float dy, const Paint& paint) {
        TTF_SetFontOutline(font, outlinePixels);
        SurfacePtr surface = rgbaSurface(TTF_RenderUTF8_Blended(font, text.c_str(), white));
        // The font object is shared through the Typeface cache, so the outline is put back to 0
        // for the next measurement or drawing.
        TTF_SetFontOutline(font, 0);
        // Each pass centres its own surface, so the larger outlined rendering sits evenly around
        // the plain letters.
        int left = static_cast<int>(std::lround(centreX + dx - static_cast<float>(surface->w) / 2));
        int top = static_cast<int>(std::lround(centreY + dy - static_cast<float>(surface->h) / 2));
        blitAlpha(surface.get(), left, top, paint);
    };
    const int outlinePixels = static_cast<int>(std::lround(style.outline * pixelsPerLocalUnit));
    // The passes go from back to front: shadow, outline, letters. The shadow is rendered with the
    // outline's thickness so that it matches the full silhouette.
    if (style.shadowOffset > 0) {
        float offset = style.shadowOffset * pixelsPerLocalUnit;
        draw(outlinePixels, offset, offset, solid(style.shadowColor));
    }
    if (outlinePixels > 0)
        draw(outlinePixels, 0, 0, solid(style.outlineColor));
    draw(0, 0, 0, style.fill);
}

void Canvas::placed(float x, float y, float zoom, const std::function<void(Canvas&)>& draw)
{
    const float oldX = originX_, oldY = originY_, oldZoom = zoom_;
    // The offset is in the enclosing block's units, so it is scaled by the zoom in force before
    // that zoom changes. Nested in a block at origin 10 with zoom 2, placed(5, 0, 3) gives origin
    // 20 and zoom 6.
    originX_ += x * zoom_;
    originY_ += y * zoom_;
    zoom_ *= zoom;
    draw(*this);
    // The saved values are put back rather than computed in reverse, so no rounding error builds
    // up.
    originX_ = oldX;
    originY_ = oldY;
    zoom_ = oldZoom;
}

Rgba Canvas::sample(float px, float py) const
{
    // Shifts from centres at .5 to whole indices: px = 1.0 becomes 0.5, an even mix of pixels 0
    // and 1. At the far edge x1 equals x0, so the last pixel is repeated.
    float fx = std::clamp(px - 0.5f, 0.0f, static_cast<float>(pixelWidth() - 1));
    float fy = std::clamp(py - 0.5f, 0.0f, static_cast<float>(pixelHeight() - 1));
    int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    int x1 = std::min(x0 + 1, pixelWidth() - 1), y1 = std::min(y0 + 1, pixelHeight() - 1);
    float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    // Premultiplied, so transparent neighbours do not darken the edge.
    Rgba sum{};
    auto add = [&](int x, int y, float w) {
        Rgba c = pixel(x, y);
        sum.r += c.r * c.a * w;
        sum.g += c.g * c.a * w;
        sum.b += c.b * c.a * w;
        sum.a += c.a * w;
    };
    add(x0, y0, (1 - tx) * (1 - ty));
    add(x1, y0, tx * (1 - ty));
    add(x0, y1, (1 - tx) * ty);
    add(x1, y1, tx * ty);
    if (sum.a <= 0)
        return {};
    return {sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a};
}

void Canvas::savePng(const std::string& path) const
{
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, pixelWidth(), pixelHeight(), 32, SDL_PIXELFORMAT_RGBA32),
                       SDL_FreeSurface);
    if (!surface)
        throw std::runtime_error(std::string("cannot make a surface: ") + SDL_GetError());
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(clamp01(v) * 255.0f)); };
    for (int py = 0; py < pixelHeight(); ++py) {
        auto* row = static_cast<Uint8*>(surface->pixels) + static_cast<size_t>(py) * surface->pitch;
        for (int px = 0; px < pixelWidth(); ++px) {
            Rgba c = pixel(px, py);
            // A pixel whose alpha rounds to 0 is written as four zero bytes, so the file carries
            // no colour left over from nearly invisible blends.
            Uint8 a = byte(c.a);
            row[px * 4 + 0] = a ? byte(c.r) : 0;
            row[px * 4 + 1] = a ? byte(c.g) : 0;
            row[px * 4 + 2] = a ? byte(c.b) : 0;
            row[px * 4 + 3] = a;
        }
    }
    if (IMG_SavePNG(surface.get(), path.c_str()) != 0)
        throw std::runtime_error("cannot write " + path + ": " + IMG_GetError());
}

Shape circle(float cx, float cy, float r)
{
    return [=](float x, float y) { return length(x - cx, y - cy) - r; };
}

Shape ellipse(float cx, float cy, float rx, float ry)
{
    // Scaled circle distance: exact enough for anti-aliasing of mild ellipses.
    float k = std::min(rx, ry);
    // The distance is true along the shorter axis and too small along the longer: with rx = 10, ry
    // = 5, a point 2 units past the right end reads (1.2 - 1) * 5 = 1. Reading short makes
    // eachPixel keep a tile rather than drop it.
    return [=](float x, float y) { return (length((x - cx) / rx, (y - cy) / ry) - 1) * k; };
}

Shape roundedRect(float x0, float y0, float x1, float y1, float radius)
{
    float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    // Half sizes of the box left after taking off the radius; the corners are circles around that
    // box's corners. For a 10 x 10 square with radius 2 they are 3, and the point (10, 10) has qx
    // = qy = 2, giving 2.83 - 2 = 0.83 outside. The min term supplies the negative distance within
    // the inner box.
    float hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
    return [=](float x, float y) {
        float qx = std::abs(x - cx) - hx, qy = std::abs(y - cy) - hy;
        float outside = length(std::max(qx, 0.0f), std::max(qy, 0.0f));
        return outside + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

Shape capsule(float ax, float ay, float bx, float by, float radius)
{
    return [=](float x, float y) {
        float dx = bx - ax, dy = by - ay;
        float len2 = dx * dx + dy * dy;
        // t is the nearest point's place along the segment, held to its ends, which makes the caps
        // round. When both ends coincide it is 0 and the shape is a circle.
        float t = len2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / len2, 0.0f, 1.0f) : 0.0f;
        return length(x - (ax + t * dx), y - (ay + t * dy)) - radius;
    };
}

Shape convexPolygon(std::vector<std::pair<float, float>> points)
{
    // Outward unit normals, whichever way round the points are given.
    float area = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        auto [ax, ay] = points[i];
        auto [bx, by] = points[(i + 1) % points.size()];
        // Twice the signed area; its sign tells the winding. (0,0), (1,0), (0,1) gives 1, and its
        // first edge gets the normal (0, -1), pointing out of the triangle. A negative sum means
        // the normals must be flipped.
        area += ax * by - bx * ay;
    }
    struct Edge {
        float px, py, nx, ny;
    };
    std::vector<Edge> edges;
    for (size_t i = 0; i < points.size(); ++i) {
        auto [ax, ay] = points[i];
        auto [bx, by] = points[(i + 1) % points.size()];
        // Neighbouring points must differ, as the normal is divided by the edge length.
        float ex = bx - ax, ey = by - ay, len = length(ex, ey);
        float nx = ey / len, ny = -ex / len;
        if (area < 0) {
            nx = -nx;
            ny = -ny;
        }
        edges.push_back({ax, ay, nx, ny});
    }
    return [edges](float x, float y) {
        float d = -1e9f;
        // The largest edge distance decides, which holds for convex outlines only. Beyond a corner
        // it is less than the true distance, so grow keeps the corners sharp instead of rounding
        // them.
        for (const Edge& e : edges)
            d = std::max(d, (x - e.px) * e.nx + (y - e.py) * e.ny);
        return d;
    };
}

Shape ring(float cx, float cy, float r, float thickness)
{
    // A band centred on radius r, with half the thickness on each side.
    return [=](float x, float y) { return std::abs(length(x - cx, y - cy) - r) - thickness / 2; };
}

Shape halfPlane(float px, float py, float nx, float ny)
{
    float len = length(nx, ny);
    // Dividing by the length lets callers pass a normal of any length but zero.
    return [=](float x, float y) { return ((x - px) * nx + (y - py) * ny) / len; };
}

Shape unite(Shape a, Shape b)
{
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

Shape intersect(Shape a, Shape b)
{
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

Shape subtract(Shape a, Shape b)
{
    // Inside means inside a and outside b; negating b's distance swaps its two sides.
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

Shape grow(Shape a, float by)
{
    return [a = std::move(a), by](float x, float y) { return a(x, y) - by; };
}

Shape everywhere()
{
    // So far inside that coverage is 1 for each pixel and no tile is skipped.
    return [](float, float) { return -1e9f; };
}

Paint solid(Rgba c)
{
    return [c](float, float) { return c; };
}

namespace {

Rgba atStop(const std::vector<std::pair<float, Rgba>>& stops, float t)
{
    // The stops must be non-empty and in rising order. Positions before the first or after the
    // last take the end colour.
    if (t <= stops.front().first)
        return stops.front().second;
    for (size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].first) {
            auto [t0, c0] = stops[i - 1];
            auto [t1, c1] = stops[i];
            // Earlier checks put t above t0 and at most at t1, so the divisor is positive even
            // when two stops share a position. With stops at 0, 0.5 and 1, t = 0.75 mixes the last
            // two by 0.25 / 0.5 = 0.5.
            return mix(c0, c1, (t - t0) / (t1 - t0));
        }
    }
    return stops.back().second;
}

} // namespace

Paint linear(float x0, float y0, float x1, float y1, std::vector<std::pair<float, Rgba>> stops)
{
    float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
    return [=, stops = std::move(stops)](float x, float y) {
        // Projects the point onto the line: 0 at the first end, 1 at the second, constant across
        // it. The two ends must differ.
        return atStop(stops, ((x - x0) * dx + (y - y0) * dy) / len2);
    };
}

Paint radial(float cx, float cy, float r, std::vector<std::pair<float, Rgba>> stops)
{
    return [=, stops = std::move(stops)](float x, float y) { return atStop(stops, length(x - cx, y - cy) / r); };
}
