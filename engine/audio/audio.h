#pragma once
#include <memory>
#include <string>

namespace engine {

class Sound;  // a loaded short sound

// SDL_mixer. Without an audio device the game runs silent; the volume still reads back.
class Audio {
public:
    std::shared_ptr<Sound> loadSound(const std::string& file);  // from the asset folder
    void play(const std::shared_ptr<Sound>& sound);
    void stopAll();
    double volume() const;          // master volume, 0..1, 1 at start
    void setVolume(double volume);  // the value read back is the value set
};

}  // namespace engine
