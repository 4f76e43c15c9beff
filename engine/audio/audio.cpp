#include "engine/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/core/app.h"
#include "engine/system/files.h"

namespace engine {

class Sound {
public:
    explicit Sound(Mix_Chunk* chunk) : chunk_(chunk) {}
    ~Sound() {
        if (chunk_) Mix_FreeChunk(chunk_);  // safe after the device closed
    }
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;
    Mix_Chunk* chunk() const { return chunk_; }

private:
    Mix_Chunk* chunk_;  // null: silent
};

struct Audio::Impl {
    bool open = false;  // false: no device, everything silent
    double volume = 1;
};

namespace {

constexpr int sampleRate = 44100;  // per second
constexpr int channels = 2;        // stereo
constexpr int chunkSamples = 1024; // per mixing buffer, about 23 ms

}  // namespace

Audio::Audio() : impl_(std::make_unique<Impl>()) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "audio: no audio device (%s); running silent\n", SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(sampleRate, MIX_DEFAULT_FORMAT, channels, chunkSamples) != 0) {
        std::fprintf(stderr, "audio: no audio device (%s); running silent\n", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    impl_->open = true;
    Mix_MasterVolume(MIX_MAX_VOLUME);
}

Audio::~Audio() {
    if (!impl_->open) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<Sound> Audio::loadSound(const std::string& file) {
    std::filesystem::path path = files().assetPath(file);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        std::fprintf(stderr, "audio: sound file not found: %s\n", path.string().c_str());
        return std::make_shared<Sound>(nullptr);
    }
    if (!impl_->open) return std::make_shared<Sound>(nullptr);
    Mix_Chunk* chunk = Mix_LoadWAV(path.string().c_str());
    if (!chunk) std::fprintf(stderr, "audio: cannot read %s: %s\n", path.string().c_str(), Mix_GetError());
    return std::make_shared<Sound>(chunk);
}

void Audio::play(const std::shared_ptr<Sound>& sound) {
    if (!impl_->open || !sound || !sound->chunk()) return;
    Mix_PlayChannel(-1, sound->chunk(), 0);  // all channels busy: this one is not heard
}

void Audio::stopAll() {
    if (impl_->open) Mix_HaltChannel(-1);
}

double Audio::volume() const { return impl_->volume; }

void Audio::setVolume(double volume) {
    impl_->volume = std::clamp(volume, 0.0, 1.0);
    if (impl_->open) Mix_MasterVolume(static_cast<int>(std::lround(impl_->volume * MIX_MAX_VOLUME)));
}

}  // namespace engine
