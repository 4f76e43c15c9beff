/*
 * Holds the layouts of levels 36 to 40 as constant tables that a caller reads through one span.
 * For each level a body array gives the starting arrangement and an id list picks out bodies for
 * dragging; the entry in layouts joins the two with the target, platform and check settings. The y
 * expressions build each stack up from the platform, and a row refers only to the platform or to a
 * body in an earlier row. Keep that order when rows are moved. The target row closes every body
 * array here, and its id is in no drag list.
 */
#include "levels/layout_rows.h"
#include "levels/layouts/layout_ranges.h"

namespace levels::layouts {
namespace {

using namespace rows;

// Level 36: A pyramid of five pentagons, the upper two upside down; both read n1's top.
constexpr LayoutBody level36Bodies[] = {
    //  id        kind      picture          size    x      y                  rot  physics
    row("n1",     pentagon, "pentagon2.png", 42, 42, "120", "restOn platform", 0,   "friction 0.5, bounce 0.4, pentagonShape"),
    row("n2",     pentagon, "pentagon2.png", 42, 42, "160", "restOn platform", 0,   "friction 0.5, bounce 0.4, pentagonShape"),
    row("n3",     pentagon, "pentagon2.png", 42, 42, "200", "restOn platform", 0,   "friction 0.5, bounce 0.4, pentagonShape"),
    row("n4",     pentagon, "pentagon2.png", 42, 42, "140", "restOn n1",       180, "friction 0.5, bounce 0.4, pentagonShape"),
    row("n5",     pentagon, "pentagon2.png", 42, 42, "180", "restOn n1",       180, "friction 0.5, bounce 0.4, pentagonShape"),
    row("object", target,   "-",             40, 40, "160", "restOn n5",       0,   "friction 0.3, bounce 0.6, radius 19"),
};
// The ids repeat the first column of the rows above as plain strings, so a renamed body has to be
// renamed here too. Since n4 and n5 both take their height from n1, a new size for n1 moves both
// of them, while one for n2 or n3 moves nothing.
constexpr std::string_view level36Drag[] = {"n1", "n2", "n3", "n4", "n5"};

// Level 37: Two crate columns whose upper crates read the other column's bottom one; pentagons
// between the planks. c2 is made before c1.
constexpr LayoutBody level37Bodies[] = {
    //  id        kind      picture          size    x       y                  rot  physics
    row("c2",     crate,    "crate6.png",    42, 42, "130",  "restOn platform", 180, "default"),
    row("c1",     crate,    "crate6.png",    42, 42, "190",  "restOn platform", 0,   "default"),
    row("c3",     crate,    "crate6.png",    42, 42, "130",  "restOn c1",       90,  "default"),
    row("c4",     crate,    "crate6.png",    42, 42, "190",  "restOn c2",       180, "default"),
    row("p1",     plank,    "platform2.png", 80, 10, "cw/2", "restOn c4",       180, "default"),
    row("n1",     pentagon, "pentagon2.png", 42, 42, "130",  "restOn p1",       0,   "friction 0.5, bounce 0.4, pentagonShape"),
    row("n2",     pentagon, "pentagon2.png", 42, 42, "190",  "restOn p1",       0,   "friction 0.5, bounce 0.4, pentagonShape"),
    row("p2",     plank,    "platform2.png", 80, 10, "cw/2", "restOn n2",       0,   "default"),
    row("object", target,   "-",             42, 42, "cw/2", "restOn p2",       0,   "default"),
};
// Reading the other column's crate gives the right height only because c1 and c2 are both 42 high
// and stand on the platform. If one of them gets another height, c3 and c4 start at different
// levels and p1, which reads c4 alone, no longer fits both. The columns are 60 apart, which leaves
// a gap of 18 between crates 42 wide.
constexpr std::string_view level37Drag[] = {"c1", "c2", "c3", "c4", "p1", "p2", "n1", "n2"};

// Level 38: Five crates and the target on a plank as wide as the platform, balanced on a single
// crate; the top pair stands across the seams.
constexpr LayoutBody level38Bodies[] = {
    //  id        kind    picture          size     x                      y                  rot  physics
    row("c6",     crate,  "crate6.png",    42, 42,  "cw/2",                "restOn platform", 90,  "default"),
    row("p1",     plank,  "platform2.png", 100, 10, "cw/2",                "restOn c6",       0,   "default"),
    row("c2",     crate,  "crate6.png",    42, 42,  "cw/2",                "restOn p1",       180, "default"),
    row("c1",     crate,  "crate6.png",    42, 42,  "c2.x - c2.w/2 - w/2", "restOn p1",       0,   "default"),
    row("c3",     crate,  "crate6.png",    42, 42,  "c2.x + c2.w/2 + w/2", "restOn p1",       90,  "default"),
    row("c4",     crate,  "crate6.png",    42, 42,  "c2.x - c2.w/2",       "restOn c3",       180, "default"),
    row("c5",     crate,  "crate6.png",    42, 42,  "c3.x - c3.w/2",       "restOn c3",       90,  "default"),
    row("object", target, "-",             42, 42,  "cw/2",                "restOn c5",       0,   "default"),
};
// The x chain starts at c2, so c2 has to come before c1 and c3. With every crate 42 wide, c1 is at
// c2.x - 21 - 21 = c2.x - 42 and c3 at c2.x + 42. Then c4 is at c2.x - 21 and c5 at c3.x - 21 =
// c2.x + 21, each centred on a seam. The lower three span 126 and so reach 13 past each end of the
// 100 plank.
constexpr std::string_view level38Drag[] = {"c1", "c2", "c3", "c4", "c5", "c6", "p1"};

// Level 39: Two crate columns with triangles between the planks. p2 is left out of the drag list.
constexpr LayoutBody level39Bodies[] = {
    //  id        kind      picture          size    x       y                  rot  physics
    row("c1",     crate,    "crate6.png",    42, 42, "130",  "restOn platform", 0,   "default"),
    row("c2",     crate,    "crate6.png",    42, 42, "190",  "restOn platform", 180, "default"),
    row("c3",     crate,    "crate6.png",    42, 42, "130",  "restOn c1",       90,  "default"),
    row("c4",     crate,    "crate6.png",    42, 42, "190",  "restOn c1",       180, "default"),
    row("p1",     plank,    "platform2.png", 80, 10, "cw/2", "restOn c4",       180, "default"),
    row("t4",     triangle, "triangle2.png", 42, 46, "130",  "restOn p1",       0,   "friction 0.5, bounce 0.3, triangleShape19"),
    row("t5",     triangle, "triangle2.png", 42, 46, "190",  "restOn p1",       0,   "friction 0.5, bounce 0.3, triangleShape19"),
    row("p2",     plank,    "platform2.png", 90, 10, "cw/2", "restOn t5",       180, "default"),
    row("c5",     crate,    "crate6.png",    42, 42, "130",  "restOn p2",       90,  "default"),
    row("c6",     crate,    "crate6.png",    42, 42, "190",  "restOn p2",       90,  "default"),
    row("object", target,   "-",             42, 42, "160",  "restOn c6",       0,   "default"),
};
// The target's 160 is the midpoint of c5 at 130 and c6 at 190. Those crates leave a gap from 151
// to 169, and the target spans 139 to 181, so 12 of its width lies on each side. Moving one crate
// means working out that literal again, because it does not follow them.
constexpr std::string_view level39Drag[] = {"c1", "c2", "c3", "c4", "c5", "c6", "t4", "t5", "p1"};

// Level 40: Crate, plank, a crate on each end of it, plank, crate.
constexpr LayoutBody level40Bodies[] = {
    //  id        kind    picture          size    x       y                  rot  physics
    row("c1",     crate,  "crate6.png",    42, 42, "cw/2", "restOn platform", 0,   "default"),
    row("p1",     plank,  "platform2.png", 80, 10, "cw/2", "restOn c1",       180, "default"),
    row("c2",     crate,  "crate6.png",    42, 42, "120",  "restOn p1",       180, "default"),
    row("c3",     crate,  "crate6.png",    42, 42, "200",  "restOn p1",       90,  "default"),
    row("p2",     plank,  "platform2.png", 80, 10, "cw/2", "restOn c3",       180, "default"),
    row("c4",     crate,  "crate6.png",    42, 42, "cw/2", "restOn p2",       180, "default"),
    row("object", target, "-",             42, 42, "cw/2", "restOn c4",       0,   "default"),
};
// Only c3 sets the height of p2, so c2 must keep the same height for the plank to lie on both. By
// the listed sizes the target starts 42 + 10 + 42 + 10 + 42 = 146 above the platform.
constexpr std::string_view level40Drag[] = {"c1", "c2", "p1", "c3", "c4", "p2"};

// The kind of target is told in three places that have to agree: targetKind, checkVariant and the
// object row. Level 36 pairs ballTarget and ballCheck with a 40 by 40 row of radius 19; the other
// four pair crateTarget and crateCheck with a 42 by 42 row of default physics. Designated
// initializers must also stay in the order in which LevelLayout declares its members.
constexpr LevelLayout layouts[] = {
    {.levelNumber = 36, .targetKind = ballTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level36Bodies, .dragIds = level36Drag,
     .checkVariant = ballCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 37, .targetKind = crateTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level37Bodies, .dragIds = level37Drag,
     .checkVariant = crateCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 38, .targetKind = crateTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level38Bodies, .dragIds = level38Drag,
     .checkVariant = crateCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 39, .targetKind = crateTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level39Bodies, .dragIds = level39Drag,
     .checkVariant = crateCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 40, .targetKind = crateTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level40Bodies, .dragIds = level40Drag,
     .checkVariant = crateCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
};

}  // namespace

// The span points straight at the constexpr array, which lives as long as the program, so nothing
// is copied and the caller has nothing to free. Its length comes from the array, so an added entry
// is included without a change here.
std::span<const LevelLayout> levels36To40() { return layouts; }

}  // namespace levels::layouts
