/*
 * Sets out five levels as constant tables, worked out while compiling. For each level there is a
 * table of bodies in creation order, a list of ids that can become draggable, and an entry that
 * ties both to the platform, win check and unlock rule. A row's y comes from the body it names, so
 * that body must stand earlier in the table, and resizing one body shifts whatever rests on it.
 * Heights worked out below start from the goal platform's top at 455, with y growing downwards.
 */
#include "levels/layout_rows.h"
#include "levels/layouts/layout_ranges.h"

namespace levels::layouts {
namespace {

using namespace rows;

// Level 71: Planks of density 0 on the 80 platform.
constexpr LayoutBody level71Bodies[] = {
    //  id        kind    picture          size    x       y                  rot  physics
    row("c1",     crate,  "crate6.png",    42, 42, "cw/2", "restOn platform", 0,   "default"),
    row("p1",     plank,  "platform2.png", 80, 10, "cw/2", "restOn c1",       180, "density 0, friction 0.5, bounce 0.3"),
    row("c2",     crate,  "crate6.png",    42, 42, "120",  "restOn p1",       180, "default"),
    row("c3",     crate,  "crate6.png",    42, 42, "200",  "restOn p1",       90,  "default"),
    row("p2",     plank,  "platform2.png", 70, 10, "cw/2", "restOn c3",       180, "density 0, friction 0.5, bounce 0.3"),
    row("c4",     crate,  "crate6.png",    42, 42, "cw/2", "restOn p2",       180, "default"),
    row("p3",     plank,  "platform2.png", 40, 10, "cw/2", "restOn c4",       180, "density 0, friction 0.5, bounce 0.3"),
    row("c5",     crate,  "crate6.png",    42, 42, "cw/2", "restOn p3",       90,  "default"),
    row("p4",     plank,  "platform2.png", 40, 10, "cw/2", "restOn c5",       180, "density 0, friction 0.5, bounce 0.3"),
    row("object", target, "-",             42, 42, "cw/2", "restOn p4",       0,   "default"),
};
// An id listed here turns draggable at the body's first contact with the goal platform, so a piece
// higher in the stack has to come down to it first. The target's id is left out, which keeps it
// from being dragged. p2 names only c3, yet it lies on c2 as well: both crates rest on p1, whose
// top is 403, so both have their centre at 382 and their top at 361.
constexpr std::string_view level71Drag[] = {"c1", "c2", "c3", "c4", "c5", "p1", "p2", "p3", "p4"};

// Level 72: A staircase of crates; three upright planks under it are made after the target.
constexpr LayoutBody level72Bodies[] = {
    //  id        kind    picture               size     x       y                      rot  physics
    row("c1",     crate,  "crate6.png",         42, 42,  "100",  "restOn platform",     0,   "default"),
    row("c2",     crate,  "crate6.png",         42, 42,  "120",  "restOn c1",           180, "default"),
    row("c3",     crate,  "crate6.png",         42, 42,  "140",  "restOn c2",           90,  "default"),
    row("c4",     crate,  "crate6.png",         42, 42,  "cw/2", "restOn c3",           180, "default"),
    row("c5",     crate,  "crate6.png",         42, 42,  "180",  "restOn c4",           90,  "default"),
    row("c6",     crate,  "crate6.png",         42, 42,  "200",  "restOn c5",           90,  "default"),
    row("c7",     crate,  "crate6.png",         42, 42,  "200",  "restOn c6",           90,  "default"),
    row("object", target, "-",                  42, 42,  "200",  "restOn c7",           0,   "default"),
    row("p1",     plank,  "platformLarge2.png", 210, 10, "210",  "standOnEnd platform", 90,  "default"),
    row("p2",     plank,  "platform2.png",      85, 10,  "150",  "standOnEnd platform", 90,  "default"),
    row("p3",     plank,  "platformLarge2.png", 168, 10, "190",  "standOnEnd platform", 90,  "default"),
};
// The lengths of the upright planks follow from the crates: at 42 a crate, five give p1's 210 and
// four give p3's 168. So p1 reaches from 455 up to 245, the underside of c6, and p3 up to 287, the
// underside of c5. If a crate's height changes, these lengths have to change with it.
constexpr std::string_view level72Drag[] = {
    "c1", "c2", "c3", "c4", "c5", "c6", "c7", "p1", "p2", "p3"
};

// Level 73: Four planks of density 0; the triangles start 10 inside p2. c4 and t2 are made early.
constexpr LayoutBody level73Bodies[] = {
    //  id        kind      picture               size     x       y                  rot  physics
    row("c1",     crate,    "crate6.png",         42, 42,  "100",  "restOn platform", 0,   "default"),
    row("c4",     crate,    "crate6.png",         42, 42,  "220",  "restOn platform", 180, "default"),
    row("p1",     plank,    "platformLarge2.png", 160, 10, "cw/2", "restOn c1",       180, "density 0, friction 0.5, bounce 0.3"),
    row("c2",     crate,    "crate6.png",         42, 42,  "120",  "restOn p1",       180, "default"),
    row("c3",     crate,    "crate6.png",         42, 42,  "200",  "restOn p1",       90,  "default"),
    row("p2",     plank,    "platformLarge2.png", 160, 10, "cw/2", "restOn c3",       180, "density 0, friction 0.5, bounce 0.3"),
    row("t2",     triangle, "triangle2.png",      42, 46,  "120",  "restOn p2 +10",   0,   "friction 0.5, bounce 0.3, triangleShape17"),
    row("t1",     triangle, "triangle2.png",      42, 46,  "200",  "restOn p2 +10",   0,   "friction 0.5, bounce 0.3, triangleShape17"),
    row("p3",     plank,    "platformLarge2.png", 160, 10, "cw/2", "restOn t1",       180, "density 0, friction 0.5, bounce 0.3"),
    row("c5",     crate,    "crate6.png",         42, 42,  "120",  "restOn p3",       90,  "default"),
    row("c6",     crate,    "crate6.png",         42, 42,  "200",  "restOn p3",       90,  "default"),
    row("p4",     plank,    "platformLarge2.png", 160, 10, "cw/2", "restOn c5",       180, "density 0, friction 0.5, bounce 0.3"),
    row("object", target,   "-",                  42, 42,  "cw/2", "restOn p4",       0,   "default"),
};
// The +10 is added to y and so moves a triangle down: p2's top is 351 and half of 46 is 23, which
// gives a centre of 351 - 23 + 10 = 338. p3 rests on the upper edge of t1's picture, 338 - 23 =
// 315, and not on the tip of the outline, which is 17 above the centre at 321.
constexpr std::string_view level73Drag[] = {
    "c1", "c2", "c3", "c4", "c5", "c6", "p1", "p2", "p3", "p4", "t1", "t2"
};

// Level 74: Two static upright planks beside c5, made after the target; they never reach the
// platform, so never become draggable.
constexpr LayoutBody level74Bodies[] = {
    //  id        kind    picture          size    x       y                  rot  physics
    row("c1",     crate,  "crate6.png",    42, 42, "cw/2", "restOn platform", 0,   "default"),
    row("c2",     crate,  "crate6.png",    42, 42, "cw/2", "restOn c1",       180, "default"),
    row("c3",     crate,  "crate6.png",    42, 42, "cw/2", "restOn c2",       90,  "default"),
    row("p3",     plank,  "platform2.png", 40, 10, "cw/2", "restOn c3",       180, "default"),
    row("c4",     crate,  "crate6.png",    42, 42, "cw/2", "restOn p3",       180, "default"),
    row("c5",     crate,  "crate6.png",    42, 42, "cw/2", "restOn c4",       90,  "default"),
    row("c6",     crate,  "crate6.png",    42, 42, "cw/2", "restOn c5",       90,  "default"),
    row("object", target, "-",             42, 42, "cw/2", "restOn c6",       0,   "default"),
    row("p1",     plank,  "platform2.png", 40, 10, "125",  "standOnEnd c4",   90,  "static"),
    row("p2",     plank,  "platform2.png", 40, 10, "195",  "standOnEnd c4",   90,  "static"),
};
// c4 gives p1 and p2 only their height: its top is 277, and half their length of 40 puts their
// centres at 257. Their own x values place them at 120 to 130 and 190 to 200, clear of c4 and c5,
// which span 139 to 181. With nothing under them, being static is what holds them up.
constexpr std::string_view level74Drag[] = {"c1", "c2", "c3", "c4", "c5", "c6", "p1", "p2", "p3"};

// Level 75: Two crate staircases under a 200 plank and the ball; six upright planks made after it.
// The last level: no unlock, no next.
constexpr LayoutBody level75Bodies[] = {
    //  id        kind    picture               size     x       y                      rot  physics
    row("c1",     crate,  "crate6.png",         42, 42,  "cw/2", "restOn platform",     0,   "default"),
    row("c2",     crate,  "crate6.png",         42, 42,  "180",  "restOn c1",           180, "default"),
    row("c3",     crate,  "crate6.png",         42, 42,  "200",  "restOn c2",           90,  "default"),
    row("c4",     crate,  "crate6.png",         42, 42,  "220",  "restOn c3",           180, "default"),
    row("c5",     crate,  "crate6.png",         42, 42,  "240",  "restOn c4",           90,  "default"),
    row("c6",     crate,  "crate6.png",         42, 42,  "240",  "restOn c5",           90,  "default"),
    row("c8",     crate,  "crate6.png",         42, 42,  "140",  "restOn c1",           180, "default"),
    row("c9",     crate,  "crate6.png",         42, 42,  "120",  "restOn c8",           90,  "default"),
    row("c10",    crate,  "crate6.png",         42, 42,  "100",  "restOn c9",           180, "default"),
    row("c11",    crate,  "crate6.png",         42, 42,  "80",   "restOn c10",          90,  "default"),
    row("c12",    crate,  "crate6.png",         42, 42,  "80",   "restOn c11",          180, "default"),
    row("p1",     plank,  "platformLarge2.png", 200, 10, "cw/2", "restOn c6",           180, "default"),
    row("object", target, "-",                  40, 40,  "cw/2", "restOn p1",           0,   "friction 0.3, bounce 0.6, radius 19"),
    row("p2",     plank,  "platform2.png",      167, 10, "75",   "standOnEnd platform", 90,  "default"),
    row("p3",     plank,  "platformLarge2.png", 167, 10, "245",  "standOnEnd platform", 90,  "default"),
    row("p4",     plank,  "platform2.png",      84, 10,  "115",  "standOnEnd platform", 90,  "default"),
    row("p5",     plank,  "platform2.png",      84, 10,  "205",  "standOnEnd platform", 90,  "default"),
    row("p6",     plank,  "platform2.png",      125, 10, "225",  "standOnEnd platform", 90,  "default"),
    row("p7",     plank,  "platform2.png",      125, 10, "95",   "standOnEnd platform", 90,  "default"),
};
// The staircases mirror each other about x 160: c2 at 180 faces c8 at 140, and c6 at 240 faces c12
// at 80. Both end at a top of 203, so p1 lies level on both though it names only c6. The ids skip
// c7, which does no harm, as bodies are found by id and not by number.
constexpr std::string_view level75Drag[] = {
    "c1", "c2", "c3", "c4", "c5", "c6", "c8", "c9", "c10", "c11", "c12", "p1", "p2", "p3", "p4",
    "p5", "p6", "p7"
};

// Target kind and check variant have to agree: crateCheck takes half the target's height, so a 42
// crate rests at 455 - 21 = 434, while ballCheck takes the radius, 455 - 19 = 436. The platform
// kind chooses only the pictures; the width sets the size. With unlockIfCurrent, winning 73 again
// while progress stands at 75 leaves it at 75. The initializers must keep the member order of
// LevelLayout, as C++ demands.
constexpr LevelLayout layouts[] = {
    {.levelNumber = 71, .targetKind = crateTarget, .platformKind = standardPlatform,
     .platformWidth = 80, .bodies = level71Bodies, .dragIds = level71Drag,
     .checkVariant = crateCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 72, .targetKind = crateTarget, .platformKind = largePlatform,
     .platformWidth = 120, .bodies = level72Bodies, .dragIds = level72Drag,
     .checkVariant = crateCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 73, .targetKind = crateTarget, .platformKind = largePlatform,
     .platformWidth = 160, .bodies = level73Bodies, .dragIds = level73Drag,
     .checkVariant = crateCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 74, .targetKind = crateTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level74Bodies, .dragIds = level74Drag,
     .checkVariant = crateCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 75, .targetKind = ballTarget, .platformKind = largePlatform,
     .platformWidth = 200, .bodies = level75Bodies, .dragIds = level75Drag,
     .checkVariant = ballCheck, .debugPrints = false, .unlockRule = noUnlock,
     .hasNextLevel = false},
};

}  // namespace

// The array and the tables its entries view have static storage, so the span and pointers into it
// stay valid for the whole program.
std::span<const LevelLayout> levels71To75() { return layouts; }

}  // namespace levels::layouts
