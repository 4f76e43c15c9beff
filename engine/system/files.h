#pragma once
#include <filesystem>
#include <string>

namespace engine {

class Files {
public:
    // The game's documents directory (created on first use; may be unwritable).
    const std::filesystem::path& documentsDirectory() const;
    std::filesystem::path documentPath(const std::string& name) const;
    const std::filesystem::path& assetDirectory() const;
    std::filesystem::path assetPath(const std::string& name) const;
};

}  // namespace engine
