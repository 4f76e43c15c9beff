/*
 * SetUp calls makeApp, which on its first call in a test creates a temporary folder, fills it
 * through writePicture and adds a font, then builds an App on it with a fixed seed. A test can
 * call makeApp again for a new App over the same folder, and moves its clock with ticks. pixelAt
 * reads back a colour to compare with the named ones. TearDown destroys the App before it deletes
 * the folder.
 */
#pragma once
// A headless App over a fresh asset folder of solid-colour pictures made by the test.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/app.h"
#include "engine/display/display.h"

namespace engine::test {

struct Rgb {
    Uint8 r, g, b;
    bool operator==(const Rgb&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "rgb(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ")";
}

// ASSERT_EQ needs a function that returns void, and a failure leaves only this function: the
// caller goes on.
inline void writePicture(const std::filesystem::path& file, int width, int height, Rgb colour) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, colour.r, colour.g, colour.b, 255));
    ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

// The pixel at window coordinates of a PNG the App wrote.
inline Rgb pixelAt(const std::filesystem::path& png, int x, int y) {
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    EXPECT_NE(loaded, nullptr) << IMG_GetError();
    if (!loaded) return {0, 0, 0};
    // Whatever format the PNG loads in, this gives four bytes a pixel, which the Uint32 indexing
    // below relies on.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    // The pitch is a row's length in bytes: with a pitch of 40, x 3 and y 2 read element 2 * 10 +
    // 3 = 23. x and y must lie inside the picture, as nothing checks them.
    Uint32 value = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
    Rgb c{};
    SDL_GetRGB(value, s->format, &c.r, &c.g, &c.b);
    SDL_FreeSurface(s);
    return c;
}

class EngineTest : public ::testing::Test {
protected:
    static constexpr Rgb red{255, 0, 0}, blue{0, 0, 255}, black{0, 0, 0};

    void SetUp() override { makeApp(0, 0); }
    void TearDown() override {
        app.reset();
        std::filesystem::remove_all(dir);
    }

    // Remakes the App with a window size (0: the default), keeping the folder.
    void makeApp(int windowWidth, int windowHeight) {
        // Without this the assignment at the end would build the new App while the old one still
        // lived.
        app.reset();
        // Empty only on a test's first call, since each test gets its own fixture object.
        if (dir.empty()) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            dir = std::filesystem::temp_directory_path() /
                  ("kelvora-engine-" + std::string(info->test_suite_name()) + "-" + info->name() +
                   "-" + std::to_string(::getpid()));
            std::filesystem::create_directories(dir / "assets");
            writePicture(dir / "assets/red.png", 8, 8, red);
            writePicture(dir / "assets/blue.png", 8, 8, blue);
            writePicture(dir / "assets/pic.png", 10, 20, red);
            // Twice the size of pic.png and of another colour, so a pixel tells which of the two
            // was drawn.
            writePicture(dir / "assets/pic@2x.png", 20, 40, blue);
            writePicture(dir / "assets/only1x.png", 10, 20, red);
            // The font the build copies into the assets under the game's name for it.
            std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                       dir / "assets/ArmorPiercing.ttf");
        }
        AppConfig config;
        config.headless = true;
        config.windowWidth = windowWidth;
        config.windowHeight = windowHeight;
        config.assetDir = dir / "assets";
        config.documentsDir = dir / "documents";
        config.seed = 7;
        app = std::make_unique<App>(config);
    }

    void ticks(int n) {
        for (int i = 0; i < n; ++i) app->tick();
    }

    std::filesystem::path dir;
    std::unique_ptr<App> app;
};

}  // namespace engine::test
