#pragma once
// Short sounds through SDL_mixer. Without an audio device (headless, CI) the game runs silent
// through the same calls, and the volume still reads back as set.
#include <memory>
#include <string>

namespace engine {

class Sound;  // a loaded short sound; silent when its file was missing or there is no device

class Audio {
public:
    Audio();   // opens the audio device when there is one
    ~Audio();  // closes it; sounds still held elsewhere stay valid and silent
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // From the asset folder. A missing or unreadable file is reported on stderr, naming it,
    // and gives a silent sound.
    std::shared_ptr<Sound> loadSound(const std::string& file);
    void play(const std::shared_ptr<Sound>& sound);
    void stopAll();
    double volume() const;          // master volume, 0..1, 1 at start
    void setVolume(double volume);  // kept within 0..1; the value read back is the value set

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
