#include "levels/layout_rows.h"
#include "levels/layouts/layout_ranges.h"

namespace levels::layouts {
namespace {

using namespace rows;

// Level 31: c3 and c4 name the crate beside the one below them; p1 on c6 alone carries c7 and the target.
constexpr LayoutBody level31Bodies[] = {
    //  id        kind    picture                    size    x       y                  rot  physics
    row("c2",     crate,  "crate6.png",              42, 42, "130",  "restOn platform", 180, "default"),
    row("c1",     crate,  "crate6.png",              42, 42, "190",  "restOn platform", 0,   "default"),
    row("c3",     crate,  "crate6.png",              42, 42, "130",  "restOn c1",       90,  "default"),
    row("c4",     crate,  "crate6.png",              42, 42, "190",  "restOn c2",       180, "default"),
    row("c5",     crate,  "crate6.png",              42, 42, "160",  "restOn c4",       90,  "default"),
    row("c6",     crate,  "crate6.png",              42, 42, "cw/2", "restOn c5",       90,  "default"),
    row("p1",     plank,  "platform2.png",           80, 10, "cw/2", "restOn c6",       180, "default"),
    row("c7",     crate,  "crate6.png",              42, 42, "130",  "restOn p1",       90,  "default"),
    row("object", target, "crate6.png / crate5.png", 42, 42, "190",  "restOn p1",       0,   "per targetKind"),
};
constexpr std::string_view level31Drag[] = {"c1", "c2", "c3", "c4", "c5", "c6", "c7", "p1"};

// Level 32: n3 turned point down between n1 and n2; the ball on its flat side.
constexpr LayoutBody level32Bodies[] = {
    //  id        kind      picture                 size    x      y                  rot  physics
    row("n1",     pentagon, "pentagon2.png",        42, 42, "140", "restOn platform", 0,   "friction 0.5, bounce 0.4, pentagonShape"),
    row("n2",     pentagon, "pentagon2.png",        42, 42, "180", "restOn platform", 0,   "friction 0.5, bounce 0.4, pentagonShape"),
    row("n3",     pentagon, "pentagon2.png",        42, 42, "160", "restOn n2",       180, "friction 0.5, bounce 0.4, pentagonShape"),
    row("object", target,   "ball2.png / ball.png", 40, 40, "160", "restOn n3",       0,   "per targetKind"),
};
constexpr std::string_view level32Drag[] = {"n1", "n2", "n3"};

// Level 33: two upright planks carry p3, placed by their turned height.
constexpr LayoutBody level33Bodies[] = {
    //  id        kind    picture                    size    x       y                      rot  physics
    row("p1",     plank,  "platform2.png",           80, 10, "120",  "standOnEnd platform", 90,  "default"),
    row("p2",     plank,  "platform2.png",           80, 10, "200",  "standOnEnd platform", 90,  "default"),
    row("p3",     plank,  "platform2.png",           80, 10, "cw/2", "restOn p2",           180, "default"),
    row("c1",     crate,  "crate6.png",              42, 42, "cw/2", "restOn p3",           0,   "default"),
    row("object", target, "crate6.png / crate5.png", 42, 42, "cw/2", "restOn c1",           0,   "per targetKind"),
};
constexpr std::string_view level33Drag[] = {"c1", "p1", "p2", "p3"};

// Level 34: two upright planks one on the other, the target on the top end; c1 beside them.
constexpr LayoutBody level34Bodies[] = {
    //  id        kind    picture                    size    x       y                      rot physics
    row("p1",     plank,  "platform2.png",           80, 10, "cw/2", "standOnEnd platform", 90, "default"),
    row("p2",     plank,  "platform2.png",           80, 10, "cw/2", "standOnEnd p1",       90, "default"),
    row("c1",     crate,  "crate6.png",              42, 42, "120",  "restOn platform",     0,  "default"),
    row("object", target, "crate6.png / crate5.png", 42, 42, "cw/2", "restOn p2",           0,  "per targetKind"),
};
constexpr std::string_view level34Drag[] = {"c1", "p1", "p2"};

// Level 35: three pentagons over three crates, all placed from c3; p1 across them.
constexpr LayoutBody level35Bodies[] = {
    //  id        kind      picture                    size    x                      y                  rot  physics
    row("c2",     crate,    "crate6.png",              42, 42, "cw/2",                "restOn platform", 180, "default"),
    row("c1",     crate,    "crate6.png",              42, 42, "c2.x - c2.w/2 - w/2", "restOn platform", 0,   "default"),
    row("c3",     crate,    "crate6.png",              42, 42, "c2.x + c2.w/2 + w/2", "restOn platform", 90,  "default"),
    row("n1",     pentagon, "pentagon2.png",           42, 42, "c1.x",                "restOn c3",       0,   "friction 0.5, bounce 0.4, pentagonShape"),
    row("n2",     pentagon, "pentagon2.png",           42, 42, "c2.x",                "restOn c3",       0,   "friction 0.5, bounce 0.4, pentagonShape"),
    row("n3",     pentagon, "pentagon2.png",           42, 42, "c3.x",                "restOn c3",       0,   "friction 0.5, bounce 0.4, pentagonShape"),
    row("p1",     plank,    "platform2.png",           90, 10, "cw/2",                "restOn n3",       0,   "default"),
    row("object", target,   "crate6.png / crate5.png", 42, 42, "cw/2",                "restOn p1",       0,   "per targetKind"),
};
constexpr std::string_view level35Drag[] = {"c1", "c2", "c3", "n1", "n2", "n3", "p1"};

constexpr LevelLayout layouts[] = {
    {.levelNumber = 31, .targetKind = crateTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level31Bodies, .dragIds = level31Drag,
     .checkVariant = crateCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 32, .targetKind = ballTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level32Bodies, .dragIds = level32Drag,
     .checkVariant = ballCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 33, .targetKind = crateTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level33Bodies, .dragIds = level33Drag,
     .checkVariant = crateCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 34, .targetKind = crateTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level34Bodies, .dragIds = level34Drag,
     .checkVariant = crateCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 35, .targetKind = crateTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level35Bodies, .dragIds = level35Drag,
     .checkVariant = crateCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
};

}  // namespace

std::span<const LevelLayout> levels31To35() { return layouts; }

}  // namespace levels::layouts
