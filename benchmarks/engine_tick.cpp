// The engine's two per-frame costs: one headless tick of an empty scene (goal: under 50 us)
// and one software-rendered 640x960 frame of 40 pictures (goal: under 4 ms).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/core/app.h"
#include "engine/display/display.h"

namespace {

// Pictures at 1x and @2x, as the game ships them; BMP data read by the picture loader.
void writePicture(const std::filesystem::path& file, int width, int height, Uint8 shade) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, shade, shade / 2, 40, 255));
    SDL_SaveBMP(s, file.string().c_str());
    SDL_FreeSurface(s);
}

struct Fixture {
    explicit Fixture(int width, int height) {
        dir = std::filesystem::temp_directory_path() / "kelvora-bench-engine";
        std::filesystem::create_directories(dir / "assets");
        writePicture(dir / "assets/background.png", 360, 570, 90);
        writePicture(dir / "assets/background@2x.png", 720, 1140, 90);
        writePicture(dir / "assets/crate.png", 30, 30, 200);
        writePicture(dir / "assets/crate@2x.png", 60, 60, 200);
        engine::AppConfig config;
        config.headless = true;
        config.windowWidth = width;
        config.windowHeight = height;
        config.assetDir = dir / "assets";
        config.documentsDir = dir / "documents";
        config.seed = 1;
        app = std::make_unique<engine::App>(config);
    }
    ~Fixture() {
        app.reset();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::unique_ptr<engine::App> app;
};

void BM_EmptyTick(benchmark::State& state) {
    Fixture f(320, 480);
    for (auto _ : state) f.app->tick();
}
BENCHMARK(BM_EmptyTick);

// Arguments: the window size (640x960 draws the @2x pictures 1:1; 460x690 scales 1x ones).
void BM_RenderFortyPictures(benchmark::State& state) {
    Fixture f(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    engine::Display& d = f.app->display();
    d.newImage(nullptr, "background.png", 360, 570).setPosition(160, 240);
    for (int i = 0; i < 39; ++i) {
        engine::Image& crate = d.newImage(nullptr, "crate.png", 30, 30);
        crate.setPosition(40 + (i % 8) * 32, 120 + (i / 8) * 60);
        crate.setRotation(i % 3 == 0 ? 15.0 * i : 0.0);  // a third of them turned
    }
    for (auto _ : state) f.app->render();
}
BENCHMARK(BM_RenderFortyPictures)->Args({640, 960})->Args({460, 690})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
