#pragma once
// Short sounds through SDL_mixer. Without an audio device (headless, CI) the game runs silent
// through the same calls, and the volume still reads back as set. The device is opened only
// when asked (the window does so after its first frame; headless never does): until then
// plays are skipped and sounds wait, loaded when the device opens.
#include <memory>
#include <string>

namespace engine {

class Sound;  // a loaded short sound; silent when its file was missing or there is no device

class Audio {
public:
    Audio();   // no device yet: silent
    ~Audio();  // closes the device; sounds still held elsewhere stay valid and silent
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Opens the device when there is one (else one stderr line, and silence for good) and
    // loads the sounds that were asked for before. Once only; later calls do nothing.
    void openDevice();
    bool isOpen() const;

    // From the asset folder. A missing or unreadable file is reported on stderr, naming it,
    // and gives a silent sound; an unreadable one once a run, with a device or without.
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
