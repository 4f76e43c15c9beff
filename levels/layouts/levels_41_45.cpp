#include "levels/layout_rows.h"
#include "levels/layouts/layout_ranges.h"

namespace levels::layouts {
namespace {

using namespace rows;

// Level 41: A 100 plank on a two-crate tower, a crate over each end and the ball between them.
constexpr LayoutBody level41Bodies[] = {
    //  id        kind    picture          size     x       y                  rot  physics
    row("c1",     crate,  "crate6.png",    42, 42,  "120",  "restOn platform", 0,   "default"),
    row("c2",     crate,  "crate6.png",    42, 42,  "cw/2", "restOn platform", 180, "default"),
    row("c3",     crate,  "crate6.png",    42, 42,  "200",  "restOn platform", 90,  "default"),
    row("c4",     crate,  "crate6.png",    42, 42,  "c2.x", "restOn c2",       180, "default"),
    row("p1",     plank,  "platform2.png", 100, 10, "cw/2", "restOn c4",       180, "default"),
    row("c5",     crate,  "crate6.png",    42, 42,  "c1.x", "restOn p1",       90,  "default"),
    row("c6",     crate,  "crate6.png",    42, 42,  "c3.x", "restOn p1",       90,  "default"),
    row("object", target, "-",             40, 40,  "cw/2", "restOn p1",       0,   "friction 0.3, bounce 0.6, radius 19"),
};
constexpr std::string_view level41Drag[] = {"c1", "c2", "c3", "c4", "c5", "c6", "p1"};

// Level 42: One tower: crate, plank, crate, plank.
constexpr LayoutBody level42Bodies[] = {
    //  id        kind    picture          size    x       y                  rot  physics
    row("c1",     crate,  "crate6.png",    42, 42, "cw/2", "restOn platform", 0,   "default"),
    row("p1",     plank,  "platform2.png", 80, 10, "cw/2", "restOn c1",       0,   "default"),
    row("c2",     crate,  "crate6.png",    42, 42, "cw/2", "restOn p1",       180, "default"),
    row("p2",     plank,  "platform2.png", 80, 10, "cw/2", "restOn c2",       180, "default"),
    row("object", target, "-",             42, 42, "cw/2", "restOn p2",       0,   "default"),
};
constexpr std::string_view level42Drag[] = {"c1", "c2", "p1", "p2"};

// Level 43: A plank laid across the top of an upright one; this level writes its read-outs.
constexpr LayoutBody level43Bodies[] = {
    //  id        kind    picture          size    x       y                      rot  physics
    row("p1",     plank,  "platform2.png", 80, 10, "cw/2", "standOnEnd platform", 90,  "default"),
    row("p2",     plank,  "platform2.png", 80, 10, "cw/2", "restOn p1",           180, "default"),
    row("c1",     crate,  "crate6.png",    42, 42, "200",  "restOn platform",     0,   "default"),
    row("object", target, "-",             40, 40, "cw/2", "restOn p2",           0,   "friction 0.3, bounce 0.6, radius 19"),
};
constexpr std::string_view level43Drag[] = {"c1", "p1", "p2"};

// Level 44: As level 43, with the upright plank on a crate; read-outs on.
constexpr LayoutBody level44Bodies[] = {
    //  id        kind    picture          size    x       y                  rot  physics
    row("c1",     crate,  "crate6.png",    42, 42, "cw/2", "restOn platform", 0,   "default"),
    row("p1",     plank,  "platform2.png", 80, 10, "cw/2", "standOnEnd c1",   90,  "default"),
    row("p2",     plank,  "platform2.png", 80, 10, "cw/2", "restOn p1",       180, "default"),
    row("object", target, "-",             40, 40, "cw/2", "restOn p2",       0,   "friction 0.3, bounce 0.6, radius 19"),
};
constexpr std::string_view level44Drag[] = {"c1", "p1", "p2"};

// Level 45: A plank across two upright planks; p3 reads p1 alone, p2 has the same top.
constexpr LayoutBody level45Bodies[] = {
    //  id        kind    picture          size    x       y                      rot  physics
    row("p1",     plank,  "platform2.png", 80, 10, "120",  "standOnEnd platform", 90,  "default"),
    row("p2",     plank,  "platform2.png", 80, 10, "200",  "standOnEnd platform", 90,  "default"),
    row("p3",     plank,  "platform2.png", 80, 10, "cw/2", "restOn p1",           180, "default"),
    row("c1",     crate,  "crate6.png",    42, 42, "cw/2", "restOn p3",           0,   "default"),
    row("object", target, "-",             40, 40, "cw/2", "restOn c1",           0,   "friction 0.3, bounce 0.6, radius 19"),
};
constexpr std::string_view level45Drag[] = {"c1", "p1", "p2", "p3"};

constexpr LevelLayout layouts[] = {
    {.levelNumber = 41, .targetKind = ballTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level41Bodies, .dragIds = level41Drag,
     .checkVariant = ballCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 42, .targetKind = crateTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level42Bodies, .dragIds = level42Drag,
     .checkVariant = crateCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 43, .targetKind = ballTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level43Bodies, .dragIds = level43Drag,
     .checkVariant = ballCheck, .debugPrints = true, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 44, .targetKind = ballTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level44Bodies, .dragIds = level44Drag,
     .checkVariant = ballCheck, .debugPrints = true, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 45, .targetKind = ballTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level45Bodies, .dragIds = level45Drag,
     .checkVariant = ballCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
};

}  // namespace

std::span<const LevelLayout> levels41To45() { return layouts; }

}  // namespace levels::layouts
