#include "engine/system/files.h"

#include <SDL.h>

#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

std::filesystem::path defaultAssets() {
    std::filesystem::path base = ".";
    if (char* path = SDL_GetBasePath()) {
        base = path;
        SDL_free(path);
    }
    return base / "assets";
}

}  // namespace

std::filesystem::path Files::userFolder(const std::string& organisation,
                                       const std::string& application) {
    if (char* pref = SDL_GetPrefPath(organisation.c_str(), application.c_str())) {
        std::filesystem::path path(pref);
        SDL_free(pref);
        return path;
    }
    // SDL could not make its folder; keep the path it would have used so the error names it.
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::filesystem::path base = data && *data ? data : std::filesystem::path(home ? home : ".") / ".local/share";
    return base / organisation / application;
}

Files::Files(std::filesystem::path documentsDir, std::filesystem::path assetDir)
    : documents_(std::move(documentsDir)),
      assets_(assetDir.empty() ? defaultAssets() : std::move(assetDir)) {
    std::error_code ignored;  // an unwritable folder shows when the game opens a file in it
    std::filesystem::create_directories(documents_, ignored);
}

const std::filesystem::path& Files::documentsDirectory() const { return documents_; }

std::filesystem::path Files::documentPath(const std::string& name) const { return documents_ / name; }

const std::filesystem::path& Files::assetDirectory() const { return assets_; }

std::filesystem::path Files::assetPath(const std::string& name) const { return assets_ / name; }

}  // namespace engine
