#pragma once
#include <filesystem>
#include <string>

namespace engine {

class Files {
public:
    Files() = default;
    // An empty asset path means "assets" beside the program.
    Files(std::filesystem::path documentsDir, std::filesystem::path assetDir);

    // The platform's per-user folder for an application (SDL's pref path), made if it can be.
    static std::filesystem::path userFolder(const std::string& organisation,
                                            const std::string& application);

    // The game's documents directory (made when the App starts; may be unwritable).
    const std::filesystem::path& documentsDirectory() const;
    std::filesystem::path documentPath(const std::string& name) const;
    const std::filesystem::path& assetDirectory() const;
    std::filesystem::path assetPath(const std::string& name) const;

private:
    std::filesystem::path documents_, assets_;
};

}  // namespace engine
