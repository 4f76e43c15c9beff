// Draws every picture of the game at 1x and @2x, synthesises its sounds and copies its font
// into one folder. Deterministic: the same build writes the same bytes.
//
//   kelvora-make-assets <output folder> <font file> [--sheet <contact sheet png>]

#define SDL_MAIN_HANDLED
#include "tools/assets/canvas.h"
#include "tools/assets/contact_sheet.h"
#include "tools/assets/pictures.h"
#include "tools/assets/sounds.h"

#include <SDL_ttf.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace {

// The engine maps the game's font name "ArmorPiercing" to this file.
constexpr const char* kFontFile = "ArmorPiercing.ttf";

std::string doubleName(const std::string& name)
{
    return name.substr(0, name.size() - 4) + "@2x.png";
}

void run(const fs::path& outDir, const fs::path& fontPath, const std::string& sheetPath)
{
    if (!fs::is_regular_file(fontPath))
        throw std::runtime_error("font not found: " + fontPath.string() + " (Debian package fonts-dejavu-core)");
    fs::create_directories(outDir);
    Typeface typeface(fontPath.string());

    std::vector<std::unique_ptr<Canvas>> kept;
    std::vector<std::pair<std::string, const Canvas*>> sheet;
    for (const Picture& picture : pictures()) {
        for (int scale : {1, 2}) {
            auto canvas = std::make_unique<Canvas>(picture.width, picture.height, scale, &typeface);
            picture.draw(*canvas);
            canvas->savePng((outDir / (scale == 1 ? picture.name : doubleName(picture.name))).string());
            if (scale == 2 && !sheetPath.empty()) {
                sheet.emplace_back(picture.name, canvas.get());
                kept.push_back(std::move(canvas));
            }
        }
    }
    for (const Sound& sound : sounds())
        writeWav((outDir / sound.name).string(), sound.synthesise());
    fs::copy_file(fontPath, outDir / kFontFile, fs::copy_options::overwrite_existing);
    if (!sheetPath.empty())
        writeContactSheet(sheet, typeface, sheetPath);
}

} // namespace

int main(int argc, char** argv)
{
    std::string sheetPath;
    if (argc == 5 && std::string(argv[3]) == "--sheet")
        sheetPath = argv[4];
    else if (argc != 3) {
        std::cerr << "usage: kelvora-make-assets <output folder> <font file> [--sheet <png>]\n";
        return 2;
    }
    if (TTF_Init() != 0) {
        std::cerr << "kelvora-make-assets: cannot start SDL_ttf: " << TTF_GetError() << '\n';
        return 1;
    }
    int status = 0;
    try {
        run(argv[1], argv[2], sheetPath);
    } catch (const std::exception& error) {
        std::cerr << "kelvora-make-assets: " << error.what() << '\n';
        status = 1;
    }
    TTF_Quit();
    return status;
}
