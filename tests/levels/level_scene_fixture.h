#pragma once
// A level scene in a headless engine over the built assets, with the console captured and a
// documents folder of the test's own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/app.h"
#include "engine/display/display.h"
#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/system/console.h"
#include "engine/touch/touch.h"
#include "levels/scene/level_scene.h"
#include "shell/director.h"
#include "shell/my_ads.h"

namespace levels::test {

class LevelSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("kelvora-levels-" + std::string(info->test_suite_name()) + "-" + info->name() +
               "-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::AppConfig config;
        config.headless = true;
        config.assetDir = KELVORA_ASSET_DIR;
        config.documentsDir = dir;
        config.seed = 1;
        app = std::make_unique<engine::App>(config);
        engine::console().setSink([this](std::string_view line) { lines.emplace_back(line); });
        shell::CURRENT_LEVEL = 1;
        shell::myAds().video_init();  // as the main menu leaves it
    }

    void TearDown() override {
        leave();
        shell::forgetMyAds();  // its adverts live on this engine
        app.reset();
        std::filesystem::remove_all(dir);
    }

    // The scene reads the layout while it lives: the fixture keeps a copy (its bodies are static).
    void build(const LevelLayout& layout) {
        leave();
        built = layout;
        scene = std::make_unique<LevelScene>(built);
        view = &scene->newScene();
    }

    // What the director does when the level is left.
    void leave() {
        if (!scene) return;
        scene->clean();
        view->removeSelf();
        scene.reset();
        view = nullptr;
    }

    void ticks(int n) {
        for (int i = 0; i < n; ++i) app->tick();
    }
    void waitMs(double ms) { ticks(static_cast<int>(ms / engine::App::tickMs + 0.999)); }

    // Runs until `done` holds, at most `maxMs`; false if it never did.
    template <class Condition>
    bool runUntil(Condition done, double maxMs = 10000) {
        for (double t = 0; t < maxMs; t += engine::App::tickMs) {
            if (done()) return true;
            app->tick();
        }
        return done();
    }

    void tap(double x, double y) {
        engine::touch().queue(engine::TouchPhase::began, x, y);
        app->tick();
        engine::touch().queue(engine::TouchPhase::ended, x, y);
        app->tick();
    }

    // The objects of the view with this id, in drawing order.
    std::vector<engine::DisplayObject*> withId(const std::string& id) const {
        std::vector<engine::DisplayObject*> found;
        for (std::size_t i = 0; view && i < view->numChildren(); ++i) {
            if (view->child(i).id() == id) found.push_back(&view->child(i));
        }
        return found;
    }
    engine::DisplayObject* one(const std::string& id) const {
        auto found = withId(id);
        return found.size() == 1 ? found[0] : nullptr;
    }

    // The end picture, if shown: the top-most picture of the view drawn full screen.
    std::string endPicture() const {
        for (std::size_t i = view ? view->numChildren() : 0; i-- > 0;) {
            auto* image = dynamic_cast<engine::Image*>(&view->child(i));
            if (image && (image->file() == "levelcompletion.png" ||
                          image->file() == "levelFailed.png"))
                return image->file();
        }
        return "";
    }

    // The full-screen adverts shown, each closed by a tap on its close mark.
    std::vector<std::string> closeAdverts() {
        std::vector<std::string> shown;
        for (const char* id : {"VideoAd", "InterstitialAd", "FullscreenAd"}) {
            while (engine::DisplayObject* close =
                       engine::display().findVisibleById(std::string(id) + "Close")) {
                shown.emplace_back(id);
                tap(close->contentCentreX(), close->contentCentreY());
            }
        }
        return shown;
    }

    bool printed(const std::string& line) const {
        for (const std::string& l : lines) {
            if (l == line) return true;
        }
        return false;
    }
    std::vector<std::string> readOutLines() const {
        std::vector<std::string> found;
        for (const std::string& l : lines) {
            if (l.rfind("object.y = ", 0) == 0 || l.rfind("position ", 0) == 0) found.push_back(l);
        }
        return found;
    }
    int countStarting(const std::string& start) const {
        int n = 0;
        for (const std::string& l : lines) n += l.rfind(start, 0) == 0;
        return n;
    }

    std::string levelData() const {
        std::ifstream in(dir / "Level.data");
        if (!in) return "(none)";
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void writeLevelData(const std::string& text) const { std::ofstream(dir / "Level.data") << text; }

    std::filesystem::path dir;
    std::unique_ptr<engine::App> app;
    std::vector<std::string> lines;
    LevelLayout built;
    std::unique_ptr<LevelScene> scene;
    engine::Group* view = nullptr;
};

}  // namespace levels::test
