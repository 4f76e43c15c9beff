/*
 * Holds levels 26 to 30 as constant body lists, drag lists and one table that joins them, returned
 * as a span. Heights build up from the platform: a body's y names an earlier one, so a change in
 * one body's height lifts or lowers what is stacked on it. Where two bodies share the load, y
 * names just one of them, which works because their tops are level. The x values mix expressions
 * in cw with fixed numbers, and the two line up only while cw/2 is 160.
 */
#include "levels/layout_rows.h"
#include "levels/layouts/layout_ranges.h"

namespace levels::layouts {
namespace {

using namespace rows;

// Level 26: triangles under two planks; p2 never becomes draggable.
constexpr LayoutBody level26Bodies[] = {
    //  id        kind      picture                 size    x                y                  rot  physics
    row("t1",     triangle, "triangle2.png",        42, 46, "cw/2 - w",      "restOn platform", 0,   "friction 0.5, bounce 0.3, triangleShape19"),
    row("t2",     triangle, "triangle2.png",        42, 46, "cw/2",          "restOn platform", 0,   "friction 0.5, bounce 0.3, triangleShape19"),
    row("t3",     triangle, "triangle2.png",        42, 46, "cw/2 + w",      "restOn platform", 0,   "friction 0.5, bounce 0.3, triangleShape19"),
    row("p2",     plank,    "platform2.png",        90, 10, "cw/2",          "restOn t3",       180, "default"),
    row("t4",     triangle, "triangle2.png",        42, 46, "t1.x + t1.w/2", "restOn p2",       0,   "friction 0.5, bounce 0.3, triangleShape19"),
    row("t5",     triangle, "triangle2.png",        42, 46, "t2.x + t2.w/2", "restOn p2",       0,   "friction 0.5, bounce 0.3, triangleShape19"),
    row("p1",     plank,    "platform2.png",        80, 10, "cw/2",          "restOn t5",       180, "default"),
    row("c1",     crate,    "crate6.png",           42, 42, "cw/2",          "restOn p1",       0,   "default"),
    row("object", target,   "ball2.png / ball.png", 40, 40, "cw/2",          "restOn c1",       0,   "per targetKind"),
};
// p2 and the target are the two bodies missing from this list. Counted from cw/2, the lower
// triangles have their centres at -42, 0 and 42, and p2 reaches 45 each way, just 3 past the outer
// ones. t4 and t5 stand at -21 and 21, over the gaps between the lower centres, and p1 reaches 40
// each way across them. The ball's underside is 46 + 10 + 46 + 10 + 42 = 154 above the platform.
constexpr std::string_view level26Drag[] = {"c1", "t1", "t2", "t3", "t4", "t5", "p1"};

// Level 27: one column on a plank lying on the platform.
constexpr LayoutBody level27Bodies[] = {
    //  id        kind    picture                    size    x       y                  rot  physics
    row("p1",     plank,  "platform2.png",           80, 10, "cw/2", "restOn platform", 180, "default"),
    row("c1",     crate,  "crate6.png",              42, 42, "cw/2", "restOn p1",       0,   "default"),
    row("c2",     crate,  "crate6.png",              42, 42, "cw/2", "restOn c1",       180, "default"),
    row("c3",     crate,  "crate6.png",              42, 42, "cw/2", "restOn c2",       90,  "default"),
    row("p2",     plank,  "platform2.png",           60, 10, "cw/2", "restOn c3",       180, "default"),
    row("object", target, "crate6.png / crate5.png", 42, 42, "cw/2", "restOn p2",       0,   "per targetKind"),
};
// The order differs from the rows, but the same five bodies are named, so everything except the
// target can be dragged, even p1 at the very bottom. p1 is 80 wide on a platform of 100, which
// leaves 10 free at each end when both are centred.
constexpr std::string_view level27Drag[] = {"c1", "c2", "p1", "c3", "p2"};

// Level 28: c1 and c3 a whole width of c2 away from it; the second row takes its height from c3.
constexpr LayoutBody level28Bodies[] = {
    //  id        kind    picture                    size    x                    y                  rot  physics
    row("c2",     crate,  "crate6.png",              42, 42, "cw/2",              "restOn platform", 180, "default"),
    row("c1",     crate,  "crate6.png",              42, 42, "c2.x - c2.w - w/2", "restOn platform", 0,   "default"),
    row("c3",     crate,  "crate6.png",              42, 42, "c2.x + c2.w + w/2", "restOn platform", 90,  "default"),
    row("c4",     crate,  "crate6.png",              42, 42, "130",               "restOn c3",       180, "default"),
    row("c5",     crate,  "crate6.png",              42, 42, "190",               "restOn c3",       90,  "default"),
    row("object", target, "crate6.png / crate5.png", 42, 42, "cw/2",              "restOn c5",       0,   "per targetKind"),
};
// With cw/2 at 160, c2 covers 139 to 181, c1 covers 76 to 118 and c3 covers 202 to 244, so the
// gaps are 21 wide. c4, from 109 to 151, bridges the left gap with 9 on c1 and 12 on c2; c5
// mirrors it on the right. The target covers 139 to 181 and has 12 on each of them.
constexpr std::string_view level28Drag[] = {"c1", "c2", "c3", "c4", "c5"};

// Level 29: Level 28 with two more crates; the target 10 to the right of c7's centre.
constexpr LayoutBody level29Bodies[] = {
    //  id        kind    picture                    size    x                    y                  rot  physics
    row("c2",     crate,  "crate6.png",              42, 42, "cw/2",              "restOn platform", 180, "default"),
    row("c1",     crate,  "crate6.png",              42, 42, "c2.x - c2.w - w/2", "restOn platform", 0,   "default"),
    row("c3",     crate,  "crate6.png",              42, 42, "c2.x + c2.w + w/2", "restOn platform", 90,  "default"),
    row("c4",     crate,  "crate6.png",              42, 42, "130",               "restOn c3",       180, "default"),
    row("c5",     crate,  "crate6.png",              42, 42, "190",               "restOn c3",       90,  "default"),
    row("c6",     crate,  "crate6.png",              42, 42, "cw/2",              "restOn c5",       90,  "default"),
    row("c7",     crate,  "crate6.png",              42, 42, "cw/2",              "restOn c6",       90,  "default"),
    row("object", target, "crate6.png / crate5.png", 42, 42, "cw/2 + 10",         "restOn c7",       0,   "per targetKind"),
};
// c6 takes the place the target has in level 28 and bridges the 18 between c4 and c5. The target
// is shifted by 10, so 32 of its 42 lie on c7 and 10 hang over on the right; its centre is still
// 11 inside c7's edge.
constexpr std::string_view level29Drag[] = {"c1", "c2", "c3", "c4", "c5", "c6", "c7"};

// Level 30: two columns 18 apart, bridged by c5.
constexpr LayoutBody level30Bodies[] = {
    //  id        kind    picture                    size    x      y                  rot  physics
    row("c2",     crate,  "crate6.png",              42, 42, "190", "restOn platform", 180, "default"),
    row("c1",     crate,  "crate6.png",              42, 42, "130", "restOn platform", 0,   "default"),
    row("c3",     crate,  "crate6.png",              42, 42, "130", "restOn c1",       90,  "default"),
    row("c4",     crate,  "crate6.png",              42, 42, "190", "restOn c2",       180, "default"),
    row("c5",     crate,  "crate6.png",              42, 42, "160", "restOn c4",       90,  "default"),
    row("object", target, "crate6.png / crate5.png", 42, 42, "160", "restOn c5",       0,   "per targetKind"),
};
// The rows list c2 before c1, which is harmless because both stand on the platform and neither
// refers to the other. c5 covers 139 to 181 and rests with 12 on c3, which ends at 151, and 12 on
// c4, which starts at 169. Moving the columns more than 12 further out on each side would leave c5
// without support.
constexpr std::string_view level30Drag[] = {"c1", "c2", "c3", "c4", "c5"};

// Level 26 is the one ball level of this range, so it alone pairs ballTarget with ballCheck; the
// other four use the crate pair, matching the pictures in their object rows. A new level needs its
// own two arrays and an entry at the place its number gives it.
constexpr LevelLayout layouts[] = {
    {.levelNumber = 26, .targetKind = ballTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level26Bodies, .dragIds = level26Drag,
     .checkVariant = ballCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 27, .targetKind = crateTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level27Bodies, .dragIds = level27Drag,
     .checkVariant = crateCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 28, .targetKind = crateTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level28Bodies, .dragIds = level28Drag,
     .checkVariant = crateCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 29, .targetKind = crateTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level29Bodies, .dragIds = level29Drag,
     .checkVariant = crateCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 30, .targetKind = crateTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level30Bodies, .dragIds = level30Drag,
     .checkVariant = crateCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
};

}  // namespace

// Returns a view of the five entries without copying them; level n is at index n - 26, so level 30
// is at index 4. The range in the function's name is not checked against the table, so the two
// have to be changed together, along with the declaration in layout_ranges.h.
std::span<const LevelLayout> levels26To30() { return layouts; }

}  // namespace levels::layouts
