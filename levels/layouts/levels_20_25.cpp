/*
 * Holds levels 20 to 25 as constant tables and hands them out as one span. A level is built from
 * two arrays, its bodies in the order they are listed and the ids that can be dragged, and one
 * entry of the closing table ties both to the target kind and the rules. Positions are written as
 * text: x may use cw, the row's own w or an earlier body, and y names the body that lends its
 * height. In these levels a row refers only to rows above it, so moving a row up can put it before
 * the body it is measured from.
 */
#include "levels/layout_rows.h"
#include "levels/layouts/layout_ranges.h"

namespace levels::layouts {
namespace {

using namespace rows;

// Level 20: c4 and c5 side by side on a column of three; the target over their seam.
constexpr LayoutBody level20Bodies[] = {
    //  id        kind    picture                    size    x             y                  rot  physics
    row("c1",     crate,  "crate6.png",              42, 42, "cw/2",       "restOn platform", 0,   "default"),
    row("c2",     crate,  "crate6.png",              42, 42, "cw/2",       "restOn c1",       180, "default"),
    row("c3",     crate,  "crate6.png",              42, 42, "cw/2",       "restOn c2",       90,  "default"),
    row("c4",     crate,  "crate6.png",              42, 42, "cw/2 - w/2", "restOn c3",       180, "default"),
    row("c5",     crate,  "crate6.png",              42, 42, "cw/2 + w/2", "restOn c3",       90,  "default"),
    row("object", target, "crate6.png / crate5.png", 42, 42, "cw/2",       "restOn c5",       0,   "per targetKind"),
};
// The target's id, object, is left out, so the player can move the crates but not what they carry.
// Counted from cw/2, c4 covers -42 to 0 and c5 covers 0 to 42, while c3 below reaches only from
// -21 to 21. Each of the two therefore has just its inner half supported, and the target, from -21
// to 21, lies half on each.
constexpr std::string_view level20Drag[] = {"c1", "c2", "c3", "c4", "c5"};

// Level 21: c4 names c1 though it stands on c2; p1 carries c5 and c6, the ball beside c7.
constexpr LayoutBody level21Bodies[] = {
    //  id        kind    picture                 size    x             y                  rot  physics
    row("c1",     crate,  "crate6.png",           42, 42, "cw/2 - w/2", "restOn platform", 0,   "default"),
    row("c2",     crate,  "crate6.png",           42, 42, "cw/2 + w/2", "restOn platform", 180, "default"),
    row("c3",     crate,  "crate6.png",           42, 42, "c1.x",       "restOn c1",       90,  "default"),
    row("c4",     crate,  "crate6.png",           42, 42, "c2.x",       "restOn c1",       180, "default"),
    row("p1",     plank,  "platform2.png",        80, 10, "cw/2",       "restOn c4",       180, "default"),
    row("c5",     crate,  "crate6.png",           42, 42, "c3.x",       "restOn p1",       90,  "default"),
    row("c6",     crate,  "crate6.png",           42, 42, "c4.x",       "restOn p1",       180, "default"),
    row("c7",     crate,  "crate6.png",           42, 42, "c6.x",       "restOn c6",       90,  "default"),
    row("object", target, "ball2.png / ball.png", 40, 40, "c5.x",       "restOn c5",       0,   "per targetKind"),
};
// The plank is listed last here though it sits in the middle of the rows; what matters is that the
// ids match those in the bodies. c4 can take its height from c1 because c1 and c2 are both 42 high
// and stand on the platform, so their tops are level. Counted from cw/2, the ball covers -41 to -1
// and c7 starts at 0, which leaves 1 between them.
constexpr std::string_view level21Drag[] = {"c1", "c2", "c3", "c4", "c5", "c6", "c7", "p1"};

// Level 22: c3 and c4 at fixed x on p1; p2 bridges the gap between them.
constexpr LayoutBody level22Bodies[] = {
    //  id        kind    picture                 size    x             y                  rot  physics
    row("c1",     crate,  "crate6.png",           42, 42, "cw/2 - w/2", "restOn platform", 0,   "default"),
    row("c2",     crate,  "crate6.png",           42, 42, "cw/2 + w/2", "restOn platform", 180, "default"),
    row("p1",     plank,  "platform2.png",        80, 10, "cw/2",       "restOn c1",       180, "default"),
    row("c3",     crate,  "crate6.png",           42, 42, "130",        "restOn p1",       90,  "default"),
    row("c4",     crate,  "crate6.png",           42, 42, "190",        "restOn p1",       180, "default"),
    row("p2",     plank,  "platform2.png",        60, 10, "cw/2",       "restOn c4",       180, "default"),
    row("object", target, "ball2.png / ball.png", 40, 40, "cw/2",       "restOn p2",       0,   "per targetKind"),
};
// The fixed 130 and 190 fit the planks only while cw/2 is 160, because p1 and p2 follow cw and the
// two crates do not. At 160, c3 covers 109 to 151 and c4 covers 169 to 211, a gap of 18. p2 is 60
// wide and covers 130 to 190, so it bears on 21 of each crate; a plank of 18 or less would have
// nothing to lie on.
constexpr std::string_view level22Drag[] = {"c1", "c2", "c3", "c4", "p1", "p2"};

// Level 23: two columns of two under p1; c5, c6 and p2 above, the target on p2.
constexpr LayoutBody level23Bodies[] = {
    //  id        kind    picture                    size    x             y                  rot  physics
    row("c1",     crate,  "crate6.png",              42, 42, "cw/2 - w/2", "restOn platform", 0,   "default"),
    row("c2",     crate,  "crate6.png",              42, 42, "cw/2 + w/2", "restOn platform", 180, "default"),
    row("c3",     crate,  "crate6.png",              42, 42, "c1.x",       "restOn c1",       90,  "default"),
    row("c4",     crate,  "crate6.png",              42, 42, "c2.x",       "restOn c2",       180, "default"),
    row("p1",     plank,  "platform2.png",           80, 10, "cw/2",       "restOn c4",       180, "default"),
    row("c5",     crate,  "crate6.png",              42, 42, "c3.x",       "restOn p1",       90,  "default"),
    row("c6",     crate,  "crate6.png",              42, 42, "c4.x",       "restOn p1",       90,  "default"),
    row("p2",     plank,  "platform2.png",           60, 10, "cw/2",       "restOn c6",       180, "default"),
    row("object", target, "crate6.png / crate5.png", 42, 42, "cw/2",       "restOn p2",       0,   "per targetKind"),
};
// Counted from cw/2, p1 reaches 40 each way and the crates under and over it reach 42, so they
// stick out by 2 at both ends. p2 reaches 30 each way and lies on the inner 30 of c5 and of c6.
// The target's underside is 42 + 42 + 10 + 42 + 10 = 146 above the platform.
constexpr std::string_view level23Drag[] = {"c1", "c2", "c3", "c4", "c5", "c6", "p1", "p2"};

// Level 24: there is no c1: c2 alone carries c3 and c4; from p1 up, level 23's stack.
constexpr LayoutBody level24Bodies[] = {
    //  id        kind    picture                    size    x             y                  rot  physics
    row("c2",     crate,  "crate6.png",              42, 42, "cw/2",       "restOn platform", 180, "default"),
    row("c3",     crate,  "crate6.png",              42, 42, "cw/2 - w/2", "restOn c2",       90,  "default"),
    row("c4",     crate,  "crate6.png",              42, 42, "cw/2 + w/2", "restOn c2",       180, "default"),
    row("p1",     plank,  "platform2.png",           80, 10, "cw/2",       "restOn c4",       180, "default"),
    row("c5",     crate,  "crate6.png",              42, 42, "c3.x",       "restOn p1",       90,  "default"),
    row("c6",     crate,  "crate6.png",              42, 42, "c4.x",       "restOn p1",       90,  "default"),
    row("p2",     plank,  "platform2.png",           60, 10, "cw/2",       "restOn c6",       180, "default"),
    row("object", target, "crate6.png / crate5.png", 42, 42, "cw/2",       "restOn p2",       0,   "per targetKind"),
};
// The ids start at c2 to match the bodies; a c1 here would name nothing in this level. The centres
// of c3 and c4 lie 21 from the middle, exactly over the edges of c2, so the pair balances on one
// crate and p1 ties it together from above. The target starts as high as in level 23, since one
// row of two is merely replaced by a single crate.
constexpr std::string_view level24Drag[] = {"c2", "c3", "c4", "c5", "c6", "p1", "p2"};

// Level 25: rows of three made overlapping; c9 and c10 are made after the ball and stand on it.
constexpr LayoutBody level25Bodies[] = {
    //  id        kind    picture                 size    x             y                  rot  physics
    row("c1",     crate,  "crate6.png",           42, 42, "cw/2 - w/2", "restOn platform", 0,   "default"),
    row("c2",     crate,  "crate6.png",           42, 42, "cw/2",       "restOn platform", 180, "default"),
    row("c3",     crate,  "crate6.png",           42, 42, "cw/2 + w/2", "restOn platform", 90,  "default"),
    row("c4",     crate,  "crate6.png",           42, 42, "c1.x",       "restOn c1",       180, "default"),
    row("c5",     crate,  "crate6.png",           42, 42, "cw/2",       "restOn c3",       90,  "default"),
    row("c6",     crate,  "crate6.png",           42, 42, "c3.x",       "restOn c3",       90,  "default"),
    row("c7",     crate,  "crate6.png",           42, 42, "c1.x",       "restOn c6",       90,  "default"),
    row("c8",     crate,  "crate6.png",           42, 42, "c3.x",       "restOn c6",       180, "default"),
    row("object", target, "ball2.png / ball.png", 40, 40, "c5.x",       "restOn c6",       0,   "per targetKind"),
    row("c9",     crate,  "crate6.png",           42, 42, "cw/2",       "restOn object",   90,  "default"),
    row("c10",    crate,  "crate6.png",           42, 42, "cw/2",       "restOn c9",       90,  "default"),
};
// The target is not the last row in this level, because c9 needs its height and has to come after
// it. Counted from cw/2, c2 covers -21 to 21 and so shares 21 with c1 and 21 with c3; the second
// row repeats this. The ball covers -20 to 20, which is 20 into c7 and 20 into c8. It is 40 high
// against their 42, so c9, placed on the ball, starts 2 below their tops.
constexpr std::string_view level25Drag[] = {"c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "c9", "c10"};

// Entries stand in ascending level order without gaps. The kind of target is stated three times
// and has to agree: targetKind and checkVariant here, and the picture and size in the level's
// object row. Level 21, for instance, has ballTarget, ballCheck and a 40 by 40 ball picture, while
// level 20 has the crate values and 42 by 42. The designated initializers must keep the order in
// which LevelLayout declares its fields, or the table does not compile.
constexpr LevelLayout layouts[] = {
    {.levelNumber = 20, .targetKind = crateTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level20Bodies, .dragIds = level20Drag,
     .checkVariant = crateCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 21, .targetKind = ballTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level21Bodies, .dragIds = level21Drag,
     .checkVariant = ballCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 22, .targetKind = ballTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level22Bodies, .dragIds = level22Drag,
     .checkVariant = ballCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 23, .targetKind = crateTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level23Bodies, .dragIds = level23Drag,
     .checkVariant = crateCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 24, .targetKind = crateTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level24Bodies, .dragIds = level24Drag,
     .checkVariant = crateCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 25, .targetKind = ballTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level25Bodies, .dragIds = level25Drag,
     .checkVariant = ballCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
};

}  // namespace

// The span only points at the table, which has static storage, so it stays valid for the whole run
// and nobody has to free it. Its length comes from the array: six entries, with level n at index n
// - 20, so level 23 is at index 3. The name layouts is local to this file through the unnamed
// namespace, which lets the other ranges use the same name.
std::span<const LevelLayout> levels20To25() { return layouts; }

}  // namespace levels::layouts
