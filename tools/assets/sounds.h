#pragma once
// The game's two sounds, synthesised: mono 16-bit PCM at kSampleRate.

#include <cstdint>
#include <string>
#include <vector>

constexpr int kSampleRate = 44100;  // samples per second

struct Sound {
    const char* name;
    std::vector<std::int16_t> (*synthesise)();
};

const std::vector<Sound>& sounds();

// Writes a RIFF/WAVE file; throws std::runtime_error when the file cannot be written.
void writeWav(const std::string& path, const std::vector<std::int16_t>& samples);
