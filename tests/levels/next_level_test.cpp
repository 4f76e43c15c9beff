// A level reached by Next after a win plays as the same level started fresh: its winning script
// (tests/playability/scripts), at the same ticks from the scene's build, moves every body the
// same way, whatever was played before it in the process.
#include <algorithm>
#include <cstdio>
#include <fstream>

#include "tests/levels/level_scene_fixture.h"
#include "tools/runner/script.h"

namespace levels::test {
namespace {

// Every body's pose after each tick of a script, and whether the script won the level.
struct Play {
    std::vector<std::vector<double>> poses;  // by tick: x, y and rotation of each body
    bool won = false;
};

// The first tick (from 1) after which the bodies of the two plays stand differently; 0: none.
std::size_t firstDifferentTick(const Play& a, const Play& b) {
    auto [ia, ib] = std::mismatch(a.poses.begin(), a.poses.end(), b.poses.begin(), b.poses.end());
    if (ia == a.poses.end() && ib == b.poses.end()) return 0;
    return static_cast<std::size_t>(ia - a.poses.begin()) + 1;
}

class NextLevelTest : public LevelSceneTest {
protected:
    void TearDown() override {
        director.reset();
        shell::director = nullptr;
        LevelSceneTest::TearDown();
    }

    // A new engine at the level's scene, as `kelvora-run --start GameN --level N` starts it.
    void startFresh(int level) {
        TearDown();
        SetUp();
        director = std::make_unique<shell::Director>();
        shell::director = director.get();
        shell::CURRENT_LEVEL = level;
        director->changeScene("Game" + std::to_string(level));
    }

    // Plays the level's script from its scene's build, which was during tick `builtAt` (0:
    // before the first tick), to the script's end.
    Play play(int level, std::uint64_t builtAt = 0) {
        char name[32];
        std::snprintf(name, sizeof name, "/level%02d.txt", level);
        std::ifstream in(KELVORA_PLAY_SCRIPTS + std::string(name));
        const std::vector<runner::TimedStep> steps =
            runner::schedule(runner::parseScript(in), engine::App::tickMs);
        Play result;
        for (std::size_t next = 0; next < steps.size();) {
            const std::uint64_t tick = app->tickCount() + 1 - builtAt;
            for (; next < steps.size() && steps[next].tick == tick; ++next) {
                const runner::Step& s = steps[next].step;
                using Kind = runner::Step::Kind;  // the scripts drag, and end with a quit
                if (s.kind == Kind::down) engine::touch().queue(engine::TouchPhase::began, s.x, s.y);
                if (s.kind == Kind::move) engine::touch().queue(engine::TouchPhase::moved, s.x, s.y);
                if (s.kind == Kind::up) engine::touch().queue(engine::TouchPhase::ended, s.x, s.y);
            }
            app->tick();
            std::vector<double>& poses = result.poses.emplace_back();
            const engine::Group& scene = *director->view;
            for (std::size_t i = 0; i < scene.numChildren(); ++i) {
                const engine::DisplayObject& o = scene.child(i);
                if (o.body()) poses.insert(poses.end(), {o.x(), o.y(), o.rotation()});
            }
        }
        result.won = engine::display().findVisibleById("next") != nullptr;
        return result;
    }

    // From the won level's end screen to the next level's scene: the advert closed, Next
    // pressed, the loading screen waited out. Returns the tick during which it was built.
    std::uint64_t pressNext(int level) {
        closeAdverts();
        engine::DisplayObject* next = engine::display().findVisibleById("next");
        if (!next) ADD_FAILURE() << "no Next on level " << level << "'s end screen";
        if (next) tap(next->contentCentreX(), next->contentCentreY());
        const std::string scene = "Game" + std::to_string(level + 1);
        runUntil([&] { return director->scene == scene; });
        EXPECT_EQ(director->scene, scene);
        return app->tickCount();
    }

    std::unique_ptr<shell::Director> director;
};

// A few pairs from the start of the game to its end.
TEST_F(NextLevelTest, ALevelReachedByNextPlaysAsItsFreshStart) {
    for (int level : {1, 9, 12, 22, 29, 70}) {
        SCOPED_TRACE("level " + std::to_string(level + 1) + " after " + std::to_string(level));
        startFresh(level + 1);
        const Play fresh = play(level + 1);
        ASSERT_TRUE(fresh.won);

        startFresh(level);
        ASSERT_TRUE(play(level).won);
        const Play afterNext = play(level + 1, pressNext(level));
        EXPECT_TRUE(afterNext.won);
        EXPECT_EQ(firstDifferentTick(fresh, afterNext), 0u) << "bodies moved differently from this tick";
    }
}

}  // namespace
}  // namespace levels::test
