/*
 * Holds the tables for five more levels and returns them as one span of constant layouts. A
 * level's rows are written from the platform upwards, since a y rule or an x expression names a
 * body that stands earlier in the same table, and the target comes last. The id lists repeat the
 * names of the other bodies, and the layouts array ties both to a platform whose kind and width
 * vary from level to level.
 */
#include "levels/layout_rows.h"
#include "levels/layouts/layout_ranges.h"

namespace levels::layouts {
namespace {

using namespace rows;

// Level 61: A spread crate pyramid carrying two pentagons and a plank.
constexpr LayoutBody level61Bodies[] = {
    //  id        kind      picture          size    x                    y                  rot  physics
    row("c2",     crate,    "crate6.png",    42, 42, "cw/2",              "restOn platform", 180, "default"),
    row("c1",     crate,    "crate6.png",    42, 42, "c2.x - c2.w - w/2", "restOn platform", 0,   "default"),
    row("c3",     crate,    "crate6.png",    42, 42, "c2.x + c2.w + w/2", "restOn platform", 90,  "default"),
    row("c4",     crate,    "crate6.png",    42, 42, "130",               "restOn c3",       180, "default"),
    row("c5",     crate,    "crate6.png",    42, 42, "190",               "restOn c3",       90,  "default"),
    row("n1",     pentagon, "pentagon2.png", 42, 42, "130",               "restOn c5",       0,   "friction 0.5, bounce 0.4, pentagonShape"),
    row("n2",     pentagon, "pentagon2.png", 42, 42, "190",               "restOn c5",       0,   "friction 0.5, bounce 0.4, pentagonShape"),
    row("p1",     plank,    "platform2.png", 80, 10, "cw/2",              "restOn n2",       180, "default"),
    row("object", target,   "-",             42, 42, "cw/2",              "restOn p1",       0,   "default"),
};
// n1 and n2 repeat the literals 130 and 190 of c4 and c5 rather than reading c4.x and c5.x, so
// moving an upper crate means changing its pentagon too. With cw at 320 the plank runs from 120 to
// 200 and reaches 10 past each pentagon's centre. The sizes put the target's base at 42 + 42 + 42
// + 10 = 136.
constexpr std::string_view level61Drag[] = {"c1", "c2", "c3", "c4", "c5", "n1", "n2", "p1"};

// Level 62: Large platform 140 wide: three pentagons, two planks end to end.
constexpr LayoutBody level62Bodies[] = {
    //  id        kind      picture          size    x       y                  rot  physics
    row("n1",     pentagon, "pentagon2.png", 42, 42, "100",  "restOn platform", 0,   "friction 0.5, bounce 0.4, pentagonShape"),
    row("n2",     pentagon, "pentagon2.png", 42, 42, "160",  "restOn platform", 0,   "friction 0.5, bounce 0.4, pentagonShape"),
    row("n3",     pentagon, "pentagon2.png", 42, 42, "220",  "restOn platform", 0,   "friction 0.5, bounce 0.4, pentagonShape"),
    row("p1",     plank,    "platform2.png", 80, 10, "120",  "restOn n1",       180, "default"),
    row("p2",     plank,    "platform2.png", 80, 10, "200",  "restOn n1",       180, "default"),
    row("c1",     crate,    "crate6.png",    42, 42, "120",  "restOn p1",       0,   "default"),
    row("c2",     crate,    "crate6.png",    42, 42, "200",  "restOn p1",       180, "default"),
    row("p3",     plank,    "platform2.png", 80, 10, "cw/2", "restOn c2",       0,   "default"),
    row("object", target,   "-",             42, 42, "cw/2", "restOn p3",       0,   "default"),
};
// p1 and p2 are 80 long and centred 80 apart, so they meet at 160, directly over n2. That pentagon
// carries the inner end of both, while n1 and n3 hold the outer ones. p3 spans from the centre of
// c1 to the centre of c2 when cw is 320, and it takes its height from c2 alone.
constexpr std::string_view level62Drag[] = {"c1", "c2", "p1", "p2", "p3", "n1", "n2", "n3"};

// Level 63: Large platform 100 wide; the triangles start 10 inside it.
constexpr LayoutBody level63Bodies[] = {
    //  id        kind      picture               size     x       y                      rot  physics
    row("t1",     triangle, "triangle2.png",      42, 46,  "120",  "restOn platform +10", 0,   "friction 0.5, bounce 0.3, triangleShape19"),
    row("t2",     triangle, "triangle2.png",      42, 46,  "160",  "restOn platform +10", 0,   "friction 0.5, bounce 0.3, triangleShape19"),
    row("t3",     triangle, "triangle2.png",      42, 46,  "200",  "restOn platform +10", 0,   "friction 0.5, bounce 0.3, triangleShape19"),
    row("p1",     plank,    "platformLarge2.png", 120, 10, "cw/2", "restOn t3",           180, "default"),
    row("c1",     crate,    "crate6.png",         42, 42,  "120",  "restOn p1",           0,   "default"),
    row("c2",     crate,    "crate6.png",         42, 42,  "200",  "restOn p1",           180, "default"),
    row("c3",     crate,    "crate6.png",         42, 42,  "120",  "restOn c2",           90,  "default"),
    row("c4",     crate,    "crate6.png",         42, 42,  "200",  "restOn c2",           90,  "default"),
    row("p2",     plank,    "platform2.png",      80, 10,  "cw/2", "restOn c4",           180, "default"),
    row("object", target,   "-",                  42, 42,  "cw/2", "restOn p2",           0,   "default"),
};
// The +10 applies to the triangles only: their tops start at 46 - 10 = 36, and the bodies above
// add their full heights, giving 46 for the plank, 88 and 130 for the crates, and 140 for p2. c3
// and c4 both rest on c2, which suits c3 as well because c1 and c2 share a plank and a size.
constexpr std::string_view level63Drag[] = {"c1", "c2", "c3", "c4", "t1", "t2", "t3", "p1", "p2"};

// Level 64: A column of four crates over the seam of c1 and c3. There is no c2.
constexpr LayoutBody level64Bodies[] = {
    //  id        kind    picture       size    x      y                  rot  physics
    row("c1",     crate,  "crate6.png", 42, 42, "120", "restOn platform", 0,   "default"),
    row("c3",     crate,  "crate6.png", 42, 42, "200", "restOn platform", 90,  "default"),
    row("c4",     crate,  "crate6.png", 42, 42, "160", "restOn c3",       180, "default"),
    row("c5",     crate,  "crate6.png", 42, 42, "160", "restOn c4",       90,  "default"),
    row("c6",     crate,  "crate6.png", 42, 42, "160", "restOn c5",       90,  "default"),
    row("c7",     crate,  "crate6.png", 42, 42, "160", "restOn c6",       90,  "default"),
    row("object", target, "-",          40, 40, "160", "restOn c7",       0,   "friction 0.3, bounce 0.6, radius 19"),
};
// c1 and c3 are centred 80 apart, leaving a gap of 80 - 42 = 38 by the listed width. c4 is 42
// wide, so it catches only 2 on each side. Spreading the lower crates by more than that would drop
// the whole column between them, so keep c1, c3 and the literal 160 in step.
constexpr std::string_view level64Drag[] = {"c1", "c3", "c4", "c5", "c6", "c7"};

// Level 65: Two 70 planks leaning on their ends, a long plank across them.
constexpr LayoutBody level65Bodies[] = {
    //  id        kind    picture               size     x       y                      rot  physics
    row("c2",     crate,  "crate6.png",         42, 42,  "80",   "restOn platform",     180, "default"),
    row("c3",     crate,  "crate6.png",         42, 42,  "240",  "restOn platform",     90,  "default"),
    row("p1",     plank,  "platform2.png",      70, 10,  "130",  "standOnEnd platform", 45,  "default"),
    row("p2",     plank,  "platform2.png",      70, 10,  "190",  "standOnEnd platform", 135, "default"),
    row("p3",     plank,  "platformLarge2.png", 160, 10, "cw/2", "restOn p2",           180, "default"),
    row("c1",     crate,  "crate6.png",         42, 42,  "cw/2", "restOn p3",           0,   "default"),
    row("object", target, "-",                  42, 42,  "cw/2", "restOn c1",           0,   "default"),
};
// p1 at 45 and p2 at 135 are mirror images about 160 with the same length, so p3 can take its
// height from p2 and still meet both. No row is placed on c2 or c3; they stand at the outer sides
// of the leaning planks, at 80 and 240. They are in this list like the other bodies.
constexpr std::string_view level65Drag[] = {"c1", "c2", "c3", "p1", "p2", "p3"};

// Platform kind and width are separate settings: level 63 uses largePlatform at the same width of
// 100 that levels 61 and 64 use with standardPlatform. Check the width against the bottom row when
// editing either. Level 62 centres its outer pentagons at 100 and 220, and level 65 its outer
// crates at 80 and 240, which is why those two go to 140 and 200.
constexpr LevelLayout layouts[] = {
    {.levelNumber = 61, .targetKind = crateTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level61Bodies, .dragIds = level61Drag,
     .checkVariant = crateCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 62, .targetKind = crateTarget, .platformKind = largePlatform,
     .platformWidth = 140, .bodies = level62Bodies, .dragIds = level62Drag,
     .checkVariant = crateCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 63, .targetKind = crateTarget, .platformKind = largePlatform,
     .platformWidth = 100, .bodies = level63Bodies, .dragIds = level63Drag,
     .checkVariant = crateCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 64, .targetKind = ballTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level64Bodies, .dragIds = level64Drag,
     .checkVariant = ballCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 65, .targetKind = crateTarget, .platformKind = largePlatform,
     .platformWidth = 200, .bodies = level65Bodies, .dragIds = level65Drag,
     .checkVariant = crateCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
};

}  // namespace

// The entries run from 61 to 65 without a gap, matching the range in the function's name; a level
// added outside that range would make the name misleading. The call copies no layouts, only the
// pointer and length inside the span.
std::span<const LevelLayout> levels61To65() { return layouts; }

}  // namespace levels::layouts
