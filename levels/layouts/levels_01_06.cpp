#include "levels/layout_rows.h"
#include "levels/layouts/layout_ranges.h"

namespace levels::layouts {
namespace {

using namespace rows;
using enum TargetKind;
using enum PlatformKind;
using enum CheckVariant;
using enum UnlockRule;

// Level 1: one column at the platform's centre; c2 drawn upside down.
constexpr LayoutBody level1Bodies[] = {
    //  id        kind     picture                    size     x      y                  rot  physics
    row("c1",     crate,   "crate6.png",              42, 42,  "160", "restOn platform", 0,   "default"),
    row("c2",     crate,   "crate6.png",              42, 42,  "160", "restOn c1",       180, "default"),
    row("object", target,  "crate6.png / crate5.png", 42, 42,  "160", "restOn c2",       0,   "per targetKind"),
};
constexpr std::string_view level1Drag[] = {"c1", "c2"};

constexpr LevelLayout layouts[] = {
    {.levelNumber = 1, .targetKind = crateTarget, .platformKind = standardPlatform,
     .platformWidth = 100, .bodies = level1Bodies, .dragIds = level1Drag,
     .checkVariant = crateCheck, .debugPrints = false, .unlockRule = unlockIfCurrentOrZero,
     .hasNextLevel = true},
};

}  // namespace

std::span<const LevelLayout> levels1To6() { return layouts; }

}  // namespace levels::layouts
