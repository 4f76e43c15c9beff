#pragma once
// A small raster canvas for drawing pictures from code. Every coordinate is in picture units
// (the 1x pixel grid); the canvas holds `scale` pixels per unit, so one drawing function makes
// both the 1x and the @2x picture. Shapes are signed distance functions, which gives
// anti-aliased edges from one evaluation per pixel.

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct _TTF_Font;

// Straight (not premultiplied) colour, each channel 0 to 1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

Rgba hex(unsigned rgb, float alpha = 1.0f);
Rgba mix(Rgba from, Rgba to, float t);
Rgba withAlpha(Rgba c, float alpha);
Rgba shade(Rgba c, float factor);  // multiplies r, g, b; above 1 brightens

// Signed distance in picture units: negative inside, positive outside.
using Shape = std::function<float(float x, float y)>;
using Paint = std::function<Rgba(float x, float y)>;

// A font file opened at several pixel sizes; owns the opened fonts.
class Typeface {
public:
    explicit Typeface(std::string path);
    ~Typeface();
    Typeface(const Typeface&) = delete;
    Typeface& operator=(const Typeface&) = delete;

    _TTF_Font* at(int pixelSize);  // throws std::runtime_error naming the file when it cannot open

private:
    std::string path_;
    std::map<int, _TTF_Font*> fonts_;
};

struct TextStyle {
    float size = 20;        // picture units
    Paint fill;
    float outline = 0;      // picture units; 0 for none
    Rgba outlineColor{};
    float shadowOffset = 0; // picture units, down and right; 0 for none
    Rgba shadowColor{};
};

class Canvas {
public:
    Canvas(int width, int height, int scale, Typeface* typeface = nullptr);

    int width() const { return width_; }
    int height() const { return height_; }
    int scale() const { return scale_; }
    int pixelWidth() const { return width_ * scale_; }
    int pixelHeight() const { return height_ * scale_; }

    void fill(const Shape& shape, const Paint& paint);
    void fill(const Shape& shape, Rgba color);
    // Fills the shape and fades out over `radius` units outside it.
    void glow(const Shape& shape, Rgba color, float radius);
    // Centred on (cx, cy); shrinks the size as needed to keep the text within maxWidth.
    void text(const std::string& text, float cx, float cy, TextStyle style, float maxWidth = 0);

    // Runs `draw` with the origin moved to (x, y) and units enlarged by `zoom`, so a picture's
    // drawing function can be reused inside another picture.
    void placed(float x, float y, float zoom, const std::function<void(Canvas&)>& draw);

    Rgba pixel(int px, int py) const { return pixels_[static_cast<size_t>(py) * pixelWidth() + px]; }
    // Bilinear sample at pixel coordinates (pixel centres at .5), clamped at the edges.
    Rgba sample(float px, float py) const;
    void blend(int px, int py, Rgba color, float coverage);

    // Writes an RGBA PNG; throws std::runtime_error on failure.
    void savePng(const std::string& path) const;

private:
    // Calls fn(px, py, x, y) for the pixels within `reach` units of the shape.
    template <typename Fn>
    void eachPixel(const Shape& shape, float reach, Fn&& fn);
    void blitAlpha(const void* surface, int left, int top, const Paint& paint);

    int width_, height_, scale_;
    Typeface* typeface_;
    std::vector<Rgba> pixels_;
    float originX_ = 0, originY_ = 0, zoom_ = 1;
};

// Shapes.
Shape circle(float cx, float cy, float r);
Shape ellipse(float cx, float cy, float rx, float ry);
Shape roundedRect(float x0, float y0, float x1, float y1, float radius);
Shape capsule(float ax, float ay, float bx, float by, float radius);
Shape convexPolygon(std::vector<std::pair<float, float>> points);
Shape ring(float cx, float cy, float r, float thickness);
Shape halfPlane(float px, float py, float nx, float ny);  // inside where (p - point) . n < 0
Shape unite(Shape a, Shape b);
Shape intersect(Shape a, Shape b);
Shape subtract(Shape a, Shape b);
Shape grow(Shape a, float by);  // negative shrinks
Shape everywhere();

// Paints.
Paint solid(Rgba c);
// Colour stops along the line from (x0, y0) to (x1, y1).
Paint linear(float x0, float y0, float x1, float y1, std::vector<std::pair<float, Rgba>> stops);
Paint radial(float cx, float cy, float r, std::vector<std::pair<float, Rgba>> stops);
