// A level draws while anything in it moves and rests, drawing nothing, once its bodies sleep.
#include "levels/level_layout.h"
#include "tests/levels/level_scene_fixture.h"

namespace levels::test {
namespace {

using LevelRestTest = LevelSceneTest;

TEST_F(LevelRestTest, Level1DrawsWhileADragMovesAndRestsWhenItsBodiesSleep) {
    build(*layoutFor(1));
    app->render(true);
    auto drawsNothingFor = [&](int n) {
        for (int i = 0; i < n; ++i) {
            app->tick();
            if (app->render(false)) return false;
        }
        return true;
    };
    ASSERT_TRUE(runUntil([&] { return drawsNothingFor(30); }, 5000)) << "the stack never came to rest";
    EXPECT_TRUE(drawsNothingFor(120));

    // c1, the bottom crate, pulled out sideways: every tick of the drag moves what is drawn.
    engine::touch().queue(engine::TouchPhase::began, 160, 434);
    app->tick();
    for (int i = 1; i <= 20; ++i) {
        engine::touch().queue(engine::TouchPhase::moved, 160 + 3 * i, 434);
        app->tick();
        EXPECT_TRUE(app->render(false)) << "drag tick " << i;
    }
    engine::touch().queue(engine::TouchPhase::ended, 220, 434);
    app->tick();
}

}  // namespace
}  // namespace levels::test
