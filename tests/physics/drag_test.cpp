#include <gtest/gtest.h>

#include "engine/physics/body_drag_handler.h"
#include "engine/touch/touch.h"
#include "physics_fixture.h"

namespace engine::test {
namespace {

struct Dragged {
    const char* name;
    double width, height;
    BodyParams params;
};

class Drag : public PhysicsTest, public ::testing::WithParamInterface<Dragged> {};

// The piece follows the finger up and across, and drops when the finger lifts.
TEST_P(Drag, PieceFollowsTheFingerAndFallsWhenReleased) {
    const Dragged& d = GetParam();
    Image& piece = picture(d.width, d.height, 160, 455 - d.height / 2, 0, "piece");
    app->physics().addBody(piece, d.params);
    piece.setTouchListener(BodyDragHandler{});
    ticks(60);
    app->touch().queue(TouchPhase::began, piece.x(), piece.y());
    app->touch().queue(TouchPhase::moved, 180, 300);
    ticks(60);
    EXPECT_NEAR(piece.x(), 180, 2.0);
    EXPECT_NEAR(piece.y(), 300, 2.0);
    if (d.params.density == 0.0) {
        EXPECT_EQ(piece.rotation(), 0.0);
    }
    app->touch().queue(TouchPhase::ended, 180, 300);
    ticks(120);
    EXPECT_NEAR(piece.y(), 455 - d.height / 2, 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, Drag,
    ::testing::Values(Dragged{"crate", 42, 42, {}},
                      Dragged{"plankOfDensityZero", 80, 10, {.density = 0.0, .friction = 0.5, .bounce = 0.3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, RemovingADraggedPieceEndsTheDrag) {
    Image* piece = &crate(160, 434, 0, "c1");
    piece->setTouchListener(BodyDragHandler{});
    Image& other = crate(100, 434, 0, "c2");
    other.setTouchListener(BodyDragHandler{});
    ticks(2);
    app->touch().queue(TouchPhase::began, 160, 434);
    app->touch().queue(TouchPhase::moved, 160, 300);
    ticks(10);
    piece->removeSelf();
    app->touch().queue(TouchPhase::moved, 170, 280);
    ticks(10);
    app->touch().queue(TouchPhase::ended, 170, 280);
    ticks(1);
    // A new drag works as before.
    app->touch().queue(TouchPhase::began, 100, 434);
    app->touch().queue(TouchPhase::moved, 100, 350);
    ticks(60);
    EXPECT_NEAR(other.y(), 350, 2.0);
    app->touch().queue(TouchPhase::ended, 100, 350);
    ticks(1);
    EXPECT_EQ(group->numChildren(), 2u);
}

// A crate on the platform, held up at (160, 300) by finger 1.
class HeldUp : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        piece = &crate(160, 434);
        piece->setTouchListener(BodyDragHandler{});
        ticks(2);
        app->touch().queue(TouchPhase::began, 160, 434, 1);
        app->touch().queue(TouchPhase::moved, 160, 300, 1);
        ticks(60);
        ASSERT_NEAR(piece->y(), 300, 2.0);
    }
    bool restsOnThePlatform() const { return std::abs(piece->y() - (platformTop - 21)) < 1.0; }
    Image* piece = nullptr;
};

// The finger comes down again elsewhere without having lifted (its lift was lost).
TEST_F(HeldUp, AFingerDownAgainLetsItsPieceGo) {
    app->touch().queue(TouchPhase::began, 20, 100, 1);
    ticks(120);
    EXPECT_TRUE(restsOnThePlatform()) << piece->y();
}

// A second finger on the piece takes it over: the first one's moves and lift leave it be, and
// it drops when the second one lifts.
TEST_F(HeldUp, TwoFingersOnOnePieceTheDragEndsWithTheOneHoldingIt) {
    app->touch().queue(TouchPhase::began, piece->x(), piece->y(), 2);
    app->touch().queue(TouchPhase::moved, 220, 300, 2);
    app->touch().queue(TouchPhase::moved, 100, 300, 1);
    app->touch().queue(TouchPhase::ended, 100, 300, 1);
    ticks(60);
    EXPECT_NEAR(piece->x(), 220, 2.0);
    EXPECT_NEAR(piece->y(), 300, 2.0);
    app->touch().queue(TouchPhase::ended, 220, 300, 2);
    ticks(120);
    EXPECT_TRUE(restsOnThePlatform()) << piece->y();
}

TEST_F(PhysicsTest, RemovingADraggedPieceFromItsCollisionEvent) {
    Image& piece = crate(160, 434, 0, "c1");
    piece.setTouchListener(BodyDragHandler{});
    Image& ground = picture(400, 70, 160, 200, 0, "ground");  // above: the piece is dragged into it
    app->physics().addBody(ground, {.type = BodyType::staticBody});
    ground.body()->setCollisionListener([](const CollisionEvent& e) { e.other.removeSelf(); });
    ticks(2);
    app->touch().queue(TouchPhase::began, 160, 434);
    app->touch().queue(TouchPhase::moved, 160, 240);
    ticks(60);
    EXPECT_EQ(group->numChildren(), 2u);  // platform and ground
    app->touch().queue(TouchPhase::ended, 160, 240);
    ticks(1);
}

}  // namespace
}  // namespace engine::test
