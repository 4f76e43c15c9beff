/*
 * Defines five taller or more delicate stacks as constant tables and offers them as one span.
 * Every table builds its stack through named references, so heights pass from the platform through
 * crates, triangles and planks to the target in the last row. The x positions are either literals
 * or expressions on cw, the row's own w and earlier bodies. The layouts array finally joins each
 * table to its drag list, platform and check.
 */
#include "levels/layout_rows.h"
#include "levels/layouts/layout_ranges.h"

namespace levels::layouts {
namespace {

using namespace rows;

// Level 66: Three crate-and-plank columns end to end, two planks over them, a column of two
// crates.
constexpr LayoutBody level66Bodies[] = {
    //  id        kind    picture          size    x       y                  rot  physics
    row("c3",     crate,  "crate6.png",    42, 42, "80",   "restOn platform", 90,  "default"),
    row("p1",     plank,  "platform2.png", 80, 10, "80",   "restOn c3",       180, "default"),
    row("c4",     crate,  "crate6.png",    42, 42, "cw/2", "restOn platform", 180, "default"),
    row("p2",     plank,  "platform2.png", 80, 10, "cw/2", "restOn c4",       180, "default"),
    row("c5",     crate,  "crate6.png",    42, 42, "240",  "restOn platform", 90,  "default"),
    row("p3",     plank,  "platform2.png", 80, 10, "240",  "restOn c5",       180, "default"),
    row("c6",     crate,  "crate6.png",    42, 42, "80",   "restOn p1",       90,  "default"),
    row("c1",     crate,  "crate6.png",    42, 42, "cw/2", "restOn p1",       0,   "default"),
    row("c2",     crate,  "crate6.png",    42, 42, "240",  "restOn p1",       180, "default"),
    row("p4",     plank,  "platform2.png", 80, 10, "120",  "restOn c2",       180, "default"),
    row("p5",     plank,  "platform2.png", 80, 10, "200",  "restOn c2",       180, "default"),
    row("c7",     crate,  "crate6.png",    42, 42, "cw/2", "restOn p5",       0,   "default"),
    row("c8",     crate,  "crate6.png",    42, 42, "cw/2", "restOn c7",       180, "default"),
    row("object", target, "-",             40, 40, "cw/2", "restOn c8",       0,   "friction 0.3, bounce 0.6, radius 19"),
};
// The lower planks, 80 long at 80, cw/2 and 240, meet at 120 and 200 when cw is 320. p4 and p5 are
// shifted by half a length, so each bridges one of those joints and they meet over c1 at 160. c6,
// c1 and c2 stand on three different planks but all take their height from p1, so the three lower
// columns must stay equally tall. The listed sizes put the ball's base at 42 + 10 + 42 + 10 + 84 =
// 188.
constexpr std::string_view level66Drag[] = {
    "c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "p1", "p2", "p3", "p4", "p5"
};

// Level 67: Two rows of three crates, a 120 plank, two crates and a plank. No c7 or c8.
constexpr LayoutBody level67Bodies[] = {
    //  id        kind    picture               size     x       y                  rot  physics
    row("c1",     crate,  "crate6.png",         42, 42,  "90",   "restOn platform", 0,   "default"),
    row("c2",     crate,  "crate6.png",         42, 42,  "cw/2", "restOn platform", 180, "default"),
    row("c3",     crate,  "crate6.png",         42, 42,  "230",  "restOn platform", 90,  "default"),
    row("c4",     crate,  "crate6.png",         42, 42,  "230",  "restOn c3",       180, "default"),
    row("c5",     crate,  "crate6.png",         42, 42,  "90",   "restOn c3",       90,  "default"),
    row("c6",     crate,  "crate6.png",         42, 42,  "cw/2", "restOn c3",       90,  "default"),
    row("p1",     plank,  "platformLarge2.png", 120, 10, "cw/2", "restOn c6",       180, "default"),
    row("c9",     crate,  "crate6.png",         42, 42,  "110",  "restOn p1",       90,  "default"),
    row("c10",    crate,  "crate6.png",         42, 42,  "210",  "restOn p1",       90,  "default"),
    row("p2",     plank,  "platform2.png",      80, 10,  "cw/2", "restOn c10",      180, "default"),
    row("object", target, "-",                  40, 40,  "cw/2", "restOn p2",       0,   "friction 0.3, bounce 0.6, radius 19"),
};
// The overlaps here are small. With cw at 320, p1 spans 100 to 220 and covers 11 of the width of
// c5 and c4, whose inner edges are at 111 and 209. c9 and c10 overhang its ends by 11, and p2,
// spanning 120 to 200, again catches 11 of each. Moving a crate outwards by more than that leaves
// the plank end without it. The list goes from c6 to c9 because the table has the same break.
constexpr std::string_view level67Drag[] = {
    "c1", "c2", "c3", "c4", "c5", "c6", "c9", "c10", "p1", "p2"
};

// Level 68: A 120 plank on the tips of three triangles standing on three crates.
constexpr LayoutBody level68Bodies[] = {
    //  id        kind      picture               size     x       y                  rot  physics
    row("c1",     crate,    "crate6.png",         42, 42,  "120",  "restOn platform", 0,   "default"),
    row("c2",     crate,    "crate6.png",         42, 42,  "cw/2", "restOn platform", 180, "default"),
    row("c3",     crate,    "crate6.png",         42, 42,  "200",  "restOn platform", 90,  "default"),
    row("t1",     triangle, "triangle2.png",      42, 46,  "120",  "restOn c1",       0,   "friction 0.5, bounce 0.3, triangleShape15"),
    row("t2",     triangle, "triangle2.png",      42, 46,  "cw/2", "restOn c1",       0,   "friction 0.5, bounce 0.3, triangleShape15"),
    row("t3",     triangle, "triangle2.png",      42, 46,  "200",  "restOn c1",       0,   "friction 0.5, bounce 0.3, triangleShape15"),
    row("p1",     plank,    "platformLarge2.png", 120, 10, "cw/2", "restOn t3",       180, "default"),
    row("object", target,   "-",                  40, 40,  "cw/2", "restOn p1",       0,   "friction 0.3, bounce 0.6, radius 19"),
};
// The plank takes its height from t3, which serves for all three tips because the triangles are
// equally tall and rest on c1. It runs from 100 to 220 with cw at 320, 20 beyond the outer tips.
// By the listed sizes its top is at 42 + 46 + 10 = 98, where the ball starts.
constexpr std::string_view level68Drag[] = {"c1", "c2", "c3", "p1", "t1", "t2", "t3"};

// Level 69: A diamond of crates on a single crate, on the narrowest platform. c8 is made before
// c6.
constexpr LayoutBody level69Bodies[] = {
    //  id        kind    picture       size    x             y                  rot  physics
    row("c1",     crate,  "crate6.png", 42, 42, "cw/2",       "restOn platform", 0,   "default"),
    row("c2",     crate,  "crate6.png", 42, 42, "cw/2 - w/2", "restOn c1",       180, "default"),
    row("c3",     crate,  "crate6.png", 42, 42, "cw/2 + w/2", "restOn c1",       90,  "default"),
    row("c4",     crate,  "crate6.png", 42, 42, "c2.x - w/2", "restOn c3",       180, "default"),
    row("c5",     crate,  "crate6.png", 42, 42, "c3.x + w/2", "restOn c3",       90,  "default"),
    row("c8",     crate,  "crate6.png", 42, 42, "cw/2",       "restOn c3",       180, "default"),
    row("c6",     crate,  "crate6.png", 42, 42, "c2.x",       "restOn c5",       90,  "default"),
    row("c7",     crate,  "crate6.png", 42, 42, "c3.x",       "restOn c5",       90,  "default"),
    row("object", target, "-",          42, 42, "cw/2",       "restOn c6",       0,   "default"),
};
// With cw at 320 and w at 42, c2 and c3 come to 139 and 181, c4 to 139 - 21 = 118 and c5 to 202.
// c4 and c5 read c2.x and c3.x, and c6 and c7 reuse the same two, so those rows must stay ahead of
// them. Moving c2 therefore shifts c4 and c6 as well, but c8 and the target stay on cw/2. The
// target rests on c6, which is as high as c7.
constexpr std::string_view level69Drag[] = {"c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8"};

// Level 70: A column of three crates, a pair, and a column of two.
constexpr LayoutBody level70Bodies[] = {
    //  id        kind    picture       size    x             y                  rot  physics
    row("c1",     crate,  "crate6.png", 42, 42, "cw/2",       "restOn platform", 0,   "default"),
    row("c2",     crate,  "crate6.png", 42, 42, "cw/2",       "restOn c1",       180, "default"),
    row("c3",     crate,  "crate6.png", 42, 42, "cw/2",       "restOn c2",       90,  "default"),
    row("c4",     crate,  "crate6.png", 42, 42, "cw/2 - w/2", "restOn c3",       180, "default"),
    row("c5",     crate,  "crate6.png", 42, 42, "cw/2 + w/2", "restOn c3",       90,  "default"),
    row("c6",     crate,  "crate6.png", 42, 42, "cw/2",       "restOn c5",       90,  "default"),
    row("c7",     crate,  "crate6.png", 42, 42, "cw/2",       "restOn c6",       90,  "default"),
    row("object", target, "-",          42, 42, "cw/2",       "restOn c7",       0,   "default"),
};
// The pair c4 and c5 sits half a crate either side of the middle, at 139 and 181 when cw is 320,
// so the two touch above c3 and each has half its width on it. c6 then straddles their joint. Six
// crate layers of 42 put the target's base at 252, the highest start among the tables here.
constexpr std::string_view level70Drag[] = {"c1", "c2", "c3", "c4", "c5", "c6", "c7"};

// Platform width follows the base of each stack. Levels 66 and 67 use 200 for bottom crates that
// reach out to 240 and 230, while level 69 has 50 under a single crate of 42, a margin of 4 on
// each side when centred. Widening that one would make the level easier to balance without
// touching its bodies. The arrays named in these entries have to be declared above this point.
constexpr LevelLayout layouts[] = {
    {.levelNumber = 66, .targetKind = ballTarget, .platformKind = largePlatform,
     .platformWidth = 200, .bodies = level66Bodies, .dragIds = level66Drag,
     .checkVariant = ballCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 67, .targetKind = ballTarget, .platformKind = largePlatform,
     .platformWidth = 200, .bodies = level67Bodies, .dragIds = level67Drag,
     .checkVariant = ballCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 68, .targetKind = ballTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level68Bodies, .dragIds = level68Drag,
     .checkVariant = ballCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 69, .targetKind = crateTarget, .platformKind = standardPlatform,
     .platformWidth = 50, .bodies = level69Bodies, .dragIds = level69Drag,
     .checkVariant = crateCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 70, .targetKind = crateTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level70Bodies, .dragIds = level70Drag,
     .checkVariant = crateCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
};

}  // namespace

// The unnamed namespace gives this file its own layouts array, so other sources can use the same
// name without a clash. This function is the way to reach it from outside, and the conversion from
// array to span fixes the element count at compile time.
std::span<const LevelLayout> levels66To70() { return layouts; }

}  // namespace levels::layouts
