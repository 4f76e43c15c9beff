/*
 * Turns a scene name into a new, unbuilt module. Fixed names are compared first, then the level
 * select table, then the two numbered families, whose number levelSuffix() extracts and checks. A
 * name that matches none of them ends in null.
 */
#include "shell/scene_table.h"

#include <array>
#include <charconv>
#include <optional>
#include <string>

#include "levels/scene/level_module.h"
#include "shell/level_select_page.h"
#include "shell/main_menu.h"
#include "shell/transit_scene.h"

namespace shell {
namespace {

constexpr int levelCount = 75;

using Nav = LevelSelectPage::NavButton;

// Navigation x is given from the middle of the content width.
const std::array<LevelSelectPage::Settings, 3> levelSelectPages{{
    {"levelmenu1", 1, true,
     {Nav{"MenuButton", "Menu", -100, "mainmenu"}, Nav{"NextButton", "Next", 100, "levelmenu2"}}},
    {"levelmenu2", 26, false,
     {Nav{"PreviousButton", "Prev", -100, "levelmenu1"}, Nav{"MenuButton", "Menu", 0, "mainmenu"},
      Nav{"NextButton", "Next", 100, "levelmenu3"}}},
    {"levelmenu3", 51, false,
     {Nav{"PreviousButton", "Prev", -100, "levelmenu2"},
      Nav{"MenuButton", "Menu", 100, "mainmenu"}}},
}};

// N of "<prefix>N" for N from 1 to 75 written without leading zeros.
std::optional<int> levelSuffix(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix)) return std::nullopt;
    const std::string_view digits = name.substr(prefix.size());
    int n = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // The parse must use up the whole suffix: "12x" stops at the x and is refused, as are an empty
    // suffix and a number too large for int.
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    // from_chars accepts leading zeros, so the number is written back and compared: "07" gives 7,
    // which prints as "7" and is refused.
    if (n < 1 || n > levelCount || std::to_string(n) != digits) return std::nullopt;
    return n;
}

}  // namespace

std::unique_ptr<SceneModule> newSceneModule(std::string_view name) {
    if (name == "loadmainmenu") return std::make_unique<TransitScene>("splashscreen.png", "mainmenu", false);
    if (name == "mainmenu") return std::make_unique<MainMenu>();
    for (const auto& page : levelSelectPages) {
        if (name == page.sceneName) return std::make_unique<LevelSelectPage>(page);
    }
    // "loadlevel12" shows the loading picture and then asks for "Game12", which the next branch
    // answers.
    if (const auto n = levelSuffix(name, "loadlevel")) {
        return std::make_unique<TransitScene>("loading.png", "Game" + std::to_string(*n), true);
    }
    if (const auto n = levelSuffix(name, "Game")) return levels::newLevelModule(*n);
    return nullptr;
}

}  // namespace shell
