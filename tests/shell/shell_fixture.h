#pragma once
// The shell in a headless engine over the built assets: console captured, a documents folder
// of the test's own, the stand-in networks at their game settings.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/stand_in_settings.h"
#include "engine/core/app.h"
#include "engine/display/display.h"
#include "engine/system/console.h"
#include "engine/touch/touch.h"
#include "shell/director.h"
#include "shell/my_ads.h"
#include "shell/start_up.h"

namespace shell::test {

// A folder for one test, named after it; removed with the object.
struct TestFolder {
    TestFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name) {
            if (c == '/') c = '-';
        }
        path = std::filesystem::temp_directory_path() /
               ("kelvora-shell-" + name + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TestFolder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ads::standInSettings() = {};
        engine::AppConfig config;
        config.headless = true;
        config.assetDir = KELVORA_ASSET_DIR;
        config.documentsDir = folder.path;
        config.seed = 1;
        app = std::make_unique<engine::App>(config);
        engine::console().setSink([this](std::string_view line) { lines.emplace_back(line); });
        startUp();
    }

    void TearDown() override {
        forgetMyAds();  // while the engine it showed on still runs
        app.reset();
    }

    void ticks(int n) {
        for (int i = 0; i < n; ++i) app->tick();
    }
    void waitMs(double ms) { ticks(static_cast<int>(ms / engine::App::tickMs + 0.999)); }

    void tap(double x, double y) {
        engine::touch().queue(engine::TouchPhase::began, x, y);
        app->tick();
        engine::touch().queue(engine::TouchPhase::ended, x, y);
        app->tick();
    }
    // Taps the centre of the visible object with the id; fails the test when there is none.
    void tapId(const std::string& id) {
        engine::DisplayObject* object = engine::display().findVisibleById(id);
        ASSERT_NE(object, nullptr) << "nothing visible with id " << id;
        tap(object->contentCentreX(), object->contentCentreY());
    }
    bool shows(const std::string& id) { return engine::display().findVisibleById(id) != nullptr; }

    // The lines printed since the last call.
    std::vector<std::string> takeLines() { return std::exchange(lines, {}); }

    TestFolder folder;
    std::unique_ptr<engine::App> app;
    std::vector<std::string> lines;
};

}  // namespace shell::test
