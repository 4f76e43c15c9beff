/*
 * Checks the picture, sound and font files for the sizes, outlines and formats the game relies on,
 * then runs the asset maker twice and compares the results. Pictures go through loadRgba(), so
 * that size and alpha are read from one pixel layout; whole files are compared through bytesOf().
 * The KELVORA_ macros must be defined as paths when this is compiled.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <unistd.h>

#include "tests/launch.h"

namespace fs = std::filesystem;

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

const fs::path kAssets = KELVORA_ASSET_DIR;

// The conversion gives four bytes a pixel, in memory order red, green, blue, alpha, whatever the
// file held. The result is null when the load or the conversion fails, so callers test it before
// use.
SurfacePtr loadRgba(const fs::path& path)
{
    SurfacePtr loaded(IMG_Load(path.c_str()), SDL_FreeSurface);
    if (!loaded)
        return {nullptr, SDL_FreeSurface};
    return {SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface};
}

std::string bytesOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

fs::path doubleName(const std::string& name) { return name.substr(0, name.size() - 4) + "@2x.png"; }

// The size at which the game draws each picture; 0 where the game stretches it or takes the
// picture's own size.
struct PictureCase {
    const char* name;
    int width, height;
};
const PictureCase kPictures[] = {
    {"splashscreen.png", 360, 570}, {"loading.png", 360, 570},     {"mainmenu.png", 360, 570},
    {"bg1.png", 360, 570},          {"background.png", 360, 570},  {"ground.png", 400, 70},
    {"playbtn.png", 70, 70},        {"playbtn-over.png", 70, 70}, {"soundbtn.png", 70, 70},
    {"soundbtn-off.png", 70, 70},   {"crate1.png", 40, 40},        {"crate2.png", 40, 40},
    {"LevelBtnLock.png", 40, 40},   {"pausebtn.png", 30, 30},      {"pausebtn-over.png", 30, 30},
    {"crate5.png", 42, 42},         {"crate6.png", 42, 42},        {"ball.png", 40, 40},
    {"ball2.png", 40, 40},          {"platform.png", 0, 10},       {"platform2.png", 0, 10},
    {"platformLarge.png", 0, 10},   {"platformLarge2.png", 0, 10}, {"triangle2.png", 42, 46},
    {"pentagon2.png", 42, 42},      {"electricity.png", 0, 0},     {"levelcompletion.png", 360, 570},
    {"levelFailed.png", 360, 570},
};

TEST(Assets, EveryPictureHasItsSizeAndATwiceAsLargeDouble)
{
    for (const PictureCase& c : kPictures) {
        SCOPED_TRACE(c.name);
        SurfacePtr one = loadRgba(kAssets / c.name);
        SurfacePtr two = loadRgba(kAssets / doubleName(c.name));
        // The checks below read both surfaces, so a failed load has to end the test here.
        ASSERT_TRUE(one && two) << IMG_GetError();
        if (c.width) {
            EXPECT_EQ(one->w, c.width);
        }
        if (c.height) {
            EXPECT_EQ(one->h, c.height);
        }
        // The double is measured against the loaded picture, not the table, so entries with a 0
        // are covered too.
        EXPECT_EQ(two->w, 2 * one->w);
        EXPECT_EQ(two->h, 2 * one->h);
    }
}

// The polygon bodies' outlines must sit where the pictures show them: pixels just inside a
// vertex or edge are opaque, the next ones out are clear (1x pixels).
struct OutlineProbe {
    const char* name;
    int x, y;
    bool opaque;
};
// Probes come in pairs on either side of an edge. The triangle's picture is 46 high and its base
// lies at 46 - 4 = 42, so row 41 is the last opaque one and row 42 is clear.
const OutlineProbe kOutlineProbes[] = {
    {"triangle2.png", 21, 5, true},   {"triangle2.png", 21, 3, false},  // apex 4 below the top
    {"triangle2.png", 21, 41, true},  {"triangle2.png", 21, 42, false}, // base 4 above the bottom
    {"pentagon2.png", 21, 4, true},   {"pentagon2.png", 21, 2, false},  // top vertex 3 below the top
    {"pentagon2.png", 21, 37, true},  {"pentagon2.png", 21, 38, false}, // bottom edge 4 above the bottom
    {"pentagon2.png", 39, 16, true},  {"pentagon2.png", 40, 16, false}, // right vertex at x 40
    {"pentagon2.png", 2, 16, true},   {"pentagon2.png", 1, 16, false},  // left vertex at x 2
};

TEST(Assets, PolygonOutlinesSitWhereTheBodiesAre)
{
    for (const OutlineProbe& p : kOutlineProbes) {
        SCOPED_TRACE(std::string(p.name) + " " + std::to_string(p.x) + "," + std::to_string(p.y));
        SurfacePtr picture = loadRgba(kAssets / p.name);
        ASSERT_TRUE(picture);
        // Rows lie `pitch` bytes apart, which can be more than four times the width, and alpha is
        // a pixel's fourth byte: for 21,5 the offset is 5 * pitch + 87.
        Uint8 alpha = static_cast<const Uint8*>(picture->pixels)[p.y * picture->pitch + p.x * 4 + 3];
        // An alpha from 33 to 127 fails either way, so a half-covered edge pixel cannot serve as a
        // probe.
        if (p.opaque)
            EXPECT_GE(alpha, 128);
        else
            EXPECT_LE(alpha, 32);
    }
}

TEST(Assets, SoundsAreShortSixteenBitWaves)
{
    for (const char* name : {"Fizzle.wav", "explode.wav"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(bytesOf(kAssets / name).substr(0, 4), "RIFF");
        SDL_AudioSpec spec{};
        Uint8* samples = nullptr;
        Uint32 length = 0;
        ASSERT_TRUE(SDL_LoadWAV((kAssets / name).c_str(), &spec, &samples, &length)) << SDL_GetError();
        SDL_FreeWAV(samples);
        EXPECT_EQ(spec.format, AUDIO_S16LSB);
        EXPECT_GT(length, 0u);
        // Two bytes a sample, times channels, times rate, is one second: mono at 44100 Hz must
        // stay below 176400 bytes.
        EXPECT_LT(length, 2u * spec.channels * static_cast<Uint32>(spec.freq) * 2);  // under 2 s
    }
}

TEST(Assets, FontIsTheBundledBoldFont)
{
    std::string copy = bytesOf(kAssets / "ArmorPiercing.ttf");
    // Two unreadable files would both come back empty and compare equal, so the copy must hold
    // something.
    EXPECT_FALSE(copy.empty());
    EXPECT_EQ(copy, bytesOf(KELVORA_FONT_SOURCE));
}

TEST(Assets, MakerWritesTheSameBytesEveryRun)
{
    // Its own folder: two test runs at once on one machine would otherwise write into each other's.
    const fs::path root = fs::temp_directory_path() / ("kelvora-assets-twice-" + std::to_string(getpid()));
    // Process ids are reused, so a folder left by an earlier run is cleared before its files can
    // enter the comparison.
    fs::remove_all(root);
    fs::create_directories(root);
    for (const char* run : {"a", "b"}) {
        const suite::Finished made =
            suite::run({.args = {KELVORA_MAKE_ASSETS, (root / run).string(), KELVORA_FONT_SOURCE}, .dir = root});
        ASSERT_EQ(made.ending.words(), "exit 0") << made.err;
    }
    int files = 0;
    for (const auto& entry : fs::directory_iterator(root / "a")) {
        SCOPED_TRACE(entry.path().filename().string());
        ++files;
        EXPECT_EQ(bytesOf(entry.path()), bytesOf(root / "b" / entry.path().filename()));
    }
    // The loop walks only the first run's files; equal counts also catch a file that only the
    // second run wrote.
    EXPECT_EQ(files, static_cast<int>(std::distance(fs::directory_iterator(root / "b"), fs::directory_iterator())));
    // With no files at all, the loop and the count would both pass.
    EXPECT_GT(files, 0);
    fs::remove_all(root);
}

} // namespace
