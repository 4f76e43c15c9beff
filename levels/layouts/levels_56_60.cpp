/*
 * Describes five stacking levels as constant data and exposes them through a single span. Each
 * body table lists supports before the bodies placed on them, ending with the target row named
 * object, and a matching id list names the bodies to drag. The layouts array then pairs each table
 * with its platform, target kind and check. Nothing is computed when the span is requested, and
 * callers share the same constant arrays.
 */
#include "levels/layout_rows.h"
#include "levels/layouts/layout_ranges.h"

namespace levels::layouts {
namespace {

using namespace rows;

// Level 56: Two upside-down triangles start 40 inside the row of three upright ones.
constexpr LayoutBody level56Bodies[] = {
    //  id        kind      picture          size    x       y                  rot  physics
    row("c1",     crate,    "crate6.png",    42, 42, "120",  "restOn platform", 0,   "default"),
    row("c2",     crate,    "crate6.png",    42, 42, "cw/2", "restOn platform", 180, "default"),
    row("c3",     crate,    "crate6.png",    42, 42, "200",  "restOn platform", 90,  "default"),
    row("t1",     triangle, "triangle2.png", 42, 46, "120",  "restOn c1",       0,   "friction 0.5, bounce 0.3, triangleShape15"),
    row("t2",     triangle, "triangle2.png", 42, 46, "cw/2", "restOn c1",       0,   "friction 0.5, bounce 0.3, triangleShape15"),
    row("t3",     triangle, "triangle2.png", 42, 46, "200",  "restOn c1",       0,   "friction 0.5, bounce 0.3, triangleShape15"),
    row("t4",     triangle, "triangle2.png", 42, 46, "140",  "restOn t3 +40",   180, "friction 0.5, bounce 0.4, triangleShape15"),
    row("t5",     triangle, "triangle2.png", 42, 46, "180",  "restOn t3 +40",   180, "friction 0.5, bounce 0.4, triangleShape15"),
    row("object", target,   "-",             42, 42, "cw/2", "restOn t5",       0,   "default"),
};
// With the listed sizes the crates top out at 42 and the upright triangles at 42 + 46 = 88.
// Sinking t4 and t5 by 40 puts their bases at 48 and their tops at 94, only 6 above the upright
// tips, and the target starts there. Their x values, 140 and 180, fall midway between the upright
// triangles, so the turned shapes fill the spaces between the slopes; shifting one row means
// shifting the other.
constexpr std::string_view level56Drag[] = {"c1", "c2", "c3", "t1", "t2", "t3", "t4", "t5"};

// Level 57: Nine crates in four rows, neighbours 20 apart.
constexpr LayoutBody level57Bodies[] = {
    //  id        kind    picture       size    x      y                  rot  physics
    row("c1",     crate,  "crate6.png", 42, 42, "140", "restOn platform", 0,   "default"),
    row("c2",     crate,  "crate6.png", 42, 42, "160", "restOn platform", 180, "default"),
    row("c3",     crate,  "crate6.png", 42, 42, "180", "restOn platform", 90,  "default"),
    row("c4",     crate,  "crate6.png", 42, 42, "150", "restOn c1",       180, "default"),
    row("c5",     crate,  "crate6.png", 42, 42, "170", "restOn c1",       90,  "default"),
    row("c6",     crate,  "crate6.png", 42, 42, "150", "restOn c5",       90,  "default"),
    row("c7",     crate,  "crate6.png", 42, 42, "170", "restOn c5",       90,  "default"),
    row("c8",     crate,  "crate6.png", 42, 42, "150", "restOn c7",       180, "default"),
    row("c9",     crate,  "crate6.png", 42, 42, "170", "restOn c7",       90,  "default"),
    row("object", target, "-",          40, 40, "160", "restOn c9",       0,   "friction 0.3, bounce 0.6, radius 19"),
};
// Each row takes its height from one crate of the row below: c4 and c5 from c1, c6 and c7 from c5,
// c8 and c9 from c7. Going by the sizes, the ball starts at 4 * 42 = 168 above the platform. Both
// the row of three and the pairs are centred on 160, so the target's literal 160 keeps it over the
// middle.
constexpr std::string_view level57Drag[] = {"c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "c9"};

// Level 58: c1 and c3 sit a reported crate width either side of c2; a column of four above c2.
constexpr LayoutBody level58Bodies[] = {
    //  id        kind    picture       size    x              y                  rot  physics
    row("c2",     crate,  "crate6.png", 42, 42, "cw/2",        "restOn platform", 180, "default"),
    row("c1",     crate,  "crate6.png", 42, 42, "cw/2 - c2.w", "restOn platform", 0,   "default"),
    row("c3",     crate,  "crate6.png", 42, 42, "cw/2 + c2.w", "restOn platform", 90,  "default"),
    row("c4",     crate,  "crate6.png", 42, 42, "160",         "restOn c3",       180, "default"),
    row("c5",     crate,  "crate6.png", 42, 42, "160",         "restOn c4",       90,  "default"),
    row("c6",     crate,  "crate6.png", 42, 42, "160",         "restOn c5",       90,  "default"),
    row("c7",     crate,  "crate6.png", 42, 42, "160",         "restOn c6",       90,  "default"),
    row("object", target, "-",          40, 40, "160",         "restOn c7",       0,   "friction 0.3, bounce 0.6, radius 19"),
};
// c2 comes first because c1 and c3 read c2.w; with cw at 320 and a reported width of 42 they would
// land at 118 and 202. The column is chained crate by crate, so a change in the height of one
// carries up to the target. Its x is a literal 160, which matches cw/2 only while cw is 320.
constexpr std::string_view level58Drag[] = {"c1", "c2", "c3", "c4", "c5", "c6", "c7"};

// Level 59: Level 56 with a crate between the turned triangles and the target.
constexpr LayoutBody level59Bodies[] = {
    //  id        kind      picture          size    x       y                  rot  physics
    row("c1",     crate,    "crate6.png",    42, 42, "120",  "restOn platform", 0,   "default"),
    row("c2",     crate,    "crate6.png",    42, 42, "cw/2", "restOn platform", 180, "default"),
    row("c3",     crate,    "crate6.png",    42, 42, "200",  "restOn platform", 90,  "default"),
    row("t1",     triangle, "triangle2.png", 42, 46, "120",  "restOn c1",       0,   "friction 0.5, bounce 0.3, triangleShape15"),
    row("t2",     triangle, "triangle2.png", 42, 46, "cw/2", "restOn c1",       0,   "friction 0.5, bounce 0.3, triangleShape15"),
    row("t3",     triangle, "triangle2.png", 42, 46, "200",  "restOn c1",       0,   "friction 0.5, bounce 0.3, triangleShape15"),
    row("t4",     triangle, "triangle2.png", 42, 46, "140",  "restOn t3 +40",   180, "friction 0.5, bounce 0.4, triangleShape15"),
    row("t5",     triangle, "triangle2.png", 42, 46, "180",  "restOn t3 +40",   180, "friction 0.5, bounce 0.4, triangleShape15"),
    row("c4",     crate,    "crate6.png",    42, 42, "cw/2", "restOn t5",       90,  "default"),
    row("object", target,   "-",             42, 42, "cw/2", "restOn c4",       0,   "default"),
};
// c4 adds 42 to the level 56 stack, so by the listed sizes the target starts at 94 + 42 = 136. The
// eight rows below c4 repeat that table value for value but are separate data, so a change to one
// level does not reach the other.
constexpr std::string_view level59Drag[] = {"c1", "c2", "c3", "c4", "t1", "t2", "t3", "t4", "t5"};

// Level 60: Platform 160 wide; two triangles stand on it between the two crates.
constexpr LayoutBody level60Bodies[] = {
    //  id        kind      picture          size    x       y                  rot  physics
    row("c1",     crate,    "crate6.png",    42, 42, "100",  "restOn platform", 0,   "default"),
    row("c2",     crate,    "crate6.png",    42, 42, "220",  "restOn platform", 180, "default"),
    row("t1",     triangle, "triangle2.png", 42, 46, "140",  "restOn platform", 0,   "friction 0.5, bounce 0.3, triangleShape19"),
    row("t2",     triangle, "triangle2.png", 42, 46, "180",  "restOn platform", 0,   "friction 0.5, bounce 0.3, triangleShape19"),
    row("c3",     crate,    "crate6.png",    42, 42, "130",  "restOn c1",       90,  "default"),
    row("c4",     crate,    "crate6.png",    42, 42, "190",  "restOn c1",       90,  "default"),
    row("p1",     plank,    "platform2.png", 80, 10, "cw/2", "restOn c4",       180, "default"),
    row("c5",     crate,    "crate6.png",    42, 42, "130",  "restOn p1",       90,  "default"),
    row("c6",     crate,    "crate6.png",    42, 42, "190",  "restOn p1",       90,  "default"),
    row("p2",     plank,    "platform2.png", 80, 10, "cw/2", "restOn c6",       180, "default"),
    row("object", target,   "-",             42, 42, "cw/2", "restOn p2",       0,   "default"),
};
// Keep the comma between ids: two adjacent string literals join into one, so a lost comma would
// turn c1 and c2 into the single id c1c2 and still compile. In the table above, c3 and c4 stand 30
// further in than c1 and c2, sharing 12 of their 42 width with the crate below. Both planks are 80
// long and centred, so with cw at 320 they run from 120 to 200 and cover half of the crates at 130
// and 190 and a little more.
constexpr std::string_view level60Drag[] = {
    "c1", "c2", "c3", "c4", "c5", "c6", "t1", "t2", "p1", "p2"
};

// Level 60 is the entry with a different platform: largePlatform at 160 instead of
// standardPlatform at 100. Its outer crates are centred at 100 and 220, spanning 79 to 241 with a
// width of 42, so the narrower platform would leave them without support. The other levels here
// keep their bottom row within 120 to 200 or close to it.
constexpr LevelLayout layouts[] = {
    {.levelNumber = 56, .targetKind = crateTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level56Bodies, .dragIds = level56Drag,
     .checkVariant = crateCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 57, .targetKind = ballTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level57Bodies, .dragIds = level57Drag,
     .checkVariant = ballCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 58, .targetKind = ballTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level58Bodies, .dragIds = level58Drag,
     .checkVariant = ballCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 59, .targetKind = crateTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level59Bodies, .dragIds = level59Drag,
     .checkVariant = crateCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
    {.levelNumber = 60, .targetKind = crateTarget, .platformKind = largePlatform,
     .platformWidth = 160, .bodies = level60Bodies, .dragIds = level60Drag,
     .checkVariant = crateCheck, .debugPrints = false, .unlockRule = unlockIfCurrent,
     .hasNextLevel = true},
};

}  // namespace

// The array lives in static storage, so the returned span stays valid after the call and may be
// kept. It is a view of const entries, which means a caller that needs to alter a layout must copy
// it first.
std::span<const LevelLayout> levels56To60() { return layouts; }

}  // namespace levels::layouts
