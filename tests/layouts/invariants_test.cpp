// Every one of the 75 layouts keeps the rules of the record; and the check catches each rule
// broken on a small layout of its own.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "levels/layout_check.h"
#include "levels/layout_rows.h"

namespace levels {
namespace {

using namespace rows;

TEST(LayoutInvariants, EveryLayoutKeepsThem) {
    for (int n = 1; n <= 75; ++n) {
        const LevelLayout* layout = layoutFor(n);
        // ASSERT rather than EXPECT, since the lines below dereference the pointer.
        ASSERT_NE(layout, nullptr) << "level " << n << " has no layout";
        EXPECT_EQ(layout->levelNumber, n);
        // One failure for each problem, so a single run lists the broken rules of all the layouts.
        for (const std::string& problem : checkLayout(*layout)) ADD_FAILURE() << problem;
    }
    // The numbers just outside 1 to 75 give null, not a neighbouring layout.
    EXPECT_EQ(layoutFor(0), nullptr);
    EXPECT_EQ(layoutFor(76), nullptr);
}

// The switches that single out levels: level 1's unlock, the read-outs of 43 and 44, the last
// level's end.
TEST(LayoutInvariants, TheSwitchesStandWhereTheirLevelsAre) {
    for (int n = 1; n <= 75; ++n) {
        const LevelLayout* layout = layoutFor(n);
        ASSERT_NE(layout, nullptr) << "level " << n;
        // The expectations below do not print the level themselves; the trace adds it to their
        // failures.
        SCOPED_TRACE("level " + std::to_string(n));
        UnlockRule rule = n == 1    ? UnlockRule::unlockIfCurrentOrZero
                          : n == 75 ? UnlockRule::noUnlock
                                    : UnlockRule::unlockIfCurrent;
        EXPECT_EQ(layout->unlockRule, rule);
        EXPECT_EQ(layout->hasNextLevel, n != 75);
        EXPECT_EQ(layout->debugPrints, n == 43 || n == 44);
    }
}

// The smallest layout that passes: a crate on the platform and the target on that crate, each
// resting on something known before it. The broken layouts below depart from this one, mostly in a
// single rule.
constexpr LayoutBody sound[] = {
    row("c1", crate, "crate6.png", 42, 42, "160", "restOn platform", 0, "default"),
    row("object", target, "-", 42, 42, "160", "restOn c1", 0, "per targetKind"),
};
constexpr std::string_view soundDrag[] = {"c1"};

// Builds a layout around the given rows and leaves the fields not named here at their defaults.
// The spans only point at the arrays, which live at namespace scope and so outlast the layouts.
// Level 99 lies outside the real 1 to 75 and opens each expected message. The default drag list
// names c1, which every body list here contains, so it adds no problem of its own.
LevelLayout withBodies(std::span<const LayoutBody> bodies,
                       std::span<const std::string_view> drag = soundDrag) {
    return {.levelNumber = 99, .platformWidth = 100, .bodies = bodies, .dragIds = drag};
}

// The broken cases lean on this: if the base layout had a problem, their exact lists would not
// show which change caused it.
TEST(LayoutInvariants, ASoundLayoutHasNoProblems) {
    EXPECT_TRUE(checkLayout(withBodies(sound)).empty());
}

// The second c1 rests on the first, a valid earlier reference, so the repeated id is the only
// problem.
constexpr LayoutBody twiceC1[] = {
    row("c1", crate, "crate6.png", 42, 42, "160", "restOn platform", 0, "default"),
    row("c1", crate, "crate6.png", 42, 42, "160", "restOn c1", 0, "default"),
    row("object", target, "-", 42, 42, "160", "restOn c1", 0, "per targetKind"),
};
constexpr LayoutBody noTarget[] = {
    row("c1", crate, "crate6.png", 42, 42, "160", "restOn platform", 0, "default"),
};
// A target must be called "object", so two of them necessarily share an id. That is why this case
// expects two problems.
constexpr LayoutBody twoTargets[] = {
    row("object", target, "-", 42, 42, "160", "restOn platform", 0, "per targetKind"),
    row("c1", crate, "crate6.png", 42, 42, "160", "restOn object", 0, "default"),
    row("object", target, "-", 42, 42, "160", "restOn c1", 0, "per targetKind"),
};
constexpr LayoutBody targetNotObject[] = {
    row("c1", crate, "crate6.png", 42, 42, "160", "restOn platform", 0, "default"),
    row("ball", target, "-", 42, 42, "160", "restOn c1", 0, "per targetKind"),
};
// Both references fail for the same reason: c2 is a row that comes only after c1, and ground is no
// row at all. Unlike platform, ground is not accepted as a support.
constexpr LayoutBody laterRef[] = {
    row("c1", crate, "crate6.png", 42, 42, "c2.x", "restOn platform", 0, "default"),
    row("c2", crate, "crate6.png", 42, 42, "160", "restOn ground", 0, "default"),
    row("object", target, "-", 42, 42, "160", "restOn c1", 0, "per targetKind"),
};
constexpr LayoutBody fixedWithWidths[] = {
    row("c1", crate, "crate6.png", 42, 42, "160 + w/2", "restOn platform", 0, "default"),
    row("object", target, "-", 42, 42, "160", "restOn c1", 0, "per targetKind"),
};
// Each row breaks one half of the rule. The crate has an allowed angle, 90, but is no plank; p1 is
// a plank, but its angle is 0.
constexpr LayoutBody crateOnEnd[] = {
    row("c1", crate, "crate6.png", 42, 42, "160", "standOnEnd platform", 90, "default"),
    row("p1", plank, "platform2.png", 80, 10, "160", "standOnEnd c1", 0, "default"),
    row("object", target, "-", 42, 42, "160", "restOn p1", 0, "per targetKind"),
};
// The second c1 is reported once as a repeat. The target is refused although it is a body, with
// the same words as c9, which names nothing.
constexpr std::string_view dragTwiceAndTarget[] = {"c1", "c1", "object", "c9"};

// The whole list is compared, so an extra, missing or reordered problem fails a case as well.
TEST(LayoutInvariants, EachBrokenRuleIsNamed) {
    const struct {
        const char* rule;
        LevelLayout layout;
        std::vector<std::string> expected;
    } cases[] = {
        {"1 unique ids", withBodies(twiceC1), {"level 99: c1: id used twice"}},
        {"2 one target", withBodies(noTarget), {"level 99: bodies: 0 targets, not exactly one"}},
        {"2 one target", withBodies(twoTargets),
         {"level 99: object: id used twice", "level 99: bodies: 2 targets, not exactly one"}},
        {"2 target id", withBodies(targetNotObject),
         {"level 99: ball: the target's id must be \"object\""}},
        {"3 earlier refs", withBodies(laterRef),
         {"level 99: c1: xRef c2 is not made before it",
          "level 99: c2: yRef ground is not made before it"}},
        {"4 fixed x", withBodies(fixedWithWidths),
         {"level 99: c1: a fixed x takes no reference and no widths"}},
        {"5 standOnEnd", withBodies(crateOnEnd),
         {"level 99: c1: standOnEnd is for planks only",
          "level 99: p1: a plank on its end is turned by 45, 90 or 135"}},
        {"6 dragIds", withBodies(sound, dragTwiceAndTarget),
         {"level 99: dragIds: c1 listed twice", "level 99: dragIds: object is not a piece of the level",
          "level 99: dragIds: c9 is not a piece of the level"}},
    };
    for (const auto& c : cases) EXPECT_EQ(checkLayout(c.layout), c.expected) << c.rule;
}

TEST(LayoutInvariants, SwitchesThatGoTogether) {
    LevelLayout ballWithCrateCheck = withBodies(sound);
    // Only the target kind changes; checkVariant keeps the default that suits the crate target, so
    // the two no longer match.
    ballWithCrateCheck.targetKind = TargetKind::ballTarget;
    EXPECT_EQ(checkLayout(ballWithCrateCheck),
              std::vector<std::string>{"level 99: checkVariant: ballCheck goes with the ball "
                                       "target, crateCheck with the crate"});

    LevelLayout lastWithNext = withBodies(sound);
    // With one switch changed the pair disagrees; once hasNextLevel is false too, the layout
    // passes, which is the combination level 75 has.
    lastWithNext.unlockRule = UnlockRule::noUnlock;
    EXPECT_EQ(checkLayout(lastWithNext),
              std::vector<std::string>{
                  "level 99: unlockRule: noUnlock and hasNextLevel false go together"});
    lastWithNext.hasNextLevel = false;
    EXPECT_TRUE(checkLayout(lastWithNext).empty());
}

}  // namespace
}  // namespace levels
