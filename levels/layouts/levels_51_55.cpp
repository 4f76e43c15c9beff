/*
 * Builds the constant tables for five levels and hands them out as one read-only span. Each level
 * has a body table, whose rows place one body apiece, and a list of ids for dragging; the layouts
 * array joins the two with the platform, target and check settings. Rows refer to earlier rows by
 * id, in x expressions such as c2.x and in y rules such as restOn c3, so a body is listed after
 * those it is placed from. The tables have static storage, which keeps the span usable for the
 * whole run.
 */
#include "levels/layout_rows.h"
#include "levels/layouts/layout_ranges.h"

namespace levels::layouts {
namespace {

using namespace rows;

// Level 51: A crate pyramid whose bottom row is spread: the outer crates hang past the platform's
// ends.
constexpr LayoutBody level51Bodies[] = {
    //  id        kind    picture       size    x                    y                  rot  physics
    row("c2",     crate,  "crate6.png", 42, 42, "cw/2",              "restOn platform", 180, "default"),
    row("c1",     crate,  "crate6.png", 42, 42, "c2.x - c2.w - w/2", "restOn platform", 0,   "default"),
    row("c3",     crate,  "crate6.png", 42, 42, "c2.x + c2.w + w/2", "restOn platform", 90,  "default"),
    row("c4",     crate,  "crate6.png", 42, 42, "130",               "restOn c3",       180, "default"),
    row("c5",     crate,  "crate6.png", 42, 42, "190",               "restOn c3",       90,  "default"),
    row("c6",     crate,  "crate6.png", 42, 42, "c2.x",              "restOn c5",       90,  "default"),
    row("object", target, "-",          40, 40, "c6.x",              "restOn c6",       0,   "friction 0.3, bounce 0.6, radius 19"),
};
// Taking cw as 320 and c2.w as 42, c1 lands at 160 - 42 - 21 = 97 and c3 at 223, leaving gaps of
// 21 between the bottom crates. c4 at 130 and c5 at 190 bridge those gaps. Their x values are
// literals, so they stay put if cw or the crate width changes, while the bottom row moves.
constexpr std::string_view level51Drag[] = {"c1", "c2", "c3", "c4", "c5", "c6"};

// Level 52: Three rows of pentagons, each upper row sunk 10 into the one below; the ball sinks 10
// into p1.
constexpr LayoutBody level52Bodies[] = {
    //  id        kind      picture          size    x       y                  rot  physics
    row("n1",     pentagon, "pentagon2.png", 42, 42, "120",  "restOn platform", 0,   "friction 0.5, bounce 0.4, pentagonShape"),
    row("n2",     pentagon, "pentagon2.png", 42, 42, "160",  "restOn platform", 0,   "friction 0.5, bounce 0.4, pentagonShape"),
    row("n3",     pentagon, "pentagon2.png", 42, 42, "200",  "restOn platform", 0,   "friction 0.5, bounce 0.4, pentagonShape"),
    row("n4",     pentagon, "pentagon2.png", 42, 42, "140",  "restOn n1 +10",   180, "friction 0.5, bounce 0.4, pentagonShape"),
    row("n5",     pentagon, "pentagon2.png", 42, 42, "180",  "restOn n1 +10",   180, "friction 0.5, bounce 0.4, pentagonShape"),
    row("n6",     pentagon, "pentagon2.png", 42, 42, "140",  "restOn n5 +10",   0,   "friction 0.5, bounce 0.4, pentagonShape"),
    row("n7",     pentagon, "pentagon2.png", 42, 42, "180",  "restOn n5 +10",   0,   "friction 0.5, bounce 0.4, pentagonShape"),
    row("p1",     plank,    "platform2.png", 80, 10, "cw/2", "restOn n7",       180, "default"),
    row("object", target,   "-",             40, 40, "160",  "restOn p1 +10",   0,   "friction 0.3, bounce 0.6, radius 19"),
};
// By the listed sizes the rows top out at 42, then 42 + 42 - 10 = 74, then 106; the plank brings
// that to 116 and the sunk ball to 146. A y rule names one support only: n5 also lies over n2 and
// n3, yet takes its height from n1, which works because the bottom three are equally tall.
constexpr std::string_view level52Drag[] = {"n1", "n2", "n3", "n4", "n5", "n6", "n7", "p1"};

// Level 53: A plank across the points of two pentagons on two crates; n2 reads c1.
constexpr LayoutBody level53Bodies[] = {
    //  id        kind      picture          size    x       y                  rot  physics
    row("c1",     crate,    "crate6.png",    42, 42, "130",  "restOn platform", 0,   "default"),
    row("c2",     crate,    "crate6.png",    42, 42, "190",  "restOn platform", 180, "default"),
    row("n1",     pentagon, "pentagon2.png", 42, 42, "c1.x", "restOn c1",       0,   "friction 0.5, bounce 0.4, pentagonShape"),
    row("n2",     pentagon, "pentagon2.png", 42, 42, "c2.x", "restOn c1",       0,   "friction 0.5, bounce 0.4, pentagonShape"),
    row("p1",     plank,    "platform2.png", 80, 10, "160",  "restOn n2",       180, "default"),
    row("c3",     crate,    "crate6.png",    42, 42, "cw/2", "restOn p1",       90,  "default"),
    row("object", target,   "-",             42, 42, "cw/2", "restOn c3",       0,   "default"),
};
// The ids are plain strings, so the compiler does not match this list against the rows; renaming a
// body means editing both. The target row, object, is left out of the list. n1 and n2 follow their
// crates through c1.x and c2.x, but p1 stands at a literal 160 and must be moved by hand.
constexpr std::string_view level53Drag[] = {"c1", "c2", "c3", "p1", "n1", "n2"};

// Level 54: The top plank, 160 long, overhangs the platform. There is no c4 or c6.
constexpr LayoutBody level54Bodies[] = {
    //  id        kind    picture               size     x       y                  rot  physics
    row("c1",     crate,  "crate6.png",         42, 42,  "cw/2", "restOn platform", 0,   "default"),
    row("p1",     plank,  "platform2.png",      80, 10,  "cw/2", "restOn c1",       180, "default"),
    row("c2",     crate,  "crate6.png",         42, 42,  "cw/2", "restOn p1",       180, "default"),
    row("p2",     plank,  "platformLarge2.png", 160, 10, "cw/2", "restOn c2",       180, "default"),
    row("c3",     crate,  "crate6.png",         42, 42,  "120",  "restOn p2",       90,  "default"),
    row("c5",     crate,  "crate6.png",         42, 42,  "200",  "restOn p2",       90,  "default"),
    row("c7",     crate,  "crate6.png",         42, 42,  "cw/2", "restOn p2",       0,   "default"),
    row("object", target, "-",                  42, 42,  "cw/2", "restOn c7",       0,   "default"),
};
// c3, c7 and c5 share the top plank at 120, cw/2 and 200, which is 40 apart when cw is 320. All
// three rest on p2, so their tops are level, and the target uses only c7 for its height. By the
// listed sizes it starts with its base 146 above the platform.
constexpr std::string_view level54Drag[] = {"c1", "c2", "c3", "c5", "c7", "p1", "p2"};

// Level 55: Two upside-down pentagons in the notches of three; two crates and a plank above.
constexpr LayoutBody level55Bodies[] = {
    //  id        kind      picture          size    x       y                  rot  physics
    row("n1",     pentagon, "pentagon2.png", 42, 42, "120",  "restOn platform", 0,   "friction 0.5, bounce 0.4, pentagonShape"),
    row("n2",     pentagon, "pentagon2.png", 42, 42, "160",  "restOn platform", 0,   "friction 0.5, bounce 0.4, pentagonShape"),
    row("n3",     pentagon, "pentagon2.png", 42, 42, "200",  "restOn platform", 0,   "friction 0.5, bounce 0.4, pentagonShape"),
    row("n4",     pentagon, "pentagon2.png", 42, 42, "140",  "restOn n1",       180, "friction 0.5, bounce 0.4, pentagonShape"),
    row("n5",     pentagon, "pentagon2.png", 42, 42, "180",  "restOn n1",       180, "friction 0.5, bounce 0.4, pentagonShape"),
    row("c1",     crate,    "crate6.png",    42, 42, "n4.x", "restOn n4",       0,   "default"),
    row("c2",     crate,    "crate6.png",    42, 42, "n5.x", "restOn n4",       180, "default"),
    row("p1",     plank,    "platform2.png", 80, 10, "cw/2", "restOn c2",       180, "default"),
    row("object", target,   "-",             40, 40, "160",  "restOn p1",       0,   "friction 0.3, bounce 0.6, radius 19"),
};
// The turned pentagons carry no +10 here, so each starts a full 42 above the bottom row instead of
// the 32 used in level 52. c2 takes its x from n5 but its height from n4; the two agree because n4
// and n5 both rest on n1.
constexpr std::string_view level55Drag[] = {"n1", "n2", "n3", "n4", "n5", "c1", "c2", "p1"};

// targetKind and checkVariant change together, and the object row has to agree with them: ball
// levels use a 40 by 40 target with radius 19, crate levels a 42 by 42 one with default physics.
// Designated initializers must follow the member order of LevelLayout, so moving a field within an
// entry breaks the build.
constexpr LevelLayout layouts[] = {
    {.levelNumber = 51, .targetKind = ballTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level51Bodies, .dragIds = level51Drag,
     .checkVariant = ballCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 52, .targetKind = ballTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level52Bodies, .dragIds = level52Drag,
     .checkVariant = ballCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 53, .targetKind = crateTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level53Bodies, .dragIds = level53Drag,
     .checkVariant = crateCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 54, .targetKind = crateTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level54Bodies, .dragIds = level54Drag,
     .checkVariant = crateCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 55, .targetKind = ballTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level55Bodies, .dragIds = level55Drag,
     .checkVariant = ballCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
};

}  // namespace

// The span takes its length from the array, so an added entry is included without a separate
// count. This function sits outside the unnamed namespace because other source files call it,
// while the tables stay private to this one.
std::span<const LevelLayout> levels51To55() { return layouts; }

}  // namespace levels::layouts
