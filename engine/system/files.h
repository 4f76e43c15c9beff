#pragma once
#include <filesystem>
#include <string>

namespace engine {

class Files {
public:
    Files() = default;
    // Empty paths take the defaults: SDL's per-user folder for the game, "assets" beside the
    // program.
    Files(std::filesystem::path documentsDir, std::filesystem::path assetDir);

    // The game's documents directory (made when the App starts; may be unwritable).
    const std::filesystem::path& documentsDirectory() const;
    std::filesystem::path documentPath(const std::string& name) const;
    const std::filesystem::path& assetDirectory() const;
    std::filesystem::path assetPath(const std::string& name) const;

private:
    std::filesystem::path documents_, assets_;
};

}  // namespace engine
