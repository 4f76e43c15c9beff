// Start centres by the placement rules: levels 1 to 6 as written, and the rules' worked
// examples (upright, tilted and sunk bodies, x from other bodies) on small layouts of their own.
#include <vector>

#include <gtest/gtest.h>

#include "levels/layout_rows.h"
#include "levels/placement.h"

namespace levels {
namespace {

using namespace rows;

// Compares computed start positions with hand-worked centres, in plain value tests without an
// engine. A test takes a level's own layout or wraps a few rows with testLayout, and expectCentres
// runs startPlacements on it and matches the result entry by entry in layout order. The y values
// grow downwards from a platform top at 455, so a body's centre is its support's top less half its
// own height. The last test checks the turned sizes that this stacking relies on.
struct Centre {
    const char* id;
    double x, y;
};

// Order counts as well as position: entry i must carry the expected id. The size assertion returns
// from this helper before the loop could index past the shorter list, but the calling test goes
// on.
void expectCentres(const LevelLayout& layout, const std::vector<Centre>& expected) {
    std::vector<Placed> placed = startPlacements(layout);
    ASSERT_EQ(placed.size(), expected.size()) << "level " << layout.levelNumber;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        EXPECT_EQ(placed[i].id, expected[i].id) << "entry " << i + 1;
        // The tolerance lets expected centres be written to three decimals, such as 386.716 for
        // 386.7157, while half a unit of misplacement still fails.
        EXPECT_NEAR(placed[i].x, expected[i].x, 0.005) << placed[i].id;
        EXPECT_NEAR(placed[i].y, expected[i].y, 0.005) << placed[i].id;
    }
}

// Takes the rows as a view, not a copy; the tests pass static arrays, which outlive the returned
// layout. Level number 0 marks a made-up layout in a failure message.
LevelLayout testLayout(std::span<const LayoutBody> bodies, int platformWidth = 100) {
    return {.levelNumber = 0, .platformWidth = platformWidth, .bodies = bodies, .dragIds = {}};
}

// In level 6 the last step up is 41, from 350 to 309, where the other levels step by 42.
TEST(StartCentres, LevelsOneToSixAsWritten) {
    const struct {
        int level;
        std::vector<Centre> centres;
    } cases[] = {
        {1, {{"c1", 160, 434}, {"c2", 160, 392}, {"object", 160, 350}}},
        {2, {{"c1", 140, 434}, {"c2", 160, 392}, {"object", 140, 350}}},
        {3, {{"c1", 160, 434}, {"c2", 160, 392}, {"c3", 160, 350}, {"object", 160, 308}}},
        {4, {{"c1", 160, 434}, {"c2", 180, 392}, {"c3", 160, 350}, {"object", 180, 308}}},
        {5, {{"c1", 140, 434}, {"c2", 180, 434}, {"c3", 160, 392}, {"object", 160, 350}}},
        {6, {{"c1", 160, 434}, {"c2", 160, 392}, {"c3", 160, 350}, {"object", 160, 309}}},
    };
    for (const auto& c : cases) {
        const LevelLayout* layout = layoutFor(c.level);
        // Ends the whole test on a missing layout, since the next line dereferences the pointer.
        ASSERT_NE(layout, nullptr) << "level " << c.level;
        expectCentres(*layout, c.centres);
    }
}

TEST(StartCentres, XFromOtherBodiesAndATriangle) {
    static constexpr LayoutBody bodies[] = {
        row("c1", crate, "crate6.png", 42, 42, "120", "restOn platform", 0, "default"),
        row("t1", triangle, "triangle2.png", 42, 46, "c1.x + c1.w/2 + w/2", "restOn platform", 0,
            "friction 0.5, bounce 0.3, triangleShape19"),
        row("c2", crate, "crate6.png", 42, 42, "t1.x + t1.w/2 + w/2", "restOn platform", 180,
            "default"),
        row("c3", crate, "crate6.png", 42, 42, "c1.x + c1.w/2 + w/2", "restOn t1", 90, "default"),
        row("object", target, "ball2.png / ball.png", 40, 40, "c3.x", "restOn c3", 0,
            "per targetKind"),
    };
    // t1.x is 120 + 21 + 21 = 162, and c2 builds on that: 162 + 21 + 21 = 204. The triangle is 46
    // high, so t1.y is 455 - 23 = 432 and c3 sits at 409 - 21 = 388.
    expectCentres(testLayout(bodies), {{"c1", 120, 434}, {"t1", 162, 432}, {"c2", 204, 434},
                                       {"c3", 162, 388}, {"object", 162, 347}});
}

TEST(StartCentres, UprightPlanksReportTheirTurnedHeight) {
    static constexpr LayoutBody bodies[] = {
        row("p1", plank, "platform2.png", 80, 10, "120", "standOnEnd platform", 90, "default"),
        row("p2", plank, "platform2.png", 80, 10, "200", "standOnEnd platform", 90, "default"),
        row("p3", plank, "platform2.png", 80, 10, "cw/2", "restOn p2", 180, "default"),
        row("c1", crate, "crate6.png", 42, 42, "cw/2", "restOn p3", 0, "default"),
        row("object", target, "-", 42, 42, "cw/2", "restOn c1", 0, "per targetKind"),
    };
    // Turned by 90, an 80 by 10 plank stands 80 high: its centre is 455 - 40 = 415 and its top
    // 375, which puts p3 at 375 - 5 = 370.
    expectCentres(testLayout(bodies), {{"p1", 120, 415}, {"p2", 200, 415}, {"p3", 160, 370},
                                       {"c1", 160, 344}, {"object", 160, 302}});
}

TEST(StartCentres, TiltedPlanksReportTheirBounds) {
    static constexpr LayoutBody bodies[] = {
        row("p1", plank, "platform2.png", 70, 10, "130", "standOnEnd platform", 45, "default"),
        row("p2", plank, "platform2.png", 70, 10, "190", "standOnEnd platform", 135, "default"),
        row("p3", plank, "platformLarge2.png", 160, 10, "cw/2", "restOn p2", 180, "default"),
        row("c1", crate, "crate6.png", 42, 42, "cw/2", "restOn p3", 0, "default"),
        row("object", target, "-", 42, 42, "cw/2", "restOn c1", 0, "per targetKind"),
    };
    std::vector<Placed> placed = startPlacements(testLayout(bodies, 200));
    // Entry 1 is p2. Its bounds are (70 + 10) * 0.7071 = 56.5685 both ways; expectCentres doesn't
    // look at sizes.
    EXPECT_NEAR(placed[1].width, 56.5685, 0.0001);
    EXPECT_NEAR(placed[1].height, 56.5685, 0.0001);
    // A tilted plank's centre stands half its length above the platform, 455 - 35 = 420, but what
    // rests on it uses half its bounds: 420 - 28.284 - 5 = 386.716 for p3.
    expectCentres(testLayout(bodies, 200), {{"p1", 130, 420}, {"p2", 190, 420},
                                            {"p3", 160, 386.716}, {"c1", 160, 360.716},
                                            {"object", 160, 318.716}});
}

TEST(StartCentres, SinksAndAReferenceThatIsNotUnderneath) {
    static constexpr LayoutBody bodies[] = {
        row("c1", crate, "crate6.png", 42, 42, "120", "restOn platform", 0, "default"),
        row("c2", crate, "crate6.png", 42, 42, "200", "restOn platform", 180, "default"),
        row("n1", pentagon, "pentagon2.png", 42, 42, "cw/2", "restOn platform", 0,
            "friction 0.5, bounce 0.4, pentagonShape"),
        row("t1", triangle, "triangle2.png", 42, 46, "cw/2", "restOn n1 +20", 0,
            "friction 0.5, bounce 0.3, triangleShape15"),
        row("t3", triangle, "triangle2.png", 42, 46, "200", "restOn c1", 0,
            "friction 0.5, bounce 0.3, triangleShape15"),
        row("object", target, "-", 40, 40, "180", "restOn t1 +10", 0,
            "friction 0.3, bounce 0.6, radius 19"),
    };
    // A sink moves the body down into its support: t1 is 413 - 23 + 20 = 410, and the target 387 -
    // 20 + 10 = 377. t3 takes its height from c1's top, 413 - 23 = 390, though at x 200 it stands
    // over c2.
    expectCentres(testLayout(bodies), {{"c1", 120, 434}, {"c2", 200, 434}, {"n1", 160, 434},
                                       {"t1", 160, 410}, {"t3", 200, 390},
                                       {"object", 180, 377}});
}

TEST(ReportedSize, FollowsTheTurn) {
    const struct {
        double w, h, rotation, reportedW, reportedH;
    } cases[] = {{80, 10, 0, 80, 10},     {80, 10, 90, 10, 80},   {80, 10, 180, 80, 10},
                 {42, 42, 90, 42, 42},    {70, 10, 45, 56.5685, 56.5685},
                 {70, 10, 135, 56.5685, 56.5685}};
    for (const auto& c : cases) {
        EXPECT_NEAR(reportedWidth(c.w, c.h, c.rotation), c.reportedW, 0.0001) << c.rotation;
        EXPECT_NEAR(reportedHeight(c.w, c.h, c.rotation), c.reportedH, 0.0001) << c.rotation;
    }
}

}  // namespace
}  // namespace levels
