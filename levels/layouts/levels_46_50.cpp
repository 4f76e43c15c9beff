/*
 * Describes levels 46 to 50 as constant data and hands them out as one span. Each level pairs an
 * array of bodies, placed by expressions over the platform and earlier bodies, with the ids of
 * those that can be dragged; layouts ties both to the level's settings. Often one body gives the
 * height for a whole row of equal crates, so changing its size shifts everything that reads it,
 * directly or through others. Several x values are plain numbers beside others derived from cw,
 * and the plain ones stay put when cw changes.
 */
#include "levels/layout_rows.h"
#include "levels/layouts/layout_ranges.h"

namespace levels::layouts {
namespace {

using namespace rows;

// Level 46: A tower whose top crate sits half a crate right of the middle.
constexpr LayoutBody level46Bodies[] = {
    //  id        kind    picture          size    x             y                  rot  physics
    row("c1",     crate,  "crate6.png",    42, 42, "cw/2",       "restOn platform", 0,   "default"),
    row("p1",     plank,  "platform2.png", 80, 10, "cw/2",       "restOn c1",       0,   "default"),
    row("c2",     crate,  "crate6.png",    42, 42, "cw/2",       "restOn p1",       180, "default"),
    row("p2",     plank,  "platform2.png", 80, 10, "cw/2",       "restOn c2",       180, "default"),
    row("c3",     crate,  "crate6.png",    42, 42, "cw/2 + w/2", "restOn p2",       90,  "default"),
    row("object", target, "-",             42, 42, "170",        "restOn c3",       0,   "default"),
};
// In the x of c3, w is the crate's own width, so it sits at cw/2 + 21 and spans cw/2 to cw/2 + 42,
// which is 2 past the end of the 80 wide plank. The target's 170 is a literal and does not follow
// c3.
constexpr std::string_view level46Drag[] = {"c1", "c2", "c3", "p1", "p2"};

// Level 47: t1 starts 20 inside n1 and the ball 10 inside t1; t3 stands over c2 but reads c1.
constexpr LayoutBody level47Bodies[] = {
    //  id        kind      picture          size    x       y                  rot  physics
    row("c1",     crate,    "crate6.png",    42, 42, "120",  "restOn platform", 0,   "default"),
    row("c2",     crate,    "crate6.png",    42, 42, "200",  "restOn platform", 180, "default"),
    row("n1",     pentagon, "pentagon2.png", 42, 42, "cw/2", "restOn platform", 0,   "friction 0.5, bounce 0.4, pentagonShape"),
    row("t1",     triangle, "triangle2.png", 42, 46, "cw/2", "restOn n1 +20",   0,   "friction 0.5, bounce 0.3, triangleShape15"),
    row("t3",     triangle, "triangle2.png", 42, 46, "200",  "restOn c1",       0,   "friction 0.5, bounce 0.3, triangleShape15"),
    row("object", target,   "-",             40, 40, "180",  "restOn t1 +10",   0,   "friction 0.3, bounce 0.6, radius 19"),
};
// A positive number after restOn lowers the body into the one it names. By the listed sizes the
// top of n1 is 42 above the platform, so t1 starts at 42 - 20 = 22 and reaches 22 + 46 = 68, and
// the ball starts at 68 - 10 = 58. Reading c1 works for t3 because both crates are 42 high.
constexpr std::string_view level47Drag[] = {"c1", "c2", "t1", "n1", "t3"};

// Level 48: Two columns 40 apart, so the crates of a row overlap by 2; the left ones read the
// right.
constexpr LayoutBody level48Bodies[] = {
    //  id        kind    picture          size    x       y                  rot  physics
    row("c1",     crate,  "crate6.png",    42, 42, "140",  "restOn platform", 0,   "default"),
    row("c2",     crate,  "crate6.png",    42, 42, "180",  "restOn platform", 180, "default"),
    row("c3",     crate,  "crate6.png",    42, 42, "140",  "restOn c2",       90,  "default"),
    row("c4",     crate,  "crate6.png",    42, 42, "180",  "restOn c2",       180, "default"),
    row("c5",     crate,  "crate6.png",    42, 42, "140",  "restOn c4",       90,  "default"),
    row("c6",     crate,  "crate6.png",    42, 42, "180",  "restOn c4",       90,  "default"),
    row("p1",     plank,  "platform2.png", 80, 10, "cw/2", "restOn c6",       0,   "default"),
    row("object", target, "-",             42, 42, "cw/2", "restOn p1",       0,   "default"),
};
// Heights run through c2, c4, c6 and p1 to the target, 42 + 42 + 42 + 10 = 136 above the platform.
// No row reads c1, c3 or c5, so resizing one of those moves nothing else, while resizing c2 or c4
// shifts both columns.
constexpr std::string_view level48Drag[] = {"c1", "c2", "c3", "c4", "c5", "c6", "p1"};

// Level 49: The ball is made before the top plank, which rests on it.
constexpr LayoutBody level49Bodies[] = {
    //  id        kind    picture          size    x       y                  rot  physics
    row("c3",     crate,  "crate6.png",    42, 42, "120",  "restOn platform", 90,  "default"),
    row("c4",     crate,  "crate6.png",    42, 42, "200",  "restOn platform", 180, "default"),
    row("p1",     plank,  "platform2.png", 80, 10, "cw/2", "restOn c4",       180, "default"),
    row("c5",     crate,  "crate6.png",    42, 42, "c3.x", "restOn p1",       90,  "default"),
    row("c6",     crate,  "crate6.png",    42, 42, "c4.x", "restOn p1",       90,  "default"),
    row("p2",     plank,  "platform2.png", 80, 10, "cw/2", "restOn c6",       180, "default"),
    row("c1",     crate,  "crate6.png",    42, 42, "120",  "restOn p2",       0,   "default"),
    row("c2",     crate,  "crate6.png",    42, 42, "200",  "restOn p2",       180, "default"),
    row("object", target, "-",             40, 40, "cw/2", "restOn p2",       0,   "friction 0.3, bounce 0.6, radius 19"),
    row("p3",     plank,  "platform2.png", 80, 10, "cw/2", "restOn object",   180, "default"),
};
// The target is not the last row here, so code must not find it by its position in the array. The
// ball is 40 high and the crates beside it 42, so p3 starts 2 lower than the tops of c1 and c2. c5
// and c6 follow the x of c3 and c4, but c1 and c2 repeat 120 and 200 as literals.
constexpr std::string_view level49Drag[] = {"c1", "c2", "c3", "c4", "c5", "c6", "p1", "p2", "p3"};

// Level 50: The first large platform. The ball reads c6 and starts 10 inside p1.
constexpr LayoutBody level50Bodies[] = {
    //  id        kind    picture               size     x       y                  rot  physics
    row("c1",     crate,  "crate6.png",         42, 42,  "90",   "restOn platform", 0,   "default"),
    row("c2",     crate,  "crate6.png",         42, 42,  "140",  "restOn platform", 180, "default"),
    row("c3",     crate,  "crate6.png",         42, 42,  "180",  "restOn platform", 90,  "default"),
    row("c4",     crate,  "crate6.png",         42, 42,  "230",  "restOn platform", 180, "default"),
    row("c5",     crate,  "crate6.png",         42, 42,  "90",   "restOn c4",       90,  "default"),
    row("c6",     crate,  "crate6.png",         42, 42,  "140",  "restOn c4",       90,  "default"),
    row("c7",     crate,  "crate6.png",         42, 42,  "180",  "restOn c4",       90,  "default"),
    row("c8",     crate,  "crate6.png",         42, 42,  "230",  "restOn c4",       180, "default"),
    row("p1",     plank,  "platformLarge2.png", 180, 10, "cw/2", "restOn c8",       180, "default"),
    row("c9",     crate,  "crate6.png",         42, 42,  "110",  "restOn p1",       90,  "default"),
    row("c10",    crate,  "crate6.png",         42, 42,  "210",  "restOn p1",       90,  "default"),
    row("object", target, "-",                  40, 40,  "cw/2", "restOn c6",       0,   "friction 0.3, bounce 0.6, radius 19"),
};
// All four upper crates read c4, so c1, c2 and c3 set no heights. The ball and p1 both start at 42
// + 42 = 84, since c6 and c8 have equal tops; that is why the ball is inside the plank by its full
// thickness of 10. The columns are 50, 40 and 50 apart: the outer pairs leave a gap of 8, and the
// middle pair overlaps by 2.
constexpr std::string_view level50Drag[] = {
    "c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "c9", "c10", "p1"
};

// Level 50 changes platformKind and platformWidth together, and its 180 plank would not fit within
// the 100 of the other levels. The ball levels are 47, 49 and 50, and each needs ballCheck as well
// as a ball-sized object row. hasNextLevel stays true on level 50 although it ends this table, so
// the flag does not mark the last entry of an array.
constexpr LevelLayout layouts[] = {
    {.levelNumber = 46, .targetKind = crateTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level46Bodies, .dragIds = level46Drag,
     .checkVariant = crateCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 47, .targetKind = ballTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level47Bodies, .dragIds = level47Drag,
     .checkVariant = ballCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 48, .targetKind = crateTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level48Bodies, .dragIds = level48Drag,
     .checkVariant = crateCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 49, .targetKind = ballTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level49Bodies, .dragIds = level49Drag,
     .checkVariant = ballCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 50, .targetKind = ballTarget, .platformKind = largePlatform,
     .platformWidth = 200, .bodies = level50Bodies, .dragIds = level50Drag,
     .checkVariant = ballCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
};

}  // namespace

// This function stands outside the unnamed namespace so that other files can link to it, while the
// tables stay private. That lets every range use the name layouts for its own array without a
// clash.
std::span<const LevelLayout> levels46To50() { return layouts; }

}  // namespace levels::layouts
