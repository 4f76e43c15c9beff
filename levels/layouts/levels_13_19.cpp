#include "levels/layout_rows.h"
#include "levels/layouts/layout_ranges.h"

namespace levels::layouts {
namespace {

using namespace rows;

// Level 13: the plank lies on c1 alone; the target on its left part.
constexpr LayoutBody level13Bodies[] = {
    //  id        kind    picture                    size    x      y                  rot  physics
    row("c1",     crate,  "crate6.png",              42, 42, "120", "restOn platform", 0,   "default"),
    row("p1",     plank,  "platform2.png",           80, 10, "160", "restOn c1",       180, "default"),
    row("object", target, "crate6.png / crate5.png", 42, 42, "125", "restOn p1",       0,   "per targetKind"),
};
constexpr std::string_view level13Drag[] = {"c1", "p1"};

// Level 14: the plank takes its height from c1 and touches c2 as well; c3 stands over its left end.
constexpr LayoutBody level14Bodies[] = {
    //  id        kind    picture                    size    x      y                  rot  physics
    row("c1",     crate,  "crate6.png",              42, 42, "115", "restOn platform", 0,   "default"),
    row("c2",     crate,  "crate6.png",              42, 42, "200", "restOn platform", 180, "default"),
    row("p1",     plank,  "platform2.png",           80, 10, "155", "restOn c1",       180, "default"),
    row("c3",     crate,  "crate6.png",              42, 42, "115", "restOn p1",       90,  "default"),
    row("object", target, "crate6.png / crate5.png", 42, 42, "125", "restOn c3",       0,   "per targetKind"),
};
constexpr std::string_view level14Drag[] = {"c1", "c2", "c3", "p1"};

// Level 15: c3 over the plank's left end, c2 past its right end; the target on c3.
constexpr LayoutBody level15Bodies[] = {
    //  id        kind    picture                    size    x      y                  rot  physics
    row("c1",     crate,  "crate6.png",              42, 42, "125", "restOn platform", 0,   "default"),
    row("p1",     plank,  "platform2.png",           80, 10, "130", "restOn c1",       180, "default"),
    row("c2",     crate,  "crate6.png",              42, 42, "150", "restOn p1",       180, "default"),
    row("c3",     crate,  "crate6.png",              42, 42, "90",  "restOn p1",       90,  "default"),
    row("object", target, "crate6.png / crate5.png", 42, 42, "100", "restOn c3",       0,   "per targetKind"),
};
constexpr std::string_view level15Drag[] = {"c1", "c2", "c3", "p1"};

// Level 16: c1 stands mostly off the platform's left end; c3, placed on c2, lies mostly over c1.
constexpr LayoutBody level16Bodies[] = {
    //  id        kind    picture                 size    x       y                  rot  physics
    row("c1",     crate,  "crate6.png",           42, 42, "100",  "restOn platform", 0,   "default"),
    row("c2",     crate,  "crate6.png",           42, 42, "160",  "restOn platform", 180, "default"),
    row("c3",     crate,  "crate6.png",           42, 42, "120",  "restOn c2",       90,  "default"),
    row("object", target, "ball2.png / ball.png", 40, 40, "c3.x", "restOn c3",       0,   "per targetKind"),
};
constexpr std::string_view level16Drag[] = {"c1", "c2", "c3"};

// Level 17: c3 takes its height from c2 but stands over the seam of c1 and c2.
constexpr LayoutBody level17Bodies[] = {
    //  id        kind    picture                    size    x             y                  rot  physics
    row("c1",     crate,  "crate6.png",              42, 42, "cw/2 - w/2", "restOn platform", 0,   "default"),
    row("c2",     crate,  "crate6.png",              42, 42, "cw/2 + w/2", "restOn platform", 180, "default"),
    row("c3",     crate,  "crate6.png",              42, 42, "cw/2",       "restOn c2",       90,  "default"),
    row("c4",     crate,  "crate6.png",              42, 42, "cw/2",       "restOn c3",       180, "default"),
    row("c5",     crate,  "crate6.png",              42, 42, "cw/2",       "restOn c4",       90,  "default"),
    row("object", target, "crate6.png / crate5.png", 42, 42, "cw/2",       "restOn c5",       0,   "per targetKind"),
};
constexpr std::string_view level17Drag[] = {"c1", "c2", "c3", "c4", "c5"};

// Level 18: Level 17 with one more crate in the column.
constexpr LayoutBody level18Bodies[] = {
    //  id        kind    picture                    size    x             y                  rot  physics
    row("c1",     crate,  "crate6.png",              42, 42, "cw/2 - w/2", "restOn platform", 0,   "default"),
    row("c2",     crate,  "crate6.png",              42, 42, "cw/2 + w/2", "restOn platform", 180, "default"),
    row("c3",     crate,  "crate6.png",              42, 42, "cw/2",       "restOn c2",       90,  "default"),
    row("c4",     crate,  "crate6.png",              42, 42, "cw/2",       "restOn c3",       180, "default"),
    row("c5",     crate,  "crate6.png",              42, 42, "cw/2",       "restOn c4",       90,  "default"),
    row("c6",     crate,  "crate6.png",              42, 42, "cw/2",       "restOn c5",       90,  "default"),
    row("object", target, "crate6.png / crate5.png", 42, 42, "cw/2",       "restOn c6",       0,   "per targetKind"),
};
constexpr std::string_view level18Drag[] = {"c1", "c2", "c3", "c4", "c5", "c6"};

// Level 19: a column of five crates, the ball on top.
constexpr LayoutBody level19Bodies[] = {
    //  id        kind    picture                 size    x      y                  rot  physics
    row("c1",     crate,  "crate6.png",           42, 42, "160", "restOn platform", 0,   "default"),
    row("c2",     crate,  "crate6.png",           42, 42, "160", "restOn c1",       180, "default"),
    row("c3",     crate,  "crate6.png",           42, 42, "160", "restOn c2",       90,  "default"),
    row("c4",     crate,  "crate6.png",           42, 42, "160", "restOn c3",       180, "default"),
    row("c5",     crate,  "crate6.png",           42, 42, "160", "restOn c4",       90,  "default"),
    row("object", target, "ball2.png / ball.png", 40, 40, "160", "restOn c5",       0,   "per targetKind"),
};
constexpr std::string_view level19Drag[] = {"c1", "c2", "c3", "c4", "c5"};

constexpr LevelLayout layouts[] = {
    {.levelNumber = 13, .targetKind = crateTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level13Bodies, .dragIds = level13Drag,
     .checkVariant = crateCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 14, .targetKind = crateTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level14Bodies, .dragIds = level14Drag,
     .checkVariant = crateCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 15, .targetKind = crateTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level15Bodies, .dragIds = level15Drag,
     .checkVariant = crateCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 16, .targetKind = ballTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level16Bodies, .dragIds = level16Drag,
     .checkVariant = ballCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 17, .targetKind = crateTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level17Bodies, .dragIds = level17Drag,
     .checkVariant = crateCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 18, .targetKind = crateTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level18Bodies, .dragIds = level18Drag,
     .checkVariant = crateCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 19, .targetKind = ballTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level19Bodies, .dragIds = level19Drag,
     .checkVariant = ballCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
};

}  // namespace

std::span<const LevelLayout> levels13To19() { return layouts; }

}  // namespace levels::layouts
