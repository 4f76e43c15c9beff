// The level scene's decision rules, as tables of the figures they decide on.
#include <cmath>

#include <gtest/gtest.h>

#include "levels/scene/level_rules.h"

namespace levels::rules {
namespace {

constexpr int crateOnSidePlatformRest = 434;  // 455 - 21
constexpr int ballPlatformRest = 436;         // 455 - 19
// Platform and ground rests lie 10 apart, well beyond the margin of one, so a ball at rest on one
// can never pass for resting on the other. Two rows below check this in both directions.
constexpr int ballGroundRest = 446;           // 465 - 19

struct HeightCase {
    double y;
    int restY;
    bool decides;
};

// Rounding up makes the accepted band lopsided around 434: 432.5 becomes 433, one away, and
// decides, but 435.5 becomes 436, two away, and does not. Heights above 432 and up to 435
// therefore pass.
TEST(RestTest, DecidesWithinOneOfTheRestHeightRoundedUp) {
    const HeightCase cases[] = {
        {432.0, crateOnSidePlatformRest, false},
        {432.5, crateOnSidePlatformRest, true},
        {433.0, crateOnSidePlatformRest, true},
        {434.0, crateOnSidePlatformRest, true},
        {435.0, crateOnSidePlatformRest, true},
        {435.5, crateOnSidePlatformRest, false},
        {436.0, ballPlatformRest, true},
        {446.0, ballGroundRest, true},
        {446.0, ballPlatformRest, false},
        {436.0, ballGroundRest, false},
    };
    for (const HeightCase& c : cases) {
        // No spin, no speed and nothing decided yet, so that the height alone settles each row.
        EXPECT_EQ(restTest(roundedUp(c.y), c.restY, 0.0, 0.0, false), c.decides)
            << "y " << c.y << " rest " << c.restY;
    }
}

// The spin is compared with zero exactly, with no margin, so even 0.001 blocks a decision.
// Negative zero equals zero in floating point and still passes.
TEST(RestTest, NeedsNoSpinAtAllAndNothingDecided) {
    EXPECT_FALSE(restTest(434, 434, 0.001, 0.0, false));
    EXPECT_FALSE(restTest(434, 434, -0.001, 0.0, false));
    EXPECT_FALSE(restTest(434, 434, 0.0, 0.0, true));
    EXPECT_TRUE(restTest(434, 434, -0.0, 0.0, false));
}

// A target falling past the platform's height without turning is not resting there.
TEST(RestTest, NeedsTheTargetToBeStill) {
    const struct {
        double speed;
        bool decides;
    } cases[] = {{0.0, true}, {0.5, true}, {1.0, false}, {220.0, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(restTest(434, 434, 0.0, c.speed, false), c.decides) << "speed " << c.speed;
    }
}

// The step is a whole one even for small negative spins, so -0.3 passes zero and ends at 0.7,
// while 0.5 comes out unchanged.
TEST(SpinDamping, OneFrameTakesOneDegreePerSecondTowardsZero) {
    const struct {
        double before, after;
    } cases[] = {{2.5, 1.5}, {1, 0}, {0.5, 0.5}, {-0.3, 0.7}, {-2.5, -1.5}, {0, 0}};
    for (const auto& c : cases) {
        double omega = c.before;
        int writes = 0;
        // The damping reads and writes the spin through two callables. Both share omega here, so a
        // read after a write sees the new value.
        spinDamping([&] { return omega; }, [&](double v) { omega = v, ++writes; });
        EXPECT_DOUBLE_EQ(omega, c.after) << "from " << c.before;
        // A body that is not spinning must not be written to at all, which the final value alone
        // could not show.
        if (c.before == 0) {
            EXPECT_EQ(writes, 0);
        }
    }
}

// Compared exactly, not within rounding, because restTest refuses the slightest spin: a residue
// here would keep a level from being decided.
TEST(SpinDamping, ASpinOfExactlyOneReachesExactlyZero) {
    double omega = 1;
    spinDamping([&] { return omega; }, [&](double v) { omega = v; });
    EXPECT_EQ(omega, 0.0);
}

// The limits themselves still count as on screen: for a width of 320 that is -50 and 320 + 50 =
// 370.
TEST(OffScreen, MoreThanFiftyBeyondEitherSide) {
    const struct {
        double x;
        bool off;
    } cases[] = {{370.5, true}, {370, false}, {-50, false}, {-50.5, true}, {160, false}};
    for (const auto& c : cases) EXPECT_EQ(offScreen(c.x, 320), c.off) << "x " << c.x;
}

// A win raises the number only when it equals the level played: 3 from 3 gives 4, but 3 from 7
// stays 7 and 3 from 2 stays 2. The OrZero rule also accepts 0, so level 1 from 0 gives 2.
TEST(UnlockRule, OnlyAWinOfTheHighestUnlockedLevelUnlocksTheNext) {
    using enum UnlockRule;
    const struct {
        UnlockRule rule;
        int level, before, after;
    } cases[] = {
        {unlockIfCurrentOrZero, 1, 0, 2}, {unlockIfCurrentOrZero, 1, 1, 2},
        {unlockIfCurrentOrZero, 1, 5, 5}, {unlockIfCurrent, 3, 3, 4},
        {unlockIfCurrent, 3, 7, 7},       {unlockIfCurrent, 3, 2, 2},
        {unlockIfCurrent, 74, 74, 75},    {noUnlock, 75, 75, 75},
        {noUnlock, 75, 12, 12},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(unlockedLevel(c.rule, c.level, c.before), c.after)
            << "level " << c.level << " from " << c.before;
    }
}

}  // namespace
}  // namespace levels::rules
