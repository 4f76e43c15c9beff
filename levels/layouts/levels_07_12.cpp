#include "levels/layout_rows.h"
#include "levels/layouts/layout_ranges.h"

namespace levels::layouts {
namespace {

using namespace rows;

// Level 7: a zigzag column; c2 leans 20 to the right of c1, c3 back over c1, the ball on c3.
constexpr LayoutBody level7Bodies[] = {
    //  id        kind    picture                 size    x      y                  rot  physics
    row("c1",     crate,  "crate6.png",           42, 42, "140", "restOn platform", 0,   "default"),
    row("c2",     crate,  "crate6.png",           42, 42, "160", "restOn c1",       180, "default"),
    row("c3",     crate,  "crate6.png",           42, 42, "140", "restOn c2",       90,  "default"),
    row("object", target, "ball2.png / ball.png", 40, 40, "140", "restOn c3",       0,   "per targetKind"),
};
constexpr std::string_view level7Drag[] = {"c1", "c2", "c3"};

// Level 8: c1, t1 and c2 edge to edge; c3 takes c1's x, which puts it over t1's apex.
constexpr LayoutBody level8Bodies[] = {
    //  id        kind      picture                 size    x                      y                  rot  physics
    row("c1",     crate,    "crate6.png",           42, 42, "120",                 "restOn platform", 0,   "default"),
    row("t1",     triangle, "triangle2.png",        42, 46, "c1.x + c1.w/2 + w/2", "restOn platform", 0,   "friction 0.5, bounce 0.3, triangleShape19"),
    row("c2",     crate,    "crate6.png",           42, 42, "t1.x + t1.w/2 + w/2", "restOn platform", 180, "default"),
    row("c3",     crate,    "crate6.png",           42, 42, "c1.x + c1.w/2 + w/2", "restOn t1",       90,  "default"),
    row("object", target,   "ball2.png / ball.png", 40, 40, "c3.x",                "restOn c3",       0,   "per targetKind"),
};
constexpr std::string_view level8Drag[] = {"c1", "c2", "c3", "t1"};

// Level 9: the bottom crates stand 40 apart, 2 into each other; c3, c4 and the ball over their seam.
constexpr LayoutBody level9Bodies[] = {
    //  id        kind    picture                 size    x      y                  rot  physics
    row("c1",     crate,  "crate6.png",           42, 42, "140", "restOn platform", 0,   "default"),
    row("c2",     crate,  "crate6.png",           42, 42, "180", "restOn platform", 180, "default"),
    row("c3",     crate,  "crate6.png",           42, 42, "160", "restOn c2",       90,  "default"),
    row("c4",     crate,  "crate6.png",           42, 42, "160", "restOn c3",       90,  "default"),
    row("object", target, "ball2.png / ball.png", 40, 40, "160", "restOn c4",       0,   "per targetKind"),
};
constexpr std::string_view level9Drag[] = {"c1", "c2", "c3", "c4"};

// Level 10: a straight column of four crates, the ball on top.
constexpr LayoutBody level10Bodies[] = {
    //  id        kind    picture                 size    x      y                  rot  physics
    row("c1",     crate,  "crate6.png",           42, 42, "160", "restOn platform", 0,   "default"),
    row("c2",     crate,  "crate6.png",           42, 42, "160", "restOn c1",       180, "default"),
    row("c3",     crate,  "crate6.png",           42, 42, "160", "restOn c2",       90,  "default"),
    row("c4",     crate,  "crate6.png",           42, 42, "160", "restOn c3",       90,  "default"),
    row("object", target, "ball2.png / ball.png", 40, 40, "160", "restOn c4",       0,   "per targetKind"),
};
constexpr std::string_view level10Drag[] = {"c1", "c2", "c3", "c4"};

// Level 11: a pyramid of three, two and one; c4 and c5 take their height from c3, c4 does not stand on it.
constexpr LayoutBody level11Bodies[] = {
    //  id        kind    picture                    size    x                      y                  rot  physics
    row("c2",     crate,  "crate6.png",              42, 42, "cw/2",                "restOn platform", 180, "default"),
    row("c1",     crate,  "crate6.png",              42, 42, "c2.x - c2.w/2 - w/2", "restOn platform", 0,   "default"),
    row("c3",     crate,  "crate6.png",              42, 42, "c2.x + c2.w/2 + w/2", "restOn platform", 90,  "default"),
    row("c4",     crate,  "crate6.png",              42, 42, "c2.x - c2.w/2",       "restOn c3",       180, "default"),
    row("c5",     crate,  "crate6.png",              42, 42, "c3.x - c3.w/2",       "restOn c3",       90,  "default"),
    row("object", target, "crate6.png / crate5.png", 42, 42, "cw/2",                "restOn c5",       0,   "per targetKind"),
};
constexpr std::string_view level11Drag[] = {"c1", "c2", "c3", "c4", "c5"};

// Level 12: a plank across two crates; the target on its left part, over c1.
constexpr LayoutBody level12Bodies[] = {
    //  id        kind    picture                    size    x      y                  rot  physics
    row("c1",     crate,  "crate6.png",              42, 42, "120", "restOn platform", 0,   "default"),
    row("c2",     crate,  "crate6.png",              42, 42, "200", "restOn platform", 180, "default"),
    row("p1",     plank,  "platform2.png",           80, 10, "160", "restOn c1",       180, "default"),
    row("object", target, "crate6.png / crate5.png", 42, 42, "130", "restOn p1",       0,   "per targetKind"),
};
constexpr std::string_view level12Drag[] = {"c1", "c2", "p1"};

constexpr LevelLayout layouts[] = {
    {.levelNumber = 7, .targetKind = ballTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level7Bodies, .dragIds = level7Drag,
     .checkVariant = ballCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 8, .targetKind = ballTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level8Bodies, .dragIds = level8Drag,
     .checkVariant = ballCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 9, .targetKind = ballTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level9Bodies, .dragIds = level9Drag,
     .checkVariant = ballCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 10, .targetKind = ballTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level10Bodies, .dragIds = level10Drag,
     .checkVariant = ballCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 11, .targetKind = crateTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level11Bodies, .dragIds = level11Drag,
     .checkVariant = crateCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 12, .targetKind = crateTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level12Bodies, .dragIds = level12Drag,
     .checkVariant = crateCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
};

}  // namespace

std::span<const LevelLayout> levels7To12() { return layouts; }

}  // namespace levels::layouts
