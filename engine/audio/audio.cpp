#include "engine/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/app.h"
#include "engine/system/files.h"

namespace engine {

class Sound {
public:
    explicit Sound(std::filesystem::path path) : path_(std::move(path)) {}
    ~Sound() {
        if (chunk_) Mix_FreeChunk(chunk_);  // safe after the device closed
    }
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;
    Mix_Chunk* chunk() const { return chunk_; }
    const std::filesystem::path& path() const { return path_; }
    bool load() {  // false: the mixer's error says why
        chunk_ = Mix_LoadWAV(path_.string().c_str());
        return chunk_ != nullptr;
    }

private:
    std::filesystem::path path_;  // empty: the file was missing
    Mix_Chunk* chunk_ = nullptr;  // null: silent
};

struct Audio::Impl {
    bool tried = false;  // openDevice ran
    bool open = false;   // false: no device, everything silent
    double volume = 1;
    std::vector<std::weak_ptr<Sound>> waiting;  // loaded before the device opened
    std::set<std::filesystem::path> checked;     // read without a device
    std::set<std::filesystem::path> unreadable;  // said so on stderr, once a run

    void load(Sound& sound);
    void check(const std::filesystem::path& path);
    void reportUnreadable(const std::filesystem::path& path, const char* why);
};

void Audio::Impl::reportUnreadable(const std::filesystem::path& path, const char* why) {
    if (unreadable.insert(path).second)
        std::fprintf(stderr, "audio: cannot read %s: %s\n", path.string().c_str(), why);
}

void Audio::Impl::load(Sound& sound) {
    if (!sound.load()) reportUnreadable(sound.path(), Mix_GetError());
}

// Without a device the mixer decodes nothing, and a broken sound would go unsaid where the
// tests run. SDL's own WAV reader, which the mixer uses for WAV files, needs no device; each
// file is read once however often it is loaded.
void Audio::Impl::check(const std::filesystem::path& path) {
    if (!checked.insert(path).second) return;
    SDL_AudioSpec spec;
    Uint8* samples = nullptr;
    Uint32 bytes = 0;
    if (SDL_LoadWAV(path.string().c_str(), &spec, &samples, &bytes))
        SDL_FreeWAV(samples);
    else
        reportUnreadable(path, SDL_GetError());
}

namespace {

constexpr int sampleRate = 44100;  // per second
constexpr int channels = 2;        // stereo
constexpr int chunkSamples = 1024; // per mixing buffer, about 23 ms

int mixerVolume(double volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

// Without a sound card ALSA prints a screenful of its own lines; our one line says it all.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

void silenceAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    // Only when the library is already in the process: we neither need nor load it.
    if (void* set = dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler"))
        reinterpret_cast<int (*)(Handler)>(set)(quietAlsa);
}

}  // namespace

Audio::Audio() : impl_(std::make_unique<Impl>()) {}

Audio::~Audio() {
    if (!impl_->open) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Audio::openDevice() {
    Impl& d = *impl_;
    if (d.tried) return;
    d.tried = true;
    std::vector<std::weak_ptr<Sound>> waiting = std::move(d.waiting);
    silenceAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "audio: no audio device (%s); running silent\n", SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(sampleRate, MIX_DEFAULT_FORMAT, channels, chunkSamples) != 0) {
        std::fprintf(stderr, "audio: no audio device (%s); running silent\n", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    d.open = true;
    Mix_MasterVolume(mixerVolume(d.volume));
    for (const std::weak_ptr<Sound>& held : waiting)
        if (std::shared_ptr<Sound> sound = held.lock()) d.load(*sound);
}

bool Audio::isOpen() const { return impl_->open; }

std::shared_ptr<Sound> Audio::loadSound(const std::string& file) {
    std::filesystem::path path = files().assetPath(file);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        if (impl_->unreadable.insert(path).second)  // as an unreadable one, once a run
            std::fprintf(stderr, "audio: sound file not found: %s\n", path.string().c_str());
        return std::make_shared<Sound>(std::filesystem::path{});
    }
    auto sound = std::make_shared<Sound>(path);
    if (impl_->open) {
        impl_->load(*sound);
        return sound;
    }
    impl_->check(path);
    if (!impl_->tried) {
        std::erase_if(impl_->waiting, [](const std::weak_ptr<Sound>& held) { return held.expired(); });
        impl_->waiting.push_back(sound);
    }
    return sound;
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
    if (impl_->open) Mix_MasterVolume(mixerVolume(impl_->volume));
}

}  // namespace engine
