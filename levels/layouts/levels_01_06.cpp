#include "levels/layout_rows.h"
#include "levels/layouts/layout_ranges.h"

namespace levels::layouts {
namespace {

using namespace rows;

// Level 1: one column at the platform's centre; c2 drawn upside down.
constexpr LayoutBody level1Bodies[] = {
    //  id        kind     picture                    size     x      y                  rot  physics
    row("c1",     crate,   "crate6.png",              42, 42,  "160", "restOn platform", 0,   "default"),
    row("c2",     crate,   "crate6.png",              42, 42,  "160", "restOn c1",       180, "default"),
    row("object", target,  "crate6.png / crate5.png", 42, 42,  "160", "restOn c2",       0,   "per targetKind"),
};
constexpr std::string_view level1Drag[] = {"c1", "c2"};

// Level 2: the stack zigzags by 20 each way.
constexpr LayoutBody level2Bodies[] = {
    //  id        kind     picture                    size     x      y                  rot  physics
    row("c1",     crate,   "crate6.png",              42, 42,  "140", "restOn platform", 0,   "default"),
    row("c2",     crate,   "crate6.png",              42, 42,  "160", "restOn c1",       180, "default"),
    row("object", target,  "crate6.png / crate5.png", 42, 42,  "140", "restOn c2",       0,   "per targetKind"),
};
constexpr std::string_view level2Drag[] = {"c1", "c2"};

// Level 3: one column of three crates at the platform's centre.
constexpr LayoutBody level3Bodies[] = {
    //  id        kind     picture                    size     x      y                  rot  physics
    row("c1",     crate,   "crate6.png",              42, 42,  "160", "restOn platform", 0,   "default"),
    row("c2",     crate,   "crate6.png",              42, 42,  "160", "restOn c1",       180, "default"),
    row("c3",     crate,   "crate6.png",              42, 42,  "160", "restOn c2",       90,  "default"),
    row("object", target,  "crate6.png / crate5.png", 42, 42,  "160", "restOn c3",       0,   "per targetKind"),
};
constexpr std::string_view level3Drag[] = {"c1", "c2", "c3"};

// Level 4: a column zigzagging by 20 to the right and back.
constexpr LayoutBody level4Bodies[] = {
    //  id        kind     picture                    size     x      y                  rot  physics
    row("c1",     crate,   "crate6.png",              42, 42,  "160", "restOn platform", 0,   "default"),
    row("c2",     crate,   "crate6.png",              42, 42,  "180", "restOn c1",       180, "default"),
    row("c3",     crate,   "crate6.png",              42, 42,  "160", "restOn c2",       90,  "default"),
    row("object", target,  "crate6.png / crate5.png", 42, 42,  "180", "restOn c3",       0,   "per targetKind"),
};
constexpr std::string_view level4Drag[] = {"c1", "c2", "c3"};

// Level 5: c1 and c2 side by side on the platform, overlapping by 2 (the physics pushes them
// apart); c3 is placed on c2 but lies across both, whose tops are level.
constexpr LayoutBody level5Bodies[] = {
    //  id        kind     picture                    size     x      y                  rot  physics
    row("c1",     crate,   "crate6.png",              42, 42,  "140", "restOn platform", 0,   "default"),
    row("c2",     crate,   "crate6.png",              42, 42,  "180", "restOn platform", 180, "default"),
    row("c3",     crate,   "crate6.png",              42, 42,  "160", "restOn c2",       90,  "default"),
    row("object", target,  "crate6.png / crate5.png", 42, 42,  "160", "restOn c3",       0,   "per targetKind"),
};
constexpr std::string_view level5Drag[] = {"c1", "c2", "c3"};

// Level 6: the stack of level 3 with the ball on top; its circle is 1 smaller than its
// picture, so it starts 1 above c3 and drops onto it.
constexpr LayoutBody level6Bodies[] = {
    //  id        kind     picture                    size     x      y                  rot  physics
    row("c1",     crate,   "crate6.png",              42, 42,  "160", "restOn platform", 0,   "default"),
    row("c2",     crate,   "crate6.png",              42, 42,  "160", "restOn c1",       180, "default"),
    row("c3",     crate,   "crate6.png",              42, 42,  "160", "restOn c2",       90,  "default"),
    row("object", target,  "ball2.png / ball.png",    40, 40,  "160", "restOn c3",       0,   "per targetKind"),
};
constexpr std::string_view level6Drag[] = {"c1", "c2", "c3"};

constexpr LevelLayout layouts[] = {
    {.levelNumber = 1, .targetKind = crateTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level1Bodies, .dragIds = level1Drag,
     .checkVariant = crateCheck, .debugPrints = false, .unlockRule = unlockIfCurrentOrZero,
     .hasNextLevel = true},
    {.levelNumber = 2, .targetKind = crateTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level2Bodies, .dragIds = level2Drag,
     .checkVariant = crateCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 3, .targetKind = crateTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level3Bodies, .dragIds = level3Drag,
     .checkVariant = crateCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 4, .targetKind = crateTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level4Bodies, .dragIds = level4Drag,
     .checkVariant = crateCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 5, .targetKind = crateTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level5Bodies, .dragIds = level5Drag,
     .checkVariant = crateCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 6, .targetKind = ballTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level6Bodies, .dragIds = level6Drag,
     .checkVariant = ballCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
};

}  // namespace

std::span<const LevelLayout> levels1To6() { return layouts; }

}  // namespace levels::layouts
