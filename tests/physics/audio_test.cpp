#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "engine/audio/audio.h"
#include "physics_fixture.h"

namespace engine::test {
namespace {

using AudioTest = PhysicsTest;

// A tenth of a second of silence: 16-bit mono PCM at 22050 Hz.
void writeWav(const std::filesystem::path& file) {
    const std::uint32_t rate = 22050, samples = rate / 10, bytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4), u32(36 + bytes), out.write("WAVEfmt ", 8);
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out.write("data", 4), u32(bytes);
    out << std::string(bytes, '\0');
}

// Headless opens no device at all (its thread would cost every run), yet every call works.
TEST_F(AudioTest, HeadlessOpensNoDeviceAndPlaysSilently) {
    writeWav(dir / "assets/Fizzle.wav");
    testing::internal::CaptureStderr();
    auto sound = app->audio().loadSound("Fizzle.wav");
    app->audio().play(sound);
    app->audio().stopAll();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(app->audio().isOpen());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

// The window opens the device after its first frame: a sound loaded before is heard after,
// and a play asked for before is skipped, not queued.
TEST_F(AudioTest, ASoundLoadedBeforeTheDeviceOpensIsHeardAfter) {
    writeWav(dir / "assets/Fizzle.wav");
    auto sound = app->audio().loadSound("Fizzle.wav");
    app->audio().setVolume(0.5);
    app->audio().play(sound);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    testing::internal::CaptureStderr();
    app->audio().openDevice();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_TRUE(app->audio().isOpen());
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME / 2);
    auto later = app->audio().loadSound("Fizzle.wav");
    app->audio().play(sound);
    app->audio().play(later);
    EXPECT_EQ(Mix_Playing(-1), 2);
    app->audio().stopAll();
    EXPECT_EQ(Mix_Playing(-1), 0);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

TEST_F(AudioTest, AMissingFileIsOneLineNamingItAndASilentSound) {
    testing::internal::CaptureStderr();
    app->audio().loadSound("explode.wav");
    auto sound = app->audio().loadSound("explode.wav");  // each level loads its sounds anew
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("explode.wav"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    ASSERT_NE(sound, nullptr);
    app->audio().play(sound);
}

// Headless, a text file as a sound is still found out; with a device it is said once as well,
// though the mixer reads it again for every sound made of it. The parameter: a device opens.
class UnreadableSound : public AudioTest, public testing::WithParamInterface<bool> {};

TEST_P(UnreadableSound, IsOneLineNamingItHoweverOftenItIsLoaded) {
    std::ofstream(dir / "assets/explode.wav") << "not a sound\n";
    testing::internal::CaptureStderr();
    auto first = app->audio().loadSound("explode.wav");
    if (GetParam()) {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        app->audio().openDevice();
    }
    auto again = app->audio().loadSound("explode.wav");
    app->audio().play(again);
    std::string err = testing::internal::GetCapturedStderr();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    EXPECT_EQ(app->audio().isOpen(), GetParam());
    EXPECT_EQ(err.rfind("audio: cannot read " + (dir / "assets/explode.wav").string() + ": ", 0), 0u) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

INSTANTIATE_TEST_SUITE_P(Device, UnreadableSound, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Opened" : "Headless";
                         });

TEST_F(AudioTest, VolumeStartsAtOneAndReadsBackAsSet) {
    EXPECT_EQ(app->audio().volume(), 1.0);
    for (double v : {0.0, 0.5, 1.0, 0.3, 0.0}) {
        app->audio().setVolume(v);
        EXPECT_EQ(app->audio().volume(), v);
    }
}

// An unknown driver, and ALSA on a machine without a card (ALSA would add lines of its own).
class AudioWithoutDevice : public testing::TestWithParam<const char*> {};

TEST_P(AudioWithoutDevice, RunsSilentWithOneLineAndTheVolumeStillReadsBack) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, GetParam(), SDL_HINT_OVERRIDE);
    testing::internal::CaptureStderr();
    bool opened = false;
    {
        Audio audio;
        audio.openDevice();
        audio.openDevice();  // once only: one line
        opened = audio.isOpen();
        EXPECT_EQ(audio.volume(), 1.0);
        audio.setVolume(0.5);
        EXPECT_EQ(audio.volume(), 0.5);
        audio.play(nullptr);
        audio.stopAll();
    }
    std::string err = testing::internal::GetCapturedStderr();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    SDL_Quit();
    if (opened) GTEST_SKIP() << "this machine has a sound device for " << GetParam();
    EXPECT_NE(err.find("running silent"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

INSTANTIATE_TEST_SUITE_P(Drivers, AudioWithoutDevice, testing::Values("no-such-driver", "alsa"));

}  // namespace
}  // namespace engine::test
