// Stepping a stack of 20 crates on a platform for 2 s (120 steps), through our Physics (with
// its pose updates and event queue) and through Box2D alone. Goal: ours within 1.2x of Box2D.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <filesystem>
#include <memory>

#include "engine/core/app.h"
#include "engine/display/display.h"
#include "engine/physics/physics.h"

namespace {

// Both benchmarks build the stack from these two counts, so the two timings cover the same number
// of bodies and steps.
constexpr int crates = 20;
constexpr int steps = 120;
constexpr float unitsPerMetre = 30;

// Crate i stands on crate i - 1, the first on a 200 x 10 platform centred at (160, 460).
double crateY(int i) { return 434 - 42.0 * i; }

// The definition keeps only a pointer to the shape, so the shape must live until CreateFixture has
// copied it. Passing a temporary here would leave that pointer dangling.
b2FixtureDef material(const b2Shape& shape, float density, float friction, float bounce) {
    b2FixtureDef def;
    def.shape = &shape;
    def.density = density;
    def.friction = friction;
    def.restitution = bounce;
    return def;
}

void box2dAlone(benchmark::State& state) {
    for (auto _ : state) {
        // Building and destroying the world is kept out of the measured time; each iteration
        // starts from a fresh, upright stack.
        state.PauseTiming();
        // Gravity is positive because y grows downwards, as on the display.
        auto world = std::make_unique<b2World>(b2Vec2(0, 9.8f));
        b2BodyDef platformDef;
        platformDef.position.Set(160 / unitsPerMetre, 460 / unitsPerMetre);
        b2PolygonShape platformBox, crateBox;
        // SetAsBox takes half extents, so 100 and 5 give the 200 x 10 platform. Its top is at 460
        // - 5 = 455, and crate 0, 21 high from its centre, rests there at 434.
        platformBox.SetAsBox(100 / unitsPerMetre, 5 / unitsPerMetre);
        crateBox.SetAsBox(21 / unitsPerMetre, 21 / unitsPerMetre);
        b2FixtureDef platformFixture = material(platformBox, 0, 0.5f, 0.3f);
        b2FixtureDef crateFixture = material(crateBox, 1, 0.3f, 0.2f);
        // A body definition is static unless told otherwise, so the platform needs no type and its
        // density of 0 does no harm.
        world->CreateBody(&platformDef)->CreateFixture(&platformFixture);
        for (int i = 0; i < crates; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(160 / unitsPerMetre, static_cast<float>(crateY(i) / unitsPerMetre));
            world->CreateBody(&def)->CreateFixture(&crateFixture);
        }
        state.ResumeTiming();
        for (int s = 0; s < steps; ++s) world->Step(1.0f / 60, 8, 3);
        // Reading a result keeps the optimiser from dropping the steps. Box2D puts new bodies at
        // the head of its list, so this is the top crate.
        benchmark::DoNotOptimize(world->GetBodyList()->GetPosition());
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["steps"] = steps;
}

void throughPhysics(benchmark::State& state) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "kelvora-bench-physics";
    std::filesystem::create_directories(dir);
    engine::AppConfig config;
    config.headless = true;
    config.assetDir = dir;
    config.documentsDir = dir / "documents";
    config.seed = 1;
    engine::App app(config);
    engine::Physics& physics = app.physics();
    for (auto _ : state) {
        state.PauseTiming();
        engine::Group& group = app.display().newGroup();
        // The group owns each picture, so the returned reference must not be used once the group
        // has gone.
        auto picture = [&](double w, double h, double x, double y) -> engine::Image& {
            engine::Image& image = group.adopt(std::make_unique<engine::Image>(nullptr, w, h));
            image.setPosition(x, y);
            return image;
        };
        physics.addBody(picture(200, 10, 160, 460),
                        {.type = engine::BodyType::staticBody, .friction = 0.5, .bounce = 0.3});
        engine::Image* top = nullptr;
        for (int i = 0; i < crates; ++i) {
            top = &picture(42, 42, 160, crateY(i));
            physics.addBody(*top, {});
        }
        physics.start();
        state.ResumeTiming();
        // Events are delivered after each step, inside the timed part, so their cost counts too.
        for (int s = 0; s < steps; ++s) {
            physics.step();
            physics.deliverEvents();
        }
        // After the set-up loop `top` points at the last crate made, number 19.
        benchmark::DoNotOptimize(top->y());
        state.PauseTiming();
        physics.stop();
        // Taken down while timing is paused, so that the next iteration does not add its stack to
        // this one.
        group.removeSelf();
        state.ResumeTiming();
    }
    state.counters["steps"] = steps;
    std::filesystem::remove_all(dir);
}

BENCHMARK(box2dAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(throughPhysics)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
