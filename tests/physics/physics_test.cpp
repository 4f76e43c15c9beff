/*
 * These tests drive a headless App through real ticks and judge the physics by what can be read
 * back: picture poses, body velocities, sleep state and the collision events delivered. Each one
 * makes a picture through the fixture, gives it a body, sets any listener before the first tick so
 * that no contact is missed, and then runs either a fixed number of ticks or ticks until the body
 * sleeps. The timing counts 60 ticks to a second, so a limit of 120 is two seconds. Resting
 * heights follow from platformTop less the half height of the shape, and y grows downwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/physics/physics.h"
#include "physics_fixture.h"

namespace engine::test {
namespace {

using std::numbers::pi;

// y is the crate's centre at the start. With a half height of 21 the bottom of "touching" is at
// 434 + 21 = 455, exactly platformTop, and that of "sunk10" is at 465.
struct Drop {
    const char* name;
    double y, rotation;
};

class CrateSettles : public PhysicsTest, public ::testing::WithParamInterface<Drop> {};

// Created touching, sunk 10 into the platform, dropped from above, turned 90 and 180.
TEST_P(CrateSettles, ComesToRestOnThePlatformWithExactlyZeroSpin) {
    Image& c = crate(160, GetParam().y, GetParam().rotation);
    // ticksUntil returns its limit when the condition never held, so any count below 120 means the
    // crate did fall asleep.
    int n = ticksUntil(120, [&] { return !c.body()->isAwake(); });
    EXPECT_LT(n, 120) << "still awake after 2 s";
    EXPECT_EQ(c.body()->angularVelocity(), 0.0);
    EXPECT_NEAR(c.y(), platformTop - 21, 1.0);
    EXPECT_NEAR(c.x(), 160, 0.5);
    // The remainder is taken to the nearest multiple of 90, so it is small on either side of a
    // quarter turn: 179.8 gives -0.2, where fmod would give 89.8.
    EXPECT_NEAR(std::remainder(c.rotation(), 90), 0, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Starts, CrateSettles,
                         ::testing::Values(Drop{"touching", 434, 0}, Drop{"sunk10", 444, 0},
                                           Drop{"dropped", 400, 0}, Drop{"turned90", 420, 90},
                                           Drop{"turned180", 392, 180}),
                         [](const auto& info) { return std::string(info.param.name); });

// One delivered event. The objects are kept as addresses, because the test checks which objects
// met, not what they look like.
struct Contact {
    DisplayObject* self;
    DisplayObject* other;
    std::uint64_t tick;
};

TEST_F(PhysicsTest, CrateCreatedOnThePlatformGetsOneBeganContactInTheFirstStep) {
    Image& c = crate(160, 434);
    std::vector<Contact> crateEvents, platformEvents;
    // Makes a listener that appends to the given vector. The listener holds a reference to the
    // caller's vector, not to this lambda's parameter, so the vectors have to outlive the ticks.
    auto recorder = [&](std::vector<Contact>& into) {
        return [&into, this](const CollisionEvent& e) {
            EXPECT_EQ(e.phase, CollisionPhase::began);
            into.push_back({&e.self, &e.other, app->tickCount()});
        };
    };
    c.body()->setCollisionListener(recorder(crateEvents));
    platform->body()->setCollisionListener(recorder(platformEvents));
    ticks(120);
    // A fatal check, since the lines below index element 0. The size also shows that resting for
    // the other 119 ticks brings no second event.
    ASSERT_EQ(crateEvents.size(), 1u);
    ASSERT_EQ(platformEvents.size(), 1u);
    EXPECT_EQ(crateEvents[0].self, &c);
    EXPECT_EQ(crateEvents[0].other, platform);
    EXPECT_EQ(platformEvents[0].self, platform);
    EXPECT_EQ(platformEvents[0].other, &c);
    // The crate's bottom starts level with the platform's top, and that counts as a contact in the
    // very first tick.
    EXPECT_EQ(crateEvents[0].tick, 1u);
}

// Who removes the crate when it lands: its own listener (self) or the platform's (other).
class RemovalInEvent : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

// The test holds whichever of the two listeners is called first: a call before the removal is not
// counted, and one after it is. Once the crate is gone, c is not used again; the final checks read
// only the neighbour and the group.
TEST_P(RemovalInEvent, IsSafeAndDropsTheRemovedBodysLaterEvent) {
    bool crateRemoves = GetParam();
    // Both created on the platform: their contacts begin in the same step.
    Image* c = &crate(160, 434);
    // Spans x 79 to 121 while the crate spans 139 to 181, so the two touch the platform but not
    // each other.
    Image& neighbour = crate(100, 434, 0, "neighbour");
    int callsAfterRemoval = 0, neighbourEvents = 0;
    bool removed = false;
    c->body()->setCollisionListener([&](const CollisionEvent& e) {
        // Counted before the removal below, so the call that removes the crate does not count
        // itself.
        if (removed) ++callsAfterRemoval;
        if (crateRemoves && &e.other == platform) {
            removed = true;
            e.self.removeSelf();
        }
    });
    platform->body()->setCollisionListener([&](const CollisionEvent& e) {
        // The neighbour's contact is sorted out first, because it may rightly arrive after the
        // crate's removal and must not be counted as a late call.
        if (&e.other == &neighbour) {
            ++neighbourEvents;
            return;
        }
        if (removed) ++callsAfterRemoval;
        if (!crateRemoves) {
            removed = true;
            e.other.removeSelf();
        }
    });
    ticks(120);
    EXPECT_TRUE(removed);
    EXPECT_EQ(callsAfterRemoval, 0);
    EXPECT_EQ(neighbourEvents, 1) << "the other body's contact of the same step still arrives";
    EXPECT_EQ(group->numChildren(), 2u);  // platform and neighbour
    EXPECT_NEAR(neighbour.y(), platformTop - 21, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Remover, RemovalInEvent, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "self" : "other"; });

// Outlines given top vertex first, then clockwise on screen (y down), about the centre.
const std::vector<Vec2> triangle19{{0, -19}, {19, 19}, {-19, 19}};
// The base runs from -19 to 18, which puts the centre of mass at x = -1/3, off the vertical
// through the apex at 0. That small offset is what makes it tip when it stands on its apex.
const std::vector<Vec2> triangle15{{0, -17}, {18, 15}, {-19, 15}};
const std::vector<Vec2> pentagon{{0, -18}, {19, -5}, {12, 17}, {-12, 17}, {-19, -5}};

// The points are held by address; the vectors are constants at namespace scope, so they outlive
// the tests. verticesOnTop is 2 for a piece lying on a side and 1 for one standing on a corner.
struct Outline {
    const char* name;
    const std::vector<Vec2>* points;
    double rotation;
    int verticesOnTop;
};

class PolygonRests : public PhysicsTest, public ::testing::WithParamInterface<Outline> {};

// At rest the outline, placed by the picture's pose, stands on the platform's top and not in
// it. Turned by 180 an apex points down: the lopsided triangle tips onto a side, the
// symmetric pentagon stays balanced on its apex.
TEST_P(PolygonRests, OnASideOfTheOutlineAsDrawn) {
    const Outline& o = GetParam();
    Image& piece = picture(42, 46, 160, 400, o.rotation, "piece");
    app->physics().addBody(piece, {.friction = 0.5, .bounce = 0.3, .shape = *o.points});
    int n = ticksUntil(300, [&] { return !piece.body()->isAwake(); });
    // Fatal, because the corner heights below mean something only for a piece that has stopped
    // moving.
    ASSERT_LT(n, 300) << "still awake after 5 s";
    double turn = piece.rotation() * pi / 180;
    int onTop = 0;
    for (const Vec2& p : *o.points) {
        // The y part of a clockwise turn with y down. For triangle15 turned by 180 the sine is 0
        // and the cosine -1, so the apex (0, -17) lands 17 below the centre and is the lowest
        // corner.
        double y = piece.y() + p.x * std::sin(turn) + p.y * std::cos(turn);
        EXPECT_LT(y, platformTop + 0.5);
        // Together with the check above, a corner counts as standing on the platform when its y is
        // between 454 and 455.5.
        if (y > platformTop - 1) ++onTop;
    }
    EXPECT_EQ(onTop, o.verticesOnTop);
}

INSTANTIATE_TEST_SUITE_P(Shapes, PolygonRests,
                         ::testing::Values(Outline{"triangle19", &triangle19, 0, 2},
                                           Outline{"triangle15", &triangle15, 0, 2},
                                           Outline{"triangle15turned180", &triangle15, 180, 2},
                                           Outline{"pentagon", &pentagon, 0, 2},
                                           Outline{"pentagonTurned180", &pentagon, 180, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, UprightTriangleRestsOnItsBaseAtItsHeight) {
    Image& piece = picture(42, 46, 160, 432, 0, "t1");  // outline's base 4 above the platform
    app->physics().addBody(piece, {.friction = 0.5, .bounce = 0.3, .shape = triangle19});
    ticks(120);
    // This height tells the outline from the picture's box: a box 46 high would already rest at
    // the starting y, 455 - 23 = 432, while the outline's base at 19 lets the piece sink to 436.
    EXPECT_NEAR(piece.y(), platformTop - 19, 1.0);
    EXPECT_NEAR(piece.rotation(), 0, 0.1);
}

TEST_F(PhysicsTest, AnUnusableOutlineIsReportedAndTheBoxIsUsed) {
    Image& piece = picture(42, 42, 160, 434, 0, "t9");
    testing::internal::CaptureStderr();
    // The three points lie on one line and enclose no area. Only this call is captured, so the
    // message has to come while the body is being added.
    app->physics().addBody(piece, {.shape = {{0, 0}, {10, 0}, {20, 0}}});
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("\"t9\""), std::string::npos) << err;
    ticks(120);
    EXPECT_NEAR(piece.y(), platformTop - 21, 1.0);
}

// Degrees per second, positive clockwise on screen, for outlines with and without their
// centre of mass at the picture's centre.
struct Spin {
    const char* name;
    // With neither a radius nor points the body gets the default box.
    std::optional<double> radius;
    const std::vector<Vec2>* points;
};

class SpinInDegrees : public PhysicsTest, public ::testing::WithParamInterface<Spin> {};

TEST_P(SpinInDegrees, ReadsBackAsWrittenAndTurnsThePictureClockwise) {
    Image& piece = picture(40, 40, 160, 100, 30, "piece");
    BodyParams params;
    params.radius = GetParam().radius;
    if (GetParam().points) params.shape = *GetParam().points;
    Body& body = app->physics().addBody(piece, params);
    ticks(1);
    EXPECT_NEAR(piece.rotation(), 30, 1e-4);
    // Each value must read back exactly, with no tick between the write and the read. 90 has to
    // stay last: it is the spin the body keeps for the second of fall that follows, which takes
    // the picture from 30 to 120 degrees.
    for (double w : {2.5, 1.5, 1.0, 0.0, 0.5, -0.3, 0.7, -2.5, 0.001, 90.0}) {
        body.setAngularVelocity(w);
        EXPECT_EQ(body.angularVelocity(), w);
    }
    ticks(60);  // one second in free fall: nothing turns it but its spin
    EXPECT_NEAR(body.angularVelocity(), 90, 1e-3);
    EXPECT_NEAR(piece.rotation(), 30 + 90, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Outlines, SpinInDegrees,
                         ::testing::Values(Spin{"box", std::nullopt, nullptr},
                                           Spin{"circle", 19.0, nullptr},
                                           Spin{"triangle", std::nullopt, &triangle19}),
                         [](const auto& info) { return std::string(info.param.name); });

// The ball target's damping writes its spin every frame, yet the ball falls asleep and reads
// 0. Started with a spin the damping cannot take (0.5) and one it takes down first (30).
class DampedBall : public PhysicsTest, public ::testing::WithParamInterface<double> {};

TEST_P(DampedBall, StillFallsAsleepAndReadsZero) {
    Image& ball = picture(40, 40, 160, 435, 0, "object");
    Body& body = app->physics().addBody(ball, {.friction = 0.3, .bounce = 0.6, .radius = 19.0});
    body.setAngularVelocity(GetParam());
    // The condition also does the damping, so it runs once before each tick. From 0.5 the first
    // write gives -0.5 and the second, after reading again, gives 0.5 back: the spin is rewritten
    // without getting smaller. From 30 only the first branch acts, taking 1 off each time.
    int n = ticksUntil(120, [&] {
        double w = body.angularVelocity();
        if (w > 0) body.setAngularVelocity(w - 1);
        w = body.angularVelocity();
        if (w < 0) body.setAngularVelocity(w + 1);
        return !body.isAwake();
    });
    EXPECT_LT(n, 120) << "still awake after 2 s";
    EXPECT_EQ(body.angularVelocity(), 0.0);
    EXPECT_NEAR(ball.y(), platformTop - 19, 1.0);
}

// With 0.0 neither branch writes until something else turns the ball, which makes it the plain
// case beside the other two.
INSTANTIATE_TEST_SUITE_P(StartSpins, DampedBall, ::testing::Values(0.0, 0.5, 30.0));

TEST_F(PhysicsTest, PlankOfDensityZeroFallsAndStaysLevelOnAnOffCentreSupport) {
    crate(130, 434, 0, "support");
    // The plank spans x 120 to 200 and the crate ends at 151, so the plank's centre at 160 has
    // nothing under it. A plank free to turn would tip off; this one must stay at exactly 0.
    Image& plank = picture(80, 10, 160, 300, 0, "p1");
    app->physics().addBody(plank, {.density = 0.0, .friction = 0.5, .bounce = 0.3});
    ticks(120);
    EXPECT_NEAR(plank.y(), 413 - 5, 1.0);  // on the crate's top, its centre 30 beyond the crate's
    EXPECT_EQ(plank.rotation(), 0.0);
    EXPECT_EQ(plank.body()->angularVelocity(), 0.0);
}

TEST_F(PhysicsTest, PauseKeepsPosesAndVelocitiesAndDeliversNothing) {
    // The bottom starts 14 above the platform, so the crate is still falling after 5 ticks when
    // the pause comes. That leaves a velocity worth keeping and a contact still to be delivered.
    Image& c = crate(160, 420);
    int events = 0;
    c.body()->setCollisionListener([&](const CollisionEvent&) { ++events; });
    ticks(5);
    double x = c.x(), y = c.y(), rotation = c.rotation();
    Vec2 v = c.body()->linearVelocity();
    app->physics().pause();
    EXPECT_FALSE(app->physics().isRunning());
    ticks(60);
    EXPECT_EQ(events, 0);
    // Compared exactly, here and below, since paused ticks must leave the values untouched and not
    // merely close.
    EXPECT_EQ(c.x(), x);
    EXPECT_EQ(c.y(), y);
    EXPECT_EQ(c.rotation(), rotation);
    EXPECT_EQ(c.body()->linearVelocity().x, v.x);
    EXPECT_EQ(c.body()->linearVelocity().y, v.y);
    app->physics().start();
    ticks(60);
    // The listener set before the pause is still attached, and the fall goes on to the platform.
    EXPECT_GT(events, 0);
    EXPECT_NEAR(c.y(), platformTop - 21, 1.0);
}

TEST_F(PhysicsTest, StopRemovesBodiesAndKeepsPictures) {
    Image& c = crate(160, 434);
    int events = 0;
    c.body()->setCollisionListener([&](const CollisionEvent&) { ++events; });
    // Stopped before any tick, so the contact that was due in the first step is never delivered
    // and the picture stays at exactly 434.
    app->physics().stop();
    ticks(10);
    EXPECT_FALSE(app->physics().isRunning());
    EXPECT_EQ(c.body(), nullptr);
    EXPECT_EQ(platform->body(), nullptr);
    EXPECT_EQ(group->numChildren(), 2u);
    EXPECT_EQ(c.y(), 434);
    EXPECT_EQ(events, 0);
}

// Bodies added after a stop move exactly as in a new world, whatever the world held before.
TEST_F(PhysicsTest, BodiesAddedAfterStopMoveAsInANewWorld) {
    auto tumble = [&] {  // crates dropped turned onto each other, then removed
        std::vector<Image*> pile;
        // From (130, 400) unturned up to (185, 175) turned by 75, so the crates hit each other off
        // centre and any difference between two worlds soon grows.
        for (int i = 0; i < 6; ++i) pile.push_back(&crate(130 + 11 * i, 400 - 45 * i, 15 * i));
        std::vector<double> poses;
        for (int tick = 0; tick < 180; ++tick) {
            app->tick();
            for (Image* c : pile) poses.insert(poses.end(), {c->x(), c->y(), c->rotation()});
        }
        // The pile is cleared so that the second call starts with the platform picture alone, as
        // the first did.
        for (Image* c : pile) c->removeSelf();
        return poses;
    };
    // The reference has to be recorded before the stop, while the world is still the one SetUp
    // made.
    const std::vector<double> inANewWorld = tumble();
    app->physics().stop();
    // The stop took the platform's body too. It is added again before the start and before any
    // crate, the same order as in SetUp.
    addPlatformBody();
    app->physics().start();
    // All 3240 numbers, from 6 crates, 3 values and 180 ticks, must be equal to the last bit; no
    // tolerance is allowed.
    EXPECT_TRUE(tumble() == inANewWorld);
}

TEST_F(PhysicsTest, MovingThePictureMovesItsBody) {
    Image& c = crate(160, 434);
    // Long enough for the crate to fall asleep, as CrateSettles shows for this same start, so the
    // move below has to wake the body as well as place it.
    ticks(120);
    c.setPosition(100, 200);
    ticks(1);
    EXPECT_NEAR(c.x(), 100, 0.01);
    EXPECT_GT(c.y(), 200);  // falls from its new place
    EXPECT_LT(c.y(), 201);
}

}  // namespace
}  // namespace engine::test
