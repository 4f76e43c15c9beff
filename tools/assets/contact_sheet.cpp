/*
 * Lays pictures out in rows on one large canvas and writes it as a PNG. Layout comes first: Flow
 * turns the pictures into Placements in three groups (ordinary, stretched, full-screen), because
 * the sheet's height must be known before its canvas exists. The second pass then draws each
 * placement with a checkerboard, the resampled picture and its label. The Placements hold plain
 * pointers, so the caller's canvases must stay alive throughout the call.
 */
#include "tools/assets/contact_sheet.h"

#include "tools/assets/canvas.h"

#include <algorithm>
#include <cmath>

namespace {

// A full-screen cell is 720 + 24 = 744 pixels; four of them after the 24-pixel left margin end
// exactly at 3000, which Flow::add still accepts.
constexpr int kSheetWidth = 3000;  // four full-screen pictures at 2x side by side
constexpr int kGap = 24;
constexpr int kLabelHeight = 30;

struct Placement {
    const Canvas* picture;
    std::string label;
    int x, y, w, h;  // sheet pixels
    bool fullScreen;
};

// The sizes at which the game stretches pictures away from their own size (1x units).
struct Stretch {
    const char* name;
    int w, h;
};
const Stretch kStretches[] = {
    {"platform2.png", 40, 10},      {"platform2.png", 210, 10},      {"platform.png", 40, 10},
    {"platform.png", 210, 10},      {"platformLarge2.png", 40, 10}, {"platformLarge2.png", 210, 10},
    {"platformLarge.png", 40, 10}, {"platformLarge.png", 210, 10},  {"crate1.png", 50, 30},
    {"crate2.png", 50, 30},         {"playbtn.png", 50, 30},         {"playbtn-over.png", 50, 30},
};

// Places cells from left to right and wraps when one would cross the right edge. x_ and y_ are the
// next cell's corner, and rowHeight_ is the tallest cell of the open row.
class Flow {
public:
    void add(std::vector<Placement>& out, const Canvas* picture, std::string label, int w, int h, bool fullScreen)
    {
        // Small pictures get a cell at least 170 wide so that labels have room, and are centred in
        // it: an 80-pixel picture has a 194-pixel cell and starts (194 - 24 - 80) / 2 = 45 in.
        int cell = std::max(w, 170) + kGap;
        if (x_ + cell > kSheetWidth) {
            newRow();
        }
        out.push_back({picture, std::move(label), x_ + (cell - kGap - w) / 2, y_, w, h, fullScreen});
        x_ += cell;
        rowHeight_ = std::max(rowHeight_, h + kLabelHeight + kGap);
    }
    void newRow()
    {
        // An empty row is left alone, so calling this between groups adds no blank space when a
        // group placed nothing.
        if (x_ > kGap) {
            y_ += rowHeight_;
            x_ = kGap;
            rowHeight_ = 0;
        }
    }
    int bottom() const { return y_ + rowHeight_; }

private:
    int x_ = kGap, y_ = kGap, rowHeight_ = 0;
};

} // namespace

void writeContactSheet(const std::vector<std::pair<std::string, const Canvas*>>& pictures2x, Typeface& typeface,
                       const std::string& path)
{
    std::vector<Placement> placements;
    Flow flow;
    // Recognised by the 1x width alone, so a picture 360 units wide is treated as full-screen
    // whatever its height.
    auto isFullScreen = [](const Canvas* c) { return c->width() == 360; };
    for (const auto& [name, picture] : pictures2x)
        if (!isFullScreen(picture))
            flow.add(placements, picture, name, picture->pixelWidth(), picture->pixelHeight(), false);
    flow.newRow();
    // Names absent from pictures2x simply add nothing. Sizes are doubled because the sheet shows
    // everything at 2x.
    for (const Stretch& stretch : kStretches)
        for (const auto& [name, picture] : pictures2x)
            if (name == stretch.name)
                flow.add(placements, picture, name + " " + std::to_string(stretch.w) + "x" + std::to_string(stretch.h),
                         stretch.w * 2, stretch.h * 2, false);
    flow.newRow();
    for (const auto& [name, picture] : pictures2x)
        if (isFullScreen(picture))
            flow.add(placements, picture, name, picture->pixelWidth(), picture->pixelHeight(), true);

    // Scale 1 makes a sheet unit one pixel, so Placement coordinates serve both fill and blend.
    Canvas sheet(kSheetWidth, flow.bottom(), 1, &typeface);
    sheet.fill(everywhere(), hex(0xF2F2EE));
    TextStyle label;
    label.size = 15;
    label.fill = solid(hex(0x202020));
    for (const Placement& p : placements) {
        // A checkerboard behind each picture shows its transparent parts.
        sheet.fill(roundedRect(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.x + p.w),
                               static_cast<float>(p.y + p.h), 0),
                   [](float x, float y) {
                       // Squares of 8 pixels, counted from the sheet's corner: (10, 3) falls in
                       // column 1, row 0, an odd sum, so it is dark.
                       bool dark = (static_cast<int>(std::floor(x / 8)) + static_cast<int>(std::floor(y / 8))) % 2 != 0;
                       return dark ? hex(0xC8C8C8) : hex(0xFFFFFF);
                   });
        // Source pixels per sheet pixel. A 200-pixel plank shown 80 wide gives 2.5, so the first
        // column samples at 1.25; at natural size the ratio is 1 and sample returns the pixels as
        // they are.
        const float sx = static_cast<float>(p.picture->pixelWidth()) / static_cast<float>(p.w);
        const float sy = static_cast<float>(p.picture->pixelHeight()) / static_cast<float>(p.h);
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x)
                sheet.blend(p.x + x, p.y + y,
                            p.picture->sample((static_cast<float>(x) + 0.5f) * sx, (static_cast<float>(y) + 0.5f) * sy), 1);
        if (p.fullScreen) {
            // The 320 x 480 area sits 20 and 45 units inside a 360 x 570 picture, hence 40, 90,
            // 640 and 960 at 2x.
            auto x0 = static_cast<float>(p.x + 40), y0 = static_cast<float>(p.y + 90);
            Shape frame = roundedRect(x0, y0, x0 + 640, y0 + 960, 0);
            // Growing and shrinking by 1 leaves a line two pixels wide centred on the area's edge.
            sheet.fill(subtract(grow(frame, 1), grow(frame, -1)), hex(0xFF00FF, 0.7f));
        }
        sheet.text(p.label, static_cast<float>(p.x) + static_cast<float>(p.w) / 2,
                   static_cast<float>(p.y + p.h) + kLabelHeight / 2.0f, label);
    }
    sheet.savePng(path);
}
