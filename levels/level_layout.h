#pragma once
// The data of one level: what stands on the goal platform, in creation order, with each
// body's placement rule. No start position is written as coordinates; placement.h resolves
// the rules against the bodies made before.
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace levels {

enum class BodyKind { crate, plank, triangle, pentagon, target };
enum class TargetKind { crateTarget, ballTarget };
enum class PlatformKind { standardPlatform, largePlatform };
enum class CheckVariant { crateCheck, ballCheck };
enum class UnlockRule { unlockIfCurrentOrZero, unlockIfCurrent, noUnlock };
enum class XBase { fixedX, centreX, refX };
enum class YRule { restOn, standOnEnd };

struct ShapeVertex {
    double x, y;
};

// A convex outline about the body's centre, content units, y down, top vertex first and the
// others clockwise on screen.
struct ShapeTable {
    std::string_view name;
    std::array<ShapeVertex, 5> vertices;
    std::size_t count;
    constexpr std::span<const ShapeVertex> points() const { return {vertices.data(), count}; }
};

inline constexpr ShapeTable pentagonShape{
    "pentagonShape", {{{0, -18}, {19, -5}, {12, 17}, {-12, 17}, {-19, -5}}}, 5};
inline constexpr ShapeTable triangleShape19{
    "triangleShape19", {{{0, -19}, {19, 19}, {-19, 19}}}, 3};
inline constexpr ShapeTable triangleShape15{
    "triangleShape15", {{{0, -17}, {18, 15}, {-19, 15}}}, 3};
inline constexpr ShapeTable triangleShape17{
    "triangleShape17", {{{0, -17}, {18, 17}, {-19, 17}}}, 3};

// An optional material value; unset means the physics engine's default.
struct Material {
    bool set = false;
    double value = 0;
    constexpr Material() = default;
    constexpr Material(double v) : set(true), value(v) {}  // NOLINT: reads like the tables
};

inline constexpr double ballRadius = 19;

struct LayoutBody {
    std::string_view id;
    BodyKind kind = BodyKind::crate;
    std::string_view picture;  // empty for the target: its frames follow targetKind
    int width = 0, height = 0;
    // x = base + xRefWidths * xRef.reportedWidth + xOwnWidths * width + xOffset
    XBase xBase = XBase::fixedX;
    std::string_view xRef;
    double xRefWidths = 0, xOwnWidths = 0, xOffset = 0;
    YRule yRule = YRule::restOn;
    std::string_view yRef;
    int ySink = 0;
    int rotation = 0;  // degrees, clockwise, applied after placement
    bool isStatic = false;
    Material density, friction, bounce;
    const ShapeTable* shape = nullptr;
    Material radius;
};

struct LevelLayout {
    int levelNumber = 0;
    TargetKind targetKind = TargetKind::crateTarget;
    PlatformKind platformKind = PlatformKind::standardPlatform;
    int platformWidth = 0;
    std::span<const LayoutBody> bodies;
    std::span<const std::string_view> dragIds;
    CheckVariant checkVariant = CheckVariant::crateCheck;
    bool debugPrints = false;
    UnlockRule unlockRule = UnlockRule::unlockIfCurrent;
    bool hasNextLevel = true;
};

// The layout of level n (1 to 75), or null where none has been written.
const LevelLayout* layoutFor(int levelNumber);

}  // namespace levels
