/*
 * Holds the drawing code for each picture and the table that names and sizes them. A drawing
 * function works in 1x units from its picture's top left corner and paints from back to front, so
 * the order of its calls decides what covers what. Helpers take a look, a flag or a size so that
 * related pictures share one drawing, and larger scenes reuse the small ones through
 * Canvas::placed. Noise and random details come from fixed seeds, so the 1x and 2x versions show
 * the same grain, stones and bolts.
 */
#include "tools/assets/pictures.h"

#include "tools/assets/canvas.h"
#include "tools/assets/noise.h"

#include <cmath>
#include <cstdint>

namespace {

// Full-screen pictures are 360 x 570, centred on the 320 x 480 content area.
constexpr float kScreenW = 360, kScreenH = 570;
constexpr float kContentTop = 45;  // picture y of content y 0
constexpr float kPi = 3.14159265f;

// Shifts down from the content area to the picture: contentY(125) is 170. There is no such helper
// for x; the scenes use 180, the middle of both.
float contentY(float y) { return kContentTop + y; }

// Colours at namespace scope are built at start-up by hex, which reads no other global, so the
// order in which files are initialised does not matter.
const Rgba kInk = hex(0x1A1208);
const Rgba kWhite = hex(0xFFFFFF);

// ---------------------------------------------------------------- wood

// Grain runs along x (or along y when `alongX` is false): long streaks plus fine fibres.
Paint woodGrain(Rgba base, bool alongX, std::uint32_t seed)
{
    return [=](float x, float y) {
        // u runs along the grain and v across it. The low factor on u stretches the noise: the
        // widest streaks are about 1 / 0.06 = 17 units long and 1 / 0.55 = 1.8 wide.
        float u = alongX ? x : y, v = alongX ? y : x;
        float streak = fractalNoise(u * 0.06f, v * 0.55f, seed);
        float fibre = valueNoise(u * 0.35f, v * 2.2f, seed + 17);
        // The factor runs from 0.78 to 1.24, and shade clamps channels that pass 1. The two noises
        // use seeds 17 apart, clear of the four that fractalNoise takes.
        return shade(base, 0.78f + 0.36f * streak + 0.1f * fibre);
    };
}

// The colours and options that tell crates apart; frameWidth is in picture units and also sets
// where the inner panel starts.
struct CrateLook {
    Rgba border, frame, panel, seam, nail;
    float frameWidth;
    bool brace;
};

// A wooden crate: dark outline, a frame of four boards, three horizontal boards inside and,
// for the game piece, a diagonal brace.
void drawCrateBody(Canvas& c, float w, float h, const CrateLook& look)
{
    const float f = look.frameWidth;
    // The whole silhouette is filled first; the frame painted one unit inside leaves this colour
    // showing as the outline.
    c.fill(roundedRect(0, 0, w, h, 2.2f), look.border);
    Shape frame = roundedRect(1, 1, w - 1, h - 1, 1.4f);
    Paint along = woodGrain(look.frame, true, 11), across = woodGrain(look.frame, false, 12);
    c.fill(frame, [=](float x, float y) {
        // A point belongs to a side board when it is nearer the left or right edge than the top or
        // bottom. The boards therefore meet on 45-degree lines at the corners, like a mitred
        // frame.
        bool side = std::min(x, w - x) < std::min(y, h - y);
        return side ? across(x, y) : along(x, y);
    });
    // Light from the top left on the frame.
    c.fill(frame, linear(0, 0, w, h, {{0, hex(0xFFFFFF, 0.22f)}, {0.5f, hex(0xFFFFFF, 0)}, {1, hex(0x000000, 0.22f)}}));

    Shape panel = roundedRect(f, f, w - f, h - f, 0.6f);
    // The seam colour goes under the panel and one unit beyond it, so a thin dark line remains
    // where frame and panel meet.
    c.fill(grow(panel, 1.0f), look.seam);
    c.fill(panel, woodGrain(look.panel, true, 21));
    // Two lines split the panel into three boards. With h = 42 and a frame of 6 they lie at y = 16
    // and y = 26.
    for (int board = 1; board < 3; ++board) {
        float y = f + (h - 2 * f) * static_cast<float>(board) / 3;
        c.fill(intersect(roundedRect(f, y - 0.45f, w - f, y + 0.45f, 0), panel), withAlpha(look.seam, 0.8f));
    }
    // Shadow under the frame's inner edge, top and left.
    c.fill(intersect(panel, subtract(everywhere(), roundedRect(f + 1.6f, f + 1.6f, w + 10, h + 10, 0))),
           hex(0x000000, 0.22f));

    if (look.brace) {
        Shape brace = capsule(f, h - f, w - f, f, 3.6f);
        // A dark capsule of radius 3.6 under a wooden one of 2.7 leaves an edge of 0.9 on both
        // sides. Clipping to the panel keeps the brace from running over the frame.
        c.fill(intersect(brace, grow(panel, 0.5f)), look.seam);
        c.fill(intersect(capsule(f, h - f, w - f, f, 2.7f), panel), [=](float x, float y) {
            // Grain along the diagonal.
            return woodGrain(look.frame, true, 31)((x - y) * 0.7071f, (x + y) * 0.7071f);
        });
    }
    for (float nx : {3.3f, w - 3.3f})
        for (float ny : {3.3f, h - 3.3f}) {
            c.fill(circle(nx, ny, 1.05f), look.nail);
            // The glint sits up and to the left of the nail's centre, agreeing with the light on
            // the frame.
            c.fill(circle(nx - 0.3f, ny - 0.3f, 0.4f), hex(0xFFFFFF, 0.45f));
        }
}

const CrateLook kPieceCrate{hex(0x3A220F), hex(0xB8783C), hex(0x93592A), hex(0x4A2C12), hex(0x2A1A0C), 6, true};

void drawCrate6(Canvas& c) { drawCrateBody(c, 42, 42, kPieceCrate); }

// The lit target: the same crate in gold with light pouring out of its middle.
void drawCrate5(Canvas& c)
{
    const CrateLook lit{hex(0x8A4A00), hex(0xFFD046), hex(0xFFB020), hex(0xC06A00), hex(0x7A3A00), 6, true};
    drawCrateBody(c, 42, 42, lit);
    // Matches the frame shape in drawCrateBody, so the light covers the crate but leaves its dark
    // outline alone.
    Shape inside = roundedRect(1, 1, 41, 41, 1.4f);
    c.fill(inside, radial(21, 21, 24, {{0, hex(0xFFFFFF, 0.85f)}, {0.45f, hex(0xFFF3A0, 0.45f)}, {1, hex(0xFFE060, 0)}}));
    // A bright rim 1.4 units wide, running from 1 to 2.4 units inside the edge.
    c.fill(subtract(inside, roundedRect(2.4f, 2.4f, 39.6f, 39.6f, 1)), hex(0xFFF6B0, 0.8f));
}

// Level-select and slide buttons: a crate face with a clear middle for the label. Idle is dark
// enough for a white label; pressed is lighter and sunk in, for a dark label.
void drawCrate1(Canvas& c)
{
    const CrateLook idle{hex(0x2E1A0B), hex(0xA86A32), hex(0x7A4620), hex(0x3E240F), hex(0x24160A), 5, false};
    drawCrateBody(c, 40, 40, idle);
    // The sheen fades out at the middle, y = 20; below that the last stop holds, and its alpha is
    // 0.
    c.fill(roundedRect(1, 1, 39, 39, 1.4f), linear(0, 0, 0, 40, {{0, hex(0xFFFFFF, 0.12f)}, {0.5f, hex(0xFFFFFF, 0)}}));
}

void drawCrate2(Canvas& c)
{
    const CrateLook pressed{hex(0x3A2410), hex(0xD9A466), hex(0xC48E52), hex(0x6A4420), hex(0x3A2410), 5, false};
    drawCrateBody(c, 40, 40, pressed);
    Shape panel = roundedRect(5, 5, 35, 35, 0.6f);
    // A shadow falling from the frame over the top 7 units of the panel makes the face look pushed
    // in. The panel rectangle has to match the frame width of 5 given above.
    c.fill(panel, linear(0, 5, 0, 12, {{0, hex(0x000000, 0.35f)}, {1, hex(0x000000, 0)}}));
}

// Over a locked level button: the crate dimmed, a padlock on it.
void drawLock(Canvas& c)
{
    // Same rectangle and corner radius as a crate's outline, so the dimming covers the 40 x 40
    // button exactly. Being half transparent, it needs the crate drawn beneath it.
    c.fill(roundedRect(0, 0, 40, 40, 2.2f), hex(0x000000, 0.45f));
    Shape shackle = capsule(20, 15, 20, 22, 6.2f);
    // The difference of the grown and shrunk capsule is a closed band 3.4 wide. Its lower part
    // lies behind the body, which is drawn later, so only the arch shows.
    Shape shackleRing = subtract(grow(shackle, 1.7f), grow(shackle, -1.7f));
    c.fill(grow(shackleRing, 0.9f), kInk);
    c.fill(shackleRing, linear(14, 0, 26, 0, {{0, hex(0xE6E9EE)}, {0.5f, hex(0xA9B0BA)}, {1, hex(0x6E7782)}}));
    Shape body = roundedRect(10.5f, 19, 29.5f, 34, 3);
    c.fill(grow(body, 1), kInk);
    c.fill(body, linear(0, 19, 0, 34, {{0, hex(0xFFDB6E)}, {0.55f, hex(0xE8A92A)}, {1, hex(0xB37512)}}));
    c.fill(roundedRect(12, 20.2f, 28, 22.2f, 1), hex(0xFFFFFF, 0.45f));
    // The keyhole: a round hole joined to a slot that widens downwards.
    c.fill(unite(circle(20, 25.5f, 2.2f), convexPolygon({{19, 26}, {21, 26}, {22, 31}, {18, 31}})), hex(0x3A2406));
}

// ---------------------------------------------------------------- ball

void drawBall(Canvas& c, bool lit)
{
    if (lit) {
        c.fill(circle(20, 20, 19.9f), hex(0xC26A00));
        // The gradient's centre is up and left of the ball's, which makes the disc look round. It
        // lies 6.4 from the middle, so the farthest rim point is 18.8 + 6.4 = 25.2 away, right at
        // the last stop of the radius of 25.
        c.fill(circle(20, 20, 18.8f), radial(16, 15, 25, {{0, hex(0xFFFFFF)}, {0.3f, hex(0xFFF6B8)},
                                                          {0.62f, hex(0xFFD23A)}, {1, hex(0xFF9410)}}));
        c.fill(ring(20, 20, 17.6f, 1.6f), hex(0xFFF3A0, 0.55f));
    } else {
        c.fill(circle(20, 20, 19.9f), hex(0x18202B));
        c.fill(circle(20, 20, 18.8f), radial(15, 14, 27, {{0, hex(0xAFC0D2)}, {0.4f, hex(0x6A7E96)},
                                                          {0.85f, hex(0x34445A)}, {1, hex(0x28344A)}}));
        // A faint reflected rim from below.
        c.fill(subtract(circle(20, 20, 18.8f), circle(20, 17.5f, 18.6f)), hex(0x8FA6C0, 0.35f));
    }
    // A soft highlight. The gradient's radius of 7 is just over the ellipse's half width of 6.5,
    // so it has nearly faded out at the left and right ends.
    c.fill(ellipse(14, 12, 6.5f, 4.2f), radial(14, 12, 7, {{0, hex(0xFFFFFF, lit ? 0.9f : 0.7f)}, {1, hex(0xFFFFFF, 0)}}));
}

void drawBall2(Canvas& c) { drawBall(c, false); }
void drawBallLit(Canvas& c) { drawBall(c, true); }

// ---------------------------------------------------------------- planks and goal platforms
// Drawn for stretching: every detail runs along the length, the ends are short rounded caps.

struct PlankLook {
    // Colours from the top of the bar to the bottom. `wood` chooses grain instead of a groove, and
    // `lit` adds the glow.
    Rgba edge, top, body, bottom;
    bool wood;
    bool lit;
};

void drawPlank(Canvas& c, float w, const PlankLook& look)
{
    // The height is fixed at 10 and only the width varies, in step with the sizes in the picture
    // table.
    const float h = 10;
    c.fill(roundedRect(0, 0, w, h, 2.6f), look.edge);
    Shape inner = roundedRect(0.9f, 0.9f, w - 0.9f, h - 0.9f, 1.8f);
    // The gradient depends on y alone, so stretching the picture sideways leaves it unchanged.
    Paint profile = linear(0, 0.9f, 0, h - 0.9f, {{0, look.top}, {0.3f, look.body}, {0.75f, look.body}, {1, look.bottom}});
    Paint grain = woodGrain(hex(0xFFFFFF), true, 41);
    c.fill(inner, [=](float x, float y) {
        Rgba base = profile(x, y);
        if (!look.wood)
            return base;
        // The grain is made on white, so its red channel is the brightness itself, from 0.78 to 1
        // after clamping. The factor below then runs from about 0.95 to 1.04.
        float k = grain(x, y * 1.6f).r;
        return shade(base, 0.62f + 0.42f * k);
    });
    if (!look.wood) {
        // Rolled steel: a groove along the middle.
        c.fill(roundedRect(3, 5.6f, w - 3, 6.4f, 0.4f), hex(0x000000, look.lit ? 0.18f : 0.28f));
    }
    c.fill(capsule(2.6f, 2.1f, w - 2.6f, 2.1f, 0.55f), withAlpha(look.top, 0.9f));
    // Darker caps where the ends turn away from the light.
    c.fill(intersect(inner, unite(halfPlane(3.2f, 0, 1, 0), halfPlane(w - 3.2f, 0, -1, 0))), hex(0x000000, 0.18f));
    // Drawn last, so the light also washes over the end caps and the grain or groove.
    if (look.lit)
        c.glow(capsule(4, 5, w - 4, 5, 0.4f), hex(0xFFFFFF, 0.55f), 3.2f);
}

const PlankLook kWoodPlank{hex(0x3B230F), hex(0xE0A868), hex(0xAE7138), hex(0x6E4218), true, false};
const PlankLook kWoodPlankLit{hex(0x9A5600), hex(0xFFFBE0), hex(0xFFD452), hex(0xF09A18), true, true};
const PlankLook kSteelBar{hex(0x262C33), hex(0xDCE3EA), hex(0x8E99A6), hex(0x4E5864), false, false};
const PlankLook kSteelBarLit{hex(0x9A5C00), hex(0xFFFFFF), hex(0xFFE27A), hex(0xF0A828), false, true};

// Used both by the drawing functions and by the picture table, so that a plank always fills its
// canvas.
constexpr float kPlankW = 100, kLargePlankW = 160;

// Of each pair, the name with the 2 is the unlit picture and the one without it is lit, as with
// drawBall2 and drawBallLit.
void drawPlatform2(Canvas& c) { drawPlank(c, kPlankW, kWoodPlank); }
void drawPlatform(Canvas& c) { drawPlank(c, kPlankW, kWoodPlankLit); }
void drawPlatformLarge2(Canvas& c) { drawPlank(c, kLargePlankW, kSteelBar); }
void drawPlatformLarge(Canvas& c) { drawPlank(c, kLargePlankW, kSteelBarLit); }

// ---------------------------------------------------------------- triangle and pentagon
// The outlines are exactly the bodies' polygons, about the picture's centre.

void drawBlock(Canvas& c, Shape outline, float top, float bottom, Rgba edge, Rgba light, Rgba dark, std::uint32_t seed)
{
    // Three nested layers: the edge colour, a bevel starting 1.2 units in, and a face starting 4.2
    // units in, which leaves a 3-unit bevel. top and bottom must be the outline's own y range,
    // because both gradients span it.
    c.fill(outline, edge);
    c.fill(grow(outline, -1.2f), linear(0, top, 0, bottom, {{0, shade(light, 1.12f)}, {1, shade(dark, 0.85f)}}));
    Shape face = grow(outline, -4.2f);
    c.fill(face, [=](float x, float y) {
        float t = (y - top) / (bottom - top);
        float speckle = fractalNoise(x * 0.4f, y * 0.4f, seed);
        // Speckle changes the brightness by a tenth either way, from 0.9 to 1.1.
        return shade(mix(light, dark, t), 0.9f + 0.2f * speckle);
    });
    c.fill(subtract(grow(face, 0.6f), face), hex(0x000000, 0.18f));
}

void drawTriangle2(Canvas& c)
{
    // The 42 x 46 picture has its centre at (21, 23), and the corners land on (21, 4), (40, 42)
    // and (2, 42). That is where the 4 and 42 passed to drawBlock come from.
    const float cx = 21, cy = 23;
    Shape outline = convexPolygon({{cx + 0, cy - 19}, {cx + 19, cy + 19}, {cx - 19, cy + 19}});
    drawBlock(c, outline, 4, 42, hex(0x173F1C), hex(0x7FD66E), hex(0x2F8A35), 51);
}

void drawPentagon2(Canvas& c)
{
    const float cx = 21, cy = 21;
    // The highest point is at 21 - 18 = 3 and the lowest at 21 + 17 = 38, the range given to
    // drawBlock.
    Shape outline = convexPolygon({{cx + 0, cy - 18}, {cx + 19, cy - 5}, {cx + 12, cy + 17}, {cx - 12, cy + 17}, {cx - 19, cy - 5}});
    drawBlock(c, outline, 3, 38, hex(0x1C2160), hex(0x8E9CF2), hex(0x3E4BB0), 52);
}

// ---------------------------------------------------------------- spark

// A jagged stroke from a to b: `steps` segments, each bend pushed sideways at random.
Shape bolt(float ax, float ay, float bx, float by, int steps, float jitter, float width, Random& random)
{
    // The unit vector at right angles to the stroke, along which the bends are pushed. The two
    // ends must differ, or its length would be zero.
    float nx = -(by - ay), ny = bx - ax, len = std::hypot(nx, ny);
    nx /= len;
    ny /= len;
    // An empty shape: everything is far outside it, so the first unite yields just the first
    // segment.
    Shape shape = [](float, float) { return 1e9f; };
    float px = ax, py = ay;
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        // The final bend gets no offset, so the stroke ends exactly at b. Each call therefore
        // takes steps - 1 numbers from `random`, and changing `steps` alters whatever the caller
        // draws from it next.
        float off = i == steps ? 0 : random.between(-jitter, jitter);
        float qx = ax + (bx - ax) * t + nx * off, qy = ay + (by - ay) * t + ny * off;
        // The stroke narrows to half its width at the tip: with width 1.3 and four steps the radii
        // go from 1.14 to 0.65. Consecutive capsules share an end, so the bends have no gaps.
        shape = unite(shape, capsule(px, py, qx, qy, width * (1 - 0.5f * t)));
        px = qx;
        py = qy;
    }
    return shape;
}

void drawElectricity(Canvas& c)
{
    c.fill(circle(20, 20, 20), radial(20, 20, 20, {{0, hex(0xFFFFFF, 0.9f)}, {0.25f, hex(0xBFF2FF, 0.6f)},
                                                   {0.6f, hex(0x5FC8FF, 0.22f)}, {1, hex(0x3FA0FF, 0)}}));
    // Created inside the function so that both scales replay the same sequence.
    Random random(7);
    Shape bolts = [](float, float) { return 1e9f; };
    for (int i = 0; i < 7; ++i) {
        // The arms are 2 * pi / 7 = 0.9 radians apart and move by up to 0.3 each way, so
        // neighbours always keep at least 0.3 between their directions.
        float angle = 2 * kPi * static_cast<float>(i) / 7 + random.between(-0.3f, 0.3f);
        // A limit of 18.5 from the centre at 20 keeps the tips within the 40-unit picture.
        float reach = random.between(14, 18.5f);
        bolts = unite(bolts, bolt(20, 20, 20 + reach * std::cos(angle), 20 + reach * std::sin(angle), 4, 2.6f, 1.3f, random));
    }
    c.glow(bolts, hex(0x7FD8FF, 0.65f), 3);
    // Shrinking by 0.35 gives a white core inside the blue glow; the thinnest segment, radius
    // 0.65, still keeps 0.3.
    c.fill(grow(bolts, -0.35f), hex(0xFFFFFF));
    c.fill(circle(20, 20, 4.5f), radial(20, 20, 4.5f, {{0, hex(0xFFFFFF)}, {1, hex(0xE8FAFF, 0.6f)}}));
}

// ---------------------------------------------------------------- ground

void drawGround(Canvas& c)
{
    // Must equal the size given for ground.png in the table, as the gradient and the scatter of
    // stones are measured by it.
    constexpr float w = 400, h = 70;
    c.fill(everywhere(), [](float x, float y) {
        float t = y / h;
        Rgba earth = mix(hex(0x7A4A24), hex(0x3E2410), t);
        float clod = fractalNoise(x * 0.09f, y * 0.12f, 61);
        // Soil layers: a sine over y repeats about every 11.4 units, and slow noise along x shifts
        // its phase by up to 6 radians, so the bands wander instead of lying straight.
        float layer = 0.5f + 0.5f * std::sin(y * 0.55f + fractalNoise(x * 0.02f, 0, 62) * 6);
        return shade(earth, 0.82f + 0.28f * clod + 0.06f * layer);
    });
    Random random(63);
    for (int i = 0; i < 70; ++i) {
        // Stones start at y = 16, below the turf, whose depth is at most 8.5 + 3.2 + 1.5 = 13.2.
        float x = random.between(0, w), y = random.between(16, h - 2);
        float rx = random.between(1.2f, 3.2f), ry = rx * random.between(0.55f, 0.8f);
        Rgba stone = mix(hex(0x9C8A78), hex(0x5E4E40), random.uniform());
        // A shadow 0.6 lower goes down first, so that a dark crescent shows under the stone.
        c.fill(ellipse(x, y + 0.6f, rx, ry), hex(0x000000, 0.3f));
        c.fill(ellipse(x, y, rx, ry), radial(x - rx * 0.4f, y - ry * 0.5f, rx * 1.8f, {{0, shade(stone, 1.3f)}, {1, stone}}));
    }
    // Turf: flat on top (the ground's physics edge), ragged blades hanging into the earth.
    auto turfDepth = [](float x) {
        // A triangle wave 3.2 units long: 1 at x = 0, 0 at x = 1.6 and back to 1. The blades hang
        // lowest where it is 0, and noise gives them unequal lengths.
        float blade = std::abs(std::fmod(x, 3.2f) / 3.2f - 0.5f) * 2;
        return 8.5f + 3.2f * (1 - blade) * valueNoise(x * 0.31f, 0, 64) + 1.5f * valueNoise(x * 0.05f, 0, 65);
    };
    // The vertical gap overstates the distance to the slanting blades. Scaling by 0.6 brings it
    // closer to true distance, since eachPixel's margin for skipping tiles allows for functions
    // only a little too steep.
    Shape turf = [=](float x, float y) { return (y - turfDepth(x)) * 0.6f; };
    c.fill(grow(turf, 0.8f), hex(0x1F3D12, 0.6f));
    c.fill(turf, [](float x, float y) {
        Rgba green = mix(hex(0x8BD65A), hex(0x3F8A2A), std::clamp(y / 11, 0.0f, 1.0f));
        return shade(green, 0.88f + 0.24f * valueNoise(x * 0.7f, y * 0.3f, 66));
    });
    // Runs one unit past both sides, so the strip has no softened ends at the picture's edges.
    c.fill(roundedRect(-1, 0, w + 1, 1.6f, 0), hex(0xC8F29A, 0.8f));
}

// ---------------------------------------------------------------- buttons

// A glossy green button face. Pressed: darker, sunk by a unit, no shadow.
void drawButtonFace(Canvas& c, const std::function<Shape(float dy)>& outline, float top, float bottom, bool pressed)
{
    // The outline is a function of its vertical shift, so one description serves the shadow at
    // 1.3, the raised face at 0 and the pressed face at 1.
    float dy = pressed ? 1.0f : 0.0f;
    if (!pressed)
        c.fill(outline(1.3f), hex(0x000000, 0.35f));
    Shape edge = outline(dy);
    c.fill(edge, hex(0x123F17));
    Shape body = grow(edge, -1.6f);
    if (pressed)
        c.fill(body, linear(0, top, 0, bottom, {{0, hex(0x2C7A30)}, {1, hex(0x3E9A40)}}));
    else
        c.fill(body, linear(0, top, 0, bottom, {{0, hex(0x7ADB6C)}, {0.5f, hex(0x3BA844)}, {1, hex(0x24782C)}}));
    float mid = (top + bottom) / 2;
    // The gloss covers the part of the body above a line near the middle. For a face from 3 to 66
    // the middle is 34.5, so the line is at 32.5, or 33.5 when pressed.
    c.fill(intersect(grow(body, -1.5f), halfPlane(0, mid + dy - 2, 0, 1)),
           linear(0, top, 0, mid, {{0, hex(0xFFFFFF, pressed ? 0.12f : 0.38f)}, {1, hex(0xFFFFFF, 0.04f)}}));
}

void drawMenuButton(Canvas& c, bool pressed)
{
    // The last numbers repeat the unshifted outline's top and bottom for the gradients. The idle
    // shadow ends at 67.3, inside the 70-unit picture.
    drawButtonFace(c, [](float dy) { return roundedRect(3, 3 + dy, 67, 66 + dy, 15); }, 3, 66, pressed);
}

void drawPlayBtn(Canvas& c) { drawMenuButton(c, false); }
void drawPlayBtnOver(Canvas& c) { drawMenuButton(c, true); }

Shape speaker()
{
    // A box joined to a cone that widens to the right; they overlap between x = 24 and 26, so no
    // seam shows.
    return unite(roundedRect(16, 28, 26, 42, 1.5f), convexPolygon({{24, 28}, {37, 17}, {37, 53}, {24, 42}}));
}

void drawSoundButton(Canvas& c, bool on)
{
    drawMenuButton(c, false);
    Shape icon = speaker();
    if (on) {
        const float cx = 34, cy = 35, half = 0.85f;  // waves span +-half radians
        // The two half planes keep points right of (cx, cy) whose direction is within 0.85
        // radians, about 49 degrees, of straight right. Cutting the full rings with this wedge
        // leaves the arcs.
        Shape wedge = intersect(halfPlane(cx, cy, -std::sin(half), -std::cos(half)), halfPlane(cx, cy, -std::sin(half), std::cos(half)));
        for (float r : {10.0f, 17.0f})
            icon = unite(icon, intersect(ring(cx, cy, r, 3.4f), wedge));
    }
    // The waves have already been joined to the icon, so the dark border follows speaker and waves
    // as one outline.
    c.fill(grow(icon, 1.2f), hex(0x0E3312, 0.55f));
    c.fill(icon, kWhite);
    // The slash comes after the white icon so that it crosses over it.
    if (!on) {
        Shape slash = capsule(17, 17, 53, 53, 3.2f);
        c.fill(grow(slash, 1.3f), hex(0x3A0606));
        c.fill(slash, linear(0, 17, 0, 53, {{0, hex(0xFF6A5A)}, {1, hex(0xD0201A)}}));
    }
}

void drawSoundBtn(Canvas& c) { drawSoundButton(c, true); }
void drawSoundBtnOff(Canvas& c) { drawSoundButton(c, false); }

void drawPauseButton(Canvas& c, bool pressed)
{
    // The circle spans 14.2 - 13.6 = 0.6 to 27.8, the range passed for the gradients. With the
    // shadow it ends at 29.1, inside the 30-unit picture.
    drawButtonFace(c, [](float dy) { return circle(15, 14.2f + dy, 13.6f); }, 0.6f, 27.8f, pressed);
    // The bars need the same one-unit drop as drawButtonFace gives the face, or they would shift
    // against it when pressed.
    float dy = pressed ? 1.0f : 0.0f;
    Shape bars = unite(roundedRect(9.6f, 8 + dy, 13.4f, 20.6f + dy, 1), roundedRect(16.6f, 8 + dy, 20.4f, 20.6f + dy, 1));
    c.fill(grow(bars, 0.9f), hex(0x0E3312, 0.5f));
    c.fill(bars, kWhite);
}

void drawPauseBtn(Canvas& c) { drawPauseButton(c, false); }
void drawPauseBtnOver(Canvas& c) { drawPauseButton(c, true); }

// ---------------------------------------------------------------- full-screen pictures

void sky(Canvas& c, std::vector<std::pair<float, Rgba>> stops)
{
    c.fill(everywhere(), linear(0, 0, 0, kScreenH, std::move(stops)));
}

Shape cloudShape(float cx, float cy, float w)
{
    // All measures are fractions of the width w, so clouds of any size keep their form. The base's
    // corner radius is half its height of 0.2 * w, which gives it fully round ends.
    Shape s = roundedRect(cx - 0.5f * w, cy - 0.02f * w, cx + 0.5f * w, cy + 0.18f * w, 0.1f * w);
    s = unite(s, circle(cx - 0.25f * w, cy, 0.2f * w));
    s = unite(s, circle(cx + 0.02f * w, cy - 0.08f * w, 0.27f * w));
    return unite(s, circle(cx + 0.28f * w, cy + 0.01f * w, 0.17f * w));
}

void cloud(Canvas& c, float cx, float cy, float w, float alpha)
{
    // The gradient runs from the top of the tallest puff, 0.08 + 0.27 = 0.35 of the width above
    // cy, to the bottom of the base. As the puffs are one united shape, a translucent cloud shows
    // no darker or denser overlaps.
    c.fill(cloudShape(cx, cy, w), linear(0, cy - 0.35f * w, 0, cy + 0.18f * w,
                                         {{0, hex(0xFFFFFF, alpha)}, {1, hex(0xD8E6F2, alpha)}}));
}

// Rolling hills: filled below a wavy line around `base`.
void hills(Canvas& c, float base, float height, float period, std::uint32_t seed, Rgba color)
{
    Shape below = [=](float x, float y) {
        // The crest lies between `base` and 1.6 * height above it: base 440 with height 18 reaches
        // up to 411.2 at most. The seed shifts the wave as well as choosing the noise, so two
        // ranges do not run in parallel.
        float top = base - height * (0.5f + 0.5f * std::sin(x * 2 * kPi / period + static_cast<float>(seed))) -
                    height * 0.6f * fractalNoise(x * 0.01f, 0, seed);
        // y grows downwards, so points below the crest come out negative, that is, inside. The 0.9
        // allows for the slope, where a vertical gap exceeds the true distance.
        return (top - y) * 0.9f;
    };
    c.fill(below, color);
}

Shape boltShape(float x0, float y0, float x1, float y1, std::uint64_t seed)
{
    Random random(seed);
    // The trunk draws its numbers first and the branch carries on from the same generator, so a
    // change to the trunk's step count also reshapes the branch.
    Shape main = bolt(x0, y0, x1, y1, 7, 12, 2.2f, random);
    // The branch leaves from 45% along the straight line between the ends, not from a bend. From
    // (40, 20) to (70, 200) it runs from (53.5, 101) to (83.5, 164).
    float bx = x0 + (x1 - x0) * 0.45f, by = y0 + (y1 - y0) * 0.45f;
    return unite(main, bolt(bx, by, bx + (x1 - x0) * 0.4f + 18, by + (y1 - y0) * 0.35f, 4, 7, 1.3f, random));
}

void lightning(Canvas& c, float x0, float y0, float x1, float y1, std::uint64_t seed)
{
    Shape shape = boltShape(x0, y0, x1, y1, seed);
    c.glow(shape, hex(0x8FD0FF, 0.28f), 10);
    // Shrunk by 0.6 so that a thin bright core stands inside the blue glow.
    c.fill(grow(shape, -0.6f), hex(0xF4FBFF, 0.95f));
}

TextStyle titleStyle(float size)
{
    TextStyle style;
    style.size = size;
    // The gradient spans y = 0 to `size`, so the text has to be drawn with the origin at its top,
    // as title and endPicture arrange through placed.
    style.fill = linear(0, 0, 0, size, {{0, hex(0xFFF8C0)}, {1, hex(0xFFB020)}});
    style.outline = size * 0.055f;
    style.outlineColor = hex(0x2A1600);
    style.shadowOffset = size * 0.06f;
    style.shadowColor = hex(0x000000, 0.5f);
    return style;
}

// The title is drawn in place so its gradient follows the letters.
void title(Canvas& c, const std::string& text, float cx, float cy, float size, float maxWidth)
{
    // Moves the origin to half a size above cy and draws at size / 2, which puts the text's middle
    // back on cy. x is not moved, so cx goes through unchanged.
    c.placed(0, cy - size / 2, 1, [&](Canvas& local) { local.text(text, cx, size / 2, titleStyle(size), maxWidth); });
}

void plainText(Canvas& c, const std::string& text, float cx, float cy, float size, Rgba fill)
{
    TextStyle style;
    style.size = size;
    style.fill = solid(fill);
    // An outline but no shadow, as shadowOffset stays 0. No maximum width is passed, so the text
    // is drawn at the full size asked for.
    style.outline = size * 0.06f;
    style.outlineColor = hex(0x0A0A14, 0.9f);
    c.text(text, cx, cy, style);
}

// The game's own scene in miniature: a glowing goal with a crate stack and the lit ball on top.
void stackScene(Canvas& c, float cx, float platformTop)
{
    c.fill(ellipse(cx, platformTop - 50, 90, 110), radial(cx, platformTop - 50, 100, {{0, hex(0xFFD060, 0.16f)}, {1, hex(0xFFD060, 0)}}));
    // The 100-unit plank at zoom 1.2 is 120 wide, so starting 60 to the left centres it on cx.
    c.placed(cx - 60, platformTop, 1.2f, [](Canvas& p) { drawPlank(p, 100, kWoodPlankLit); });
    // Heights add up from the platform: a crate of 42, a second to 84, then the 40-unit ball to
    // 124. The upper two pieces are moved 6 to the right to look casually stacked.
    c.placed(cx - 21, platformTop - 42, 1, drawCrate6);
    c.placed(cx - 21 + 6, platformTop - 84, 1, drawCrate6);
    c.placed(cx - 20 + 6, platformTop - 124, 1, drawBallLit);
}

void drawMainMenu(Canvas& c)
{
    sky(c, {{0, hex(0x0A1126)}, {0.55f, hex(0x1D3159)}, {1, hex(0x34527F)}});
    lightning(c, 40, 20, 70, 200, 71);
    lightning(c, 330, 10, 300, 170, 72);
    // Painted before the title, so the warm glow lies behind the letters and over the lightning.
    c.glow(ellipse(180, contentY(125), 120, 30), hex(0xFFC040, 0.14f), 50);
    title(c, "Kelvora", 180, contentY(125), 70, 300);
    stackScene(c, 180, contentY(350));
    // These crests reach no higher than 411.2, and the plank ends at 395 + 12 = 407, so the hills
    // stay below the scene.
    hills(c, contentY(395), 18, 260, 73, hex(0x14223D));
    hills(c, contentY(430), 14, 180, 74, hex(0x0D182E));
}

void drawBg1(Canvas& c)
{
    sky(c, {{0, hex(0x0E1830)}, {0.6f, hex(0x1E3864)}, {1, hex(0x2C5586)}});
    // Soft rays from above, faint enough to keep the crate grid easy to read.
    for (int i = 0; i < 9; ++i) {
        // Nine rays fan out from a point above the picture, from -0.9 to 0.9 radians off straight
        // down. At 700 units long they end outside the picture. Each is filled separately, so they
        // brighten where they overlap near the source.
        float a = -0.9f + 0.225f * static_cast<float>(i);
        float ex = 180 + 700 * std::sin(a), ey = -60 + 700 * std::cos(a);
        c.fill(capsule(180, -60, ex, ey, 14), hex(0xFFFFFF, 0.03f));
    }
    Random random(81);
    // Small dots confined to the top 300 units, clear of the hills drawn afterwards.
    for (int i = 0; i < 40; ++i)
        c.fill(circle(random.between(0, kScreenW), random.between(0, 300), random.between(0.5f, 1.3f)),
               hex(0xFFFFFF, random.between(0.25f, 0.7f)));
    hills(c, contentY(415), 18, 220, 82, hex(0x182C50));
    hills(c, contentY(455), 12, 150, 83, hex(0x101E38));
}

void drawBackground(Canvas& c)
{
    sky(c, {{0, hex(0x1E4B88)}, {0.35f, hex(0x3F7FC2)}, {0.8f, hex(0xA9D8F2)}, {1, hex(0xD6F0FA)}});
    // The glow fills its circle as well as the halo around it, so this one call makes both the sun
    // and its haze.
    c.glow(circle(292, contentY(70), 16), hex(0xFFF4C8, 0.55f), 60);
    // Clouds lower in the picture are fainter. Hills follow last and from far to near, so the
    // nearer range covers the farther one.
    cloud(c, 70, contentY(120), 90, 0.55f);
    cloud(c, 285, contentY(200), 110, 0.45f);
    cloud(c, 150, contentY(290), 70, 0.35f);
    hills(c, contentY(440), 22, 300, 91, hex(0x8CBFB4));
    hills(c, contentY(462), 16, 190, 92, hex(0x6AA68A));
}

void darkScreen(Canvas& c)
{
    sky(c, {{0, hex(0x0A1024)}, {0.5f, hex(0x17284A)}, {1, hex(0x0A1024)}});
    // A faint light centred on the content area, over the vertical gradient; at a distance of 330
    // it has faded to nothing.
    c.fill(everywhere(), radial(180, contentY(240), 330, {{0, hex(0x3A5A90, 0.35f)}, {1, hex(0x3A5A90, 0)}}));
}

void drawSplash(Canvas& c)
{
    darkScreen(c);
    lightning(c, 60, 30, 95, 230, 101);
    lightning(c, 310, 40, 280, 210, 102);
    c.glow(ellipse(180, contentY(170), 120, 30), hex(0xFFC040, 0.16f), 50);
    title(c, "Kelvora", 180, contentY(170), 72, 300);
    // The glow's centre is that of the ball drawn next: 160 + 20 = 180 and 255 + 20 = 275. Move
    // both together.
    c.glow(circle(180, contentY(275), 22), hex(0xFFD060, 0.25f), 26);
    c.placed(160, contentY(255), 1, drawBallLit);
    plainText(c, "Loading", 180, contentY(420), 18, hex(0xC8D6F0));
}

void drawLoading(Canvas& c)
{
    darkScreen(c);
    plainText(c, "Loading", 180, contentY(215), 40, kWhite);
    // Three crates, the first one lit.
    c.placed(180 - 21 - 50, contentY(255), 1, drawCrate5);
    // Spacing is 50 for crates 42 wide, which leaves gaps of 8; subtracting 21 centres the middle
    // one on 180.
    c.placed(180 - 21, contentY(255), 1, drawCrate6);
    c.placed(180 - 21 + 50, contentY(255), 1, drawCrate6);
}

// End pictures: the level dimmed, a panel holding the verdict above the row of buttons.
void endPicture(Canvas& c, const std::string& verdict, bool won)
{
    // There is no opaque background here: the picture stays partly transparent, so whatever it is
    // laid over shows through, darkened.
    c.fill(everywhere(), hex(0x050A18, 0.55f));
    Shape panel = roundedRect(40, contentY(85), 320, contentY(315), 18);
    c.fill(grow(panel, 3), hex(0x000000, 0.4f));
    c.fill(panel, won ? linear(0, contentY(85), 0, contentY(315), {{0, hex(0x2F6A3A)}, {1, hex(0x173A22)}})
                      : linear(0, contentY(85), 0, contentY(315), {{0, hex(0x7A2A26)}, {1, hex(0x3E1414)}}));
    // The panel less itself shrunk by 3 leaves a 3-unit border inside its edge.
    c.fill(subtract(panel, grow(panel, -3)), won ? hex(0xFFD24A) : hex(0xE0A090));
    TextStyle style = titleStyle(38);
    if (!won)
        style.fill = linear(0, 0, 0, 38, {{0, hex(0xFFFFFF)}, {1, hex(0xFFB0A0)}});
    // Done directly rather than through title, because the style may have had its fill replaced.
    // 19 is half the size of 38, for the gradient's sake, and the limit of 260 leaves 10 units on
    // each side of the 280-unit panel.
    c.placed(0, contentY(150) - 19, 1, [&](Canvas& local) { local.text(verdict, 180, 19, style, 260); });
    if (won) {
        c.glow(circle(180, contentY(205), 18), hex(0xFFE070, 0.35f), 18);
        // Subtracting 21, half a crate, from both coordinates centres it on the glow.
        c.placed(180 - 21, contentY(205) - 21, 1, drawCrate5);
    } else {
        c.placed(180 - 21, contentY(205) - 21, 1, drawCrate6);
    }
}

void drawLevelComplete(Canvas& c) { endPicture(c, "Level Complete", true); }
void drawLevelFailed(Canvas& c) { endPicture(c, "Level Failed", false); }

} // namespace

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<Picture>& pictures()
{
    // Sizes are in 1x units and must agree with the coordinates inside the drawing functions.
    // Names must end in a four-character extension, which doubleName cuts off to form the @2x
    // name, and the contact sheet looks up its stretched pictures by these names. A width of 360
    // makes the sheet treat a picture as full-screen.
    static const std::vector<Picture> all{
        {"splashscreen.png", 360, 570, drawSplash},
        {"loading.png", 360, 570, drawLoading},
        {"mainmenu.png", 360, 570, drawMainMenu},
        {"bg1.png", 360, 570, drawBg1},
        {"background.png", 360, 570, drawBackground},
        {"ground.png", 400, 70, drawGround},
        {"playbtn.png", 70, 70, drawPlayBtn},
        {"playbtn-over.png", 70, 70, drawPlayBtnOver},
        {"soundbtn.png", 70, 70, drawSoundBtn},
        {"soundbtn-off.png", 70, 70, drawSoundBtnOff},
        {"crate1.png", 40, 40, drawCrate1},
        {"crate2.png", 40, 40, drawCrate2},
        {"LevelBtnLock.png", 40, 40, drawLock},
        {"pausebtn.png", 30, 30, drawPauseBtn},
        {"pausebtn-over.png", 30, 30, drawPauseBtnOver},
        {"crate5.png", 42, 42, drawCrate5},
        {"crate6.png", 42, 42, drawCrate6},
        {"ball.png", 40, 40, drawBallLit},
        {"ball2.png", 40, 40, drawBall2},
        {"platform.png", static_cast<int>(kPlankW), 10, drawPlatform},
        {"platform2.png", static_cast<int>(kPlankW), 10, drawPlatform2},
        {"platformLarge.png", static_cast<int>(kLargePlankW), 10, drawPlatformLarge},
        {"platformLarge2.png", static_cast<int>(kLargePlankW), 10, drawPlatformLarge2},
        {"triangle2.png", 42, 46, drawTriangle2},
        {"pentagon2.png", 42, 42, drawPentagon2},
        {"electricity.png", 40, 40, drawElectricity},
        {"levelcompletion.png", 360, 570, drawLevelComplete},
        {"levelFailed.png", 360, 570, drawLevelFailed},
    };
    return all;
}
